#include "app/form_kind.h"

#include "app/coarse_pointer.h"
#include "toolkit/look/touch_style.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The desktop window's client area with room for a window manager's frame and title bar.
constexpr QSize DesktopWindowWithFrame(626 + 2 * 4, 387 + 30);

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
    if (form == FormKind::Touch)
        useTouchLook();
    return form;
}
