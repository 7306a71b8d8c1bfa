#pragma once

class QString;

// Qt's own clipboard of the platform the program runs on; true when it reads the text back.
bool placeThroughQtClipboard(const QString &text);
