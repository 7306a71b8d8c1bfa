/*
 * Checks the text FloatToStr makes of a number: at most 15 significant digits, no trailing zeros,
 * an exponent for very large and very small values, and the decimal separator of the format passed
 * in. Most tests compare with fixed texts; the last one sends the text back through StrToFloat and
 * compares numbers instead.
 */
#include "toolkit/text/float_to_str.h"
#include "toolkit/text/str_to_float.h"

#include "tests/text/qtest_std_string.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

const NumberFormat German = germanNumberFormat();

} // namespace

class TestFloatToStr : public QObject
{
    Q_OBJECT

private slots:
    void writesTenthsWithoutTrailingZeros();
    void writesGeneralForm_data();
    void writesGeneralForm();
    void usesTheSettingsSeparator();
    void readsBackWhatItWrites();
};

void TestFloatToStr::writesTenthsWithoutTrailingZeros()
{
    // Builds the expected text from integers, so no floating-point rounding enters it: 25 gives
    // "2" and ",5", while 30 gives "3" without a separator.
    for (int n = 0; n <= 100; ++n) {
        std::string expected = std::to_string(n / 10);
        if (n % 10 != 0)
            expected += "," + std::to_string(n % 10);
        QCOMPARE(FloatToStr(n / 10.0, German), expected);
    }
}

void TestFloatToStr::writesGeneralForm_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<std::string>("expected");

    // The sign of a negative zero is dropped.
    QTest::newRow("negative zero") << -0.0L << std::string("0");
    QTest::newRow("negative") << -2.5L << std::string("-2,5");
    QTest::newRow("a third, 15 digits")
        << static_cast<long double>(1.0 / 3.0) << std::string("0,333333333333333");
    QTest::newRow("two thirds round up")
        << static_cast<long double>(2.0 / 3.0) << std::string("0,666666666666667");
    // The double sum is 0.30000000000000004; its error lies beyond the 15th digit and rounds away.
    QTest::newRow("binary error hidden")
        << static_cast<long double>(0.1 + 0.2) << std::string("0,3");
    QTest::newRow("15 integer digits") << 999999999999999.0L << std::string("999999999999999");
    // With the row before, this marks the upper limit of the fixed form: 15 integer digits are
    // written out, 16 take an exponent.
    QTest::newRow("16 integer digits") << 1e15L << std::string("1E15");
    QTest::newRow("large, rounded") << 123456789012345678.0L << std::string("1,23456789012346E17");
    QTest::newRow("1E20") << 1e20L << std::string("1E20");
    // The lower limit: 0.0001 is still written out, a tenth of it is not.
    QTest::newRow("0.0001 fixed") << 0.0001L << std::string("0,0001");
    QTest::newRow("0.00001 exponent") << 0.00001L << std::string("1E-5");
    QTest::newRow("small with fraction") << -1.5e-7L << std::string("-1,5E-7");
    QTest::newRow("nan") << std::numeric_limits<long double>::quiet_NaN() << std::string("NAN");
    QTest::newRow("infinity") << -std::numeric_limits<long double>::infinity()
                              << std::string("-INF");
}

void TestFloatToStr::writesGeneralForm()
{
    QFETCH(long double, value);
    QFETCH(std::string, expected);

    QCOMPARE(FloatToStr(value, German), expected);
}

void TestFloatToStr::usesTheSettingsSeparator()
{
    // Neither text is grouped, though both formats name a thousands separator: 1234.5 keeps its
    // four digits together.
    QCOMPARE(FloatToStr(2.5L, NumberFormat{".", ","}), std::string("2.5"));
    QCOMPARE(FloatToStr(1234.5L, NumberFormat{"\xD9\xAB", "\xD9\xAC"}), std::string("1234\xD9\xAB"
                                                                                    "5"));
}

void TestFloatToStr::readsBackWhatItWrites()
{
    // The steppers write litres with FloatToStr that the recompute reads with StrToFloat.
    for (int n = 0; n <= 100; ++n)
        QCOMPARE(StrToFloat(FloatToStr(n / 10.0, German), German), n / 10.0);

    std::mt19937 random(42);
    std::uniform_real_distribution<double> exponent(-300, 300);
    for (int i = 0; i < 5000; ++i) {
        // Draws the exponent evenly, so that tiny and huge magnitudes come up as often as ordinary
        // ones; odd turns are negative.
        const double value = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
        const std::string text = FloatToStr(value, German);
        const double back = StrToFloat(text, German);
        // Rounding to 15 digits moves a value by up to half a unit of the last one, which is 5e-15
        // of the value when its leading digits are near 1,00.
        QVERIFY2(std::fabs(back - value) <= 5e-15 * std::fabs(value), text.c_str());
    }
}

QTEST_GUILESS_MAIN(TestFloatToStr)
#include "test_float_to_str.moc"
