#pragma once

#include "Hemibtn/pixel_access.h"
#include "toolkit/graphics/tcolor.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <vector>

class TBitmap;

// The fixed light falls along (-k, -k, k): from the upper left and in front. The decimal value
// itself, not 1/sqrt(3), decides the grey levels.
inline constexpr double LightConstant = 0.5773502692;

// Round to nearest, a tie to the even neighbour; NaN gives 0 and the result saturates far
// outside any pixel range, so that any AttenControl is safe to convert.
inline int SaturateToInt(double value)
{
    constexpr double limit = 1.0e9;
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -limit, limit));
}
// nearbyint follows the current rounding mode, which is to-nearest-even by default.
inline int RoundEven(double value)
{
    return SaturateToInt(std::nearbyint(value));
}
inline int FloorInt(double value)
{
    return SaturateToInt(std::floor(value));
}
inline int CeilInt(double value)
{
    return SaturateToInt(std::ceil(value));
}

// c + Round(c * s) for each channel, clamped to 0..255; the top byte of colour is ignored.
TColor ScaleColour(TColor colour, double s);

// Grey level of a ring pixel with the normal (nx, ny, nz), already clamped.
int BevelGrey(double nx, double ny, double nz);

// The midpoint walk over the first quadrant of the ring's centre line, as rounded stamp
// positions relative to the centre, in the order they are stamped (repeats included).
std::vector<QPoint> BevelRingPoints(int x1, int y1, int x2, int y2);

void DrawBevelRing(TBitmap &image, int x1, int y1, int x2, int y2, int pw, bool raised);

// Everything the face pass reads from the button.
struct FaceShading
{
    int width = 0;
    int height = 0;
    int bevelWidth = 2;
    int faceRed = 128;
    int faceGreen = 128;
    int faceBlue = 128;
    bool faceShaded = true;
    bool faceTransparent = false;
    double attenControl = 1.0;
    const TBitmap *glyph = nullptr; // null when GlyphValid is false
    int numGlyphs = 1;
    int glyphIndex = 1;
    bool glyphShaded = true;
    bool glyphMapped = false;
    bool glyphTransparent = true;
};

// The cell of the glyph strip that the face pass draws. An unusable strip setting (no cells,
// a cell past the strip, an empty strip) yields no cell at all: the face is drawn without glyph.
struct GlyphCell
{
    bool valid = false;
    int x0 = 0;
    int width = 0;
    int height = 0;
    TColor transparent = 0;
};
GlyphCell GlyphCellOf(const FaceShading &face);

struct FacePassContext
{
    const FaceShading &face;
    GlyphCell cell;
    double hw = 0;
    double hh = 0;
    const TBitmap &faceMask;
    PixelAccess &workOut;
    PixelAccess &workIn;
    PixelAccess &imageMask;
};

void ShadeFacePixel(FacePassContext &context, int x, int y, double px, double py, double pz);

void ShadeFace(const FaceShading &face, int bevelCount, const TBitmap &faceMask, TBitmap &workOut,
               TBitmap &workIn, TBitmap &imageMask);
