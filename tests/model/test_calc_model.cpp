/*
 * Checks the blood alcohol model against worked numbers: Calculate for its results and its
 * failures, EffectTextFor for the text chosen around each bound. Qt Test runs a slot's _data
 * partner first to fill a table, then calls the slot once per row, where QFETCH reads the columns
 * by name. The inputs start as copies of StartInput() with a few fields changed, so the expected
 * numbers depend on the start values too. Worked examples are compared within a tolerance, while
 * the tiny maximum is checked exactly at extended precision.
 */
#include "model/calc_model.h"
#include "model/start_values.h"
#include "toolkit/text/math_errors.h"

#include "tests/text/qtest_std_string.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

// Lets the test tables hold a CalcInput. The macro has to stand at global scope, ahead of the
// first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(CalcInput)

namespace {

// The texts are compared whole, so the spaces at the ends of the split literals count. In order
// they apply below 0.3 and from 0.3, 0.5, 0.8, 1.6 and 3 per mille.
const std::string Nothing = "gleich Null";
const std::string Euphoric = "leicht euphorisch und anregend";
const std::string FirstImpairment =
    "erste Beeinträchtigungen der Wahrnehmung (Gedächtnis, Sehen und Hören gedämpft) leichte "
    "Beeinträchtigung des Körpergleichgewichts";
const std::string Impairment = "Beeinträchtigung des Körpergleichgewichts, Lallen, Erinnerungs- "
                               "und Beurteilungsvermögen sinken";
const std::string StrongImpairment = "starke Beeinträchtigung der Wahrnehmung, Gehen ist kaum noch "
                                     "möglich, erste Vergiftungserscheinungen";
const std::string Coma = "Konfusion, Koma, starke Vergiftungserscheinungen, Tod durch "
                         "Kreislaufversagen oder Atemblockade";

// The tolerance is relative above 1 and absolute below: 1515 may be off by about 1.5e-9, 0.4 by
// 1e-12. A NaN makes the comparison false and so fails the check.
bool near(long double actual, long double expected)
{
    return std::fabs(actual - expected) <= 1e-12L * std::max(1.0L, std::fabs(expected));
}

} // namespace

class TestCalcModel : public QObject
{
    Q_OBJECT

private slots:
    void computesWorkedExamples_data();
    void computesWorkedExamples();
    void choosesEffectByBounds_data();
    void choosesEffectByBounds();
    void tinyMaximumHasNoTimeToMax();
    void failsAtTheFirstFailingStep_data();
    void failsAtTheFirstFailingStep();
};

void TestCalcModel::computesWorkedExamples_data()
{
    QTest::addColumn<CalcInput>("input");
    QTest::addColumn<double>("alcohol");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("hoursToMax");
    QTest::addColumn<double>("sober");
    QTest::addColumn<double>("chartEnd");
    QTest::addColumn<std::string>("effect");

    const CalcInput start = StartInput();
    // Without alcohol the maximum would be -0.42 and is clamped to 0. The hours to the maximum and
    // until sober are then 0 as well, yet the chart still spans 2 hours.
    QTest::newRow("start-up values") << start << 0.0 << 0.0 << 0.0 << 0.0 << 2.0 << Nothing;

    CalcInput beer = start;
    beer.QuickLitres[0] = 1;
    // 1000 ml / 20 = 50 g, 50 / 58.4 - 0.42 = 0.436 per mille, and 0.436 / 0.21 + 2 = 4.077 hours.
    QTest::newRow("one litre of beer") << beer << 50.0 << 0.4361643835616438 << 2.0
                                       << 4.076973255055446 << 4.076973255055446 << Euphoric;

    CalcInput free = start;
    free.FineMillilitres[0] = 500;
    free.FineStrength[0] = 12;
    free.SexIndex = 1;
    free.WeightKg = 60;
    free.DrinkingHours = 2;
    free.StomachIndex = 0;
    free.ConstitutionStep = 0;
    // 500 * 12 / 100 = 60 g, and 60 / (60 * 0.66) = 1.515. The maximum comes after 2 hours of
    // drinking plus 0.5 for stomach index 0, so 0.12 * 2.5 = 0.3 is subtracted, leaving 1.215;
    // 1.215 / 0.12 + 2.5 = 12.63.
    QTest::newRow("500 ml at 12 vol-%") << free << 60.0 << 1.2151515151515151 << 2.5
                                        << 12.626262626262626 << 12.626262626262626 << Impairment;

    // Every quick drink's divisor, each litre adding its own share.
    CalcInput quick = start;
    quick.QuickLitres = {1, 1, 1, 1, 1, 1};
    // About 50 + 110 + 420 + 320 + 240 + 375 = 1515 g, or 25.5 per mille. Keep the divisors as
    // they are: a rounded 110 g differs from 1000 / 9.09091 by 1e-4, far more than near() allows.
    const double quickGrams = 1000 / 20.0 + 1000 / 9.09091 + 1000 / 2.38095 + 1000 / 3.125 +
                              1000 / 4.16667 + 1000 / 2.66667;
    const double quickMax = quickGrams / 58.4 - 0.42;
    QTest::newRow("one litre of each quick drink")
        << quick << quickGrams << quickMax << 2.0 << quickMax / 0.21 + 2 << quickMax / 0.21 + 2
        << Coma;

    // Free drinks 2 to 6 count too, a negative strength giving a negative share.
    CalcInput fine = start;
    // Drink 1 has no amount but still needs a strength other than 0, which would fail even here.
    // The others give 4 * 10 - 10 = 30 g.
    fine.FineMillilitres = {0, 100, 100, 100, 100, 100};
    fine.FineStrength = {1, 10, 10, 10, 10, -10};
    QTest::newRow("free drinks 2 to 6, one negative strength")
        << fine << 30.0 << 30.0 / 58.4 - 0.42 << 2.0 << (30.0 / 58.4 - 0.42) / 0.21 + 2
        << (30.0 / 58.4 - 0.42) / 0.21 + 2 << Nothing;

    CalcInput negativeHours = start;
    negativeHours.DrinkingHours = -3;
    // -3 + 1 = -2 hours, so subtracting 0.21 * -2 adds 0.42 per mille without any drink; sober is
    // 0.42 / 0.21 - 2 = 0.
    QTest::newRow("negative period raises the maximum")
        << negativeHours << 0.0 << 0.42 << -2.0 << 0.0 << 0.0 << Euphoric;

    CalcInput negativeBeer = start;
    negativeBeer.QuickLitres[0] = -1;
    // Only the maximum is clamped; the grams stay negative in the result.
    QTest::newRow("negative litres, maximum clamped")
        << negativeBeer << -50.0 << 0.0 << 0.0 << 0.0 << 2.0 << Nothing;

    CalcInput negativeFine = start;
    negativeFine.FineMillilitres[0] = -200;
    // -200 ml give -10 g because the start strength of this drink is 5.
    QTest::newRow("negative millilitres")
        << negativeFine << -10.0 << 0.0 << 0.0 << 0.0 << 2.0 << Nothing;
}

void TestCalcModel::computesWorkedExamples()
{
    QFETCH(CalcInput, input);
    QFETCH(double, alcohol);
    QFETCH(double, maximum);
    QFETCH(double, hoursToMax);
    QFETCH(double, sober);
    QFETCH(double, chartEnd);
    QFETCH(std::string, effect);

    const CalcResult result = Calculate(input);
    QVERIFY2(near(result.AlcoholGrams, alcohol), std::to_string(result.AlcoholGrams).c_str());
    QVERIFY2(near(result.MaxPerMille, maximum), std::to_string(result.MaxPerMille).c_str());
    QVERIFY2(near(result.HoursToMax, hoursToMax), std::to_string(result.HoursToMax).c_str());
    QVERIFY2(near(static_cast<long double>(result.SoberAfterHours), sober),
             std::to_string(static_cast<double>(result.SoberAfterHours)).c_str());
    QVERIFY2(near(result.ChartEndHours, chartEnd), std::to_string(result.ChartEndHours).c_str());
    QCOMPARE(result.EffectText, effect);
}

// Neighbouring doubles pin each bound. A bound belongs to the higher text, as 0.5 and 3 show,
// which a double holds exactly. The other bounds stand for the decimal values: the double nearest
// 0.3 is slightly smaller and keeps the lower text, those nearest 0.8 and 1.6 are slightly larger.
// Testing >= against a double 0.3 would break the second row.
void TestCalcModel::choosesEffectByBounds_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<std::string>("effect");

    QTest::newRow("0") << 0.0 << Nothing;
    QTest::newRow("double nearest 0.3 lies below it") << 0.3 << Nothing;
    QTest::newRow("next double above 0.3") << std::nextafter(0.3, 1.0) << Euphoric;
    QTest::newRow("below 0.5") << std::nextafter(0.5, 0.0) << Euphoric;
    QTest::newRow("exactly 0.5") << 0.5 << FirstImpairment;
    QTest::newRow("below the double nearest 0.8") << std::nextafter(0.8, 0.0) << FirstImpairment;
    QTest::newRow("double nearest 0.8 lies above it") << 0.8 << Impairment;
    QTest::newRow("below the double nearest 1.6") << std::nextafter(1.6, 0.0) << Impairment;
    QTest::newRow("double nearest 1.6 lies above it") << 1.6 << StrongImpairment;
    QTest::newRow("below 3") << std::nextafter(3.0, 0.0) << StrongImpairment;
    QTest::newRow("exactly 3") << 3.0 << Coma;
    QTest::newRow("huge") << 1e300 << Coma;
}

void TestCalcModel::choosesEffectByBounds()
{
    QFETCH(double, maximum);
    QFETCH(std::string, effect);

    QCOMPARE(std::string(EffectTextFor(maximum)), effect);
}

// A maximum this close to 0 gets 0 hours to the maximum instead of 0.5. Sober then lacks the half
// hour while the chart end keeps it: about 0.0004 against 0.5004 hours.
void TestCalcModel::tinyMaximumHasNoTimeToMax()
{
    // 3.50692 g for 80 kg, empty stomach, no period, step 0: 0.06005 - 0.06 = 0.00005 per mille.
    CalcInput input = StartInput();
    input.QuickLitres[0] = 0.0701384;
    input.DrinkingHours = 0;
    input.StomachIndex = 0;
    input.ConstitutionStep = 0;

    const CalcResult result = Calculate(input);
    QVERIFY(result.MaxPerMille > 0.00004 && result.MaxPerMille < 0.00006);
    QCOMPARE(result.HoursToMax, 0.0);
    // At the model's extended precision.
    QVERIFY(result.SoberAfterHours == result.MaxPerMille / Extended(0.12L));
    // The sum is formed in Extended and rounded to double once. Rounding the quotient first could
    // change the last bit, and this comparison is exact.
    QVERIFY(result.ChartEndHours ==
            static_cast<double>(result.MaxPerMille / Extended(0.12L) + 0.5L));
}

void TestCalcModel::failsAtTheFirstFailingStep_data()
{
    QTest::addColumn<CalcInput>("input");
    QTest::addColumn<std::string>("message");

    const std::string zeroDivide = "Gleitkommadivision durch Null";
    const std::string invalid = "Ungültige Gleitkommaoperation";
    const std::string overflow = "Gleitkommaüberlauf";
    const CalcInput start = StartInput();

    CalcInput strength = start;
    // The strength is divided by, so 0 fails even for a drink nobody had.
    strength.FineStrength[3] = 0;
    QTest::newRow("strength 0 with amount 0") << strength << zeroDivide;

    CalcInput weight = start;
    weight.WeightKg = 0;
    // 0 g over a divisor of 0 is 0 / 0, an invalid operation; any other amount over 0 is a
    // division by zero.
    QTest::newRow("weight 0 without alcohol") << weight << invalid;
    weight.QuickLitres[1] = 0.5;
    QTest::newRow("weight 0 with alcohol") << weight << zeroDivide;
    weight.QuickLitres = {};
    // 10 g - 10 g = 0 g, so the message depends on the total and not on whether something was
    // drunk.
    weight.FineMillilitres = {100, -100, 0, 0, 0, 0};
    weight.FineStrength = {10, 10, 10, 10, 10, 10};
    QTest::newRow("weight 0, alcohol cancelling to 0") << weight << invalid;

    CalcInput litres = start;
    // 1e306 litres are 1e309 ml, above the largest double of about 1.8e308.
    litres.QuickLitres[5] = 1e306;
    QTest::newRow("millilitres beyond a double") << litres << overflow;
    litres.FineStrength[0] = 0;
    QTest::newRow("the quick drinks fail before the strengths") << litres << overflow;

    CalcInput sum = start;
    // Each 1.7e308 ml still fits, but the shares 7.1e307 + 5.4e307 + 6.4e307 add up to 1.9e308.
    sum.QuickLitres = {0, 0, 1.7e305, 1.7e305, 0, 1.7e305};
    QTest::newRow("alcohol total beyond a double") << sum << overflow;

    CalcInput maximum = start;
    // The total of 1.26e308 g fits. Divided by 0.66 it is 1.9e308 and overflows; with the factor
    // 0.73 it would be 1.72e308 and fit, hence the sex index.
    maximum.QuickLitres = {0, 0, 1.7e305, 1.7e305, 0, 0};
    maximum.WeightKg = 1;
    maximum.SexIndex = 1;
    QTest::newRow("maximum beyond a double") << maximum << overflow;

    CalcInput chartEnd = start;
    // The maximum, 7.1e307 / 0.73 = 9.8e307, fits; dividing it by the rate 0.12 gives 8.2e308.
    chartEnd.QuickLitres = {0, 0, 1.7e305, 0, 0, 0};
    chartEnd.WeightKg = 1;
    chartEnd.ConstitutionStep = 0;
    QTest::newRow("chart end beyond a double") << chartEnd << overflow;

    // The chart end lands between DBL_MAX and the midpoint to the next power of two, where the
    // conversion to double already gives an infinity.
    CalcInput roundsToInfinity = start;
    roundsToInfinity.QuickLitres = {0, 0, 3.7494705032385775e+304, 0, 0, 0};
    roundsToInfinity.WeightKg = 1;
    roundsToInfinity.DrinkingHours = 0;
    roundsToInfinity.StomachIndex = 0;
    roundsToInfinity.ConstitutionStep = 0;
    QTest::newRow("chart end rounding up to infinity") << roundsToInfinity << overflow;

    CalcInput infinite = start;
    infinite.QuickLitres[0] = std::numeric_limits<double>::infinity();
    QTest::newRow("infinite litres") << infinite << overflow;
    CalcInput nan = start;
    nan.QuickLitres[2] = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("NaN litres") << nan << invalid;

    CalcInput stomach = start;
    stomach.StomachIndex = 4;
    QTest::newRow("stomach index beyond the table") << stomach << invalid;
    CalcInput sex = start;
    sex.SexIndex = -1;
    QTest::newRow("sex index below the table") << sex << invalid;
    CalcInput step = start;
    step.ConstitutionStep = 9;
    QTest::newRow("constitution step beyond the table") << step << invalid;
}

// QFAIL leaves the slot, so an input that yields a result fails its row. The message is compared
// as well, since it tells which step failed first.
void TestCalcModel::failsAtTheFirstFailingStep()
{
    QFETCH(CalcInput, input);
    QFETCH(std::string, message);

    try {
        Calculate(input);
        QFAIL("no error");
    } catch (const EMathError &error) {
        QCOMPARE(std::string(error.what()), message);
    }
}

QTEST_GUILESS_MAIN(TestCalcModel)
#include "test_calc_model.moc"
