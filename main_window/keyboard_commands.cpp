#include "main_window/keyboard_commands.h"

#include "main_window/tform1.h"
#include "toolkit/controls/input_hooks.h"

#include <QKeyEvent>
#include <QShortcut>

#include <array>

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

void wireCommandKeys(TForm1 &form)
{
    struct CommandKey
    {
        THemisphereButton *button;
        QLabel *caption;
        Qt::Key key;
    };
    const std::array<CommandKey, 4> keys{{
        {form.HemisphereButton4, form.Label14, Qt::Key_K},
        {form.HemisphereButton3, form.Label23, Qt::Key_Z},
        {form.HemisphereButton2, form.Label24, Qt::Key_F},
        {form.HemisphereButton1, form.Label25, Qt::Key_I},
    }};
    for (const CommandKey &command : keys) {
        const QKeySequence sequence(Qt::ALT | command.key);
        auto *shortcut = new QShortcut(sequence, command.button);
        // A held key runs the command once, as a held mouse button does.
        shortcut->setAutoRepeat(false);
        QLabel *caption = command.caption;
        QObject::connect(shortcut, &QShortcut::activated, caption,
                         [caption] { clickAsMouse(caption); });
        command.button->setToolTip(command.button->toolTip() + u" ("_s +
                                   sequence.toString(QKeySequence::PortableText) + u')');
    }

    auto *filter = new AltTypingFilter(&form);
    for (QWidget *widget : form.findChildren<QWidget *>())
        widget->installEventFilter(filter);
}
