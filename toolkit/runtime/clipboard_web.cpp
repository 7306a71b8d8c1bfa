#include "toolkit/runtime/clipboard.h"

#include <QString>

#include <emscripten.h>

namespace {

// The browser's asynchronous clipboard, awaited: 1 when the text is written as it is, 0 when the
// browser refuses (no clipboard API, a page that is not a secure context, no permission). Qt's
// own clipboard in the browser keeps a copy of its own and answers with it even when the
// browser's refused, so the text goes to the browser directly.
// clang-format off
EM_ASYNC_JS(int, writeBrowserClipboard, (const char16_t *text, int length), {
    if (!window.isSecureContext || !navigator.clipboard || !navigator.clipboard.writeText)
        return 0;
    try {
        await navigator.clipboard.writeText(UTF16ToString(text, 2 * length));
        return 1;
    } catch (refused) {
        return 0;
    }
});
// clang-format on

} // namespace

// Browsers hand a page's text on as it is, bare LFs included. The write waits for the browser,
// suspending the program; a second copy asked for meanwhile (from an event handled during the
// wait) cannot wait as well and is refused, with the program's message.
bool placeClipboardText(const QString &text)
{
    static bool writing = false;
    if (writing)
        return false;
    writing = true;
    const bool written = writeBrowserClipboard(reinterpret_cast<const char16_t *>(text.utf16()),
                                               int(text.size())) == 1;
    writing = false;
    return written;
}
