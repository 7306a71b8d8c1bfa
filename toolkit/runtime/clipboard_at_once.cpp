/*
 * Runs done before returning, so done must hold a callable.
 */
#include "toolkit/runtime/clipboard.h"

#include <QString>

void placeClipboardTextThen(const QString &text, std::function<void(bool placed)> done)
{
    done(placeClipboardText(text));
}
