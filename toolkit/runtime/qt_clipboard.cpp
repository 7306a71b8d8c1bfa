/*
 * Puts text on the clipboard and compares it read back, since setText returns nothing.
 */
#include "toolkit/runtime/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

bool placeThroughQtClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    return clipboard->text() == text;
}
