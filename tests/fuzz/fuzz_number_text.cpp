// FloatToStr and FormatNumber on any extended-precision value, every decimal count and a few
// number settings. The digits are checked against the C library's printf, which rounds the same
// magnitude by its own code; the layout against the documented forms.
// Input: 10 bytes of an x87 extended value (made canonical), a byte for the decimals (taken as
// signed, so that the clamping to 0..18 is reached), a byte picking the settings.
#include "model/format_number.h"
#include "tests/fuzz/fuzz_check.h"
#include "toolkit/text/float_to_str.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static_assert(LDBL_MANT_DIG == 64, "the input is read as an x87 extended value");

namespace {

const NumberFormat formats[] = {
    {",", "."},               // German
    {".", ","},               // English
    {"\xD9\xAB", "\xD9\xAC"}, // Arabic: two-byte separators
    {",", "\xE2\x80\xAF"},    // French: a narrow no-break space between thousands
};

// Any finite or infinite value, a NaN, a denormal; the explicit integer bit set as arithmetic
// leaves it, so that no pseudo-denormal or unnormal reaches the code.
long double extendedFrom(const std::uint8_t *bytes)
{
    std::uint64_t mantissa;
    std::uint16_t signAndExponent;
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const unsigned exponent = signAndExponent & 0x7FFF;
    if (exponent == 0)
        mantissa &= ~(std::uint64_t(1) << 63);
    else
        mantissa |= std::uint64_t(1) << 63;
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &mantissa, 8);
    std::memcpy(raw + 8, &signAndExponent, 2);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

// The magnitude to `count` significant digits by printf: the digits and the power of ten of
// the first.
struct Digits
{
    std::string digits;
    int exponent;
};

Digits printfDigits(long double value, int count)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, std::fabs(value));
    Digits d;
    const char *p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

std::string exponentForm(bool negative, std::string digits, int exponent,
                         const NumberFormat &settings)
{
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1)
        out += settings.DecimalSeparator + digits.substr(1);
    return out + "E" + std::to_string(exponent);
}

std::string special(long double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string expectedFloatToStr(long double value, const NumberFormat &settings)
{
    if (!std::isfinite(value))
        return special(value);
    if (value == 0)
        return "0";
    Digits d = printfDigits(value, 15);
    if (d.exponent >= 15 || d.exponent < -4)
        return exponentForm(value < 0, d.digits, d.exponent, settings);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (d.exponent < 0)
        return out + "0" + settings.DecimalSeparator + std::string(-d.exponent - 1, '0') + d.digits;
    const std::size_t integerLength = std::size_t(d.exponent) + 1;
    if (d.digits.size() <= integerLength)
        return out + d.digits + std::string(integerLength - d.digits.size(), '0');
    return out + d.digits.substr(0, integerLength) + settings.DecimalSeparator +
           d.digits.substr(integerLength);
}

std::string grouped(const std::string &integer, const std::string &separator)
{
    std::string out;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += separator;
        out += integer[i];
    }
    return out;
}

// The 18 significant digits of printf, rounded half up at the place 10^-decimals by adding 5
// there to the digits as one decimal number.
std::string expectedFormatNumber(long double value, int decimals, const NumberFormat &settings)
{
    if (!std::isfinite(value))
        return special(value);
    decimals = decimals < 0 ? 0 : decimals > 18 ? 18 : decimals;
    std::string units(std::size_t(decimals) + 1, '0'); // the value in 10^-decimals, as text
    if (value != 0) {
        const Digits d = printfDigits(value, 18);
        if (d.exponent >= 18)
            return exponentForm(value < 0, d.digits, d.exponent, settings);
        // The digits written out at the place 10^-(decimals + 1), one place beyond the last.
        const int shift = d.exponent - 17 + decimals + 1;
        std::string tenths;
        if (shift >= 0)
            tenths = d.digits + std::string(std::size_t(shift), '0');
        else if (-shift < 18)
            tenths = d.digits.substr(0, std::size_t(18 + shift));
        else
            tenths = "0";
        const bool up = tenths.back() >= '5';
        units = tenths.size() > 1 ? tenths.substr(0, tenths.size() - 1) : "0";
        if (up) {
            int i = int(units.size()) - 1;
            for (; i >= 0 && units[std::size_t(i)] == '9'; --i)
                units[std::size_t(i)] = '0';
            if (i < 0)
                units.insert(units.begin(), '1');
            else
                ++units[std::size_t(i)];
        }
        units.erase(0, units.find_first_not_of('0'));
        if (units.size() < std::size_t(decimals) + 1)
            units.insert(0, std::size_t(decimals) + 1 - units.size(), '0');
    }
    const bool zero = units.find_first_not_of('0') == std::string::npos;
    const std::size_t integerLength = units.size() - std::size_t(decimals);
    std::string out = value < 0 && !zero ? "-" : "";
    out += grouped(units.substr(0, integerLength), settings.ThousandSeparator);
    if (decimals > 0)
        out += settings.DecimalSeparator + units.substr(integerLength);
    return out;
}

std::string describe(long double value, int decimals)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "value %.21Lg (%La), decimals %d", value, value, decimals);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 12)
        return 0;
    const long double value = extendedFrom(data);
    const int decimals = std::int8_t(data[10]);
    const NumberFormat &settings = formats[data[11] % std::size(formats)];

    const std::string text = FloatToStr(value, settings);
    const std::string expected = expectedFloatToStr(value, settings);
    FUZZ_REQUIRE(text == expected,
                 describe(value, decimals) + ": FloatToStr " + text + ", expected " + expected);

    const std::string formatted = FormatNumber(value, decimals, settings);
    const std::string expectedFormatted = expectedFormatNumber(value, decimals, settings);
    FUZZ_REQUIRE(formatted == expectedFormatted, describe(value, decimals) + ": FormatNumber " +
                                                     formatted + ", expected " + expectedFormatted);
    return 0;
}
