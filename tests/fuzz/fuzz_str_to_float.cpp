// StrToFloat on any text: a text of the documented grammar gives the correctly rounded double
// (strtod's, read from the same digits) or EOverflow beyond the range of a double; any other
// text gives EConvertError with the whole text in its German message; nothing else is thrown.
// Input: the first byte picks the number settings, the rest is the text.
#include "tests/fuzz/fuzz_check.h"
#include "toolkit/text/convert_error.h"
#include "toolkit/text/math_errors.h"
#include "toolkit/text/str_to_float.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

const NumberFormat formats[] = {
    {",", "."},               // German
    {".", ","},               // English
    {"\xD9\xAB", "\xD9\xAC"}, // Arabic: two-byte separators
    {",", "\xE2\x80\xAF"},    // French: a narrow no-break space between thousands
    {".", "'"},               // Swiss
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The grammar as documented: blanks, an optional sign, digits with at most one decimal
// separator and at least one digit, an optional exponent ("e" or "E", optional sign, digits),
// blanks. Gives the number in the C form that strtod reads, or nothing.
std::optional<std::string> cForm(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    const auto digits = [&] {
        std::string run;
        while (i < text.size() && isDigit(text[i]))
            run += text[i++];
        return run;
    };
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string out;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        out += text[i++];
    const std::string integer = digits();
    std::string fraction;
    bool hasSeparator = false;
    if (text.substr(i).starts_with(separator)) {
        i += separator.size();
        hasSeparator = true;
        fraction = digits();
    }
    if (integer.empty() && fraction.empty())
        return std::nullopt;
    out += integer.empty() ? "0" : integer;
    if (hasSeparator)
        out += "." + (fraction.empty() ? std::string("0") : fraction);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        std::string exponent = "e";
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponent += text[i++];
        const std::string exponentDigits = digits();
        if (exponentDigits.empty())
            return std::nullopt;
        out += exponent + exponentDigits;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return std::nullopt;
    return out;
}

std::string notANumberMessage(const std::string &text)
{
    std::string shown;
    for (char c : text)
        shown += c == '\0' ? std::string("\u2400") : std::string(1, c);
    return "'" + shown + "' ist kein gültiger Gleitkommawert";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const NumberFormat &settings = formats[data[0] % std::size(formats)];
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::optional<std::string> number = cForm(text, settings.DecimalSeparator);

    std::optional<double> expected;
    if (number) {
        const double correct = std::strtod(number->c_str(), nullptr);
        if (!std::isinf(correct))
            expected = correct;
    }

    try {
        const double value = StrToFloat(text, settings);
        FUZZ_REQUIRE(number, "a text outside the grammar was read as " + std::to_string(value));
        FUZZ_REQUIRE(expected, "a number beyond a double was read as " + std::to_string(value));
        // 0 and -0 alike: the sign of a zero shows nowhere.
        FUZZ_REQUIRE(value == *expected, *number + " read as " + std::to_string(value));
    } catch (const EConvertError &error) {
        FUZZ_REQUIRE(!number, "a number of the grammar was refused: " + *number);
        FUZZ_REQUIRE(error.what() == notANumberMessage(text), error.what());
    } catch (const EOverflow &error) {
        FUZZ_REQUIRE(number && !expected, "overflow for a number within a double");
        FUZZ_REQUIRE(std::string(error.what()) == "Gleitkommaüberlauf", error.what());
    }
    return 0;
}
