#include "app/platform_start.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Set once, before the application is made; only this file's handler reads it.
QtMessageHandler handlerBefore = nullptr;

bool isFailedPlatformStart(QtMsgType type, const QString &message)
{
    return type == QtFatalMsg &&
           message.startsWith(u"This application failed to start because no Qt platform plugin "
                              "could be initialized"_s);
}

void endFailedPlatformStart(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    handlerBefore(type, context, message);
    if (!isFailedPlatformStart(type, message))
        return;
    std::fputs("Pegulon: Das Grafiksystem ließ sich nicht starten. Prüfen Sie -platform, -display, "
               "QT_QPA_PLATFORM und DISPLAY bzw. WAYLAND_DISPLAY, oder starten Sie Pegulon mit "
               "\"xvfb-run -a pegulon\".\n",
               stderr);
    std::fflush(nullptr);
    // Nothing is made yet that would need tidying; Qt would abort right after this handler.
    std::_Exit(1);
}

} // namespace

QtMessageHandler watchPlatformStart()
{
    handlerBefore = qInstallMessageHandler(endFailedPlatformStart);
    return handlerBefore;
}
