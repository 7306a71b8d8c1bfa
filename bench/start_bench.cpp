// The program's start in a fresh process against a bare Qt window of the same size, each quitting
// once its last window is painted: the program as it always starts (its style, fonts,
// translations and windows, the info window shown in front of the main window), the bare window,
// and the bare window with one line of text, which shows what drawing any text costs. Run without
// arguments it starts the three in turns, a moment apart, and prints the medians of the main
// window's first frame and the info window's paint (from the fork), the process's CPU time and
// its peak memory, each against the bare window's, the program's against the window with text,
// and the machine's load.
//   start_bench [rounds]      the comparison (default 15 rounds; offscreen unless a display is set)
//   start_bench --program     one start of the program
//   start_bench --bare        one start of the bare window
//   start_bench --bare-text   one start of the bare window with a line of text
#include "app/program_start.h"
#include "ui_Form2.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The descriptor on which a start tells the comparison when its frames were painted.
constexpr int paintedFd = 3;

std::int64_t now()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// Watches the paint events of a start. The main window's first frame is its widgets' paint
// events until another window shows; it ends with the last of them. When the last widget to
// watch (the main window itself if none) is painted, writes both times to paintedFd, if the
// comparison opened it, and quits.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget *mainWindow, QWidget *last) : m_main(mainWindow), m_last(last)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_done || !watched->isWidgetType())
            return false;
        const auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == m_main && !m_otherShown)
            m_mainFrame = now();
        else if (widget->window() != m_main)
            m_otherShown = true;
        if (widget == m_last) {
            m_done = true;
            const std::int64_t times[2] = {m_mainFrame, now()};
            if (write(paintedFd, times, sizeof times) < 0) {
                // Started by hand: nobody asks.
            }
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget *m_main;
    QWidget *m_last;
    std::int64_t m_mainFrame = 0;
    bool m_otherShown = false;
    bool m_done = false;
};

int startProgram(int argc, char **argv)
{
    ProgramStart start(argc, argv);
    Program program;
    // The info window's push button is the last of its controls to be painted.
    const FrameWatch watch(&program.Form1, program.Form2.controls().Button1);
    program.show();
    return start.application().exec();
}

int startBare(int argc, char **argv, bool withText)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(626, 387);
    QWidget *last = &window;
    if (withText) {
        last = new QLabel(QStringLiteral("Pegulon"), &window);
        last->move(8, 8);
    }
    const FrameWatch watch(&window, last);
    window.show();
    return app.exec();
}

struct Run
{
    double mainFrameMs = 0; // from the fork
    double lastPaintMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

Run runChild(const char *self, const char *mode)
{
    int painted[2];
    if (pipe(painted) != 0)
        std::abort();
    const std::int64_t start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(painted[0]);
        dup2(painted[1], paintedFd);
        execl(self, self, mode, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(painted[1]);
    std::int64_t times[2] = {};
    const bool told = read(painted[0], times, sizeof times) == sizeof times;
    close(painted[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d before its frames\n", mode, status);
    const auto ms = [start](std::int64_t at) {
        using Ticks = std::chrono::steady_clock::duration;
        return std::chrono::duration<double, std::milli>(Ticks(at - start)).count();
    };
    Run run;
    run.mainFrameMs = ms(times[0]);
    run.lastPaintMs = ms(times[1]);
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.peakMb = usage.ru_maxrss / 1024.0;
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0)
        return startProgram(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return startBare(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--bare-text") == 0)
        return startBare(argc, argv, true);

    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    constexpr std::array<const char *, 3> modes{"--program", "--bare", "--bare-text"};
    std::array<std::vector<double>, 3> frame, last, cpu, peak;
    double load[3] = {};
    getloadavg(load, 3);
    for (int i = 0; i < rounds; ++i) {
        // In turns, so that the machine's load falls on all alike.
        for (std::size_t which = 0; which < modes.size(); ++which) {
            // Each start finds the display idle: an X server still tearing down the windows
            // of the start before would slow the next one's connection.
            usleep(150'000);
            const Run run = runChild(argv[0], modes[which]);
            frame[which].push_back(run.mainFrameMs);
            last[which].push_back(run.lastPaintMs);
            cpu[which].push_back(run.cpuMs);
            peak[which].push_back(run.peakMb);
        }
    }
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("%d rounds on %s, load %.2f before\n", rounds, platform ? platform : "the display",
                load[0]);
    std::printf("%-26s %9s %9s %7s %11s %7s %9s\n", "median", "program", "bare", "ratio",
                "bare+text", "ratio", "prog/text");
    // The last column: the program against the bare window with text, start by start in the same
    // round (the pairwise median), which the machine's changing load touches least.
    const auto line = [](const char *what, const auto &values) {
        const double program = median(values[0]), bare = median(values[1]),
                     text = median(values[2]);
        std::vector<double> pairs;
        for (std::size_t i = 0; i < values[0].size(); ++i)
            pairs.push_back(values[0][i] / values[2][i]);
        std::printf("%-26s %9.1f %9.1f %7.2f %11.1f %7.2f %9.2f\n", what, program, bare,
                    program / bare, text, text / bare, median(pairs));
    };
    line("main window's frame, ms", frame);
    line("info window painted, ms", last);
    line("process CPU, ms", cpu);
    line("peak memory, MB", peak);
    return 0;
}
