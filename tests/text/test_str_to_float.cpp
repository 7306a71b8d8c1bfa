/*
 * Checks StrToFloat from both sides: which texts become which double, and which error with which
 * message the others raise. QtTest fills a table from the function ending in _data, then runs the
 * function of the same name once for each row, so a new case is normally just a new row. Columns
 * are fetched by name and exact type. Accepted numbers are compared bit by bit, refused ones by
 * exception type and full message text. Tables without a settings column are read with the German
 * format.
 */
#include "toolkit/text/convert_error.h"
#include "toolkit/text/math_errors.h"
#include "toolkit/text/str_to_float.h"

#include "tests/text/qtest_std_string.h"

#include <QTest>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

const NumberFormat German = germanNumberFormat();
// The decimal separator comes first. The second mark is not accepted in its place: "1,5" is
// refused with these settings.
const NumberFormat English{".", ","};
// Arabic decimal separator U+066B, two bytes in UTF-8.
const NumberFormat Arabic{"\xD9\xAB", "\xD9\xAC"};

std::string repeated(char c, std::size_t count)
{
    // Parentheses are needed: braces would choose the initializer-list constructor.
    return std::string(count, c);
}

} // namespace

// Lets a format be a table column. The macro specialises a Qt template, so it stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(NumberFormat)

class TestStrToFloat : public QObject
{
    Q_OBJECT

private slots:
    void acceptsNumbers_data();
    void acceptsNumbers();
    void refusesOtherTexts_data();
    void refusesOtherTexts();
    void refusesNumbersBeyondDouble_data();
    void refusesNumbersBeyondDouble();
    void messageShowsEveryNul_data();
    void messageShowsEveryNul();
};

void TestStrToFloat::acceptsNumbers_data()
{
    // Values in a row follow the order of these columns and must have their types, hence
    // std::string around plain literals.
    QTest::addColumn<std::string>("text");
    QTest::addColumn<NumberFormat>("settings");
    QTest::addColumn<double>("expected");

    QTest::newRow("zero") << std::string("0") << German << 0.0;
    QTest::newRow("whole") << std::string("17") << German << 17.0;
    QTest::newRow("leading zeros") << std::string("007") << German << 7.0;
    QTest::newRow("decimal comma") << std::string("2,5") << German << 2.5;
    QTest::newRow("tenth, nearest double") << std::string("0,1") << German << 0.1;
    QTest::newRow("three tenths") << std::string("0,3") << German << 0.3;
    QTest::newRow("plus sign") << std::string("+2,5") << German << 2.5;
    QTest::newRow("minus sign") << std::string("-0,75") << German << -0.75;
    QTest::newRow("blanks around") << std::string("   3,25  ") << German << 3.25;
    QTest::newRow("no integer digits") << std::string(",5") << German << 0.5;
    QTest::newRow("no fraction digits") << std::string("5,") << German << 5.0;
    QTest::newRow("exponent") << std::string("1e3") << German << 1000.0;
    QTest::newRow("capital exponent, negative") << std::string("1E-2") << German << 0.01;
    QTest::newRow("signed mantissa and exponent") << std::string("-1,5e+2") << German << -150.0;
    QTest::newRow("largest double") << std::string("1,7976931348623157e308") << German << DBL_MAX;
    // Just below the midpoint between the largest denormal (about 2.22507385850720089e-308) and
    // the smallest normal double (about 2.22507385850720138e-308), so it must round down to the
    // denormal.
    QTest::newRow("hard rounding case")
        << std::string("2,2250738585072011e-308") << German << 2.2250738585072011e-308;
    QTest::newRow("denormal kept") << std::string("1e-310") << German << 1e-310;
    // Too small is not an error: the result is zero, whereas 1e400 raises EOverflow.
    QTest::newRow("below the smallest denormal") << std::string("1e-400") << German << 0.0;
    QTest::newRow("10,000 digits, one third") << "0," + repeated('3', 9998) << German << 1.0 / 3.0;
    // 2 + 9997 + 1 characters make 1e-9998, far below the smallest denormal of about 4.9e-324.
    QTest::newRow("10,000 characters, tiny") << "0," + repeated('0', 9997) + "1" << German << 0.0;
    QTest::newRow("full stop in English settings") << std::string("1.5") << English << 1.5;
    // The literal is split because "\xAB5" would be read as a single hex escape.
    QTest::newRow("two-byte separator") << std::string("1\xD9\xAB"
                                                       "5")
                                        << Arabic << 1.5;
}

void TestStrToFloat::acceptsNumbers()
{
    QFETCH(std::string, text);
    QFETCH(NumberFormat, settings);
    QFETCH(double, expected);

    const double value = StrToFloat(text, settings);
    // Exact: the nearest double, not merely a close one (memcpy: std::bit_cast is not in every
    // standard library the tests are built with).
    std::uint64_t bits = 0;
    std::uint64_t expectedBits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::memcpy(&expectedBits, &expected, sizeof expectedBits);
    // QCOMPARE on doubles tolerates a small relative difference; on integers it does not, and it
    // also tells 0.0 from -0.0.
    QCOMPARE(bits, expectedBits);
}

void TestStrToFloat::refusesOtherTexts_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<NumberFormat>("settings");

    QTest::newRow("empty") << std::string() << German;
    QTest::newRow("blanks only") << std::string("   ") << German;
    QTest::newRow("lone minus") << std::string("-") << German;
    QTest::newRow("lone plus") << std::string("+") << German;
    // ",5" and "5," are numbers, but at least one digit is required.
    QTest::newRow("lone separator") << std::string(",") << German;
    QTest::newRow("sign and separator") << std::string("-,") << German;
    // Grouping marks are not skipped, even where they stand correctly.
    QTest::newRow("grouping") << std::string("1.000,5") << German;
    QTest::newRow("full stop in German settings") << std::string("1.5") << German;
    QTest::newRow("comma in English settings") << std::string("1,5") << English;
    QTest::newRow("two separators") << std::string("1,2,3") << German;
    // This row and the next three are forms that C's strtod reads as numbers.
    QTest::newRow("nan") << std::string("nan") << German;
    QTest::newRow("inf") << std::string("inf") << German;
    QTest::newRow("Infinity") << std::string("-Infinity") << German;
    QTest::newRow("hex") << std::string("0x1A") << German;
    QTest::newRow("exponent without digits") << std::string("1e") << German;
    QTest::newRow("exponent sign without digits") << std::string("1e+") << German;
    QTest::newRow("exponent alone") << std::string("e5") << German;
    QTest::newRow("fractional exponent") << std::string("1e5,5") << German;
    QTest::newRow("blank inside") << std::string("1 2") << German;
    QTest::newRow("unit after") << std::string("1,5 l") << German;
    QTest::newRow("double sign") << std::string("--1") << German;
    QTest::newRow("first byte of a two-byte separator") << std::string("1\xD9") << Arabic;
    // The expected message quotes all 10,000 letters, so it may not be shortened.
    QTest::newRow("10,000 letters") << repeated('x', 10000) << German;
}

void TestStrToFloat::refusesOtherTexts()
{
    QFETCH(std::string, text);
    QFETCH(NumberFormat, settings);

    try {
        StrToFloat(text, settings);
        // Reached only when nothing was thrown; QFAIL records the failure and the catch below does
        // not turn it into a pass.
        QFAIL("no error");
    } catch (const EConvertError &error) {
        // The text is quoted as given, blanks included: "   " appears with its three blanks.
        QCOMPARE(std::string(error.what()), "'" + text + "' ist kein gültiger Gleitkommawert");
    }
}

void TestStrToFloat::refusesNumbersBeyondDouble_data()
{
    QTest::addColumn<std::string>("text");

    QTest::newRow("1e400") << std::string("1e400");
    QTest::newRow("negative") << std::string("-1e400");
    // DBL_MAX is about 1.798e308, so this has no finite nearest double.
    QTest::newRow("just above the largest double") << std::string("1,8e308");
    // The exponent itself exceeds a 64-bit integer, yet the text is well formed and must count as
    // overflow.
    QTest::newRow("huge exponent") << std::string("1e99999999999999999999");
    // 1 followed by 9999 zeros is 1e9999: overflow without any exponent in the text.
    QTest::newRow("10,000 digits") << "1" + repeated('0', 9999);
}

void TestStrToFloat::refusesNumbersBeyondDouble()
{
    QFETCH(std::string, text);

    try {
        StrToFloat(text, German);
        QFAIL("no error");
    } catch (const EOverflow &error) {
        // Unlike the conversion error, this message does not quote the text.
        QCOMPARE(std::string(error.what()), std::string("Gleitkommaüberlauf"));
    }
}

// The message is read as a C string: each NUL of the text shows as U+2400 instead of ending it.
void TestStrToFloat::messageShowsEveryNul_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("message");

    // The length 3 keeps the constructor from stopping at the NUL, and the split keeps "\05" from
    // becoming one octal escape.
    QTest::newRow("inside digits") << std::string("1\0"
                                                  "5",
                                                  3)
                                   << std::string("'1\u2400"
                                                  "5' ist kein gültiger Gleitkommawert");
    QTest::newRow("alone") << std::string(1, '\0')
                           << std::string("'\u2400' ist kein gültiger Gleitkommawert");
    // Five bytes: three visible characters and two NULs, each of which needs its own symbol.
    QTest::newRow("two, at the end")
        << std::string("7,5\0\0", 5)
        << std::string("'7,5\u2400\u2400' ist kein gültiger Gleitkommawert");
}

void TestStrToFloat::messageShowsEveryNul()
{
    QFETCH(std::string, text);
    QFETCH(std::string, message);

    try {
        StrToFloat(text, German);
        QFAIL("no error");
    } catch (const EConvertError &error) {
        // A raw NUL left in the message would cut it here: the first row would yield only "'1".
        QCOMPARE(std::string(error.what()), message);
    }
}

QTEST_GUILESS_MAIN(TestStrToFloat)
#include "test_str_to_float.moc"
