#include "app/page_typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <string>

namespace {

// Qt's own input for phones exists for Android's user agent only (an iPhone's gets none, and
// its text is lost), and on Android it takes every key of the page, Alt+K included, as text.
// The page's input (loader.js) does the work for both; Qt is left without one.
const bool withoutQtsInput = qputenv("QT_IM_MODULE", "none");

// A field that takes text: an edit field or a spin edit's, not read-only (the weight's field takes
// no typing; its spin edit asks its edit field).
bool takesText(const QWidget *widget)
{
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled) &&
           widget->inputMethodQuery(Qt::ImEnabled).toBool() &&
           !widget->inputMethodQuery(Qt::ImReadOnly).toBool();
}

void sendKey(int key, const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(focus, &release);
}

// Each character as the key that types it: a digit or a comma as Key_0 ... or Key_Comma, so
// that the fields' own key handling sees what a keyboard would give.
void typeText(const std::string &utf8)
{
    for (const QChar c : QString::fromStdString(utf8)) {
        const ushort code = c.toUpper().unicode();
        sendKey(code < 0x80 ? int(code) : int(Qt::Key_unknown), QString(c));
    }
}

void typeBackspace()
{
    sendKey(Qt::Key_Backspace, QString());
}

void typeEnter()
{
    sendKey(Qt::Key_Return, u"\r"_qs);
}

EM_JS(void, pageKeyboard, (int shown), {
    if (self.pegulonKeyboard)
        self.pegulonKeyboard(shown > 0);
});

} // namespace

EMSCRIPTEN_BINDINGS(pegulon_typing)
{
    emscripten::function("pegulonTypeText", &typeText);
    emscripten::function("pegulonTypeBackspace", &typeBackspace);
    emscripten::function("pegulonTypeEnter", &typeEnter);
}

void followPageTyping()
{
    Q_UNUSED(withoutQtsInput);
    QObject::connect(qApp, &QApplication::focusChanged, qApp,
                     [](QWidget *, QWidget *now) { pageKeyboard(takesText(now) ? 1 : 0); });
}
