#include "app/platform_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Set once, before the application is made; only this file's handler reads them.
QtMessageHandler handlerBefore = nullptr;
bool displayChosen = false;

// A platform or display named on the command line (Qt takes its options with one dash or two) or
// in the environment.
bool namesDisplay(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *option = std::strncmp(argv[i], "--", 2) == 0 ? argv[i] + 1 : argv[i];
        if (std::strcmp(option, "-platform") == 0 || std::strcmp(option, "-display") == 0)
            return true;
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void endFailedPlatformStart(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    handlerBefore(type, context, message);
    if (!isFailedPlatformStart(type, message))
        return;
    std::fputs(displayChosen
                   ? "Pegulon: Das Grafiksystem ließ sich nicht starten. Prüfen Sie -platform, "
                     "-display, QT_QPA_PLATFORM und DISPLAY bzw. WAYLAND_DISPLAY, oder starten Sie "
                     "Pegulon mit \"xvfb-run -a pegulon\".\n"
                   : "Pegulon: Keine grafische Anzeige gefunden (weder DISPLAY noch "
                     "WAYLAND_DISPLAY ist gesetzt).\nStarten Sie Pegulon in einer grafischen "
                     "Sitzung oder mit \"xvfb-run -a pegulon\".\n",
               stderr);
    std::fflush(nullptr);
    // Nothing is made yet that would need tidying; Qt would abort right after this handler.
    std::_Exit(1);
}

} // namespace

bool isFailedPlatformStart(QtMsgType type, const QString &message)
{
    return type == QtFatalMsg &&
           message.startsWith(u"This application failed to start because no Qt platform plugin "
                              "could be initialized"_s);
}

QtMessageHandler watchPlatformStart(int argc, char **argv)
{
    displayChosen = namesDisplay(argc, argv);
    handlerBefore = qInstallMessageHandler(endFailedPlatformStart);
    return handlerBefore;
}
