#include "toolkit/graphics/tfont.h"
