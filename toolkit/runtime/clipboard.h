#pragma once

#include <functional>

class QString;

#ifndef __EMSCRIPTEN__
// Replaces the system clipboard's content with the plain text, exactly as given: a bare LF stays
// a bare LF for every program that reads it. Reads the text back and returns false when the
// clipboard could not be opened or written (another program holds it) or holds something else.
// (The browser's clipboard answers only later: there placeClipboardTextThen alone.)
bool placeClipboardText(const QString &text);
#endif

// Places the text as placeClipboardText does and hands done whether it was placed: on the
// desktop before it returns, in the browser once the browser's clipboard has answered, from the
// event loop, while the program goes on meanwhile. There one text is written at a time: a second
// one asked for while the first waits is refused (done gets false at once).
void placeClipboardTextThen(const QString &text, std::function<void(bool placed)> done);
