/*
 * Checks DrawChart pixel by pixel on a 400 x 98 bitmap, together with the two scale functions that
 * turn hours and per mille into pixels. Most inputs run through Calculate first, so expected
 * positions follow from the calculation; a few tests fill a CalcResult by hand to reach limits.
 * Hour h lies at column 101h / 12, and p per mille lies 19p rows above row 95, both rounded. Later
 * drawing covers earlier drawing, so an expected colour also depends on the order of triangle,
 * grid lines, dotted line and labels.
 */
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/start_values.h"
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"
#include "toolkit/graphics/tfont.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// Lets a QTest table carry a CalcResult as a column value.
Q_DECLARE_METATYPE(CalcResult)

namespace {

// The fill inside the triangle; its outline is black.
constexpr TColor PaleYellow = RGB(249, 239, 183);
// Expected labels such as 0,436 rely on the decimal comma of this format.
const NumberFormat German = germanNumberFormat();

CalcInput beerInput()
{
    CalcInput input = StartInput();
    input.QuickLitres[0] = 1;
    return input;
}

// Peaks at 1.215 per mille after 2.5 hours and ends at 12.626 hours, so its triangle crosses the
// 12-hour line.
CalcInput freeDrinkInput()
{
    CalcInput input = StartInput();
    input.FineMillilitres[0] = 500;
    input.FineStrength[0] = 12;
    input.SexIndex = 1;
    input.WeightKg = 60;
    input.DrinkingHours = 2;
    input.StomachIndex = 0;
    input.ConstitutionStep = 0;
    return input;
}

int hourColumn(int hour)
{
    // Rounds 101 x hour / 12 to the nearest integer without floating point: hour 6 gives 612 / 12
    // = 51 for 50.5. It holds for hours from 0 up, since integer division truncates towards zero
    // and would round negative values wrongly.
    return (101 * hour + 6) / 12;
}

// Where text drawn at (x, y) sets pixels: the same text drawn alone in the chart's font,
// moved to (x, y).
QList<QPoint> inkOf(const QString &text, int x, int y)
{
    // Room to the left of and above the text, so that glyph pixels reaching past the drawing
    // position are not cut off.
    constexpr int margin = 50;
    TBitmap bitmap(400, 98);
    TCanvas &canvas = bitmap.Canvas();
    // Font name, size and clear brush have to match the ones the chart uses, or the collected
    // pixels no longer fit its labels. The colour may differ, because only the shape is taken from
    // here.
    canvas.Font.SetName(u"Small Fonts"_s);
    canvas.Font.SetSize(7);
    canvas.Font.SetColor(clBlack);
    canvas.Brush.SetStyle(bsClear);
    canvas.TextOut(margin, margin, text);
    QList<QPoint> ink;
    for (int row = 0; row < bitmap.Height(); ++row) {
        for (int column = 0; column < bitmap.Width(); ++column) {
            if (bitmap.Pixel(column, row) == clBlack)
                ink.append(QPoint(column - margin + x, row - margin + y));
        }
    }
    return ink;
}

} // namespace

class TestChart : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls initTestCase before the other tests and skips them if it fails.
    void initTestCase();
    void drawsTheGrid_data();
    void drawsTheGrid();
    void drawsTheTriangle();
    void placesTheLabels_data();
    void placesTheLabels();
    void drawsTheDrinkingPeriodDotted();
    void leavesTheCanvasUntouchedUnlessInRange_data();
    void leavesTheCanvasUntouchedUnlessInRange();
    void drawsAPeakNearFivePerMilleOnTheTopRow();
    void survivesAbsurdCoordinates();
    void setsEveryAttributeAnew();
    void roundsScalesHalfAwayFromZero_data();
    void roundsScalesHalfAwayFromZero();
    void hourLinesFollowTheWholeHourRule();
};

void TestChart::initTestCase()
{
    // The chart's labels and inkOf both need the pixel font, so it must be registered before
    // anything is drawn.
    QVERIFY(registerPixelFonts());
}

void TestChart::drawsTheGrid_data()
{
    QTest::addColumn<CalcInput>("input");
    QTest::newRow("start-up") << StartInput();
    QTest::newRow("one litre of beer") << beerInput();
    QTest::newRow("500 ml at 12 vol-%") << freeDrinkInput();
}

void TestChart::drawsTheGrid()
{
    QFETCH(CalcInput, input);
    TBitmap bitmap(400, 98);
    DrawChart(bitmap.Canvas(), Calculate(input), input.DrinkingHours, German);

    // Row 4 lies above the labels and in a gap of the dotted line: only the hour lines.
    QList<int> silver;
    for (int hour = 1; hour <= 47; ++hour)
        silver.append(hourColumn(hour));
    for (int x = 0; x < 400; ++x) {
        // The 12, 24 and 36 hour columns are in the silver list too, so grey has to be tested
        // first.
        const TColor expected = (x == 101 || x == 202 || x == 303) ? clGray
                                : silver.contains(x)               ? clSilver
                                                                   : clWhite;
        QCOMPARE(bitmap.Pixel(x, 4), expected);
    }
    QCOMPARE(bitmap.Pixel(396, 50), clSilver); // the 47-hour line, the last one visible
    for (int x = 0; x < 400; ++x)
        QCOMPARE(bitmap.Pixel(x, 57), clGray); // 2 per mille, in a gap of the dotted line
    for (const int y : {19, 38, 76})
        QCOMPARE(bitmap.Pixel(250, y), clGray);
    // The chart area ends at row 95; the rows below keep the surface's own white.
    for (int x = 0; x < 400; ++x)
        QCOMPARE(bitmap.Pixel(x, 97), clWhite);
}

void TestChart::drawsTheTriangle()
{
    {
        // No drinks: the triangle collapses to a black segment on row 95, columns 0 to 17.
        TBitmap bitmap(400, 98);
        DrawChart(bitmap.Canvas(), Calculate(StartInput()), 1, German);
        for (const int x : {0, 1, 5, 12, 17})
            QCOMPARE(bitmap.Pixel(x, 95), clBlack);
        QCOMPARE(bitmap.Pixel(8, 95), clSilver); // the 1-hour line lies over it
        QCOMPARE(bitmap.Pixel(18, 95), clWhite);
        // With a maximum of 0 the triangle has no height, so the row above the segment stays
        // white.
        QCOMPARE(bitmap.Pixel(3, 94), clWhite);
    }
    {
        // One litre of beer: peak at (17, 87) under the 2-hour line, end at column 34 under the
        // 4-hour line.
        TBitmap bitmap(400, 98);
        DrawChart(bitmap.Canvas(), Calculate(beerInput()), 1, German);
        // 2 hours give column 17, and 0.436 x 19 = 8.3 gives 8 rows above 95, hence 87. The peak
        // pixel itself is hidden by the hour line, so its neighbours show the black outline.
        QCOMPARE(bitmap.Pixel(17, 87), clSilver);
        QCOMPARE(bitmap.Pixel(16, 87), clBlack);
        QCOMPARE(bitmap.Pixel(18, 87), clBlack);
        for (int x = 0; x < 24; ++x)
            QVERIFY(bitmap.Pixel(x, 86) != clBlack);
        QCOMPARE(bitmap.Pixel(16, 88), PaleYellow);
        QCOMPARE(bitmap.Pixel(33, 95), clBlack);
        QCOMPARE(bitmap.Pixel(34, 95), clSilver);
        QCOMPARE(bitmap.Pixel(35, 95), clWhite);
        QCOMPARE(bitmap.Pixel(33, 94), clWhite);
    }
    {
        // 500 ml at 12 vol-%: peak at (21, 72), end at column 106, the 12-hour line across.
        TBitmap bitmap(400, 98);
        DrawChart(bitmap.Canvas(), Calculate(freeDrinkInput()), 2, German);
        // 2.5 hours give 21.04, so column 21, and 1.215 x 19 = 23.1 gives row 95 - 23 = 72.
        QCOMPARE(bitmap.Pixel(21, 72), clBlack);
        for (int x = 0; x < 28; ++x)
            QVERIFY(bitmap.Pixel(x, 71) != clBlack);
        QCOMPARE(bitmap.Pixel(21, 73), PaleYellow);
        QCOMPARE(bitmap.Pixel(106, 95), clBlack);
        QCOMPARE(bitmap.Pixel(107, 95), clWhite);
        QCOMPARE(bitmap.Pixel(101, 90), clGray);
        // Six columns before the end the falling side is about 1.6 rows high, so row 94 is just
        // inside the filled area.
        QCOMPARE(bitmap.Pixel(100, 94), PaleYellow);
    }
}

void TestChart::placesTheLabels_data()
{
    QTest::addColumn<CalcInput>("input");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QPoint>("valueAt");
    QTest::addColumn<int>("periodColumn");

    // The value label sits 7 columns right of the peak and 8 rows above it: peak (0, 95) gives (7,
    // 87), and the beer peak (17, 87) gives (24, 79). The period label starts at the column of the
    // drinking hours, 8 for one hour and 17 for two.
    QTest::newRow("start-up") << StartInput() << u"0,000"_s << QPoint(7, 87) << 8;
    QTest::newRow("one litre of beer") << beerInput() << u"0,436"_s << QPoint(24, 79) << 8;
    QTest::newRow("500 ml at 12 vol-%") << freeDrinkInput() << u"1,215"_s << QPoint(28, 64) << 17;
}

void TestChart::placesTheLabels()
{
    QFETCH(CalcInput, input);
    QFETCH(QString, value);
    QFETCH(QPoint, valueAt);
    QFETCH(int, periodColumn);

    TBitmap bitmap(400, 98);
    DrawChart(bitmap.Canvas(), Calculate(input), input.DrinkingHours, German);

    const QList<QPoint> valueInk = inkOf(value, valueAt.x(), valueAt.y());
    // Without a minimum number of pixels the loop below would pass on an empty list, for example
    // if the font drew nothing.
    QVERIFY(valueInk.size() > 10);
    for (const QPoint &p : valueInk)
        QCOMPARE(bitmap.Pixel(p.x(), p.y()), clBlack);

    const QList<QPoint> periodInk = inkOf(u"<- Trinkzeitraum"_s, periodColumn, 3);
    QVERIFY(periodInk.size() > 30);
    for (const QPoint &p : periodInk)
        QCOMPARE(bitmap.Pixel(p.x(), p.y()), clFuchsia);
    // Nothing fuchsia left of the line: the label starts at the line.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < periodColumn; ++x)
            QVERIFY(bitmap.Pixel(x, y) != clFuchsia);
    }
}

void TestChart::drawsTheDrinkingPeriodDotted()
{
    // 3 on, 3 off from row 0 down to row 94; the gaps show the hour line beneath.
    TBitmap bitmap(400, 98);
    CalcInput input = freeDrinkInput();
    DrawChart(bitmap.Canvas(), Calculate(input), input.DrinkingHours, German);
    // Two hours of drinking give 202 / 12 = 16.8, so column 17, which is also the column of the
    // 2-hour line.
    const int x = 17;
    for (const int y : {0, 1, 2, 12, 13, 14, 48, 60})
        QCOMPARE(bitmap.Pixel(x, y), clFuchsia);
    for (const int y : {3, 4, 15, 51, 57})
        QCOMPARE(bitmap.Pixel(x, y), y == 57 ? clGray : clSilver);
    QVERIFY(bitmap.Pixel(x, 95) != clFuchsia);
}

void TestChart::leavesTheCanvasUntouchedUnlessInRange_data()
{
    QTest::addColumn<CalcResult>("result");

    // Both limits are exclusive: a maximum of exactly 5 or an end at exactly 48 hours already
    // stops the drawing.
    CalcResult fivePerMille;
    fivePerMille.MaxPerMille = 5;
    fivePerMille.ChartEndHours = 30;
    QTest::newRow("maximum of 5") << fivePerMille;
    CalcResult long48;
    long48.MaxPerMille = 1;
    long48.ChartEndHours = 48;
    QTest::newRow("chart end at 48 hours") << long48;
    CalcResult nan;
    nan.MaxPerMille = std::numeric_limits<double>::quiet_NaN();
    // A NaN makes ordered comparisons false, so the range check has to demand that the value is
    // below the limit. Testing for values that are too large would let NaN through.
    QTest::newRow("NaN maximum") << nan;
}

void TestChart::leavesTheCanvasUntouchedUnlessInRange()
{
    QFETCH(CalcResult, result);

    TBitmap bitmap(400, 98);
    TCanvas &canvas = bitmap.Canvas();
    // The surface is filled with a colour the chart does not use, so even white drawn by mistake
    // would show.
    canvas.Brush.SetColor(clTeal);
    canvas.FillRect(QRect(0, 0, 400, 98));
    // A deep copy, so later drawing on the bitmap cannot change the picture it is compared with.
    const QImage before = bitmap.image().copy();
    DrawChart(canvas, result, 1, German);
    QCOMPARE(bitmap.image(), before);
}

void TestChart::drawsAPeakNearFivePerMilleOnTheTopRow()
{
    // 4.99 x 19 = 94.81 rounds to 95: the peak lies on row 0, its label above the surface.
    CalcResult result;
    result.MaxPerMille = 4.99;
    result.HoursToMax = 10.5; // column 88, between two hour lines
    result.ChartEndHours = 40;
    TBitmap bitmap(400, 98);
    DrawChart(bitmap.Canvas(), result, 8, German);
    QCOMPARE(bitmap.Pixel(88, 0), clBlack);
    QCOMPARE(bitmap.Pixel(88, 3), PaleYellow);
}

void TestChart::survivesAbsurdCoordinates()
{
    CalcInput input = StartInput();
    // The huge negative amount keeps the maximum at 0. With INT_MIN hours alone the deduction
    // would become a gain of about 4.5e8 per mille, and the range check would stop the drawing
    // before any coordinate is computed.
    input.QuickLitres[0] = -1e10;
    input.DrinkingHours = INT_MIN;
    const CalcResult result = Calculate(input);
    QVERIFY(result.ChartEndHours < -1e9);

    TBitmap bitmap(400, 98);
    DrawChart(bitmap.Canvas(), result, input.DrinkingHours, German);
    QCOMPARE(bitmap.Pixel(101, 4), clGray);
    QCOMPARE(bitmap.Pixel(1, 95), clWhite); // the triangle lies far left of the surface

    CalcResult farRight;
    farRight.MaxPerMille = 4;
    // -1e300 passes the range check, as it is below 48 hours. The scale must limit it before the
    // conversion to int, which is undefined in C++ for values that do not fit.
    farRight.HoursToMax = -1e300;
    farRight.ChartEndHours = -1e300;
    DrawChart(bitmap.Canvas(), farRight, INT_MAX, German);
    QCOMPARE(bitmap.Pixel(101, 4), clGray);
}

void TestChart::setsEveryAttributeAnew()
{
    // A run after another leaves the same image as a run on a fresh canvas.
    TBitmap fresh(400, 98);
    DrawChart(fresh.Canvas(), Calculate(beerInput()), 1, German);
    TBitmap reused(400, 98);
    DrawChart(reused.Canvas(), Calculate(freeDrinkInput()), 2, German);
    // The second run has to cover the first one completely: the larger triangle reaches column
    // 106, while the beer triangle ends at 34. Attributes left on the canvas must not affect the
    // result either.
    DrawChart(reused.Canvas(), Calculate(beerInput()), 1, German);
    QCOMPARE(reused.image(), fresh.image());
}

void TestChart::roundsScalesHalfAwayFromZero_data()
{
    QTest::addColumn<bool>("perMille");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixels");

    QTest::newRow("1 hour") << false << 1.0 << 8;
    // 6 x 101 / 12 = 50.5, an exact half, goes to 51; the row for -6 hours mirrors it with -51.
    QTest::newRow("6 hours, a half rounding up") << false << 6.0 << 51;
    QTest::newRow("12 hours") << false << 12.0 << 101;
    QTest::newRow("18 hours") << false << 18.0 << 152;
    QTest::newRow("24 hours") << false << 24.0 << 202;
    QTest::newRow("36 hours") << false << 36.0 << 303;
    QTest::newRow("47 hours") << false << 47.0 << 396;
    QTest::newRow("48 hours") << false << 48.0 << 404;
    QTest::newRow("-6 hours, half away from zero") << false << -6.0 << -51;
    // Results are limited to 1000000 pixels in both directions, and NaN becomes 0, so the
    // conversion to int stays defined.
    QTest::newRow("huge hours") << false << 1e300 << 1000000;
    QTest::newRow("huge negative hours") << false << -1e300 << -1000000;
    QTest::newRow("NaN hours") << false << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("1 per mille") << true << 1.0 << 19;
    // PerMilleToY returns the height above the base line, not a row: 95 here means row 95 - 95 =
    // 0.
    QTest::newRow("4.99 per mille") << true << 4.99 << 95;
    QTest::newRow("0.5 per mille, a half") << true << 0.5 << 10;
    QTest::newRow("-0.5 per mille, half away from zero") << true << -0.5 << -10;
    QTest::newRow("0.436 per mille") << true << 0.4361643835616438 << 8;
}

void TestChart::roundsScalesHalfAwayFromZero()
{
    QFETCH(bool, perMille);
    QFETCH(double, value);
    QFETCH(int, pixels);

    QCOMPARE(perMille ? PerMilleToY(value) : HourToX(value), pixels);
}

void TestChart::hourLinesFollowTheWholeHourRule()
{
    for (int hour = -48; hour <= 48; ++hour)
        QCOMPARE(HourToX(hour), hour < 0 ? -hourColumn(-hour) : hourColumn(hour));
}

// Drawing text needs a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestChart)
#include "test_chart.moc"
