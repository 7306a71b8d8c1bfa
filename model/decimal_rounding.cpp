/*
 * Rounding works on a string of decimal digits instead of on the binary value. roundDecimal gets
 * the digits and their exponent from scientificDigits, cuts them at the wanted place, carries by
 * hand and splits what is left into integer and fraction text.
 */
#include "model/decimal_rounding.h"

#include "toolkit/text/scientific_digits.h"

#include <cmath>

namespace {

constexpr int significantDigits = 18;

} // namespace

std::optional<RoundedDecimal> roundDecimal(long double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;

    RoundedDecimal rounded;
    rounded.fractionDigits.assign(std::size_t(decimals), '0');
    if (value == 0)
        return rounded;

    ScientificDigits scientific = scientificDigits(value, significantDigits);
    std::string &digits = scientific.digits;
    const int exponent = scientific.exponent;
    if (exponent >= significantDigits)
        return std::nullopt;

    // Keep the digits down to the place 10^-decimals; the first dropped one decides.
    const int keep = exponent + 1 + decimals;
    // The leading digit lies below the first dropped place: 0.004 at 1 decimal gives keep -1 and
    // becomes zero. With keep 0 a value can still round up, as 0.06 does to 0.1.
    if (keep < 0)
        return rounded;
    if (keep < significantDigits) {
        const bool up = digits[std::size_t(keep)] >= '5';
        digits.resize(std::size_t(keep));
        if (up) {
            // The carry runs left through the nines. 9.996 at 2 decimals keeps 999, which turns
            // into 000 and, with the inserted 1, into 1000, split below into 10 and 00.
            int i = keep - 1;
            for (; i >= 0 && digits[std::size_t(i)] == '9'; --i)
                digits[std::size_t(i)] = '0';
            if (i >= 0)
                ++digits[std::size_t(i)];
            else
                digits.insert(digits.begin(), '1');
        }
    } else {
        digits.append(std::size_t(keep - significantDigits), '0');
    }
    // Rounding down with keep 0 leaves digits empty, which also ends here, before the sign is set.
    if (digits.find_first_not_of('0') == std::string::npos)
        return rounded;

    // digits now counts units of 10^-decimals.
    rounded.negative = value < 0;
    if (digits.size() > std::size_t(decimals)) {
        const std::size_t integerLength = digits.size() - std::size_t(decimals);
        rounded.integerDigits.assign(digits, 0, integerLength);
        rounded.fractionDigits.assign(digits, integerLength);
    } else {
        // Right-aligned over the zeros filled in above: 0.05 at 3 decimals has the digits 50 and
        // gives 050.
        rounded.fractionDigits.replace(std::size_t(decimals) - digits.size(), digits.size(),
                                       digits);
    }
    return rounded;
}
