/*
 * Lays out as text the digits and exponent that scientificDigits delivers, after settling NaN,
 * infinity and zero itself. The exponent selects the layout: scientific, a fraction below 1, or a
 * number with an integer part.
 */
#include "toolkit/text/float_to_str.h"

#include "toolkit/text/scientific_digits.h"

#include <cmath>

std::string FloatToStr(long double value, const NumberFormat &settings)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // Negative zero compares equal too, so it gives "0" without a sign.
    if (value == 0)
        return "0";

    constexpr int precision = 15;
    ScientificDigits scientific = scientificDigits(value, precision);
    std::string &digits = scientific.digits;
    const int exponent = scientific.exponent;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (value < 0)
        out += '-';
    if (exponent >= precision || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += settings.DecimalSeparator;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
        return out;
    }
    if (exponent < 0) {
        out += '0';
        out += settings.DecimalSeparator;
        // 0.05 has digits "5" and exponent -2: one zero, hence "0,05".
        out.append(std::size_t(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const std::size_t integerDigits = std::size_t(exponent) + 1;
    // 1200 has digits "12" and exponent 3: two of four places are refilled with zeros.
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    out.append(digits, 0, integerDigits);
    out += settings.DecimalSeparator;
    out.append(digits, integerDigits);
    return out;
}
