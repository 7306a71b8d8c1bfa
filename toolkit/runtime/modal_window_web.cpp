#include "toolkit/runtime/modal_window.h"

#include <QDialog>
#include <QPointer>

// What exec() does, without its event loop: the window is shown application-modal and the
// program goes on; its end (finished, which every way of closing it raises) hands the keyboard
// back.
void runModal(QDialog *window, QWidget *owner, std::function<void()> closed)
{
    const QPointer<QWidget> back = owner ? owner->window() : nullptr;
    QObject::connect(
        window, &QDialog::finished, window,
        [back, closed = std::move(closed)](int) {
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
