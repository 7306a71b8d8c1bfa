#include "model/chart.h"

#include "model/decimal_rounding.h"
#include "model/result_texts.h"
#include "toolkit/graphics/tcanvas.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The nearest extended value to 101/12 lies just above it, so whole hours at an exact half
// (6, 18, 30 and 42 hours) round up.
constexpr long double HourScale = 101.0L / 12.0L;
constexpr long double PerMilleScale = 19.0L;
// Far outside the surface, yet every sum the chart forms with it stays within int.
constexpr long double CoordinateLimit = 1000000.0L;

constexpr TColor PaleYellow = RGB(249, 239, 183);

int toCoordinate(long double value)
{
    if (std::isnan(value))
        return 0;
    if (std::fabs(value) > CoordinateLimit)
        return value < 0 ? -int(CoordinateLimit) : int(CoordinateLimit);
    // Taking 18 significant digits first moves a value within this range by far less than
    // this margin, so only values this close to a half need the decimal rounding.
    const long double fraction = std::fabs(value) - std::floor(std::fabs(value));
    if (std::fabs(fraction - 0.5L) > 1e-6L)
        return int(std::lround(value));
    const std::optional<RoundedDecimal> rounded = roundDecimal(value, 0);
    int magnitude = 0;
    const std::string &digits = rounded->integerDigits;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    return rounded->negative ? -magnitude : magnitude;
}

} // namespace

int HourToX(long double hours)
{
    return toCoordinate(hours * HourScale);
}

int PerMilleToY(long double perMille)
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
    canvas.Rectangle(0, 0, 404, 96);

    canvas.Pen.SetColor(clBlack);
    canvas.Brush.SetColor(PaleYellow);

    const int xMax = HourToX(result.HoursToMax);
    const int yMax = PerMilleToY(result.MaxPerMille);
    const int xEnd = HourToX(result.ChartEndHours);
    const QPoint triangle[3] = {{0, 95}, {xMax, 95 - yMax}, {xEnd, 95}};
    canvas.Polygon(triangle);

    canvas.Pen.SetColor(clSilver);
    for (int hour = 1; hour <= 47; ++hour) {
        const int x = HourToX(hour);
        canvas.MoveTo(x, 95);
        canvas.LineTo(x, -1);
    }

    canvas.Pen.SetColor(clGray);
    canvas.Brush.SetStyle(bsClear);
    for (const int x : {101, 202, 303}) {
        canvas.MoveTo(x, 95);
        canvas.LineTo(x, -1);
    }
    for (const int y : {19, 38, 57, 76}) {
        canvas.MoveTo(0, y);
        canvas.LineTo(404, y);
    }

    canvas.Pen.SetColor(clFuchsia);
    canvas.Pen.SetStyle(psDot);
    const int xPeriod = HourToX(drinkingHours);
    canvas.MoveTo(xPeriod, 0);
    canvas.LineTo(xPeriod, 95);

    canvas.Font.SetColor(clFuchsia);
    canvas.TextOut(xPeriod, 3, u"<- Trinkzeitraum"_s);

    canvas.Font.SetColor(clBlack);
    canvas.TextOut(xMax + 7, 87 - yMax,
                   QString::fromStdString(FormatNumber(result.MaxPerMille, 3, settings)));
}
