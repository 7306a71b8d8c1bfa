/*
 * Lets std::to_chars round and print the magnitude, then takes that text apart into digits and a
 * signed exponent.
 */
#include "toolkit/text/scientific_digits.h"

#include <charconv>
#include <cmath>
#include <string_view>

ScientificDigits scientificDigits(long double magnitude, int count)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(magnitude),
                                       std::chars_format::scientific, count - 1);
    // buffer holds "d.ddd...e+xx" (just "de+xx" for a single digit); it is not terminated.
    const std::string_view text(buffer, std::size_t(written.ptr - buffer));
    const std::size_t e = text.find('e');

    ScientificDigits result;
    result.digits.reserve(std::size_t(count) + 20);
    result.digits += text[0];
    // With a single digit the 'e' stands at index 1 and there is no point to skip.
    if (e > 2)
        result.digits += text.substr(2, e - 2);
    std::size_t sign = e + 1;
    const bool negative = text[sign] == '-';
    // std::from_chars rejects a leading plus, so the sign is skipped and a minus reapplied: "e-05"
    // gives 5, then -5.
    if (text[sign] == '+' || negative)
        ++sign;
    std::from_chars(text.data() + sign, text.data() + text.size(), result.exponent);
    if (negative)
        result.exponent = -result.exponent;
    return result;
}
