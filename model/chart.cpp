#include "model/chart.h"

#include "model/decimal_rounding.h"
#include "model/format_number.h"
#include "toolkit/graphics/tcanvas.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The nearest extended value to 101/12 lies just above it, so whole hours at an exact half
// (6, 18, 30 and 42 hours) round up.
const Extended HourScale = Extended(101) / 12;
const Extended PerMilleScale = 19;
// Far outside the surface, yet every sum the chart forms with it stays within int.
constexpr int CoordinateLimit = 1000000;

constexpr TColor PaleYellow = RGB(249, 239, 183);

// The places of the drawing: the zero level's row, the white ground, the grid.
constexpr int BaseRow = 95;
constexpr int GroundRight = 404;
constexpr int GroundBottom = 96;
// A vertical line ends just above the top row, so that the top row is drawn too.
constexpr int LineEndAboveTop = -1;
constexpr int LastHourLine = 47;
constexpr int TwelveHourColumns[] = {101, 202, 303};
constexpr int PerMilleRows[] = {19, 38, 57, 76}; // 4, 3, 2 and 1 per mille
constexpr int PeriodLabelTop = 3;
// The maximum's value stands right of and above the peak.
constexpr int PeakLabelRight = 7;
constexpr int PeakLabelAbove = 8;

int toCoordinate(Extended value)
{
    using std::fabs;
    using std::floor;
    using std::isnan;
    using std::lround;
    if (isnan(value))
        return 0;
    if (fabs(value) > CoordinateLimit)
        return value < 0 ? -CoordinateLimit : CoordinateLimit;
    // Taking 18 significant digits first moves a value within this range by far less than
    // this margin, so only values this close to a half need the decimal rounding.
    const Extended fraction = fabs(value) - floor(fabs(value));
    if (fabs(fraction - 0.5L) > 1e-6L)
        return int(lround(value));
    const std::optional<RoundedDecimal> rounded = roundDecimal(static_cast<long double>(value), 0);
    int magnitude = 0;
    const std::string &digits = rounded->integerDigits;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    return rounded->negative ? -magnitude : magnitude;
}

} // namespace

int HourToX(Extended hours)
{
    return toCoordinate(hours * HourScale);
}

int PerMilleToY(Extended perMille)
{
    return toCoordinate(perMille * PerMilleScale);
}

bool ChartShows(const CalcResult &result)
{
    return result.MaxPerMille < 5 && result.ChartEndHours < 48;
}

void DrawChart(TCanvas &canvas, const CalcResult &result, std::int32_t drinkingHours,
               const NumberFormat &settings)
{
    if (!ChartShows(result))
        return;

    canvas.Font.SetName(u"Small Fonts"_s);
    canvas.Font.SetSize(7);

    canvas.Brush.SetColor(clWhite);
    canvas.Pen.SetColor(clWhite);
    canvas.Pen.SetWidth(1);
    canvas.Pen.SetStyle(psSolid);
    canvas.Rectangle(0, 0, GroundRight, GroundBottom);

    canvas.Pen.SetColor(clBlack);
    canvas.Brush.SetColor(PaleYellow);

    const int xMax = HourToX(result.HoursToMax);
    const int yMax = PerMilleToY(result.MaxPerMille);
    const int xEnd = HourToX(result.ChartEndHours);
    const QPoint triangle[3] = {{0, BaseRow}, {xMax, BaseRow - yMax}, {xEnd, BaseRow}};
    canvas.Polygon(triangle);

    canvas.Pen.SetColor(clSilver);
    for (int hour = 1; hour <= LastHourLine; ++hour) {
        const int x = HourToX(hour);
        canvas.MoveTo(x, BaseRow);
        canvas.LineTo(x, LineEndAboveTop);
    }

    canvas.Pen.SetColor(clGray);
    canvas.Brush.SetStyle(bsClear);
    for (const int x : TwelveHourColumns) {
        canvas.MoveTo(x, BaseRow);
        canvas.LineTo(x, LineEndAboveTop);
    }
    for (const int y : PerMilleRows) {
        canvas.MoveTo(0, y);
        canvas.LineTo(GroundRight, y);
    }

    canvas.Pen.SetColor(clFuchsia);
    canvas.Pen.SetStyle(psDot);
    const int xPeriod = HourToX(drinkingHours);
    canvas.MoveTo(xPeriod, 0);
    canvas.LineTo(xPeriod, BaseRow);

    canvas.Font.SetColor(clFuchsia);
    canvas.TextOut(xPeriod, PeriodLabelTop, u"<- Trinkzeitraum"_s);

    canvas.Font.SetColor(clBlack);
    canvas.TextOut(xMax + PeakLabelRight, BaseRow - PeakLabelAbove - yMax,
                   QString::fromStdString(FormatNumber(result.MaxPerMille, 3, settings)));
}
