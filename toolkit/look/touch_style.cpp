#include "toolkit/look/touch_style.h"

#include "toolkit/graphics/tfont.h"

#include <QApplication>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double cssPixelsPerWindowPixel = 1;

// The pixels of the window that show at least css CSS pixels, not fewer than css itself: a
// screen that shows the window larger keeps the desktop's sizes.
int atLeastCss(int css)
{
    // A thousandth below a whole pixel is the ratio's rounding, not a pixel more.
    return std::max(css, int(std::ceil(css / cssPixelsPerWindowPixel - 1e-3)));
}

} // namespace

void setTouchScale(double cssPixelsPerPixel)
{
    if (cssPixelsPerPixel > 0 && std::isfinite(cssPixelsPerPixel))
        cssPixelsPerWindowPixel = cssPixelsPerPixel;
}

double touchScale()
{
    return cssPixelsPerWindowPixel;
}

int touchTarget()
{
    return atLeastCss(TouchTargetCss);
}

int touchTextPixels()
{
    // The strikes of "MS Sans Serif" are 13, 16 and 20 pixels high.
    return atLeastCss(TouchTextCss) <= 16 ? 16 : 20;
}

int TouchStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                            const QWidget *widget) const
{
    switch (metric) {
    case PM_SliderLength:
    case PM_SliderControlThickness:
        return touchTarget();
    case PM_TabBarTabHSpace:
        // The tabs of four pages share a phone's width.
        return 5;
    default:
        return ClassicStyle::pixelMetric(metric, option, widget);
    }
}

QSize TouchStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    QSize result = ClassicStyle::sizeFromContents(type, option, size, widget);
    switch (type) {
    case CT_PushButton:
    case CT_ToolButton:
        return result.expandedTo({touchTarget(), touchTarget()});
    case CT_TabBarTab:
    case CT_ComboBox:
    case CT_LineEdit:
    case CT_RadioButton:
        result.setHeight(std::max(result.height(), touchTarget()));
        return result;
    case CT_SpinBox: {
        // The arrows lie inside the frame, and each is a whole target.
        const int frame = 2 * pixelMetric(PM_SpinBoxFrameWidth, option, widget);
        return QSize(std::max(size.width(), touchTarget()) + 2 * touchTarget() + frame,
                     std::max(size.height(), touchTarget()) + frame);
    }
    default:
        return result;
    }
}

QRect TouchStyle::subElementRect(SubElement element, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (element == SE_RadioButtonClickRect || element == SE_CheckBoxClickRect)
        return option->rect;
    // The page's own layout keeps its margin. The classic style's 2 pixels of margin inside the
    // frame are not in the page control's size hint, and a laid-out page would lose them.
    if (element == SE_TabWidgetTabContents)
        return QProxyStyle::subElementRect(element, option, widget);
    return ClassicStyle::subElementRect(element, option, widget);
}

QRect TouchStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                 SubControl subControl, const QWidget *widget) const
{
    if (control != CC_SpinBox)
        return ClassicStyle::subControlRect(control, option, subControl, widget);
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (!spin)
        return ClassicStyle::subControlRect(control, option, subControl, widget);
    const int frame = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, spin, widget) : 0;
    const QRect inner = spin->rect.adjusted(frame, frame, -frame, -frame);
    const int arrows = spin->buttonSymbols == QAbstractSpinBox::NoButtons ? 0 : 2 * touchTarget();
    QRect rect;
    switch (subControl) {
    case SC_SpinBoxUp:
        rect = QRect(inner.right() - touchTarget() + 1, inner.top(), touchTarget(), inner.height());
        break;
    case SC_SpinBoxDown:
        rect = QRect(inner.right() - arrows + 1, inner.top(), touchTarget(), inner.height());
        break;
    case SC_SpinBoxEditField:
        rect = inner.adjusted(0, 0, -arrows, 0);
        break;
    case SC_SpinBoxFrame:
        rect = spin->rect;
        break;
    default:
        return ClassicStyle::subControlRect(control, option, subControl, widget);
    }
    return visualRect(spin->direction, spin->rect, rect);
}

QFont touchFont(bool bold)
{
    TFont font;
    font.SetName(u"MS Sans Serif"_s);
    font.SetHeight(touchTextPixels());
    font.SetStyle(bold ? TFontStyles(fsBold) : TFontStyles(0));
    return font.toQFont();
}

void useTouchLook()
{
    if (qobject_cast<ClassicStyle *>(QApplication::style()))
        QApplication::setStyle(new TouchStyle);
    QApplication::setFont(touchFont());
}
