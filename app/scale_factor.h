#pragma once

#include <QByteArray>
#include <QString>

// The largest factor the program takes from QT_SCALE_FACTOR: at 10 the main window (626 x 387
// pixels at one times) is 6260 x 3870, which the largest screens in use (8K, 7680 x 4320) still
// show with a title bar and a panel; at 11 only 63 pixels would be left for both.
inline constexpr int largestScaleFactor = 10;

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
