#include "app/command_line.h"
#include "app/platform_start.h"
#include "app/program.h"
#include "app/scale_factor.h"
#include "toolkit/controls/classic_style.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Qt aborts when it finds no display; say so plainly instead and end normally. A platform or
// display named on the command line (Qt takes its options with one dash or two) is tried as given.
bool displayAvailable(int argc, char *argv[])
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

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = answerCommandLine(argc, argv))
        return *exitCode;
#ifdef Q_OS_UNIX
    if (!displayAvailable(argc, argv)) {
        std::fputs("Pegulon: Keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
                   "ist gesetzt).\nStarten Sie Pegulon in einer grafischen Sitzung oder mit "
                   "\"xvfb-run -a pegulon\".\n",
                   stderr);
        return 1;
    }
#endif
    useClassicStyle(); // before the application, so that -style and QT_STYLE_OVERRIDE win
    useWholeScaleFactors();
    const QtMessageHandler qtMessages = watchPlatformStart();
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    const ApplicationSettings settings(app);
    Program program;
    program.show();
    return app.exec();
}
