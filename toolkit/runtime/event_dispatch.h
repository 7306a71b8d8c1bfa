#pragma once

#include <QString>

#include <functional>

// Receives the text of a failed handler, full stop already appended. The program shows it in a
// message box; tests record it.
using ErrorReporter = std::function<void(const QString &message)>;

// Appends a full stop unless the message is empty or already ends in "." or in a character of
// lower code (compared by code point, so a final umlaut or quote mark is judged correctly).
QString messageWithFullStop(const QString &message);

// Runs a handler's body. An exception ends only the body: its message is handed to the reporter
// and the code that raised the event goes on, as Qt does not let exceptions leave a slot.
void dispatchEvent(const ErrorReporter &reporter, const std::function<void()> &body);
