// The program's start in a fresh process against a bare Qt window of the same size, each quitting
// after its first frame: the program as it always starts (its style, fonts, translations, three
// windows) until the info window in front of the main window is painted; the bare window until
// it is painted. Run without arguments it starts both in turns and prints the medians of wall
// time, process CPU time and peak memory, and their ratios.
//   start_bench [rounds]      the comparison (default 15 rounds; offscreen unless a display is set)
//   start_bench --program     one start of the program
//   start_bench --bare        one start of the bare window
#include "app/program.h"
#include "toolkit/controls/classic_style.h"

#include <QApplication>
#include <QLabel>
#include <string>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
    QObject::connect(&app,&QCoreApplication::aboutToQuit,[&]{ if(getenv("SMAPS")) system((std::string("cp /proc/")+std::to_string(getpid())+"/smaps "+getenv("SMAPS")).c_str());});
    program.show();
    return app.exec();
}

int startBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(626, 387);
    new QuitAfterPaint(&window);
    if(getenv("X_BARELABEL")) { auto*l=new QLabel(QStringLiteral("Hallo Welt"),&window); l->move(10,10);}
    QObject::connect(&app,&QCoreApplication::aboutToQuit,[&]{ if(getenv("SMAPS")) system((std::string("cp /proc/")+std::to_string(getpid())+"/smaps "+getenv("SMAPS")).c_str());});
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
        return startBare(argc, argv);

    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<double> wall[2], cpu[2], peak[2];
    for (int i = 0; i < rounds; ++i) {
        // In turns, so that the machine's load falls on both alike.
        for (int which = 0; which < 2; ++which) {
            const Run run = runChild(argv[0], which == 0 ? "--program" : "--bare");
            wall[which].push_back(run.wallMs);
            cpu[which].push_back(run.cpuMs);
            peak[which].push_back(run.peakMb);
        }
    }
    std::printf("%-22s %10s %10s %8s\n", "median of rounds", "program", "bare", "ratio");
    const auto line = [](const char *what, const std::vector<double> &p,
                         const std::vector<double> &b) {
        std::printf("%-22s %10.1f %10.1f %8.2f\n", what, median(p), median(b),
                    median(p) / median(b));
    };
    line("first frame, ms", wall[0], wall[1]);
    line("process CPU, ms", cpu[0], cpu[1]);
    line("peak memory, MB", peak[0], peak[1]);
    return 0;
}
