#include "toolkit/forms/fixed_window_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches one window: its widget until the native window exists (made when it is first shown),
// then the native window.
class FixedWindowState : public QObject
{
public:
    static QString objectNameOfAll() { return u"pegulon_fixed_window_state"_s; }

    explicit FixedWindowState(QWidget *widget)
        : QObject(widget), m_widget(widget),
          m_compositorDecides(QGuiApplication::platformName() == u"wayland"_s)
    {
        setObjectName(objectNameOfAll());
        widget->installEventFilter(this);
        // A compositor that ignores the request never answers; the limits come back then.
        m_answerWait.setSingleShot(true);
        m_answerWait.setInterval(2000);
        connect(&m_answerWait, &QTimer::timeout, this, [this] { endEnlargement(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget) {
            if (event->type() == QEvent::Show)
                watch(m_widget->windowHandle());
            // A hidden window gives up its surface; it is shown again afresh, normal.
            if (event->type() == QEvent::Hide)
                endEnlargement();
            // The widget's own repaints reach the screen without the native window's events.
            return m_phase == Phase::FramesHeld && event->type() == QEvent::UpdateRequest;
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
                endEnlargement();
            return false;
        case QEvent::Expose:
        case QEvent::UpdateRequest:
            return m_phase == Phase::FramesHeld;
        default:
            return false;
        }
    }

private:
    // Where the compositor decides, what is set up for the window while it is enlarged;
    // elsewhere it stays Normal throughout.
    enum class Phase
    {
        Normal,
        // The program's own side asked: the size limits are lifted, so that the compositor's
        // answer, at the size it configures, fits; until the window is normal again, or no
        // answer came in time.
        LimitsLifted,
        // The compositor enlarged the window unasked, at its own size: no frame may reach the
        // screen.
        FramesHeld,
    };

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
        if (m_compositorDecides && m_phase == Phase::Normal) {
            // The request is on its way to the compositor; its answer must fit.
            m_phase = Phase::LimitsLifted;
            m_window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            m_answerWait.start();
        }
        // After the event that may follow, which must still find the window enlarged.
        QMetaObject::invokeMethod(
            this, [this] { askToBeNormal(); }, Qt::QueuedConnection);
    }

    void enlargedBySystem()
    {
        m_answerWait.stop();
        // Unasked (a shortcut of the compositor), the state came at the window's own size, which
        // the compositor refuses to be shown. Weston keeps it until it configures the window
        // again for another reason (the keyboard moving to another window): no frame till then.
        if (m_compositorDecides && m_phase == Phase::Normal)
            m_phase = Phase::FramesHeld;
        // Asked once the window has shown the frame the compositor waits for (if any).
        QMetaObject::invokeMethod(
            this, [this] { askToBeNormal(); }, Qt::QueuedConnection);
    }

    // The request that turns the window back; the window system's answer ends the enlargement.
    void askToBeNormal()
    {
        if (m_window && (m_window->windowStates() & Enlarged))
            m_window->setWindowStates(m_window->windowStates() & ~Enlarged);
    }

    // The window is normal again, or hidden: what its phase set up is undone.
    void endEnlargement()
    {
        m_answerWait.stop();
        const Phase ended = std::exchange(m_phase, Phase::Normal);
        if (ended == Phase::LimitsLifted && m_widget && m_window)
            m_window->setMaximumSize(m_widget->maximumSize());
        // The requests held back are owed: the whole window is drawn afresh.
        if (ended == Phase::FramesHeld && m_widget) {
            QCoreApplication::postEvent(m_widget, new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
            m_widget->update();
        }
    }

    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
    QTimer m_answerWait;
    const bool m_compositorDecides;
    Phase m_phase = Phase::Normal;
};

} // namespace

void keepFixedWindowNormal(QWidget *window)
{
    new FixedWindowState(window);
}

void releaseFixedWindow(QWidget *window)
{
    delete window->findChild<QObject *>(FixedWindowState::objectNameOfAll(),
                                        Qt::FindDirectChildrenOnly);
}
