#include "toolkit/controls/tpaintbox.h"

#include "toolkit/graphics/painted_in_bands.h"
#include "toolkit/graphics/tcanvas.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget *parent) : QWidget(parent), m_bitmap(1, 1)
{}

TCanvas &TPaintBox::Canvas()
{
    fitCanvas();
    return m_bitmap.Canvas();
}

const TBitmap &TPaintBox::bitmap()
{
    fitCanvas();
    return m_bitmap;
}

void TPaintBox::ClearToBackground()
{
    fitCanvas();
    // Transparent, but holding the background colour, so that the canvas still reads as the
    // window's background where nothing was drawn; every drawing sets its pixels opaque.
    QImage &image = m_bitmap.image();
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    image.fill(toQRgb(clBtnFace) & RGB_MASK);
}

// A hidden widget gets its resize event only when shown, but the canvas is drawn on before.
void TPaintBox::fitCanvas()
{
    const QSize size = m_canvasSize.isEmpty() ? this->size() : m_canvasSize;
    const int w = qMax(1, size.width());
    const int h = qMax(1, size.height());
    if (m_bitmap.Width() != w || m_bitmap.Height() != h)
        m_bitmap.SetSize(w, h);
}

void TPaintBox::Invalidate()
{
    // A hidden box has nothing to show; its first paint when shown must run the handler.
    if (m_painting || !isVisible())
        return;
    m_showOnly = true;
    update();
}

void TPaintBox::paintEvent(QPaintEvent *)
{
    fitCanvas();
    if (!m_showOnly && !m_painting) {
        m_painting = true;
        ClearToBackground();
        emit paint();
        m_painting = false;
    }
    m_showOnly = false;
    QPainter painter(this);
    const QImage &image = m_bitmap.image();
    const auto draw = [&image](QPainter &painter) { painter.drawImage(0, 0, image); };
    if (m_canvasSize.isEmpty()) {
        paintInBands(painter, image.rect(), draw);
    } else if (m_devicePixels > 0) {
        const qreal scale = m_devicePixels / devicePixelRatioF();
        painter.scale(scale, scale);
        paintInBands(painter, image.rect(), draw);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintInBands(painter, rect(),
                     [this, &image](QPainter &painter) { painter.drawImage(rect(), image); });
    }
}

void TPaintBox::SetCanvasSize(QSize size, int devicePixels)
{
    m_canvasSize = size;
    m_devicePixels = devicePixels;
    update();
}
