#include "toolkit/runtime/modal_window.h"

#include <QDialog>

void runModal(QDialog *window, QWidget *owner, std::function<void()> closed)
{
    // Some platforms (Windows among them) show a tool window without activating it, so it is
    // activated once it is shown, from inside the modal loop.
    QMetaObject::invokeMethod(
        window, [window] { window->activateWindow(); }, Qt::QueuedConnection);
    // exec() deletes a window with Qt::WA_DeleteOnClose itself.
    window->exec();
    // Back to the window that opened it, as the platform does for an owned window; without a
    // window manager nothing else would give it the keyboard again.
    if (owner)
        owner->window()->activateWindow();
    if (closed)
        closed();
}
