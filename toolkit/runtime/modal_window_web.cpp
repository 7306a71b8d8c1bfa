#include "toolkit/runtime/modal_window.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace {

// The browser activates whatever window a click lands on, a window under a modal one too, and
// hands the activation on when a window goes, at times to a window under the modal one; keys
// then reach no one. While the modal window is the one in front, it takes the keyboard back
// whenever another window has it.
class KeepsTheKeyboard : public QObject
{
public:
    explicit KeepsTheKeyboard(QDialog *window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
        m_check.setInterval(50);
        connect(&m_check, &QTimer::timeout, this, [this] { takeBack(); });
        m_check.start();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() != m_window)
            QTimer::singleShot(0, this, [this] { takeBack(); });
        return false;
    }

private:
    void takeBack()
    {
        if (m_window->isVisible() && QApplication::activeModalWidget() == m_window &&
            QGuiApplication::focusWindow() != m_window->windowHandle())
            m_window->activateWindow();
    }

    QDialog *m_window;
    QTimer m_check;
};

} // namespace

// What exec() does, without its event loop: the window is shown application-modal and the
// program goes on; its end (finished, which every way of closing it raises) hands the keyboard
// back.
void runModal(QDialog *window, QWidget *owner, std::function<void()> closed)
{
    const QPointer<QWidget> back = owner ? owner->window() : nullptr;
    auto *keeper = new KeepsTheKeyboard(window);
    QObject::connect(
        window, &QDialog::finished, window,
        [back, keeper, closed = std::move(closed)](int) {
            delete keeper;
            if (back)
                back->activateWindow();
            if (closed)
                closed();
        },
        Qt::SingleShotConnection);
    window->setResult(0);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
}
