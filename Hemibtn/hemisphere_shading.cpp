/*
 * Computes the pixels of the button's bevels and face as cones lit from the upper left.
 * DrawBevelRing traces a quarter ellipse with BevelRingPoints and stamps a square of greys at each
 * point, mirrored into four quadrants. ShadeFace walks a quarter of the face likewise and hands
 * each mirrored pixel, with its direction, to ShadeFacePixel, which picks the glyph or face colour
 * and writes both button states. Rings and bevelled faces are painted past their final outline,
 * and the caller's masks cut the excess.
 */
#include "Hemibtn/hemisphere_shading.h"

#include "toolkit/graphics/tbitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}

TColor grey(int level)
{
    return RGB(level, level, level);
}

} // namespace

// Moves each channel by the fraction s of itself: s = 0.25 turns 100 into 125, s = -0.25 turns it
// into 75, and 240 stops at 255. A zero channel stays zero, so black cannot be lightened.
TColor ScaleColour(TColor colour, double s)
{
    auto scale = [s](int c) {
        if (c == 0)
            return 0;
        const int delta = RoundEven(c * s);
        // delta is saturated, so c + delta cannot overflow
        return clampByte(c + delta);
    };
    return RGB(scale(GetRValue(colour)), scale(GetGValue(colour)), scale(GetBValue(colour)));
}

// The y axis points down, so a normal leaning left or up, with negative nx or ny, gets a lighter
// grey.
int BevelGrey(double nx, double ny, double nz)
{
    const double k = LightConstant;
    return clampByte(RoundEven(128.0 * (-k * nx - k * ny + k * nz)) + 128);
}

// Midpoint walk along a quarter ellipse around (0, 0), from its top to y = 0; x2 and y2 are
// exclusive. A 9 x 9 rectangle has radii of 4 and gives (0,4), (1,4), (2,3), (3,2), (4,1), (4,0).
std::vector<QPoint> BevelRingPoints(int x1, int y1, int x2, int y2)
{
    std::vector<QPoint> points;
    const double rx = (double(x2) - x1 - 1) / 2;
    const double ry = (double(y2) - y1 - 1) / 2;
    const double a = rx * rx;
    const double b = ry * ry;
    double x = 0;
    double y = ry;
    auto stamp = [&] { points.emplace_back(RoundEven(x), RoundEven(y)); };

    // d1 is the ellipse equation halfway between the two candidate points; below zero that
    // midpoint lies inside, so y stays. This part steps x every time, while the curve is flatter
    // than 45 degrees.
    double d1 = b - a * ry + a / 4;
    stamp();
    while (b * (x + 1) < a * (y - 0.5)) {
        if (d1 < 0) {
            d1 += b * (2 * x + 3);
            x += 1;
        } else {
            d1 += b * (2 * x + 3) + a * (2 - 2 * y);
            x += 1;
            y -= 1;
        }
        stamp();
    }

    // On the steep part y drops on every turn, which ends the loop. With half-pixel radii y
    // finishes at -0.5, which rounds to 0.
    double d2 = b * (x + 0.5) * (x + 0.5) + a * (y - 1) * (y - 1) - a * b;
    while (y > 0) {
        if (d2 < 0) {
            d2 += b * (2 * x + 2) + a * (3 - 2 * y);
            x += 1;
            y -= 1;
        } else {
            d2 += a * (3 - 2 * y);
            y -= 1;
        }
        stamp();
    }
    return points;
}

namespace {

// A square of grey levels stamped at each point of the ring's centre line.
struct BevelStamp
{
    double cx = 0;
    double cy = 0;
    int size = 2; // half the side of the square stamp
    bool raised = false;
};

struct StampGreys
{
    std::array<int, 4> grey{};
    bool known = false;
};

// The four quadrant greys of one offset from the ring's centre, in the order of the writes.
StampGreys greysOf(int a, int b, bool raised)
{
    double nx = 0;
    double ny = 0;
    double nz = 1;
    // The ring's very centre has no cone normal; it is shaded as flat (grey 202), written
    // through the same four quadrant writes as every other offset.
    if (a != 0 || b != 0) {
        // l squared is twice r squared, so the cone always slopes at 45 degrees: offset (3, 4)
        // gives r = 5, l = 7.07 and nz = 0.71.
        const double r = std::sqrt(double(a) * a + double(b) * b);
        const double l = std::sqrt(r * r + double(a) * a + double(b) * b);
        nx = -a / l;
        ny = b / l;
        nz = r / l;
        if (!raised) {
            nx = -nx;
            ny = -ny;
        }
    }
    return {{BevelGrey(-nx, -ny, nz), BevelGrey(-nx, ny, nz), BevelGrey(nx, ny, nz),
             BevelGrey(nx, -ny, nz)},
            true};
}

// Neighbouring stamps overlap almost entirely, so each offset's greys are worked out once per
// ring; the writes themselves still happen in full and in order.
class GreyCache
{
public:
    GreyCache(int minA, int maxA, int minB, int maxB, bool raised)
        : m_minA(minA), m_minB(minB), m_columns(qint64(maxA) - minA + 1), m_raised(raised)
    {
        const qint64 entries = m_columns * (qint64(maxB) - minB + 1);
        if (entries > 0 && entries <= MaxEntries)
            m_greys.resize(std::size_t(entries));
    }
    // With a table, a and b must lie within the constructor's ranges; nothing checks them here.
    // Without one, the returned reference holds only until the next call, which overwrites
    // m_scratch.
    const StampGreys &at(int a, int b)
    {
        if (m_greys.empty()) {
            m_scratch = greysOf(a, b, m_raised);
            return m_scratch;
        }
        StampGreys &entry = m_greys[std::size_t((qint64(b) - m_minB) * m_columns + (a - m_minA))];
        if (!entry.known)
            entry = greysOf(a, b, m_raised);
        return entry;
    }

private:
    static constexpr qint64 MaxEntries = 1 << 16;
    int m_minA;
    int m_minB;
    qint64 m_columns;
    bool m_raised;
    std::vector<StampGreys> m_greys;
    StampGreys m_scratch;
};

// Near an axis the offsets run negative and write across it into the neighbouring quadrant. Where
// writes overlap the last one stays, so the loop order shapes the result. Rounding outwards keeps
// pairs symmetric: cx = 4.5 and a = 2 give columns 7 and 2.
void stampInto(PixelAccess &pixels, GreyCache &greys, const BevelStamp &stamp, int p, int q)
{
    const double cx = stamp.cx;
    const double cy = stamp.cy;
    for (int b = q - stamp.size; b <= q + stamp.size; ++b) {
        for (int a = p - stamp.size; a <= p + stamp.size; ++a) {
            const StampGreys &g = greys.at(a, b);
            const int right = CeilInt(cx + a);
            const int left = FloorInt(cx - a);
            const int top = CeilInt(cy - b);
            const int bottom = FloorInt(cy + b);
            pixels.set(right, top, grey(g.grey[0]));
            pixels.set(right, bottom, grey(g.grey[1]));
            pixels.set(left, bottom, grey(g.grey[2]));
            pixels.set(left, top, grey(g.grey[3]));
        }
    }
}

} // namespace

void DrawBevelRing(TBitmap &image, int x1, int y1, int x2, int y2, int pw, bool raised)
{
    BevelStamp stamp;
    // Wider than the bevel on purpose: pw = 3 gives size 3, a stamp 7 pixels across, which
    // BuildBevels trims with the masks.
    stamp.size = CeilInt(pw / 2.0) + 1;
    stamp.cx = x1 + (double(x2) - x1 - 1) / 2;
    stamp.cy = y1 + (double(y2) - y1 - 1) / 2;
    stamp.raised = raised;
    const std::vector<QPoint> points = BevelRingPoints(x1, y1, x2, y2);
    int minP = 0, maxP = 0, minQ = 0, maxQ = 0;
    for (const QPoint &point : points) {
        minP = std::min(minP, point.x());
        maxP = std::max(maxP, point.x());
        minQ = std::min(minQ, point.y());
        maxQ = std::max(maxQ, point.y());
    }
    PixelAccess pixels(image);
    GreyCache greys(minP - stamp.size, maxP + stamp.size, minQ - stamp.size, maxQ + stamp.size,
                    stamp.raised);
    for (const QPoint &point : points)
        stampInto(pixels, greys, stamp, point.x(), point.y());
}

// glyphIndex counts from 1: a strip 64 wide with 4 glyphs has cells of 16, and index 3 starts at
// column 32. A single glyph ignores the index.
GlyphCell GlyphCellOf(const FaceShading &face)
{
    GlyphCell cell;
    if (!face.glyph || face.numGlyphs < 1)
        return cell;
    const int stripWidth = face.glyph->Width();
    cell.height = face.glyph->Height();
    if (face.numGlyphs == 1) {
        cell.width = stripWidth;
        cell.x0 = 0;
    } else {
        cell.width = stripWidth / face.numGlyphs;
        if (face.glyphIndex > face.numGlyphs)
            return cell;
        cell.x0 = (face.glyphIndex - 1) * cell.width;
    }
    // The transparent colour is the bottom left pixel of the whole strip, not of the chosen cell.
    cell.transparent = face.glyph->Pixel(0, cell.height - 1);
    cell.valid = cell.width > 0 && cell.height > 0;
    return cell;
}

void ShadeFacePixel(FacePassContext &context, int x, int y, double px, double py, double pz)
{
    const FaceShading &face = context.face;
    const GlyphCell &cell = context.cell;
    bool glyph = false;
    TColor colour = 0;
    if (cell.valid) {
        int gx = 0;
        int gy = 0;
        if (face.glyphMapped) {
            // The angle wraps the glyph over the face: 0 at the left rim gives column 0, a right
            // angle the middle, and pi at the right rim the last column.
            gx = FloorInt(std::atan2(pz, -px) * (cell.width - 1) / std::numbers::pi);
            gy = FloorInt(std::atan2(pz, -py) * (cell.height - 1) / std::numbers::pi);
        } else {
            // Centres the glyph unscaled: 16 wide on a half width of 50, it covers x from 42 to
            // 57.
            gx = FloorInt(cell.width / 2.0 + x - context.hw);
            gy = FloorInt(cell.height / 2.0 + y - context.hh);
        }
        if (gx >= 0 && gx < cell.width && gy >= 0 && gy < cell.height) {
            const TColor c = face.glyph->Pixel(cell.x0 + gx, gy) & 0xFFFFFF;
            if (!face.glyphTransparent || c != (cell.transparent & 0xFFFFFF)) {
                colour = c;
                glyph = true;
            }
        }
    }
    if (!glyph) {
        if (face.faceTransparent) {
            // Only pixels inside FaceMask become transparent, and the work images stay untouched
            // there. Glyph pixels never get here, so they remain opaque.
            if ((context.faceMask.Pixel(x, y) & 0xFFFFFF) != clWhite)
                context.imageMask.set(x, y, clWhite);
            return;
        }
        colour = RGB(face.faceRed, face.faceGreen, face.faceBlue);
    }
    if ((glyph && face.glyphShaded) || (!glyph && face.faceShaded)) {
        const double k = LightConstant;
        const double s = (-k * px - k * py + k * pz) * face.attenControl;
        // The pressed face takes the opposite sign, so what is lit when released is dark when
        // pressed.
        context.workOut.set(x, y, ScaleColour(colour, s));
        context.workIn.set(x, y, ScaleColour(colour, -s));
    } else {
        context.workOut.set(x, y, colour);
        context.workIn.set(x, y, colour);
    }
}

void ShadeFace(const FaceShading &face, int bevelCount, const TBitmap &faceMask, TBitmap &workOut,
               TBitmap &workIn, TBitmap &imageMask)
{
    PixelAccess out(workOut);
    PixelAccess in(workIn);
    PixelAccess mask(imageMask);
    FacePassContext context{
        face, GlyphCellOf(face), face.width / 2.0, face.height / 2.0, faceMask, out, in, mask};
    const double hw = context.hw;
    const double hh = context.hh;
    // In doubles, so that an absurd BevelWidth cannot overflow; it only empties the face.
    const double fw = double(face.width) - double(bevelCount) * face.bevelWidth;
    const double fh = double(face.height) - double(bevelCount) * face.bevelWidth;
    const int lastRow = FloorInt(fh / 2);
    for (int j = 0; j <= lastRow; ++j) {
        const double v = j / hh;
        const int yT = FloorInt(hh - j);
        const int yB = CeilInt(hh + j);
        // Half the row's width. On a 100 wide button with one bevel of 4 the middle row reaches 48
        // from the centre, while FaceMask ends at 46; ComposeImages cuts the rest. A negative fw
        // makes n zero or less, and the row is skipped.
        const int n = CeilInt(std::sqrt(std::max(0.0, 1 - v * v)) * fw / 2);
        if (n <= 1)
            continue;
        for (int i = 0; i <= n; ++i) {
            const double u = i / hw;
            const double z = 1 - std::sqrt(u * u + v * v);
            const int xL = FloorInt(hw - i);
            const int xR = CeilInt(hw + i);
            ShadeFacePixel(context, xR, yT, u, -v, z);
            ShadeFacePixel(context, xR, yB, u, v, z);
            ShadeFacePixel(context, xL, yB, -u, v, z);
            ShadeFacePixel(context, xL, yT, -u, -v, z);
        }
    }
}
