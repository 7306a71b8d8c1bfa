#pragma once

#include "toolkit/look/classic_style.h"

#include <QFont>

// The smallest side of anything a finger is to hit, in pixels of the window (CSS pixels in the
// browser), and the cell height of the touch form's text: the "MS Sans Serif" strike of 16
// pixels, the smallest of its strikes that a phone shows at 14 CSS pixels or more.
inline constexpr int TouchTarget = 44;
inline constexpr int TouchTextPixels = 16;

// The classic style for fingers: the same frames, bevels and colours, but buttons, tabs, list
// boxes, fields and radio items at least TouchTarget high, a spin box's arrows side by side
// (down, then up) at its right end, each TouchTarget wide, and a track bar's thumb TouchTarget
// square.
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
