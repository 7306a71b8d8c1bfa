// The program's start in a fresh process against a bare Qt window of the same size, each quitting
// after its first frame: the program as it always starts (its style, fonts, translations and
// windows) until the info window in front of the main window is painted; the bare window until
// it is painted. A third start, the bare window with one line of text, shows what drawing any
// text costs. Run without arguments it starts the three in turns and prints the medians of wall
// time, process CPU time and peak memory, the program's against the bare window's, and the
// machine's load.
//   start_bench [rounds]      the comparison (default 15 rounds; offscreen unless a display is set)
//   start_bench --program     one start of the program
//   start_bench --bare        one start of the bare window
//   start_bench --bare-text   one start of the bare window with a line of text
#include "app/program.h"
#include "toolkit/controls/classic_style.h"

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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Quits once the watched widget has had its first paint event.
class QuitAfterPaint : public QObject
{
public:
    explicit QuitAfterPaint(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

int startProgram(int argc, char **argv)
{
    useClassicStyle();
    QApplication app(argc, argv);
    const ApplicationSettings settings(app);
    Program program;
    // The info window's push button is the last of its controls to be painted.
    new QuitAfterPaint(program.Form2.Button1);
    program.show();
    return app.exec();
}

int startBare(int argc, char **argv, bool withText)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(626, 387);
    new QuitAfterPaint(&window);
    if (withText)
        (new QLabel(QStringLiteral("Pegulon"), &window))->move(8, 8);
    window.show();
    return app.exec();
}

struct Run
{
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

Run runChild(const char *self, const char *mode)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, mode, static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", mode, status);
    Run run;
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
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
    std::array<std::vector<double>, 3> wall, cpu, peak;
    double load[3] = {};
    getloadavg(load, 3);
    for (int i = 0; i < rounds; ++i) {
        // In turns, so that the machine's load falls on all alike.
        for (std::size_t which = 0; which < modes.size(); ++which) {
            const Run run = runChild(argv[0], modes[which]);
            wall[which].push_back(run.wallMs);
            cpu[which].push_back(run.cpuMs);
            peak[which].push_back(run.peakMb);
        }
    }
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("%d rounds on %s, load %.2f before\n", rounds, platform ? platform : "the display",
                load[0]);
    std::printf("%-18s %9s %9s %7s %11s %7s\n", "median", "program", "bare", "ratio", "bare+text",
                "ratio");
    const auto line = [](const char *what, const auto &values) {
        const double program = median(values[0]), bare = median(values[1]),
                     text = median(values[2]);
        std::printf("%-18s %9.1f %9.1f %7.2f %11.1f %7.2f\n", what, program, bare, program / bare,
                    text, text / bare);
    };
    line("first frame, ms", wall);
    line("process CPU, ms", cpu);
    line("peak memory, MB", peak);
    return 0;
}
