#include "toolkit/forms/fixed_window_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches one window: its widget until the native window exists (made when it is first shown),
// then the native window.
class FixedWindowState : public QObject
{
public:
    explicit FixedWindowState(QWidget *widget)
        : QObject(widget), m_widget(widget),
          m_compositorDecides(QGuiApplication::platformName() == u"wayland"_s)
    {
        widget->installEventFilter(this);
        // A compositor that ignores the request never answers; the limits come back then.
        m_answerWait.setSingleShot(true);
        m_answerWait.setInterval(2000);
        connect(&m_answerWait, &QTimer::timeout, this, [this] {
            if (!m_reported)
                normalAgain();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget) {
            if (event->type() == QEvent::Show)
                watch(m_widget->windowHandle());
            // A hidden window gives up its surface; it is shown again afresh, normal.
            if (event->type() == QEvent::Hide)
                normalAgain();
            // The widget's own repaints reach the screen without the native window's events.
            return m_holding && event->type() == QEvent::UpdateRequest;
        }
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::WindowStateChange:
            // The state the window system reports, and has acknowledged; the window's state
            // already reads it.
            if (m_window->windowStates() & Enlarged)
                enlargedBySystem();
            else
                normalAgain();
            return false;
        case QEvent::Expose:
        case QEvent::UpdateRequest:
            return m_holding;
        default:
            return false;
        }
    }

private:
    void watch(QWindow *window)
    {
        if (!window || window == m_window)
            return;
        m_window = window;
        window->installEventFilter(this);
        connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state & Enlarged)
                enlargedByRequest();
        });
    }

    // Also the program's own side, as the title bar's button, announces a change by the signal
    // alone; when the window system reports one, the signal comes just before the event.
    void enlargedByRequest()
    {
        if (m_compositorDecides && !m_reported && !m_released) {
            // The request is on its way to the compositor; its answer must fit.
            m_released = true;
            m_window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            m_answerWait.start();
        }
        // After the event that may follow, which must still find the window enlarged.
        QMetaObject::invokeMethod(
            this, [this] { normalise(); }, Qt::QueuedConnection);
    }

    void enlargedBySystem()
    {
        m_reported = true;
        m_answerWait.stop();
        // Unasked (a shortcut of the compositor), the state came at the window's own size, which
        // the compositor refuses to be shown. Weston keeps it until it configures the window
        // again for another reason (the keyboard moving to another window): no frame till then.
        if (m_compositorDecides && !m_released)
            m_holding = true;
        // Asked once the window has shown the frame the compositor waits for (if any).
        QMetaObject::invokeMethod(
            this, [this] { normalise(); }, Qt::QueuedConnection);
    }

    void normalAgain()
    {
        m_reported = false;
        m_answerWait.stop();
        if (m_released) {
            m_released = false;
            if (m_widget && m_window)
                m_window->setMaximumSize(m_widget->maximumSize());
        }
        if (m_holding) {
            m_holding = false;
            // The requests held back are owed: the whole window is drawn afresh.
            if (m_widget) {
                QCoreApplication::postEvent(m_widget, new QEvent(QEvent::UpdateRequest),
                                            Qt::LowEventPriority);
                m_widget->update();
            }
        }
    }

    void normalise()
    {
        if (m_window && (m_window->windowStates() & Enlarged))
            m_window->setWindowStates(m_window->windowStates() & ~Enlarged);
    }

    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
    QTimer m_answerWait;
    const bool m_compositorDecides;
    bool m_reported = false; // the window system reports the window enlarged
    bool m_released = false; // the window's size limits are lifted for the compositor's answer
    bool m_holding = false;  // no frame may reach the screen
};

} // namespace

void keepFixedWindowNormal(QWidget *window)
{
    new FixedWindowState(window);
}
