#pragma once

#include "toolkit/graphics/tcanvas.h"

#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

// The canvas as rows of characters, one per pixel, by a legend of colours; '?' for others.
inline QStringList picture(const TCanvas &canvas, const std::map<TColor, QChar> &legend)
{
    QStringList rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        QString row;
        for (int x = 0; x < canvas.Width(); ++x) {
            const auto it = legend.find(canvas.Pixel(x, y));
            row += it == legend.end() ? QChar(u'?') : it->second;
        }
        rows << row;
    }
    return rows;
}

// Every pixel whose colour differs from `background`.
inline QSet<QPoint> changedPixels(const TCanvas &canvas, TColor background)
{
    QSet<QPoint> set;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != background)
                set.insert(QPoint(x, y));
    return set;
}
