#include "toolkit/graphics/tcolor.h"
