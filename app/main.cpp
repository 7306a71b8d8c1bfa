/*
 * Ends at once if the command line is already answered; otherwise ProgramStart comes before
 * chooseForm, which needs the application to find the primary screen.
 */
#include "app/command_line.h"
#include "app/program_end.h"
#include "app/program_start.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = answerCommandLine(argc, argv))
        return *exitCode;
    const std::optional<FormKind> asked = askedForm(argc, argv);
    ProgramStart start(argc, argv);
    Program program(chooseForm(asked));
    program.show();
    return runUntilClosed(start.application());
}
