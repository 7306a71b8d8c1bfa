/*
 * Feeds 20000 random inputs to Calculate and checks that each one gives either finite results or
 * an EMathError with one of three known messages. Results go on to MakeResultTexts, and in every
 * tenth run also to DrawChart and BuildReportText, so extreme values reach the formatting and
 * drawing code too. InputSource draws all inputs from one seeded generator, which makes the order
 * of its draws part of the test: an added or moved draw changes the inputs that follow.
 */
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/report.h"
#include "model/result_texts.h"
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tfont.h"
#include "toolkit/text/math_errors.h"

#include "tests/text/qtest_std_string.h"

#include <QTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

// Inputs over the whole range of every field, weighted towards the values that matter: zero,
// the main window's ranges, the extremes of int32 and of double, and around the overflow of the
// quick drinks' millilitres.
class InputSource
{
public:
    explicit InputSource(std::uint32_t seed) : m_random(seed) {}

    CalcInput next()
    {
        CalcInput input;
        for (double &litres : input.QuickLitres)
            litres = nextLitres();
        // An amount may be negative or extreme in about a fifth of the draws, since that alone
        // rarely makes the model fail.
        for (std::int32_t &millilitres : input.FineMillilitres)
            millilitres = mostly(0, 9999, 80);
        // Six strengths are drawn per input and a single 0 makes it fail, so the share of odd
        // values is small: all six are ordinary in 0.98^6, about 89 percent.
        for (std::int32_t &strength : input.FineStrength)
            strength = mostly(1, 99, 98);
        input.WeightKg = mostly(1, 999, 90);
        input.DrinkingHours = mostly(0, 999, 80);
        input.StomachIndex = mostly(0, 3, 97);
        input.SexIndex = mostly(0, 1, 97);
        input.ConstitutionStep = mostly(0, 8, 97);
        return input;
    }

private:
    // Draws 0 to 99, so 0 percent never succeeds and 100 always does.
    bool pick(int percent) { return std::uniform_int_distribution<int>(0, 99)(m_random) < percent; }

    // A value the main window delivers in `percent` of the cases, any int32 otherwise.
    std::int32_t mostly(std::int32_t low, std::int32_t high, int percent)
    {
        if (pick(percent))
            return std::uniform_int_distribution<std::int32_t>(low, high)(m_random);
        // The remaining cases split into sixths: one each for 0, INT_MIN, INT_MAX and the range
        // around 0, two for any int32. At 80 percent, INT_MIN thus comes up in about 3 percent of
        // the draws.
        switch (std::uniform_int_distribution<int>(0, 5)(m_random)) {
        case 0:
            return 0;
        case 1:
            return INT_MIN;
        case 2:
            return INT_MAX;
        case 3:
            return std::uniform_int_distribution<std::int32_t>(-1000, 1000)(m_random);
        default:
            return std::uniform_int_distribution<std::int32_t>(INT_MIN, INT_MAX)(m_random);
        }
    }

    double nextLitres()
    {
        const double sign = pick(75) ? 1 : -1;
        // Cases 14 to 31 give 0, so more than half of the litres are 0 and the six drinks of one
        // input are seldom all extreme.
        switch (std::uniform_int_distribution<int>(0, 31)(m_random)) {
        case 0:
            // Around the point where the millilitres leave the range of a double.
            return sign * std::uniform_real_distribution<double>(1e305, 2e305)(m_random);
        case 1:
            return sign * DBL_MAX;
        case 2:
            return sign * DBL_TRUE_MIN;
        case 3:
        case 4:
        case 5:
            // A uniform exponent gives every magnitude the same weight, from subnormals near
            // 1e-320 up to 1e308; a uniform value would almost never be small.
            return sign *
                   std::pow(10.0, std::uniform_real_distribution<double>(-320, 308)(m_random));
        case 6:
        case 7:
        case 8:
        case 9:
            return sign * std::uniform_real_distribution<double>(0, 20)(m_random);
        case 10:
        case 11:
        case 12:
        case 13:
            // Tenths of a litre from 0 to 10, without the sign.
            return std::uniform_int_distribution<int>(0, 100)(m_random) / 10.0;
        default:
            return 0;
        }
    }

    // The generator's sequence is fixed by the standard but the distributions' is not, so another
    // standard library may draw other inputs from the same seed.
    std::mt19937 m_random;
};

} // namespace

class TestModelProperty : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and skips them if it fails, so no chart is drawn
    // without the fonts.
    void initTestCase();
    void givesFiniteResultsOrAKnownMessage();
};

void TestModelProperty::initTestCase()
{
    QVERIFY(registerPixelFonts());
}

void TestModelProperty::givesFiniteResultsOrAKnownMessage()
{
    const std::set<std::string> messages = {"Gleitkommadivision durch Null",
                                            "Ungültige Gleitkommaoperation", "Gleitkommaüberlauf"};
    // Unqualified: SoftExtended brings its own (extended.h).
    using std::isfinite;
    const NumberFormat german = germanNumberFormat();
    // The fixed seed makes a failing run repeatable.
    InputSource source(20261215);
    TBitmap bitmap(400, 98);
    int results = 0;
    int failures = 0;

    for (int run = 0; run < 20000; ++run) {
        const CalcInput input = source.next();
        CalcResult result;
        try {
            result = Calculate(input);
        } catch (const EMathError &error) {
            // A failure is a valid outcome, but only with a known message; an exception of another
            // type is not caught here.
            QVERIFY2(messages.count(error.what()) == 1, error.what());
            ++failures;
            continue;
        }
        ++results;
        QVERIFY(isfinite(result.AlcoholGrams));
        QVERIFY(isfinite(result.MaxPerMille) && result.MaxPerMille >= 0);
        // Only finiteness is checked, since a negative drinking period can give negative hours to
        // the maximum.
        QVERIFY(isfinite(result.HoursToMax));
        QVERIFY(isfinite(result.SoberAfterHours));
        QVERIFY(isfinite(result.ChartEndHours));

        const ResultTexts texts = MakeResultTexts(result, german);
        for (const std::string *text : {&texts.MaxText, &texts.HoursToMaxText, &texts.AlcoholText,
                                        &texts.SoberText, &texts.EffectCaption, &texts.EffectText})
            QVERIFY(!text->empty());
        QVERIFY(texts.AlcoholText.find("NAN") == std::string::npos);
        QVERIFY(texts.AlcoholText.find("INF") == std::string::npos);

        // Runs that failed have already moved on, so at most 2000 charts and reports are made.
        if (run % 10 == 0) {
            // Nothing is compared here; the drawing has to get through any drinking period,
            // INT_MIN and INT_MAX included.
            DrawChart(bitmap.Canvas(), result, input.DrinkingHours, german);
            ReportInput report;
            report.DrinkingHours = input.DrinkingHours;
            report.StomachIndex = input.StomachIndex;
            report.SexIndex = input.SexIndex;
            report.WeightKg = input.WeightKg;
            report.ConstitutionStep = input.ConstitutionStep;
            report.AlcoholText = texts.AlcoholText;
            report.MaxText = texts.MaxText;
            // The closing rule of 63 dashes shows that the report was built to its end.
            QVERIFY(BuildReportText(report).ends_with(std::string(63, '-') + "\r\n"));
        }
    }
    qInfo("%d results, %d failures", results, failures);
    // Both outcomes must really have been exercised.
    QVERIFY(results > 5000);
    QVERIFY(failures > 1000);
}

QTEST_MAIN(TestModelProperty)
#include "test_model_property.moc"
