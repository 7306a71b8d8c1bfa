#pragma once

#include <QPainter>
#include <QRect>

// Qt's raster engine hands a fill of 96 spans or more (a span: the pixels of one row that a fill
// covers alike) to its thread pool, whose threads take longer to start than the program's small
// pictures take to paint. Painted through clips of 16 rows, no fill of theirs reaches that, and
// the pixels are the same: paint(painter) runs once for each band of the area.
template <typename Paint> void paintInBands(QPainter &painter, const QRect &area, Paint paint)
{
    constexpr int rows = 16;
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        painter.save();
        painter.setClipRect(area.left(), top, area.width(), rows, Qt::IntersectClip);
        paint(painter);
        painter.restore();
    }
}
