#include "toolkit/graphics/tbitmap.h"
