#pragma once

#include <QtGlobal>

// Qt ends the program with abort() (exit status 134, a core dump where cores are kept) when no
// platform plugin can start: a display that cannot be opened, an unknown -platform, Wayland without
// a compositor. Installed while the application is being made, this handler lets Qt's message
// through, adds a German line that says what to do and ends the program with status 1. Every
// other message, fatal ones included, goes on to the handler installed before, unchanged.
// Returns that handler, to be installed again once the application exists.
QtMessageHandler watchPlatformStart();
