#include "toolkit/runtime/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

// On X11, Wayland and Qt's offscreen platform Qt hands the text on as it is.
bool placeClipboardText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    return clipboard->text() == text;
}
