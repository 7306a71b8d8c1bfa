#pragma once

#include <QSize>

#include <optional>

// The two forms of the main window: the desktop window, and the touch form for the narrow
// screens of phones and tablets.
enum class FormKind
{
    Desktop,
    Touch
};

class QScreen;

// The desktop window where it fits the screen whole (its client area and a title bar), the touch
// form where it does not.
FormKind formFitting(const QScreen *screen);
FormKind formFitting(QSize availableScreen);

// At start, once the application exists: the form asked for, else the touch form where a finger
// is the primary pointer (in the browser) and otherwise the one fitting the primary screen; for
// the touch form the look of TouchStyle is set up as well.
FormKind chooseForm(std::optional<FormKind> asked);
