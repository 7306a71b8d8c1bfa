#pragma once

#include "toolkit/graphics/tbitmap.h"

#include <QImage>

// Direct writes into a bitmap's pixels for the rendering loops, which set every ring pixel many
// times over; going through the canvas for each would dominate the rendering time. Writes
// outside the image are dropped, as the canvas drops them. A 16-bit bitmap gets its pixels
// cut back to 5-5-5 when the access ends.
class PixelAccess
{
public:
    explicit PixelAccess(TBitmap &bitmap) : m_bitmap(bitmap)
    {
        QImage &image = bitmap.image();
        if (image.isNull())
            return;
        if (image.format() != QImage::Format_RGB32)
            image.convertTo(QImage::Format_RGB32);
        m_bits = reinterpret_cast<QRgb *>(image.bits());
        m_stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
        m_width = image.width();
        m_height = image.height();
    }
    ~PixelAccess()
    {
        if (m_bitmap.PixelFormat() == pf16bit)
            m_bitmap.normalizePixels();
    }
    Q_DISABLE_COPY_MOVE(PixelAccess)

    // colour is a plain 24-bit TColor (red in the low byte), never a system colour.
    void set(int x, int y, TColor colour)
    {
        if (unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height))
            m_bits[y * m_stride + x] =
                qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    }

private:
    TBitmap &m_bitmap;
    QRgb *m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
};
