#pragma once

#include "toolkit/text/number_format.h"

#include <string>

// Fixed-point text with digit grouping: the magnitude taken at 18 significant digits, then
// rounded half away from zero to `decimals` places (0 to 18, clamped), trailing zeros kept, no
// sign on a value that rounds to zero ("1.234,568", "0,000", "-2,3").
// Magnitudes of 10^18 and above are written in exponent form with up to 18 significant digits
// ("1,5E20"); infinities and NaN give "INF", "-INF" and "NAN".
std::string FormatNumber(long double value, int decimals, const NumberFormat &settings);
