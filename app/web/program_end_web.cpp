#include "app/program_end.h"

#include <QApplication>

#include <emscripten.h>

// In the browser the event loop's exec() hands control back to the page at once and the page
// runs the events; exec()'s own loop is gone then, and Qt 6.4's quit, which ends it, would reach
// it destroyed. The program ends when its last window has closed, with everything whole, and the
// page, told of the end, takes the program's screen away.
int runUntilClosed(QApplication &application)
{
    QApplication::setQuitOnLastWindowClosed(false);
    // Ended from a callback of its own, after the close's event handlers have returned: there
    // the end (an exception that unwinds the program) is emscripten's to catch.
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, [] {
        emscripten_async_call([](void *) { emscripten_force_exit(0); }, nullptr, 0);
    });
    return application.exec();
}
