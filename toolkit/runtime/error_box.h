#pragma once

#include <QString>

class QWidget;

// The message box of a failed handler: caption "Pegulon", error icon, one OK button. However
// long the message, the box stays within the screen, showing an over-long text shortened in its
// middle; its text is selectable, Ctrl+C copies the whole message and a screen reader reads it.
// It is modal (runModal): on the desktop the call returns once the box has closed, in the
// browser at once. One box is shown at a time: a message that comes while one is open waits for
// it to close.
void showErrorBox(QWidget *parent, const QString &message);
