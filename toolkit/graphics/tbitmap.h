#pragma once

#include "toolkit/graphics/tcolor.h"

#include <QImage>

#include <memory>
#include <stdexcept>

class QByteArray;
class TCanvas;

enum TPixelFormat
{
    pf16bit,
    pf24bit
};

// A BMP stream that cannot be read: the message says why, in German, ready for a message box.
class EInvalidGraphic : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An image of a given size, created white, with a canvas that draws by the classic GDI rules.
// Pixels are held as 24-bit colours; a pf16bit bitmap holds only the colours a 5-5-5 image
// shows (each channel's five bits widened to eight by repeating its top bits, so white stays
// white), and a 16-bit round trip through a BMP is exact.
class TBitmap
{
public:
    TBitmap();
    TBitmap(int width, int height, TPixelFormat format = pf24bit);
    ~TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const;
    int Height() const;
    bool Empty() const;
    // Resizing keeps the pixels that still fit, at their places, and makes new ones white.
    void SetSize(int width, int height);
    void SetWidth(int width);
    void SetHeight(int height);

    TPixelFormat PixelFormat() const;
    void SetPixelFormat(TPixelFormat format);

    TCanvas &Canvas();
    // For reading only: as the source of a copy, or its pixels.
    const TCanvas &Canvas() const;

    // A read outside the image gives clBlack and a write outside it is dropped.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // A complete Windows BMP file: 14-byte file header "BM", 40-byte BITMAPINFOHEADER,
    // a colour table where the depth needs one, bottom-up rows padded to 4 bytes. An empty
    // bitmap saves as an empty block.
    QByteArray SaveToStream() const;
    // Takes size, pixel format and pixels from a BMP file (16 bits give pf16bit, every other
    // depth pf24bit); an empty block empties the bitmap. Throws EInvalidGraphic for anything
    // it cannot read safely and then leaves the bitmap unchanged.
    void LoadFromStream(const QByteArray &bmp);

    // The pixels, Format_RGB32; for drawing code of the toolkit and for showing the bitmap.
    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

    // Cuts a pf16bit bitmap's pixels back to 5-5-5 colours after drawing into it.
    void normalizePixels();

private:
    QImage m_image;
    // The size asked for while one side is 0 and there are no pixels to hold it, so that
    // setting the width and then the height of an empty bitmap gives both.
    int m_emptyWidth = 0;
    int m_emptyHeight = 0;
    TPixelFormat m_format = pf24bit;
    std::unique_ptr<TCanvas> m_canvas;
};
