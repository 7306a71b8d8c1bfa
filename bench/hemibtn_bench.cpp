/*
 * Times the drawing of a hemisphere button at two levels: BuildImages alone, for a small captioned
 * look and for a larger one with bevels, border and glyph, and PaintOn for a whole
 * THemisphereButton on a bitmap. Both BuildImages runs start from commandButtonLook, and their
 * output bitmaps are declared outside the loops and reused by each iteration.
 */
#include "Hemibtn/hemisphere_button.h"
#include "Hemibtn/hemisphere_images.h"
#include "toolkit/graphics/tcanvas.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

ButtonLook commandButtonLook()
{
    ButtonLook look;
    look.face.width = look.face.height = 25;
    look.face.faceRed = 0;
    look.face.faceGreen = 128;
    look.face.faceBlue = 128;
    look.font.SetHeight(-11);
    look.font.SetStyle(fsBold);
    look.font.SetColor(clWindowText);
    look.caption = QStringLiteral("K");
    return look;
}

void BM_BuildImagesCommandButton(benchmark::State &state)
{
    const ButtonLook look = commandButtonLook();
    TBitmap out, in, mask;
    for (auto _ : state) {
        BuildImages(look, out, in, mask);
        benchmark::DoNotOptimize(out.image().constBits());
    }
}
BENCHMARK(BM_BuildImagesCommandButton)->Unit(benchmark::kMicrosecond);

void BM_BuildImagesLargeFullFeatured(benchmark::State &state)
{
    TBitmap strip(64, 16);
    strip.Canvas().Brush.SetColor(clFuchsia);
    strip.Canvas().FillRect(QRect(0, 0, 64, 16));
    strip.Canvas().Brush.SetColor(clNavy);
    // With four glyphs in 64 pixels each cell is 16 wide, so this ellipse, from x 18 to 30, lies
    // inside the second one.
    strip.Canvas().Ellipse(18, 2, 30, 14);
    ButtonLook look = commandButtonLook();
    look.face.width = look.face.height = 64;
    look.bevelOuter = Hemibtn::hbRaised;
    look.bevelInner = Hemibtn::hbLowered;
    look.borderStyle = Hemibtn::bsSingle;
    // Stored as a pointer, so strip must outlive every BuildImages call that uses look.
    look.face.glyph = &strip;
    look.face.numGlyphs = 4;
    look.face.glyphIndex = 2;
    look.face.glyphMapped = true;
    TBitmap out, in, mask;
    for (auto _ : state) {
        BuildImages(look, out, in, mask);
        benchmark::DoNotOptimize(out.image().constBits());
    }
}
BENCHMARK(BM_BuildImagesLargeFullFeatured)->Unit(benchmark::kMicrosecond);

void BM_PaintOn(benchmark::State &state)
{
    THemisphereButton button;
    button.SetFaceColor(clTeal);
    button.SetCaption(QStringLiteral("K"));
    button.SetBounds(0, 0, 25, 25);
    TBitmap screen(25, 25);
    for (auto _ : state) {
        button.PaintOn(screen.Canvas());
        benchmark::DoNotOptimize(screen.image().constBits());
    }
}
BENCHMARK(BM_PaintOn)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Widgets need a QApplication first; it also takes Qt's own options out of argv before
    // Initialize reads the rest.
    QApplication app(argc, argv);
    registerPixelFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
