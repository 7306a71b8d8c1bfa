#pragma once

#include "toolkit/graphics/pixeltarget.h"

#include <QPoint>

#include <cstdint>
#include <optional>
#include <span>

// The pixel rules of the classic Windows drawing interface, on raw pixels. All coordinates are
// 64-bit and may lie anywhere: the figures are clipped to the target without changing which
// pixels inside it are set.

struct LinePen
{
    std::uint32_t color = 0;
    bool dotted = false;
    // The gaps of a dotted line are painted in gapColor (an opaque background) or left alone.
    std::optional<std::uint32_t> gapColor;
};

// From (x0, y0) towards (x1, y1), the end point excluded. `phase` is the position in the dot
// pattern (3 on, 3 off) of the first pixel; it comes back advanced past the line's pixels.
void rasterLine(PixelTarget &target, qint64 x0, qint64 y0, qint64 x1, qint64 y1, const LinePen &pen,
                qint64 &phase);

// Alternate fill: a pixel is set when its point lies inside, left and top edges counting as
// inside, right and bottom ones as outside.
void rasterPolygonFill(PixelTarget &target, std::span<const QPoint> points, std::uint32_t color);

// The ellipse inscribed in (l, t, r, b), sorted, with r - l and b - t both at least 3: the
// brush rows first (when there is a brush), then the 1-pixel outline.
void rasterEllipse(PixelTarget &target, qint64 l, qint64 t, qint64 r, qint64 b,
                   std::optional<std::uint32_t> brush, std::uint32_t pen);
