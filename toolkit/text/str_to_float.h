#pragma once

#include "toolkit/text/number_format.h"

#include <string>

// Reads a decimal number written with the settings' decimal separator: optional blanks, an
// optional sign, digits with at most one decimal separator (at least one digit), an optional
// exponent ("e" or "E", optional sign, digits), optional blanks. Nothing else is a number: no
// digit grouping, no "inf" or "nan", not the empty text.
// Throws EConvertError "'<text>' ist kein gültiger Gleitkommawert" for any other text (each NUL
// of the text shown as U+2400 "␀", so that the message holds all of it) and EOverflow for a
// number beyond the range of a double. A number too small for a double becomes the nearest
// denormal, or 0 below the smallest of them.
double StrToFloat(const std::string &text, const NumberFormat &settings);
