#pragma once

#include <string>

// The significant decimal digits of a finite, non-zero magnitude, correctly rounded to `count`
// digits (1 to 30): value = 0.d1d2d3... x 10^(exponent + 1), i.e. the first digit stands at
// 10^exponent.
struct ScientificDigits
{
    std::string digits;
    int exponent = 0;
};

ScientificDigits scientificDigits(long double magnitude, int count);
