#pragma once

class QString;

// Replaces the system clipboard's content with the plain text, exactly as given: a bare LF stays
// a bare LF for every program that reads it. Reads the text back and returns false when the
// clipboard could not be opened or written (another program holds it) or holds something else.
bool placeClipboardText(const QString &text);
