/*
 * Fills the whole widget with the pen colour, then covers all but a one-pixel rim with the brush
 * colour.
 */
#include "toolkit/controls/tshape.h"

#include <QPainter>

TShape::TShape(QWidget *parent) : QWidget(parent)
{
    // paintEvent() covers every pixel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::SetPenColor(const QColor &color)
{
    if (color == m_pen)
        return;
    m_pen = color;
    update();
}

void TShape::SetBrushColor(const QColor &color)
{
    if (color == m_brush)
        return;
    m_brush = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_pen);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (inside.isValid())
        painter.fillRect(inside, m_brush);
}
