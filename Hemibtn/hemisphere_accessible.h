#pragma once

#include <QAccessibleWidget>

class THemisphereButton;

// What a screen reader is told of a THemisphereButton: a push button named by its accessible
// name (its caption when it has none), pressed while Down, with a press action that clicks it
// as the mouse does and, as its key, the shortcut that belongs to the button (a QShortcut child).
class THemisphereButtonAccessible : public QAccessibleWidget
{
public:
    explicit THemisphereButtonAccessible(THemisphereButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    THemisphereButton *button() const;
    QString shortcutText() const;
};

// Makes Qt's accessibility use THemisphereButtonAccessible for every round button. Called once
// where the application is set up, before a screen reader can ask; a second call does nothing.
void registerHemisphereButtonAccessible();
