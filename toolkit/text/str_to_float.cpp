#include "toolkit/text/str_to_float.h"

#include "toolkit/text/convert_error.h"
#include "toolkit/text/math_errors.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The message is read as a C string (what()), which would end at a NUL of the text. Each NUL
// is therefore shown as U+2400 SYMBOL FOR NULL, so that the message holds the whole text.
[[noreturn]] void throwNotANumber(const std::string &text)
{
    std::string shown;
    shown.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\0')
            shown += "\u2400";
        else
            shown += c;
    }
    throw EConvertError("'" + shown + "' ist kein gültiger Gleitkommawert");
}

// The parts of a well-formed number, as views into the text.
struct NumberParts
{
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

bool splitNumber(std::string_view text, std::string_view separator, NumberParts &parts)
{
    std::size_t pos = 0;
    const auto digitsFrom = [&text, &pos] {
        const std::size_t start = pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        return text.substr(start, pos - start);
    };

    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        parts.negative = text[pos++] == '-';
    parts.integerDigits = digitsFrom();
    if (!separator.empty() && text.substr(pos).starts_with(separator)) {
        pos += separator.size();
        parts.fractionDigits = digitsFrom();
    }
    if (parts.integerDigits.empty() && parts.fractionDigits.empty())
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            parts.exponentNegative = text[pos++] == '-';
        parts.exponentDigits = digitsFrom();
        if (parts.exponentDigits.empty())
            return false;
    }
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos == text.size();
}

// Decimal exponent of the leading significant digit, for telling an overflow from an underflow
// when the parser reports the value out of range. Saturates far beyond any double's range.
std::int64_t leadingDigitExponent(const NumberParts &parts)
{
    constexpr std::int64_t limit = 1'000'000'000;
    std::int64_t exponent = 0;
    for (char c : parts.exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > limit) {
            exponent = limit;
            break;
        }
    }
    if (parts.exponentNegative)
        exponent = -exponent;

    const std::size_t firstNonZero = parts.integerDigits.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos)
        return exponent + std::int64_t(parts.integerDigits.size() - firstNonZero) - 1;
    const std::size_t firstFraction = parts.fractionDigits.find_first_not_of('0');
    return exponent - std::int64_t(firstFraction) - 1;
}

struct ParsedDouble
{
    double value = 0;
    bool complete = false;
    bool outOfRange = false;
};

// The C form of a number, as a double correctly rounded.
ParsedDouble parseDouble(const std::string &normal)
{
    ParsedDouble parsed;
    const char *const end = normal.data() + normal.size();
#if __cpp_lib_to_chars >= 201611L
    const auto [stop, error] = std::from_chars(normal.data(), end, parsed.value);
    parsed.complete = error != std::errc::invalid_argument && stop == end;
    parsed.outOfRange = error == std::errc::result_out_of_range;
#else
    // A standard library without floating-point from_chars: strtod rounds alike, and reports an
    // overflow to infinity or an underflow to zero as from_chars does. The text has '.' as its
    // separator; the C library of such a build has no other.
    char *stop = nullptr;
    errno = 0;
    parsed.value = std::strtod(normal.c_str(), &stop);
    parsed.complete = stop == end;
    parsed.outOfRange = errno == ERANGE && (std::isinf(parsed.value) || parsed.value == 0);
#endif
    return parsed;
}

} // namespace

double StrToFloat(const std::string &text, const NumberFormat &settings)
{
    NumberParts parts;
    if (!splitNumber(text, settings.DecimalSeparator, parts))
        throwNotANumber(text);

    // The parser reads the C form only; hand it a copy with '.' as the separator.
    std::string normal;
    normal.reserve(text.size() + 4);
    if (parts.negative)
        normal += '-';
    normal += parts.integerDigits.empty() ? std::string_view("0") : parts.integerDigits;
    if (!parts.fractionDigits.empty()) {
        normal += '.';
        normal += parts.fractionDigits;
    }
    if (!parts.exponentDigits.empty()) {
        normal += parts.exponentNegative ? "e-" : "e";
        normal += parts.exponentDigits;
    }

    const ParsedDouble parsed = parseDouble(normal);
    if (parsed.outOfRange) {
        if (leadingDigitExponent(parts) >= 0)
            throw EOverflow();
        return 0.0;
    }
    if (!parsed.complete)
        throwNotANumber(text);
    return parsed.value;
}
