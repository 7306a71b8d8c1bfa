#include "info_windows/secondary_window.h"

#include "toolkit/forms/auto_size.h"
#include "toolkit/forms/fixed_window_state.h"
#include "toolkit/look/pixel_fonts.h"
#include "toolkit/runtime/modal_window.h"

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
    runModal(window, owner);
}
