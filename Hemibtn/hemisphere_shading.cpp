#include "Hemibtn/hemisphere_shading.h"

#include "toolkit/graphics/tbitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double IntLimit = 1.0e9;

int saturate(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -IntLimit, IntLimit));
}

int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}

TColor grey(int level)
{
    return RGB(level, level, level);
}

} // namespace

int RoundEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    return saturate(std::nearbyint(value));
}

int FloorInt(double value)
{
    return saturate(std::floor(value));
}

int CeilInt(double value)
{
    return saturate(std::ceil(value));
}

TColor ScaleColour(TColor colour, double s)
{
    auto scale = [s](int c) {
        const int delta = RoundEven(c * s);
        // delta is saturated, so c + delta cannot overflow
        return clampByte(c + delta);
    };
    return RGB(scale(GetRValue(colour)), scale(GetGValue(colour)), scale(GetBValue(colour)));
}

int BevelGrey(double nx, double ny, double nz)
{
    const double k = LightConstant;
    return clampByte(RoundEven(128.0 * (-k * nx - k * ny + k * nz)) + 128);
}

void ShadeBevelPixel(TBitmap &image, int x, int y, double nx, double ny, double nz)
{
    image.SetPixel(x, y, grey(BevelGrey(nx, ny, nz)));
}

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

void StampBevel(TBitmap &image, const BevelStamp &stamp, int p, int q)
{
    const double cx = stamp.cx;
    const double cy = stamp.cy;
    for (int b = q - stamp.size; b <= q + stamp.size; ++b) {
        for (int a = p - stamp.size; a <= p + stamp.size; ++a) {
            double nx = 0;
            double ny = 0;
            double nz = 1;
            // The ring's very centre has no cone normal; it is shaded as flat (grey 202),
            // written through the same four quadrant writes as every other offset.
            if (a != 0 || b != 0) {
                const double r = std::sqrt(double(a) * a + double(b) * b);
                const double l = std::sqrt(r * r + double(a) * a + double(b) * b);
                nx = -a / l;
                ny = b / l;
                nz = r / l;
                if (!stamp.raised) {
                    nx = -nx;
                    ny = -ny;
                }
            }
            ShadeBevelPixel(image, CeilInt(cx + a), CeilInt(cy - b), -nx, -ny, nz);
            ShadeBevelPixel(image, CeilInt(cx + a), FloorInt(cy + b), -nx, ny, nz);
            ShadeBevelPixel(image, FloorInt(cx - a), FloorInt(cy + b), nx, ny, nz);
            ShadeBevelPixel(image, FloorInt(cx - a), CeilInt(cy - b), nx, -ny, nz);
        }
    }
}

void DrawBevelRing(TBitmap &image, int x1, int y1, int x2, int y2, int pw, bool raised)
{
    BevelStamp stamp;
    stamp.size = CeilInt(pw / 2.0) + 1;
    stamp.cx = x1 + (double(x2) - x1 - 1) / 2;
    stamp.cy = y1 + (double(y2) - y1 - 1) / 2;
    stamp.raised = raised;
    for (const QPoint &point : BevelRingPoints(x1, y1, x2, y2))
        StampBevel(image, stamp, point.x(), point.y());
}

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
            gx = FloorInt(std::atan2(pz, -px) * (cell.width - 1) / std::numbers::pi);
            gy = FloorInt(std::atan2(pz, -py) * (cell.height - 1) / std::numbers::pi);
        } else {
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
            if ((context.faceMask.Pixel(x, y) & 0xFFFFFF) != clWhite)
                context.imageMask.SetPixel(x, y, clWhite);
            return;
        }
        colour = RGB(face.faceRed, face.faceGreen, face.faceBlue);
    }
    if ((glyph && face.glyphShaded) || (!glyph && face.faceShaded)) {
        const double k = LightConstant;
        const double s = (-k * px - k * py + k * pz) * face.attenControl;
        context.workOut.SetPixel(x, y, ScaleColour(colour, s));
        context.workIn.SetPixel(x, y, ScaleColour(colour, -s));
    } else {
        context.workOut.SetPixel(x, y, colour);
        context.workIn.SetPixel(x, y, colour);
    }
}

void ShadeFace(const FaceShading &face, int bevelCount, const TBitmap &faceMask, TBitmap &workOut,
               TBitmap &workIn, TBitmap &imageMask)
{
    FacePassContext context{face,     GlyphCellOf(face), face.width / 2.0, face.height / 2.0,
                            faceMask, workOut,           workIn,           imageMask};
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
