/*
 * Paints a two-tone line or box straight from the palette on each paint event; the shape is the
 * only state, and changing it schedules a repaint.
 */
#include "toolkit/controls/tbevel.h"

#include <QPainter>

TBevel::TBevel(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through to whatever the bevel lies over.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    update();
}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const int w = width();
    const int h = height();
    switch (m_shape) {
    case bsTopLine:
        painter.fillRect(0, 0, w, 1, shadow);
        painter.fillRect(0, 1, w, 1, highlight);
        break;
    case bsBottomLine:
        // The pair fills the last two rows: at height 20, rows 18 and 19.
        painter.fillRect(0, h - 2, w, 1, shadow);
        painter.fillRect(0, h - 1, w, 1, highlight);
        break;
    case bsBox:
        // Shadow on the top and left edges, highlight on the bottom and right: a lowered box.
        painter.fillRect(0, 0, w, 1, shadow);
        painter.fillRect(0, 0, 1, h, shadow);
        // Drawn after the shadow, so the highlight owns the top-right and bottom-left corners.
        painter.fillRect(0, h - 1, w, 1, highlight);
        painter.fillRect(w - 1, 0, 1, h, highlight);
        break;
    }
}
