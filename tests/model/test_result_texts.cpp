/*
 * Checks how numbers become display texts, first in FormatNumber alone and then in the texts that
 * MakeResultTexts makes from a CalcResult. The FormatNumber rows cover rounding, grouping, limits
 * on the decimals and values with no fixed-point form; the second table adds the units and the
 * number of decimals of each field. Several rows need a long double with a 64-bit mantissa, as on
 * x86 Linux, and would give other texts where it is no wider than a double.
 */
#include "model/calc_model.h"
#include "model/format_number.h"
#include "model/result_texts.h"
#include "model/start_values.h"

#include "tests/text/qtest_std_string.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

Q_DECLARE_METATYPE(NumberFormat)
Q_DECLARE_METATYPE(CalcResult)

namespace {

// Decimal comma and a point between groups of three; shared by the tests except the one for other
// separators.
const NumberFormat German = germanNumberFormat();

} // namespace

// The two tables feed the slots of the same name without _data; the separators test has no table
// because each of its lines uses a format of its own.
class TestResultTexts : public QObject
{
    Q_OBJECT

private slots:
    void formatsFixedPoint_data();
    void formatsFixedPoint();
    void usesTheSettingsSeparators();
    void makesTheSixTexts_data();
    void makesTheSixTexts();
};

void TestResultTexts::formatsFixedPoint_data()
{
    // Values are held as long double, so a literal with the suffix L is not rounded to double
    // first. Rows that cast from double test the double's own binary value instead.
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<std::string>("expected");

    QTest::newRow("maximum") << 0.4361643835L << 3 << std::string("0,436");
    QTest::newRow("grouped, rounded") << 1234.5678L << 3 << std::string("1.234,568");
    QTest::newRow("whole") << 50.0L << 0 << std::string("50");
    QTest::newRow("one group") << 1050.0L << 0 << std::string("1.050");
    QTest::newRow("trailing zero kept") << 2.0L << 1 << std::string("2,0");
    QTest::newRow("zero") << 0.0L << 0 << std::string("0");
    // The sign is decided after rounding: -0.0004 becomes 0,000 at three decimals, and a minus in
    // front of zeros would be misleading.
    QTest::newRow("negative rounding to zero has no sign") << -0.0004L << 3 << std::string("0,000");
    QTest::newRow("negative zero has no sign") << -0.0L << 2 << std::string("0,00");
    QTest::newRow("negative tiny") << -1e-300L << 3 << std::string("0,000");
    // The double nearest to 0.0005 is about 0.00050000000000000001, just above the half.
    QTest::newRow("0.0005 inexact in binary rounds up")
        << static_cast<long double>(0.0005) << 3 << std::string("0,001");
    // 2.25 is exact in binary, so this is a true tie. Rounding half to even would give 2,2, and 0
    // for the 0.5 below.
    QTest::newRow("exact half away from zero") << 2.25L << 1 << std::string("2,3");
    QTest::newRow("negative exact half") << -2.25L << 1 << std::string("-2,3");
    QTest::newRow("half to whole") << 0.5L << 0 << std::string("1");
    QTest::newRow("negative half to whole") << -0.5L << 0 << std::string("-1");
    // The double just below 0.5 is 0.499999999999999944 at 18 significant digits, still under the
    // half, so it rounds to 0. The next row is so close to 0.5 that those 18 digits already round
    // up to it.
    QTest::newRow("just below a half")
        << static_cast<long double>(std::nextafter(0.5, 0.0)) << 0 << std::string("0");
    // 0.49999999999999999995 is a half at 18 significant digits.
    QTest::newRow("below a half by less than 18 digits show")
        << std::nextafter(0.5L, 0.0L) << 0 << std::string("1");
    // The carry runs through all the nines and adds a fourth integer digit, so a group separator
    // appears that 999 did not need.
    QTest::newRow("carry into a new group")
        << static_cast<long double>(999.9995) << 3 << std::string("1.000,000");
    QTest::newRow("carry from nines") << 9.96L << 1 << std::string("10,0");
    QTest::newRow("negative grouped") << -1234567.0L << 0 << std::string("-1.234.567");
    QTest::newRow("18 digits grouped")
        << 123456789012345678.0L << 0 << std::string("123.456.789.012.345.678");
    // The double 0.1 is about 0.10000000000000000555, which gives a final 6 at 18 decimals.
    QTest::newRow("18 decimals show the binary value")
        << static_cast<long double>(0.1) << 18 << std::string("0,100000000000000006");
    // The 18 integer digits use up all significant digits, so the decimals are filled with zeros.
    QTest::newRow("digits beyond 18 significant are zeros")
        << 1e17L << 18 << std::string("100.000.000.000.000.000,000000000000000000");
    QTest::newRow("smallest denormal") << std::numeric_limits<long double>::denorm_min() << 18
                                       << std::string("0,000000000000000000");
    QTest::newRow("decimals above 18 taken as 18")
        << 0.5L << 25 << std::string("0,500000000000000000");
    // With the decimals taken as 0, 2.5 is a tie again and goes away from zero to 3.
    QTest::newRow("negative decimals taken as 0") << 2.5L << -3 << std::string("3");
    // Fixed-point form ends below 10^18, the first value with 19 integer digits. From there on the
    // number of decimals is ignored: 3 are asked for, yet no zeros follow the 1.
    QTest::newRow("10^18 in exponent form") << 1e18L << 3 << std::string("1E18");
    QTest::newRow("large negative in exponent form") << -1.5e20L << 1 << std::string("-1,5E20");
    // The exponent form keeps up to 18 significant digits, one before the comma and 17 after it,
    // and uses the decimal separator of the format.
    QTest::newRow("largest long double")
        << std::numeric_limits<long double>::max() << 3 << std::string("1,18973149535723177E4932");
    // Values that are not finite ignore the decimals as well; an infinity keeps its minus sign.
    QTest::newRow("NaN") << std::numeric_limits<long double>::quiet_NaN() << 3
                         << std::string("NAN");
    QTest::newRow("infinity") << std::numeric_limits<long double>::infinity() << 3
                              << std::string("INF");
    QTest::newRow("negative infinity")
        << -std::numeric_limits<long double>::infinity() << 0 << std::string("-INF");
}

void TestResultTexts::formatsFixedPoint()
{
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(std::string, expected);

    QCOMPARE(FormatNumber(value, decimals, German), expected);
}

void TestResultTexts::usesTheSettingsSeparators()
{
    // A narrow no-break space (U+202F) between groups, as French settings have it.
    const NumberFormat french{",", "\u202F"};
    // The separators are strings, not single characters: this one takes three bytes in UTF-8, so
    // groups must be counted in digits, not in bytes of output.
    QCOMPARE(FormatNumber(1234567.891L, 2, french), std::string("1\u202F234\u202F567,89"));
    QCOMPARE(FormatNumber(1234.5L, 1, NumberFormat{".", ","}), std::string("1,234.5"));
    // An empty group separator simply turns grouping off.
    QCOMPARE(FormatNumber(1234.5L, 1, NumberFormat{".", ""}), std::string("1234.5"));
}

void TestResultTexts::makesTheSixTexts_data()
{
    QTest::addColumn<CalcResult>("result");
    QTest::addColumn<std::string>("maxText");
    QTest::addColumn<std::string>("hoursToMaxText");
    QTest::addColumn<std::string>("alcoholText");
    QTest::addColumn<std::string>("soberText");
    QTest::addColumn<std::string>("caption");

    // This row and the next run the real Calculate, so a change in the model shows up here as well
    // as one in the formatting.
    QTest::newRow("start-up") << Calculate(StartInput()) << std::string("0,000 °/oo")
                              << std::string("0,0 Stunde(n)") << std::string("0 g")
                              << std::string("0,0 Stunde(n)")
                              << std::string("Wirkung bei 0,000 Promille:");

    CalcInput beer = StartInput();
    beer.QuickLitres[0] = 1;
    QTest::newRow("one litre of beer")
        << Calculate(beer) << std::string("0,436 °/oo") << std::string("2,0 Stunde(n)")
        << std::string("50 g") << std::string("4,1 Stunde(n)")
        << std::string("Wirkung bei 0,436 Promille:");

    // Filled by hand to reach values apart from the model. It shows the decimals of each field:
    // three for the per mille, one for the hours, none for the grams, where 12345.6 becomes
    // 12.346.
    CalcResult large;
    large.MaxPerMille = 1234.5;
    large.AlcoholGrams = 12345.6;
    large.HoursToMax = -0.5;
    large.SoberAfterHours = -0.5L;
    QTest::newRow("grouped and negative")
        << large << std::string("1.234,500 °/oo") << std::string("-0,5 Stunde(n)")
        << std::string("12.346 g") << std::string("-0,5 Stunde(n)")
        << std::string("Wirkung bei 1.234,500 Promille:");

    // Just below a quarter at extended precision: as a double it would be 0.25 and show 0,3.
    CalcResult extended;
    extended.AlcoholGrams = -50;
    // At 18 significant digits this is 0.249999999999999999, which rounds to 0,2. The difference
    // of 2^-60 fits a 64-bit mantissa but not the 53 bits of a double, so a conversion to double
    // anywhere on the way would show.
    extended.SoberAfterHours = 0.25L - 0x1p-60L;
    QTest::newRow("sober hours keep extended precision")
        << extended << std::string("0,000 °/oo") << std::string("0,0 Stunde(n)")
        << std::string("-50 g") << std::string("0,2 Stunde(n)")
        << std::string("Wirkung bei 0,000 Promille:");
}

void TestResultTexts::makesTheSixTexts()
{
    QFETCH(CalcResult, result);
    QFETCH(std::string, maxText);
    QFETCH(std::string, hoursToMaxText);
    QFETCH(std::string, alcoholText);
    QFETCH(std::string, soberText);
    QFETCH(std::string, caption);

    const ResultTexts texts = MakeResultTexts(result, German);
    QCOMPARE(texts.MaxText, maxText);
    QCOMPARE(texts.HoursToMaxText, hoursToMaxText);
    QCOMPARE(texts.AlcoholText, alcoholText);
    QCOMPARE(texts.SoberText, soberText);
    QCOMPARE(texts.EffectCaption, caption);
    // The effect text has no column, since it must come through from the result unchanged.
    QCOMPARE(texts.EffectText, result.EffectText);
}

QTEST_GUILESS_MAIN(TestResultTexts)
#include "test_result_texts.moc"
