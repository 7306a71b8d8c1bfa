/*
 * Turns an exception that escapes a handler body into one reporter call; a body that returns
 * normally reports nothing.
 */
#include "toolkit/runtime/event_dispatch.h"

#include <exception>

using namespace Qt::StringLiterals;

QString messageWithFullStop(const QString &message)
{
    if (message.isEmpty())
        return message;
    char32_t last = message.back().unicode();
    const qsizetype size = message.size();
    if (size >= 2 && message.at(size - 1).isLowSurrogate() &&
        message.at(size - 2).isHighSurrogate())
        last = QChar::surrogateToUcs4(message.at(size - 2), message.at(size - 1));
    // Letters, digits and also "?" (63) lie above "." (46) and get a stop; "!" (33) and ")" (41)
    // do not.
    if (last > U'.')
        return message + u'.';
    return message;
}

void dispatchEvent(const ErrorReporter &reporter, const std::function<void()> &body)
{
    QString message;
    try {
        body();
        return;
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = u"Unbekannter Fehler"_s;
    }
    message = messageWithFullStop(message);
    // Calling an empty std::function would throw std::bad_function_call out of here.
    if (reporter)
        reporter(message);
}
