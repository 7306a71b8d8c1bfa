#include "toolkit/look/whole_pixel_painting.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// The device pixels per pixel of painter's drawing, or 0 where paintWhole cannot show it: a
// factor that is not whole, a painter that turns, skews or shifts by part of a pixel, or one
// that composes other than by painting over.
qreal wholeScale(const QPainter &painter)
{
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    const QTransform world = painter.worldTransform();
    if (world.type() > QTransform::TxTranslate || world.dx() != std::round(world.dx()) ||
        world.dy() != std::round(world.dy()))
        return 0;
    // The device transform scales by the ratio of the pixels drawn into, which may differ from
    // the ratio of the widget being drawn (rendered into a picture of another ratio).
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22())
        return 0;
    const qreal scale = device.m11();
    return scale >= 1 && scale == std::round(scale) ? scale : 0;
}

} // namespace

bool paintsWhole(const QPainter &painter)
{
    const qreal scale = wholeScale(painter);
    return scale >= 2 || (scale == 1 && painter.device()->devicePixelRatio() != 1);
}

bool paintsOnce(const QPainter &painter)
{
    return wholeScale(painter) == 1 && painter.device()->devicePixelRatio() == 1;
}

void paintWhole(QPainter &painter, const QRect &area, const std::function<void(QPainter &)> &draw)
{
    if (area.isEmpty())
        return;
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter once(&picture);
        once.setRenderHints(painter.renderHints());
        once.setFont(painter.font());
        once.setPen(painter.pen());
        once.setBrush(painter.brush());
        once.setBrushOrigin(painter.brushOrigin());
        once.setBackground(painter.background());
        once.setBackgroundMode(painter.backgroundMode());
        once.setLayoutDirection(painter.layoutDirection());
        // Lets draw keep the painter's coordinates: with area starting at (-8, -8), the point (0,
        // 0) lands on pixel (8, 8).
        once.translate(-area.topLeft());
        draw(once);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, picture);
    painter.restore();
}
