/*
 * Times the steps from input to text without a window: Calculate, the result texts, the chart, the
 * report, and number parsing and formatting. The first four start from beerInput, and a later
 * stage gets the results of the earlier ones computed once before its loop, so that a slow stage
 * shows up in its own figure alone.
 */
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/report.h"
#include "model/result_texts.h"
#include "model/start_values.h"
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tfont.h"
#include "toolkit/text/float_to_str.h"
#include "toolkit/text/str_to_float.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// One litre of beer with the main window's start values.
CalcInput beerInput()
{
    CalcInput input = StartInput();
    input.QuickLitres[0] = 1;
    return input;
}

void BM_Calculate(benchmark::State &state)
{
    CalcInput input = beerInput();
    for (auto _ : state) {
        // Makes the compiler assume that input may have changed, so Calculate is neither folded to
        // a constant nor moved out of the loop; input is therefore not const.
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(Calculate(input));
    }
}
BENCHMARK(BM_Calculate);

void BM_MakeResultTexts(benchmark::State &state)
{
    const CalcResult result = Calculate(beerInput());
    const NumberFormat german = germanNumberFormat();
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeResultTexts(result, german));
}
BENCHMARK(BM_MakeResultTexts);

void BM_DrawChart(benchmark::State &state)
{
    const CalcInput input = beerInput();
    const CalcResult result = Calculate(input);
    const NumberFormat german = germanNumberFormat();
    TBitmap bitmap(400, 98);
    for (auto _ : state) {
        DrawChart(bitmap.Canvas(), result, input.DrinkingHours, german);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawChart);

void BM_BuildReportText(benchmark::State &state)
{
    const CalcInput input = beerInput();
    const ResultTexts texts = MakeResultTexts(Calculate(input), germanNumberFormat());
    ReportInput report;
    report.DrinkingHours = input.DrinkingHours;
    report.StomachIndex = input.StomachIndex;
    report.WeightKg = input.WeightKg;
    report.ConstitutionStep = input.ConstitutionStep;
    // Written by hand to match beerInput, where the first quick amount is 1; changing that input
    // means changing this list too.
    report.QuickLitreTexts = {"1", "0", "0", "0", "0", "0"};
    report.FineStrength = input.FineStrength;
    report.AlcoholText = texts.AlcoholText;
    report.MaxText = texts.MaxText;
    report.HoursToMaxText = texts.HoursToMaxText;
    report.SoberText = texts.SoberText;
    report.EffectLines = {texts.EffectText};
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildReportText(report));
}
BENCHMARK(BM_BuildReportText);

void BM_StrToFloat(benchmark::State &state)
{
    // The comma is the decimal sign of the German format, so this reads as 0.7, the value
    // BM_FloatToStr formats.
    const std::string text = "0,7";
    const NumberFormat german = germanNumberFormat();
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToFloat(text, german));
}
BENCHMARK(BM_StrToFloat);

void BM_FloatToStr(benchmark::State &state)
{
    const NumberFormat german = germanNumberFormat();
    long double value = 0.7L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FloatToStr(value, german));
    }
}
BENCHMARK(BM_FloatToStr);

} // namespace

int main(int argc, char **argv)
{
    // The chart's text needs the application's fonts.
    QGuiApplication app(argc, argv);
    // Comes after the application object and before the runs, so that BM_DrawChart already has
    // these fonts.
    registerPixelFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
