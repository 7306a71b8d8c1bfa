#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "info_windows/tsrgradient.h"
#include "main_window/tform1.h"
#include "toolkit/graphics/tfont.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"
#include "ui_Form2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

// Calls onPaint after each paint event of the watched widget.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *widget, std::function<void()> onPaint)
        : QObject(widget), m_onPaint(std::move(onPaint))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->event(event); // painted now, then noted
            m_onPaint();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

void waitFor(const bool &done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done && guard.elapsed() < 5000)
        QCoreApplication::processEvents();
}

// The info window's background drawn from its cached picture, the whole 298 x 226.
void gradientPaintFromCache(benchmark::State &state)
{
    TForm2 window;
    const QImage &picture = window.controls().SRGradient1->picture();
    QImage screen(picture.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.drawImage(0, 0, window.controls().SRGradient1->picture());
        benchmark::DoNotOptimize(screen.bits());
    }
}
BENCHMARK(gradientPaintFromCache)->Unit(benchmark::kMicrosecond);

// The cached picture worked out anew after a change of setting.
void gradientBuildCache(benchmark::State &state)
{
    TSRGradient gradient;
    gradient.resize(298, 226);
    gradient.SetDirection(TSRGradient::gdUpLeft);
    gradient.SetStyle(TSRGradient::gsEllipse);
    const TColor starts[] = {clNavy, clTeal};
    int next = 0;
    for (auto _ : state) {
        gradient.SetStartColor(starts[next]);
        next ^= 1;
        benchmark::DoNotOptimize(gradient.picture().constBits());
    }
}
BENCHMARK(gradientBuildCache)->Unit(benchmark::kMillisecond);

// From showing the (already created) info window until its first paint is done.
void infoWindowShowUntilPainted(benchmark::State &state)
{
    TForm2 window;
    bool painted = false;
    // Its controls paint in their stacking order, the push button last.
    new PaintWatch(window.controls().Button1, [&painted] { painted = true; });
    for (auto _ : state) {
        painted = false;
        window.show();
        waitFor(painted);
        state.PauseTiming();
        if (!painted) {
            state.SkipWithError("the info window was never painted");
            break;
        }
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(infoWindowShowUntilPainted)->Unit(benchmark::kMillisecond);

// The program's start in one process: the three windows created as the program does, the main
// window shown, until the painted target: the main window's chart (Arg 0), or the info window
// that greets the start (Arg 1).
void startUntilPainted(benchmark::State &state)
{
    const bool untilInfo = state.range(0) == 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto form = std::make_unique<TForm1>(germanNumberFormat(), [](const QString &message) {
            qFatal("unexpected message: %s", qPrintable(message));
        });
        auto info = std::make_unique<TForm2>();
        auto formulas = std::make_unique<TForm3>();
        form->setSecondaryWindows(info.get(), formulas.get());
        bool painted = false;
        std::chrono::steady_clock::time_point end;
        const auto notePainted = [&painted, &end] {
            if (painted)
                return;
            painted = true;
            end = std::chrono::steady_clock::now();
        };
        // The info window goes again once it has been painted.
        new PaintWatch(info->controls().Button1, [&info, untilInfo, notePainted] {
            if (untilInfo)
                notePainted();
            QTimer::singleShot(0, info.get(), &QDialog::close);
        });
        if (!untilInfo)
            new PaintWatch(form->controls().PaintBox1, notePainted);
        form->show();
        form->activateWindow();
        waitFor(painted);
        if (!painted) {
            state.SkipWithError("never painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        while (QApplication::activeModalWidget())
            QCoreApplication::processEvents();
        formulas.reset();
        info.reset();
        form.reset();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(startUntilPainted)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerPixelFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
