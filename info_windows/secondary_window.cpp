#include "info_windows/secondary_window.h"

#include "toolkit/forms/auto_size.h"
#include "toolkit/forms/fixed_window_state.h"
#include "toolkit/look/pixel_fonts.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

void prepareSecondaryWindow(QDialog *window)
{
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(window->size());
    keepFixedWindowNormal(window);
    applyPixelFonts(window);
    autoSizeLabels(window);
}

void showModalCentred(QDialog *window, QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window->move(screen->availableGeometry().center() - window->rect().center());
    if (owner && owner->windowHandle()) {
        // Kept in front of the window that opened it, also by window managers that would
        // otherwise stack a window without parent freely.
        window->winId();
        window->windowHandle()->setTransientParent(owner->windowHandle());
    }
    // A modal window has the keyboard from the start: Escape, Enter and Tab work at once. Some
    // platforms (Windows among them) show a tool window without activating it, so it is
    // activated once it is shown, from inside the modal loop.
    QMetaObject::invokeMethod(
        window, [window] { window->activateWindow(); }, Qt::QueuedConnection);
    window->exec();
    // Back to the window that opened it, as the platform does for an owned window; without a
    // window manager nothing else would give it the keyboard again.
    if (owner)
        owner->activateWindow();
}
