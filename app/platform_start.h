#pragma once

#include <QString>
#include <QtGlobal>

// Qt ends the program with abort() (exit status 134, a core dump where cores are kept) when no
// platform plugin can start: no display at all, a display that cannot be opened, an unknown
// -platform, Wayland without a compositor. Installed while the application is being made, this
// handler lets Qt's message through, adds a German line that says what to do and ends the program
// with status 1. Every other message, fatal ones included, goes on to the handler installed
// before, unchanged. Returns that handler, to be installed again once the application exists.
// The arguments are the program's: a display or platform named there is one the user chose.
QtMessageHandler watchPlatformStart(int argc, char **argv);

// Whether a message is Qt's last word on a platform that could not start, the one message after
// which the watch ends the program.
bool isFailedPlatformStart(QtMsgType type, const QString &message);
