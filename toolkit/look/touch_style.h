#pragma once

#include "toolkit/look/classic_style.h"

#include <QFont>

// What a finger and an eye need, in CSS pixels: the smallest side of anything a finger is to
// hit, and the smallest height of a text.
inline constexpr int TouchTargetCss = 44;
inline constexpr int TouchTextCss = 14;

// How large one pixel of the window is shown, in CSS pixels: 1 on the desktop and where the page
// shows each pixel of the window as a whole number of device pixels that is the browser's own
// ratio; below 1 where the ratio is rounded down to whole device pixels (a ratio of 4.5 shows
// 4 device pixels per pixel, 0.89 CSS px), above 1 where it is rounded up. Set once at the start,
// before the touch look.
void setTouchScale(double cssPixelsPerPixel);
double touchScale();

// The smallest side of anything a finger is to hit, in pixels of the window: 44, or more where
// 44 would show below 44 CSS pixels.
int touchTarget();
// The cell height of the touch form's text: the "MS Sans Serif" strike of 16 pixels, or 20
// where 16 would show below 14 CSS pixels.
int touchTextPixels();

// The classic style for fingers: the same frames, bevels and colours, but buttons, tabs, list
// boxes, fields and radio items at least touchTarget() high, a spin box's arrows side by side
// (down, then up) at its right end, each touchTarget() wide, and a track bar's
// thumb touchTarget() square.
class TouchStyle : public ClassicStyle
{
    Q_OBJECT

public:
    TouchStyle() = default;
    Q_DISABLE_COPY_MOVE(TouchStyle)

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    // A radio item takes a finger anywhere on its row, not only on its circle and text.
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
};

// The pixel font of the touch form, regular or bold.
QFont touchFont(bool bold = false);

// For the touch form: TouchStyle in place of the classic style (a style the user chose stays),
// and the touch form's font as the application's, so that message boxes read at its size too.
void useTouchLook();
