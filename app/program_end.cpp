#include "app/program_end.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

// On the desktop the event loop returns when the last window has closed, and main() returns.
int runUntilClosed(QApplication &application)
{
    const int status = application.exec();
    // Qt 6.4's Wayland client can deadlock as it takes its connection down: one of its event
    // threads ends with a read of the display still prepared, and the other waits for that read
    // for ever, so a program whose windows have all closed would go on running. Nothing is left
    // to save or hand on by then (Wayland's clipboard goes with its program anyway): the program
    // ends here.
    if (QGuiApplication::platformName().startsWith(u"wayland"_s)) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
