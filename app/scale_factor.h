#pragma once

#include <QByteArray>
#include <QString>

// The largest factor the program takes from QT_SCALE_FACTOR: at 8 the main window (640 x 480
// pixels and a title bar) is 5120 x about 4100 pixels, which an 8K screen (7680 x 4320) still
// shows whole; at 9 it would be taller than the largest screens in use.
inline constexpr int largestScaleFactor = 8;

// What QT_SCALE_FACTOR is to hold when Qt reads it, and what to tell the user about it.
struct ScaleFactorSetting
{
    // Empty: the variable is removed, and Qt uses the screen's own factor.
    QByteArray value;
    // One line for standard error; empty when the setting stays as the user wrote it.
    QString message;
};

// The pixel fonts are only legible at whole factors, so a fractional one is rounded as Qt rounds
// the screen's own factor (half down: 1.25 and 1.5 to 1, 1.75 to 2, never below 1). A value that
// is no finite number above zero, or that no screen could show, is dropped.
ScaleFactorSetting settleScaleFactor(const QByteArray &requested);

// Before the application exists: whole factors only, for the screen's own factor and for
// QT_SCALE_FACTOR; says on standard error what became of the user's setting.
void useWholeScaleFactors();
