#include "app/program_start.h"
#include "main_window/tform1.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<TForm1> makeForm()
{
    return std::make_unique<TForm1>(germanNumberFormat(), [](const QString &message) {
        qFatal("unexpected message: %s", qPrintable(message));
    });
}

// A litres field changed, until the result texts and the chart's canvas show the new result.
void recomputeThroughTheWindow(benchmark::State &state)
{
    auto form = makeForm();
    form->show();
    QCoreApplication::processEvents();
    const QString amounts[] = {u"1"_s, u"2"_s};
    int next = 0;
    for (auto _ : state) {
        form->controls().Edit2->setText(amounts[next]);
        next ^= 1;
        benchmark::DoNotOptimize(form->controls().Memo2->toPlainText());
    }
    QCoreApplication::processEvents();
}
BENCHMARK(recomputeThroughTheWindow)->Unit(benchmark::kMicrosecond);

// The whole window painted at a screen factor of 1, 2 or 3: at whole factors above 1 the classic
// style draws each of its items at one pixel per pixel and enlarges it.
void wholeWindowPaint(benchmark::State &state)
{
    auto form = makeForm();
    form->show();
    QCoreApplication::processEvents();
    const int factor = int(state.range(0));
    QImage image(form->size() * factor, QImage::Format_RGB32);
    image.setDevicePixelRatio(factor);
    for (auto _ : state) {
        QPainter painter(&image);
        form->render(&painter);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(wholeWindowPaint)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// From creating the window until the chart's first paint has run.
void creationUntilFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        auto form = makeForm();
        bool painted = false;
        QObject::connect(form->controls().PaintBox1, &TPaintBox::paint, form.get(),
                         [&painted] { painted = true; });
        form->show();
        QElapsedTimer guard;
        guard.start();
        while (!painted && guard.elapsed() < 5000)
            QCoreApplication::processEvents();
        state.PauseTiming();
        if (!painted) {
            state.SkipWithError("the chart was never painted");
            break;
        }
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(creationUntilFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window as the program shows it: its style, scale factors, fonts and application font.
    ProgramStart start(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
