#pragma once

#include <QImage>

#include <algorithm>
#include <cstdint>

// Raw access to the 32-bit pixels of an image for the hand-written rasterisers. Coordinates
// are 64-bit so that callers can pass any int arithmetic result without overflow; everything
// outside the image is dropped. Every written value has its bits outside `keep` cleared (a
// 16-bit bitmap keeps only 5 bits per channel) and the alpha byte set.
struct PixelTarget
{
    std::uint32_t *bits = nullptr;
    qsizetype stride = 0; // in pixels
    int width = 0;
    int height = 0;
    std::uint32_t keep = 0xFFFFFFFF;

    static PixelTarget of(QImage &image, std::uint32_t keep)
    {
        PixelTarget t;
        if (image.isNull() || image.width() <= 0 || image.height() <= 0)
            return t;
        t.bits = reinterpret_cast<std::uint32_t *>(image.bits());
        t.stride = image.bytesPerLine() / 4;
        t.width = image.width();
        t.height = image.height();
        t.keep = keep;
        return t;
    }

    bool empty() const { return bits == nullptr; }
    std::uint32_t pixelValue(QRgb rgb) const { return (rgb | 0xFF000000) & keep; }

    void plot(qint64 x, qint64 y, std::uint32_t value)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            bits[y * stride + x] = value;
    }

    // Columns x0 .. x1 - 1 of row y.
    void span(qint64 y, qint64 x0, qint64 x1, std::uint32_t value)
    {
        if (y < 0 || y >= height)
            return;
        x0 = std::max<qint64>(x0, 0);
        x1 = std::min<qint64>(x1, width);
        if (x0 >= x1)
            return;
        std::fill(bits + y * stride + x0, bits + y * stride + x1, value);
    }

    // Columns l .. r - 1 of rows t .. b - 1.
    void fill(qint64 l, qint64 t, qint64 r, qint64 b, std::uint32_t value)
    {
        t = std::max<qint64>(t, 0);
        b = std::min<qint64>(b, height);
        for (qint64 y = t; y < b; ++y)
            span(y, l, r, value);
    }
};
