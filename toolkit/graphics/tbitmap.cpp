/*
 * Keeps an image, its pixel format and the canvas that draws on it in step. The canvas refers to
 * the image member itself, so resizing and loading assign a new QImage to that member and the
 * canvas carries on with the new pixels. Operations here that add pixels or change the format of a
 * 16-bit bitmap end by cutting the colours back, except loading, which takes the decoder's image
 * as it is.
 */
#include "toolkit/graphics/tbitmap.h"

#include "toolkit/graphics/bmpcodec.h"
#include "toolkit/graphics/pixeltarget.h"
#include "toolkit/graphics/tcanvas.h"

#include <QByteArray>
#include <QPainter>

namespace {

constexpr QRgb white = 0xFFFFFFFF;

QImage whiteImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(white);
    return image;
}

} // namespace

TBitmap::TBitmap() : m_canvas(std::make_unique<TCanvas>(*this))
{}

TBitmap::TBitmap(int width, int height, TPixelFormat format)
    : m_format(format), m_canvas(std::make_unique<TCanvas>(*this))
{
    SetSize(width, height);
}

// Defaulted here rather than in the header because unique_ptr needs the complete TCanvas to delete
// it.
TBitmap::~TBitmap() = default;

int TBitmap::Width() const
{
    return m_image.isNull() ? m_emptyWidth : m_image.width();
}

int TBitmap::Height() const
{
    return m_image.isNull() ? m_emptyHeight : m_image.height();
}

bool TBitmap::Empty() const
{
    return m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0;
}

void TBitmap::SetSize(int width, int height)
{
    width = qMax(width, 0);
    height = qMax(height, 0);
    if (width == Width() && height == Height())
        return;
    QImage resized = whiteImage(width, height);
    if (!resized.isNull() && !Empty()) {
        const int w = qMin(width, Width());
        const int h = qMin(height, Height());
        // Both sides of the copy must hold 32-bit pixels, and image() lets callers leave another
        // format in m_image.
        const QImage old = m_image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const QRgb *>(old.constScanLine(y)), w,
                        reinterpret_cast<QRgb *>(resized.scanLine(y)));
    }
    m_image = resized;
    // only a side of 0 leaves a size without pixels; a failed allocation leaves none
    const bool keepSize = m_image.isNull() && (width == 0 || height == 0);
    // On an empty bitmap SetWidth(40) asks for 40 x 0 and stores 40 here; SetHeight(30) then reads
    // it back through Width() and creates 40 x 30.
    m_emptyWidth = keepSize ? width : 0;
    m_emptyHeight = keepSize ? height : 0;
    normalizePixels();
}

void TBitmap::SetWidth(int width)
{
    SetSize(width, Height());
}

void TBitmap::SetHeight(int height)
{
    SetSize(Width(), height);
}

TPixelFormat TBitmap::PixelFormat() const
{
    return m_format;
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    m_format = format;
    normalizePixels();
}

TCanvas &TBitmap::Canvas()
{
    return *m_canvas;
}

const TCanvas &TBitmap::Canvas() const
{
    return *m_canvas;
}

TColor TBitmap::Pixel(int x, int y) const
{
    return m_canvas->Pixel(x, y);
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    m_canvas->SetPixel(x, y, color);
}

QByteArray TBitmap::SaveToStream() const
{
    return encodeBmp(m_image, m_format);
}

void TBitmap::LoadFromStream(const QByteArray &bmp)
{
    // An empty block is what an empty bitmap saves.
    if (bmp.isEmpty()) {
        m_image = QImage();
    } else {
        // Decoding goes into a local first: if it throws, no member has been touched yet.
        DecodedBmp decoded = decodeBmp(bmp);
        m_image = std::move(decoded.image);
        m_format = decoded.format;
    }
    m_emptyWidth = 0;
    m_emptyHeight = 0;
}

void TBitmap::normalizePixels()
{
    if (m_format != pf16bit || Empty())
        return;
    if (m_image.format() != QImage::Format_RGB32)
        m_image.convertTo(QImage::Format_RGB32);
    // Running this twice does no harm: the five bits 11001 are held as 11001110, and a second pass
    // gives the same value. Going back to pf24bit does not bring the lost bits back.
    for (int y = 0; y < m_image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = 0; x < m_image.width(); ++x)
            line[x] = widened555(line[x]);
    }
}
