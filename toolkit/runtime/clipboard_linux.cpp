#include "toolkit/runtime/clipboard.h"

#include "toolkit/runtime/qt_clipboard.h"

// On X11, Wayland and Qt's offscreen platform Qt hands the text on as it is.
bool placeClipboardText(const QString &text)
{
    return placeThroughQtClipboard(text);
}
