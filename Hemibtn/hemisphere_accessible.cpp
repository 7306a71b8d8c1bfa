/*
 * Gives Qt's accessibility layer an interface for the round button, created by the factory that
 * the registration installs. Name, pressed state and shortcut are read from the button at each
 * query, so no copy has to be kept in step with it. A press goes through the button's own
 * MouseDown and MouseUp, so its signals and group rules apply as they do for the mouse.
 */
#include "Hemibtn/hemisphere_accessible.h"

#include "Hemibtn/hemisphere_button.h"

#include <QPointer>
#include <QShortcut>

namespace {

// Qt asks with the object's class name first and then those of its base classes; null leaves a
// name to other factories.
QAccessibleInterface *hemisphereButtonFactory(const QString &className, QObject *object)
{
    if (className == QLatin1StringView("THemisphereButton"))
        return new THemisphereButtonAccessible(static_cast<THemisphereButton *>(object));
    return nullptr;
}

} // namespace

THemisphereButtonAccessible::THemisphereButtonAccessible(THemisphereButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{}

THemisphereButton *THemisphereButtonAccessible::button() const
{
    return static_cast<THemisphereButton *>(widget());
}

QString THemisphereButtonAccessible::shortcutText() const
{
    // The first enabled shortcut with a key wins; nested children are searched too.
    for (const QShortcut *shortcut : button()->findChildren<QShortcut *>()) {
        if (shortcut->isEnabled() && !shortcut->key().isEmpty())
            return shortcut->key().toString(QKeySequence::NativeText);
    }
    return {};
}

QString THemisphereButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        return button()->Caption();
    case QAccessible::Accelerator:
        return shortcutText();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State THemisphereButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->Down();
    return state;
}

QStringList THemisphereButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (button()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void THemisphereButtonAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // The mouse's own click in the middle of the face: pressed while the click handler runs.
    const QPointer<THemisphereButton> alive(button());
    // A 25 x 25 button is pressed at (12, 12), close to its true centre 12.5.
    const int x = alive->width() / 2;
    const int y = alive->height() / 2;
    alive->MouseDown(Hemibtn::mbLeft, 0, x, y);
    // A handler called during the press may have deleted the button.
    if (alive)
        alive->MouseUp(Hemibtn::mbLeft, 0, x, y);
}

QStringList THemisphereButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    const QString key = shortcutText();
    if (actionName == pressAction() && !key.isEmpty())
        return {key};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void registerHemisphereButtonAccessible()
{
    // A function-local static is initialised once, so repeated calls install no second factory.
    static const bool registered = [] {
        QAccessible::installFactory(hemisphereButtonFactory);
        return true;
    }();
    Q_UNUSED(registered);
}
