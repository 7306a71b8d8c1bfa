#include "toolkit/controls/ttrackbar.h"

TTrackBar::TTrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (m_userDepth > 0)
            emit changed();
    });
}

template <typename Handler> void TTrackBar::byUser(Handler &&handler)
{
    ++m_userDepth;
    handler();
    --m_userDepth;
}

void TTrackBar::mousePressEvent(QMouseEvent *event)
{
    byUser([&] { QSlider::mousePressEvent(event); });
}

void TTrackBar::mouseMoveEvent(QMouseEvent *event)
{
    byUser([&] { QSlider::mouseMoveEvent(event); });
}

void TTrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    byUser([&] { QSlider::mouseReleaseEvent(event); });
}

void TTrackBar::keyPressEvent(QKeyEvent *event)
{
    byUser([&] { QSlider::keyPressEvent(event); });
}

void TTrackBar::wheelEvent(QWheelEvent *event)
{
    byUser([&] { QSlider::wheelEvent(event); });
}

void TTrackBar::timerEvent(QTimerEvent *event)
{
    byUser([&] { QSlider::timerEvent(event); });
}
