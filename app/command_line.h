#pragma once

#include "app/form_kind.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for when it does not ask to start the program: a text for
// standard output or standard error and the exit code.
struct CommandLineAnswer
{
    int exitCode = 0;
    QString out;
    QString err;
};

// Reads the arguments (the program's name first) before any window or display exists, so that
// --help and --version answer on a terminal without one. Qt's own options (-style, -platform, ...)
// pass through for QApplication; an unknown option or any other argument is an error (code 2).
// Empty when the program is to start.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList &arguments);

// The same for main(): prints the answer and gives its exit code.
std::optional<int> answerCommandLine(int argc, char *argv[]);

// The form of the main window the command line asks for (--form touch or --form desktop); empty
// when it asks for none, so that the screen decides. Only for a command line that
// answerCommandLine lets start.
std::optional<FormKind> askedForm(const QStringList &arguments);
std::optional<FormKind> askedForm(int argc, char *argv[]);
