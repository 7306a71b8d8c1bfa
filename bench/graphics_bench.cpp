/*
 * Times bitmap operations: rectangle copies under five raster modes, a copy into a 16-bit bitmap,
 * a filled ellipse, and the saving and loading of a 16-bit bitmap. Each function prepares its
 * bitmaps before the state loop, so only the operation under test is timed; fillPattern supplies
 * the pixels wherever a bitmap's content is read.
 */
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

// Indexed by the third benchmark argument, so the 0 to 4 in both ArgsProduct calls must stay
// within it. A mode added here also needs its own label in copyRect, or it would be reported as
// SRCPAINT.
const TCopyMode modes[] = {SRCCOPY, NOTSRCCOPY, SRCAND, SRCERASE, SRCPAINT};

// Gives neighbouring pixels different colours: pixel (3, 2) gets red 21, green 26 and blue 1.
void fillPattern(TBitmap &bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, RGB(x * 7, y * 13, x ^ y));
}

void copyRect(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const TCopyMode mode = modes[state.range(2)];
    TBitmap source(width, height);
    TBitmap dest(width, height);
    fillPattern(source);
    dest.Canvas().CopyMode = mode;
    const QRect rect(0, 0, width, height);
    for (auto _ : state) {
        dest.Canvas().CopyRect(rect, source.Canvas(), rect);
        benchmark::ClobberMemory();
    }
    // Counts pixels, so the rates at 25 x 25 (625 per iteration) and 404 x 96 (38784) can be
    // compared.
    state.SetItemsProcessed(state.iterations() * width * height);
    state.SetLabel(mode == SRCCOPY      ? "SRCCOPY"
                   : mode == NOTSRCCOPY ? "NOTSRCCOPY"
                   : mode == SRCAND     ? "SRCAND"
                   : mode == SRCERASE   ? "SRCERASE"
                                        : "SRCPAINT");
}
BENCHMARK(copyRect)->ArgsProduct({{25}, {25}, {0, 1, 2, 3, 4}});
BENCHMARK(copyRect)->ArgsProduct({{404}, {96}, {0, 1, 2, 3, 4}});

void copyRectInto16Bit(benchmark::State &state)
{
    TBitmap source(25, 25);
    TBitmap dest(25, 25, pf16bit);
    fillPattern(source);
    const QRect rect(0, 0, 25, 25);
    for (auto _ : state) {
        dest.Canvas().CopyRect(rect, source.Canvas(), rect);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copyRectInto16Bit);

void filledEllipse(benchmark::State &state)
{
    TBitmap bitmap(25, 25);
    bitmap.Canvas().Brush.SetColor(clBlack);
    for (auto _ : state) {
        bitmap.Canvas().Ellipse(0, 0, 25, 25);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(filledEllipse);

void saveBmp16(benchmark::State &state)
{
    TBitmap bitmap(25, 25, pf16bit);
    fillPattern(bitmap);
    for (auto _ : state)
        benchmark::DoNotOptimize(bitmap.SaveToStream());
}
BENCHMARK(saveBmp16);

void loadBmp16(benchmark::State &state)
{
    TBitmap bitmap(25, 25, pf16bit);
    fillPattern(bitmap);
    const QByteArray file = bitmap.SaveToStream();
    TBitmap target;
    for (auto _ : state) {
        target.LoadFromStream(file);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(loadBmp16);

} // namespace

BENCHMARK_MAIN();
