#include "toolkit/graphics/tcanvas.h"
