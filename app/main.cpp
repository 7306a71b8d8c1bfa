#include "app/command_line.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/tform1.h"
#include "toolkit/controls/classic_style.h"
#include "toolkit/graphics/tfont.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Qt aborts when it finds no display; say so plainly instead and end normally.
bool displayAvailable(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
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
    QApplication app(argc, argv);
    // No display name: the platform would append it to every window title ("Pegulon 3.1 —
    // Pegulon"), and the main window's caption is exactly its own.
    QApplication::setApplicationName(u"Pegulon"_s);
    registerPixelFonts();

    // The edit fields' context menus and the message boxes' buttons speak German as well.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
    Form1.setSecondaryWindows(&Form2, &Form3);
    Form1.show();
    // Its first activation shows the info window in front of it.
    Form1.activateWindow();
    return app.exec();
}
