#include "main_window/keyboard_commands.h"

#include "main_window/command_buttons.h"
#include "toolkit/forms/input_hooks.h"

#include <QKeyEvent>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

// Alt with a character key is a command key, never typing: the fields would otherwise insert
// the character, as Qt's line edits do for any modifier but Ctrl. AltGr is no Alt here.
class AltTypingFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        return mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier) &&
               !key->text().isEmpty() && key->text().front().isPrint();
    }
};

} // namespace

void wireCommandKeys(QWidget &window, const Ui::Form1 &controls)
{
    for (const CommandButton &command : CommandButtons) {
        THemisphereButton *button = controls.*command.Button;
        QLabel *caption = controls.*command.Caption;
        const QKeySequence sequence(Qt::ALT | command.Key);
        auto *shortcut = new QShortcut(sequence, button);
        // A held key runs the command once, as a held mouse button does.
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, caption,
                         [caption] { clickAsMouse(caption); });
        button->setToolTip(command.ToolTip.toString() + u" ("_s +
                           sequence.toString(QKeySequence::PortableText) + u')');
    }

    auto *filter = new AltTypingFilter(&window);
    for (QWidget *widget : window.findChildren<QWidget *>())
        widget->installEventFilter(filter);
}
