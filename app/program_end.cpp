#include "app/program_end.h"

#include <QApplication>

// On the desktop the event loop returns when the last window has closed, and main() returns.
int runUntilClosed(QApplication &application)
{
    return application.exec();
}
