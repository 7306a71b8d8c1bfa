#pragma once

#include "toolkit/text/number_format.h"

#include <string>

// The general number-to-text conversion: the value rounded to 15 significant digits, trailing
// zeros dropped, no digit grouping, the settings' decimal separator ("0", "0,1", "2,5", "10").
// Exponent form ("1E15", "1,5E-7") when the integer part would need more than 15 digits or the
// magnitude is below 0.0001. Infinities and NaN give "INF", "-INF" and "NAN".
std::string FloatToStr(long double value, const NumberFormat &settings);
