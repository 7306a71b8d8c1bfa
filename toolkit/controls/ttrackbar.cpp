#include "toolkit/controls/ttrackbar.h"

#include <QGuiApplication>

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
    // The press's change may have opened a message box that took the mouse: its release went
    // to the box, so the held click is over.
    stopWhenReleased();
}

void TTrackBar::stopWhenReleased()
{
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        return;
    setRepeatAction(SliderNoAction);
    setSliderDown(false);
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
    // The repeat of a held click steps only while the click is held.
    stopWhenReleased();
    byUser([&] { QSlider::timerEvent(event); });
}
