#pragma once

#include <optional>
#include <string>

// A value rounded to a fixed number of decimal places on its decimal digits: the magnitude taken
// at 18 significant digits, then a 5 in the first dropped place rounds up (half away from zero).
struct RoundedDecimal
{
    bool negative = false;           // never set when the rounded magnitude is zero
    std::string integerDigits = "0"; // no leading zeros
    std::string fractionDigits;      // exactly the requested number of places
};

// Nothing for infinities, NaN and magnitudes of 10^18 and above, which have no fixed form.
std::optional<RoundedDecimal> roundDecimal(long double value, int decimals);
