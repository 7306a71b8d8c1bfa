#include "toolkit/runtime/clipboard.h"

#include <QCoreApplication>
#include <QString>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <utility>

namespace {

// The copy that waits for the browser's answer; empty while none does.
std::function<void(bool)> &waiting()
{
    static std::function<void(bool)> done;
    return done;
}

// The browser's answer, from the promise's settling: handed to the waiting copy through the
// event loop, as any event of the page's reaches the program.
void answered(bool written)
{
    std::function<void(bool)> done = std::exchange(waiting(), {});
    if (done)
        QMetaObject::invokeMethod(
            qApp, [done = std::move(done), written] { done(written); }, Qt::QueuedConnection);
}

EMSCRIPTEN_BINDINGS(pegulon_clipboard)
{
    emscripten::function("pegulonClipboardAnswered", &answered);
}

// The browser's asynchronous clipboard: answers true when the text is written as it is, false
// when the browser refuses (no clipboard API, a page that is not a secure context, no
// permission). Qt's own clipboard in the browser keeps a copy of its own and answers with it even
// when the browser's refused, so the text goes to the browser directly.
// clang-format off
EM_JS(void, writeBrowserClipboard, (const char16_t *text, int length), {
    const answer = (written) => Module.pegulonClipboardAnswered(written);
    if (!window.isSecureContext || !navigator.clipboard || !navigator.clipboard.writeText) {
        setTimeout(() => answer(false));
        return;
    }
    let writing;
    try {
        writing = navigator.clipboard.writeText(UTF16ToString(text, 2 * length));
    } catch (refused) {
        writing = Promise.reject(refused);
    }
    writing.then(() => answer(true), () => answer(false));
});
// clang-format on

} // namespace

// Browsers hand a page's text on as it is, bare LFs included.
void placeClipboardTextThen(const QString &text, std::function<void(bool placed)> done)
{
    if (waiting() || !done) {
        if (done)
            done(false);
        return;
    }
    waiting() = std::move(done);
    writeBrowserClipboard(reinterpret_cast<const char16_t *>(text.utf16()), int(text.size()));
}
