#include "toolkit/text/scientific_digits.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

ScientificDigits scientificDigits(long double magnitude, int count)
{
    char buffer[64];
#if __cpp_lib_to_chars >= 201611L
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(magnitude),
                                       std::chars_format::scientific, count - 1);
    const std::size_t length = std::size_t(written.ptr - buffer);
#else
    // A standard library without floating-point to_chars: the C library's printf writes the same
    // correctly rounded digits in the same form.
    const std::size_t length =
        std::size_t(std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, std::fabs(magnitude)));
#endif
    // buffer holds "d.ddd...e+xx" (just "de+xx" for a single digit).
    const std::string_view text(buffer, length);
    const std::size_t e = text.find('e');

    ScientificDigits result;
    result.digits.reserve(std::size_t(count) + 20);
    result.digits += text[0];
    if (e > 2)
        result.digits += text.substr(2, e - 2);
    std::size_t sign = e + 1;
    const bool negative = text[sign] == '-';
    if (text[sign] == '+' || negative)
        ++sign;
    std::from_chars(text.data() + sign, text.data() + text.size(), result.exponent);
    if (negative)
        result.exponent = -result.exponent;
    return result;
}
