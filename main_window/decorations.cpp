/*
 * Draws the window's decorative pictures and the program icon in code, and shows pictures on
 * labels. The shapes are laid out as fractions of a box, so one glass routine serves both the tall
 * picture and the small icon. A picture handed to a label is painted by an event filter instead of
 * the label's own painting.
 */
#include "main_window/decorations.h"

#include "toolkit/graphics/painted_in_bands.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

void drawBeerGlass(QPainter &painter, const QRectF &box)
{
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath glass;
    glass.moveTo(box.left() + 0.05 * w, box.top() + 0.12 * h);
    glass.lineTo(box.left() + 0.95 * w, box.top() + 0.12 * h);
    glass.lineTo(box.left() + 0.80 * w, box.bottom());
    glass.lineTo(box.left() + 0.20 * w, box.bottom());
    glass.closeSubpath();

    QLinearGradient beer(box.topLeft(), box.topRight());
    beer.setColorAt(0, QColor(0xC8, 0x80, 0x10));
    beer.setColorAt(0.45, QColor(0xFF, 0xD0, 0x40));
    beer.setColorAt(1, QColor(0xB0, 0x6A, 0x08));
    painter.fillPath(glass, beer);

    QPainterPath foam;
    // The foam spans the full box width and reaches from its top to 0.2 of the height, covering
    // the glass's upper edge at 0.12.
    foam.addRoundedRect(QRectF(box.left(), box.top(), w, 0.2 * h), 0.25 * w, 0.08 * h);
    painter.fillPath(foam, QColor(0xFA, 0xF6, 0xE8));

    painter.setPen(QPen(QColor(0xE8, 0xE8, 0xF0), 1));
    painter.drawPath(glass);
    painter.setBrush(QColor(0xFF, 0xF0, 0xA0));
    painter.setPen(Qt::NoPen);
    // Seven bubbles rise in a slanted row that starts again after four: x runs through 0.30, 0.36,
    // 0.42 and 0.48 of the width, then back to 0.30, while y goes on from 0.35 to 0.83 of the
    // height. The extra half pixel of radius keeps them visible in a small box: 14 wide gives
    // 0.92, 54 wide gives 2.12.
    for (int i = 0; i < 7; ++i) {
        const qreal x = box.left() + (0.3 + 0.06 * (i % 4)) * w;
        const qreal y = box.top() + (0.35 + 0.08 * i) * h;
        painter.drawEllipse(QPointF(x, y), 0.03 * w + 0.5, 0.03 * w + 0.5);
    }
}

// The neck takes the middle 24% of the width down to 0.3 of the height, then the shoulders curve
// out to the full width at 0.5. In a box at (31, 8) of 24 by 100 the neck runs from x 40.12 to
// 45.88 and the shoulders end at y 58.
void drawBottle(QPainter &painter, const QRectF &box, const QColor &colour)
{
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath bottle;
    bottle.moveTo(box.left() + 0.38 * w, box.top());
    bottle.lineTo(box.left() + 0.62 * w, box.top());
    bottle.lineTo(box.left() + 0.62 * w, box.top() + 0.3 * h);
    bottle.quadTo(box.right(), box.top() + 0.38 * h, box.right(), box.top() + 0.5 * h);
    bottle.lineTo(box.right(), box.bottom());
    bottle.lineTo(box.left(), box.bottom());
    bottle.lineTo(box.left(), box.top() + 0.5 * h);
    bottle.quadTo(box.left(), box.top() + 0.38 * h, box.left() + 0.38 * w, box.top() + 0.3 * h);
    bottle.closeSubpath();
    QLinearGradient glassShade(box.topLeft(), box.topRight());
    glassShade.setColorAt(0, colour.darker(160));
    glassShade.setColorAt(0.35, colour.lighter(150));
    glassShade.setColorAt(1, colour.darker(200));
    painter.fillPath(bottle, glassShade);
    // The paper label is filled last, over the shading, and so stays flat in colour.
    painter.fillRect(QRectF(box.left() + 0.1 * w, box.top() + 0.6 * h, 0.8 * w, 0.22 * h),
                     QColor(0xF4, 0xEC, 0xD0));
}

// Paints a label's picture in place of the label, enlarged without smoothing.
class PicturePainter : public QObject
{
public:
    // The label is the parent and deletes the filter with itself.
    PicturePainter(QLabel *label, const QPixmap &picture) : QObject(label), m_picture(picture) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *label = static_cast<QLabel *>(watched);
        // The same alignment and contents rectangle that the label would use, so the picture lands
        // where the label's own would.
        const QRect place = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                m_picture.size(), label->contentsRect());
        QPainter painter(label);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(place.topLeft(), m_picture);
        // True ends the event here; otherwise the label would paint its pixmap over this one.
        return true;
    }

private:
    QPixmap m_picture;
};

} // namespace

QPixmap glassPicture()
{
    QPixmap picture(58, 181);
    // A new pixmap's contents are undefined, and the area around the glass is never painted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintInBands(painter, picture.rect(), [](QPainter &painter) {
        // Set on the painter passed in, which hides the outer one of the same name.
        painter.setRenderHint(QPainter::Antialiasing);
        drawBeerGlass(painter, QRectF(2, 2, 54, 177));
    });
    return picture;
}

QPixmap bottlesPicture()
{
    QPixmap picture(84, 112);
    QPainter painter(&picture);
    paintInBands(painter, picture.rect(), [&picture](QPainter &painter) {
        QLinearGradient night(0, 0, 0, 112);
        night.setColorAt(0, QColor(0x10, 0x18, 0x40));
        night.setColorAt(1, QColor(0x00, 0x00, 0x00));
        // The night sky covers the whole pixmap, so no fill is needed beforehand.
        painter.fillRect(picture.rect(), night);
        painter.setRenderHint(QPainter::Antialiasing);
        // The three boxes differ in height but all end at y 108 (20 + 88, 8 + 100, 30 + 78), so
        // the bottles stand on one line.
        drawBottle(painter, QRectF(6, 20, 22, 88), QColor(0x20, 0x80, 0x30));
        drawBottle(painter, QRectF(31, 8, 24, 100), QColor(0x90, 0x50, 0x10));
        drawBottle(painter, QRectF(58, 30, 20, 78), QColor(0x60, 0x70, 0xC0));
    });
    return picture;
}

QIcon programIcon()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x00, 0x80, 0x80));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0.5, 0.5, 31, 31));
    drawBeerGlass(painter, QRectF(9, 4, 14, 24));
    return QIcon(icon);
}

void showPicture(QLabel *label, const QPixmap &picture)
{
    // The label keeps the picture too: for its size hint and for screen readers.
    label->setPixmap(picture);
    // Qt asks the filter installed last first, so after another call for the same label the newer
    // picture is the one drawn.
    label->installEventFilter(new PicturePainter(label, picture));
}
