#pragma once

#include <QImage>

#include <algorithm>
#include <cstdint>

// The colour a 16-bit (5-5-5) pixel shows for a 32-bit one, alpha set: each channel keeps its
// top five bits and is widened back to eight by repeating its top bits, as a screen shows a
// 16-bit image. White stays 0xFFFFFF and black 0, and encoding back (c >> 3) is exact.
constexpr std::uint32_t widened555(std::uint32_t argb)
{
    const std::uint32_t top = argb & 0xF8F8F8;
    return 0xFF000000 | top | (top >> 5 & 0x070707);
}

// Raw access to the 32-bit pixels of an image for the hand-written rasterisers. Coordinates
// are 64-bit so that callers can pass any int arithmetic result without overflow; everything
// outside the image is dropped. Every written value has the alpha byte set, and on a 16-bit
// bitmap (`fiveBits`) only colours a 5-5-5 pixel can show.
struct PixelTarget
{
    std::uint32_t *bits = nullptr;
    qsizetype stride = 0; // in pixels
    int width = 0;
    int height = 0;
    bool fiveBits = false;

    static PixelTarget of(QImage &image, bool fiveBits)
    {
        PixelTarget t;
        if (image.isNull() || image.width() <= 0 || image.height() <= 0)
            return t;
        t.bits = reinterpret_cast<std::uint32_t *>(image.bits());
        t.stride = image.bytesPerLine() / 4;
        t.width = image.width();
        t.height = image.height();
        t.fiveBits = fiveBits;
        return t;
    }

    bool empty() const { return bits == nullptr; }
    std::uint32_t pixelValue(QRgb rgb) const
    {
        return fiveBits ? widened555(rgb) : rgb | 0xFF000000;
    }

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
