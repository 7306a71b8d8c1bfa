/*
 * Wraps an icon in an engine that leaves null and size queries to it and builds enlarged pictures
 * itself. Painting reads the scale from the painter's device and goes through scaledPixmap, which
 * either enlarges the one-times pixmap or passes the request on.
 */
#include "toolkit/look/whole_pixel_icon.h"

#include <QIconEngine>
#include <QPainter>

#include <cmath>

namespace {

class WholePixelIconEngine : public QIconEngine
{
public:
    explicit WholePixelIconEngine(QIcon once) : m_once(std::move(once)) {}

    QIconEngine *clone() const override { return new WholePixelIconEngine(m_once); }
    bool isNull() override { return m_once.isNull(); }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_once.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_once.availableSizes(mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_once.pixmap(size, 1, mode, state);
    }

    // size is in device pixels: the icon's size times scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // Scale 1 and fractional scales go to the icon, which expects its size before scaling: 24
        // device pixels at 1.5 ask for 16.
        if (scale <= 1 || scale != std::round(scale))
            return m_once.pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
        const int factor = int(scale);
        // At scale 2, 32 device pixels ask for 16. The icon may return a smaller pixmap, so the
        // enlargement multiplies the size received.
        const QPixmap once = m_once.pixmap(size / factor, 1, mode, state);
        QPixmap whole =
            once.scaled(once.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Without this ratio, 32 device pixels would count as 32 logical ones, not 16.
        whole.setDevicePixelRatio(scale);
        return whole;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

private:
    QIcon m_once;
};

} // namespace

QIcon wholePixelIcon(const QIcon &once)
{
    // A null icon stays null; otherwise the QIcon owns the engine.
    return once.isNull() ? once : QIcon(new WholePixelIconEngine(once));
}
