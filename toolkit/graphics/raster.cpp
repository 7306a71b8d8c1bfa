#include "toolkit/graphics/raster.h"

#include <algorithm>
#include <vector>

namespace {

using Wide = __int128;

Wide floorDiv(Wide n, Wide d) // d > 0
{
    Wide q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

Wide ceilDiv(Wide n, Wide d) // d > 0
{
    Wide q = n / d;
    if (n % d != 0 && n > 0)
        ++q;
    return q;
}

int sign(qint64 v)
{
    return (v > 0) - (v < 0);
}

} // namespace

void rasterLine(PixelTarget &target, qint64 x0, qint64 y0, qint64 x1, qint64 y1, const LinePen &pen,
                qint64 &phase)
{
    const qint64 dx = x1 - x0;
    const qint64 dy = y1 - y0;
    const bool xMajor = std::abs(dx) > std::abs(dy); // an exact diagonal runs y-major
    const qint64 major = xMajor ? std::abs(dx) : std::abs(dy);
    const qint64 minor = xMajor ? std::abs(dy) : std::abs(dx);
    const int majorStep = sign(xMajor ? dx : dy);
    const int minorStep = sign(xMajor ? dy : dx);
    const qint64 startPhase = phase;
    phase = (phase + major) % 6;
    if (major == 0 || target.empty())
        return;

    // Ties go to the smaller minor coordinate: the bias is 1 where the minor coordinate falls.
    const int bias = minorStep < 0 ? 1 : 0;
    const qint64 a0 = xMajor ? x0 : y0;
    const qint64 b0 = xMajor ? y0 : x0;
    const qint64 aLimit = xMajor ? target.width : target.height;
    const qint64 bLimit = xMajor ? target.height : target.width;

    // Pixel i (0 <= i < major) lies at a0 + majorStep * i, b0 + minorStep * k(i), where
    // k(i) = floor((2 minor i + major - 1 + bias) / (2 major)) is the number of minor steps
    // Bresenham's loop has taken by then. That lets the walk start at the first pixel that
    // can be inside the target and stop after the last, however long the line is.
    qint64 iFirst = 0;
    qint64 iLast = major - 1;
    if (majorStep > 0) {
        iFirst = std::max(iFirst, -a0);
        iLast = std::min(iLast, aLimit - 1 - a0);
    } else {
        iFirst = std::max(iFirst, a0 - (aLimit - 1));
        iLast = std::min(iLast, a0);
    }
    qint64 kLow = 0;
    qint64 kHigh = 0;
    if (minorStep > 0) {
        kLow = -b0;
        kHigh = bLimit - 1 - b0;
    } else if (minorStep < 0) {
        kLow = b0 - (bLimit - 1);
        kHigh = b0;
    } else if (b0 < 0 || b0 >= bLimit) {
        return;
    }
    const Wide twoMajor = Wide(2) * major;
    const Wide twoMinor = Wide(2) * minor;
    if (minorStep != 0) {
        if (kHigh < 0)
            return;
        // k(i) >= kLow  <=>  i >= (2 major kLow - major + 1 - bias) / (2 minor), rounded up
        if (kLow > 0)
            iFirst = qint64(
                std::max<Wide>(iFirst, ceilDiv(twoMajor * kLow - major + 1 - bias, twoMinor)));
        // k(i) <= kHigh  <=>  2 minor i < 2 major (kHigh + 1) - major + 1 - bias
        iLast = qint64(std::min<Wide>(
            iLast, ceilDiv(twoMajor * (kHigh + 1) - major + 1 - bias, twoMinor) - 1));
    }
    if (iFirst > iLast)
        return;

    qint64 k = qint64(floorDiv(twoMinor * iFirst + major - 1 + bias, twoMajor));
    qint64 err = qint64(Wide(2 * minor - major) + twoMinor * iFirst - twoMajor * k);
    qint64 a = a0 + majorStep * iFirst;
    qint64 b = b0 + minorStep * k;
    qint64 dot = (startPhase + iFirst) % 6;
    const qint64 minorGrow = 2 * minor;
    const qint64 minorStepGrow = 2 * minor - 2 * major;
    for (qint64 i = iFirst; i <= iLast; ++i) {
        const qint64 x = xMajor ? a : b;
        const qint64 y = xMajor ? b : a;
        if (!pen.dotted || dot < 3)
            target.plot(x, y, pen.color);
        else if (pen.gapColor)
            target.plot(x, y, *pen.gapColor);
        if (err + bias > 0) {
            b += minorStep;
            err += minorStepGrow;
        } else {
            err += minorGrow;
        }
        a += majorStep;
        if (++dot == 6)
            dot = 0;
    }
}

void rasterPolygonFill(PixelTarget &target, std::span<const QPoint> points, std::uint32_t color)
{
    if (target.empty() || points.size() < 3)
        return;
    struct Edge
    {
        qint64 xTop, yTop, xBottom, yBottom;
    };
    std::vector<Edge> edges;
    edges.reserve(points.size());
    qint64 yMin = points[0].y();
    qint64 yMax = yMin;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint p = points[i];
        const QPoint q = points[(i + 1) % points.size()];
        yMin = std::min<qint64>(yMin, p.y());
        yMax = std::max<qint64>(yMax, p.y());
        if (p.y() == q.y())
            continue; // horizontal edges add nothing to the fill
        if (p.y() < q.y())
            edges.push_back({p.x(), p.y(), q.x(), q.y()});
        else
            edges.push_back({q.x(), q.y(), p.x(), p.y()});
    }
    const qint64 rowFirst = std::max<qint64>(yMin, 0);
    const qint64 rowEnd = std::min<qint64>(yMax, target.height);
    std::vector<qint64> crossings;
    crossings.reserve(edges.size());
    for (qint64 y = rowFirst; y < rowEnd; ++y) {
        crossings.clear();
        for (const Edge &e : edges) {
            if (y < e.yTop || y >= e.yBottom)
                continue;
            // The edge's exact x at row y, rounded up: left edges take their boundary pixel,
            // right edges leave it out.
            const Wide num = Wide(y - e.yTop) * (e.xBottom - e.xTop);
            const Wide x = e.xTop + ceilDiv(num, e.yBottom - e.yTop);
            crossings.push_back(qint64(std::clamp<Wide>(x, -1, target.width + 1)));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            target.span(y, crossings[i], crossings[i + 1], color);
    }
}

namespace {

// Zingl's integer walk over the lower right quarter of the ellipse inscribed in a w x h box,
// in box coordinates, from the middle row outwards; `visit` gets every outline point. A very
// narrow ellipse leaves the loop before it reaches the last row: the walk then finishes the
// tip straight down, next to the centre column, as Zingl's algorithm does.
template <typename Visit> void ellipseWalk(qint64 w, qint64 h, Visit visit)
{
    const Wide a = w - 1;
    const Wide b = h - 1;
    const Wide bOdd = b % 2;
    Wide dx = 4 * b * b * (1 - a);
    Wide dy = 4 * a * a * (1 + bOdd);
    Wide err = dx + dy + a * a * bOdd;
    const Wide xStep = 8 * b * b;
    const Wide yStep = 8 * a * a;
    qint64 x = w - 1;
    qint64 y = h / 2;
    qint64 lastRow = y - 1;
    while (x >= w / 2) {
        visit(x, y);
        lastRow = y;
        const Wide e2 = 2 * err;
        if (e2 >= dx) {
            --x;
            dx += xStep;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += yStep;
            err += dy;
        }
    }
    for (qint64 row = lastRow + 1; row < h; ++row)
        visit(x + 1, row);
}

} // namespace

void rasterEllipse(PixelTarget &target, qint64 l, qint64 t, qint64 r, qint64 b,
                   std::optional<std::uint32_t> brush, std::uint32_t pen)
{
    if (target.empty() || r <= 0 || b <= 0 || l >= target.width || t >= target.height)
        return;
    const qint64 w = r - l;
    const qint64 h = b - t;
    if (brush) {
        qint64 row = -1;
        ellipseWalk(w, h, [&](qint64 x, qint64 y) {
            if (y == row)
                return;
            row = y; // the first point of a row lies furthest out
            target.span(t + y, l + w - 1 - x, l + x + 1, *brush);
            target.span(t + h - 1 - y, l + w - 1 - x, l + x + 1, *brush);
        });
    }
    ellipseWalk(w, h, [&](qint64 x, qint64 y) {
        const qint64 xr = l + x;
        const qint64 xl = l + w - 1 - x;
        const qint64 yb = t + y;
        const qint64 yt = t + h - 1 - y;
        target.plot(xr, yb, pen);
        target.plot(xl, yb, pen);
        target.plot(xr, yt, pen);
        target.plot(xl, yt, pen);
    });
}
