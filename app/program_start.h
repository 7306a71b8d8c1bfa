#pragma once

#include "app/program.h"

#include <QApplication>

// The program's start up to its first window, as main() makes it: the classic style as the
// default (the user's -style and QT_STYLE_OVERRIDE still win), whole scale factors, a clean end
// when no platform can start, the application and its settings. The start-up benchmark and the
// tests start the same way, so that what they measure and test is what users run.
class ProgramStart
{
public:
    // QApplication keeps a reference to argc: it must outlive the start.
    ProgramStart(int &argc, char **argv);
    Q_DISABLE_COPY_MOVE(ProgramStart)

    QApplication &application() { return m_application; }

private:
    // Settled before the application exists, as Qt reads it while the application is made.
    struct BeforeApplication
    {
        BeforeApplication(int argc, char **argv);
        QtMessageHandler messagesBefore = nullptr;
    };

    BeforeApplication m_before;
    QApplication m_application;
    ApplicationSettings m_settings;
};
