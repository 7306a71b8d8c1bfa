/*
 * Builds number text from decimal digits. FormatNumber takes the rounded parts from roundDecimal
 * and adds the sign, the grouping and the separators; when roundDecimal returns nothing,
 * exponentForm writes the value instead, which is why that function also handles NaN and
 * infinities.
 */
#include "model/format_number.h"

#include "model/decimal_rounding.h"
#include "toolkit/text/scientific_digits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Magnitudes of 10^18 and above: all 18 significant digits without trailing zeros and a
// decimal exponent, e.g. "1,5E20".
std::string exponentForm(long double value, const NumberFormat &settings)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const ScientificDigits scientific = scientificDigits(value, 18);
    std::string_view fraction = std::string_view(scientific.digits).substr(1);
    // The view shrinks over scientific.digits, which must outlive it. For 2E18 no fraction digit
    // remains, so the separator is left out as well.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);

    std::string out;
    if (value < 0)
        out += '-';
    out += scientific.digits[0];
    if (!fraction.empty()) {
        out += settings.DecimalSeparator;
        out += fraction;
    }
    out += 'E';
    out += std::to_string(scientific.exponent);
    return out;
}

} // namespace

std::string FormatNumber(long double value, int decimals, const NumberFormat &settings)
{
    // A negative count must not reach roundDecimal, whose cast to size_t would turn it into a huge
    // length.
    decimals = std::clamp(decimals, 0, 18);
    const std::optional<RoundedDecimal> rounded = roundDecimal(value, decimals);
    if (!rounded)
        return exponentForm(value, settings);

    const std::string &integer = rounded->integerDigits;
    std::string out;
    out.reserve(integer.size() * 2 + rounded->fractionDigits.size() + 8);
    if (rounded->negative)
        out += '-';
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A separator goes in wherever the number of digits still to come is a multiple of three:
        // 1234567 gets one before the 2 (six left) and one before the 5 (three left).
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += settings.ThousandSeparator;
        out += integer[i];
    }
    if (decimals > 0) {
        out += settings.DecimalSeparator;
        out += rounded->fractionDigits;
    }
    return out;
}
