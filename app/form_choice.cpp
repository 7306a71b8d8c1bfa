#include "app/form_kind.h"

#include "app/coarse_pointer.h"
#include "app/page_screen.h"
#include "info_windows/touch_fit.h"
#include "main_window/touch_layout.h"
#include "toolkit/look/touch_style.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// The desktop window's client area with room for a window manager's frame and title bar.
constexpr QSize DesktopWindowWithFrame(626 + 2 * 4, 387 + 30);

// The page's safe area in pixels of the window, whole pixels that cover it.
QMargins safeAreaInWindowPixels()
{
    const QMarginsF css = pageSafeArea();
    const double scale = cssPixelsPerWindowPixel();
    const auto pixels = [scale](qreal inset) {
        return inset > 0 ? int(std::ceil(inset / scale - 1e-3)) : 0;
    };
    return {pixels(css.left()), pixels(css.top()), pixels(css.right()), pixels(css.bottom())};
}

} // namespace

FormKind formFitting(QSize availableScreen)
{
    return availableScreen.width() >= DesktopWindowWithFrame.width() &&
                   availableScreen.height() >= DesktopWindowWithFrame.height()
               ? FormKind::Desktop
               : FormKind::Touch;
}

FormKind formFitting(const QScreen *screen)
{
    return screen ? formFitting(screen->availableGeometry().size()) : FormKind::Desktop;
}

FormKind chooseForm(std::optional<FormKind> asked)
{
    const FormKind form = asked.value_or(
        primaryPointerIsCoarse() ? FormKind::Touch : formFitting(QGuiApplication::primaryScreen()));
    if (form == FormKind::Touch) {
        // Targets and text in CSS pixels, as the page shows the window's pixels.
        setTouchScale(cssPixelsPerWindowPixel());
        useTouchLook();
        if (screenIsAPage()) {
            TouchLayout::setSafeArea(safeAreaInWindowPixels);
            messageBoxesWithoutTitleBar(true);
        }
    }
    return form;
}
