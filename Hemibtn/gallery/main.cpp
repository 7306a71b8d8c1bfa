// A window showing the hemisphere button in the settings that shape it, for looking at the
// rendering by eye: hemibtn_gallery [--screenshot file.png [--zoom n] [--from-screen]]
// With --render-layout file.ui it prints instead the button elements of that layout, each
// rendered afresh from its own properties and stored as the program's layouts keep them.
#include "Hemibtn/hemisphere_button.h"
#include "Hemibtn/hemisphere_layout.h"
#include "toolkit/graphics/tcanvas.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Column pitch of the grid. Rows are Size + 24 = 64 pixels apart, which leaves room for the label
// under each button.
constexpr int Cell = 78;
constexpr int Size = 40;

// Two 16 x 16 cells on fuchsia, the strip's transparent colour: a cross and a ring.
void drawGlyphStrip(TBitmap &strip)
{
    strip.SetSize(32, 16);
    TCanvas &c = strip.Canvas();
    c.Brush.SetColor(clFuchsia);
    c.FillRect(QRect(0, 0, 32, 16));
    c.Brush.SetColor(clNavy);
    // Both bars keep inside the first cell, x and y from 1 to 14, and cross in its middle. The
    // ring below starts at x = 17, so it stays within the second cell, which begins at 16.
    c.FillRect(QRect(6, 1, 4, 14));
    c.FillRect(QRect(1, 6, 14, 4));
    c.Pen.SetColor(RGB(255, 255, 0));
    c.Brush.SetColor(RGB(200, 0, 0));
    c.Ellipse(17, 1, 31, 15);
}

// A striped backdrop, so that everything the buttons leave see-through shows.
class Backdrop : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xd4, 0xd0, 0xc8));
        p.setPen(QColor(0xb0, 0xb8, 0xd0));
        // Each stripe moves right by the full height on its way down, so the first ones must start
        // left of the window; starting at 0 would leave the lower left triangle bare.
        for (int x = -height(); x < width(); x += 6)
            p.drawLine(x, 0, x + height(), height());
    }
};

struct Sample
{
    QString label;
    // Runs once, on a button that already has its parent and its bounds.
    std::function<void(THemisphereButton &)> setup;
    int size = Size;
};

// Every button element of the layout file, rendered afresh from its own properties and stored
// as the program's layouts keep them (16-bit images). Returns the exit status.
int renderLayoutButtons(const QString &layoutPath)
{
    QFile file(layoutPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "hemibtn_gallery: cannot read %s\n", qPrintable(layoutPath));
        return 1;
    }
    const QString layout = QString::fromUtf8(file.readAll());
    // The lazy match across lines stops at the first closing tag that stands on a line of its own,
    // so neighbouring buttons are matched one by one. A layout without such elements prints
    // nothing and returns 0.
    static const QRegularExpression element(
        u"<widget class=\"THemisphereButton\" name=\"[^\"]*\">.*?\n\\s*</widget>"_s,
        QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &match : element.globalMatch(layout)) {
        // A new button for each element, so a property that one element omits has its default and
        // not the value of the element before.
        THemisphereButton button;
        QString error;
        // The first unreadable element ends the run with status 1; the elements before it have
        // already been written to stdout.
        if (!readButtonXml(match.captured(), button, &error)) {
            std::fprintf(stderr, "hemibtn_gallery: %s\n", qPrintable(error));
            return 1;
        }
        // Replaces whatever images the element carried. BuildImages does nothing below 2 x 2
        // pixels.
        button.BuildImages();
        std::fputs(writeButtonXml(button, pf16bit).toUtf8().constData(), stdout);
        std::fputs("\n", stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerPixelFonts();
    // Needs the application object, since the buttons are widgets, but no event loop. Without a
    // file name after the option the gallery window opens as usual.
    if (const qsizetype at = app.arguments().indexOf(u"--render-layout"_s);
        at >= 0 && at + 1 < app.arguments().size())
        return renderLayoutButtons(app.arguments().at(at + 1));

    // The samples hold this strip by reference, which is enough because they run further down in
    // main and SetGlyph copies the pixels into each button.
    TBitmap strip;
    drawGlyphStrip(strip);
    TFont bold;
    bold.SetHeight(-11);
    bold.SetStyle(fsBold);
    bold.SetColor(clWindowText);

    // Outer / inner bevel: none, lowered, raised.
    const QString bevelNames[] = {u"ohne"_s, u"tief"_s, u"hoch"_s};
    QList<QList<Sample>> rows;
    QList<Sample> bevels;
    for (int outer = 0; outer < 3; ++outer) {
        for (int inner = 0; inner < 3; ++inner) {
            // The loop indexes serve both as positions in bevelNames and as enumerator values, so
            // the two orders must agree: outer 1 with inner 2 is labelled "tief / hoch".
            bevels << Sample{u"%1 / %2"_s.arg(bevelNames[outer], bevelNames[inner]),
                             [outer, inner](THemisphereButton &b) {
                                 b.SetBevelOuter(THemisphereBevel(outer));
                                 b.SetBevelInner(THemisphereBevel(inner));
                             }};
        }
    }
    // Nine combinations split into rows of five and four, as the window is only five cells wide.
    rows << bevels.mid(0, 5) << bevels.mid(5);

    QList<Sample> commands;
    for (const QString &letter : {u"K"_s, u"Z"_s, u"F"_s, u"I"_s}) {
        commands << Sample{u"Befehl %1"_s.arg(letter),
                           [letter, bold](THemisphereButton &b) {
                               b.SetFaceColor(clTeal);
                               b.SetFont(bold);
                               b.SetCaption(letter);
                           },
                           25};
    }
    commands << Sample{u"gedrückt"_s,
                       [bold](THemisphereButton &b) {
                           b.SetFaceColor(clTeal);
                           b.SetFont(bold);
                           b.SetCaption(u"K"_s);
                           // The window is not shown yet, so this just stores the value; the first
                           // paint then picks ImageIn.
                           b.SetDown(true);
                       },
                       25};
    rows << commands;

    rows << QList<Sample>{
        {u"Rand"_s,
         [](THemisphereButton &b) {
             b.SetBorderStyle(Hemibtn::bsSingle);
             b.SetBorderColor(clNavy);
             b.SetBevelInner(Hemibtn::hbRaised);
         }},
        {u"flach"_s, [](THemisphereButton &b) { b.SetFaceShaded(false); }},
        {u"durchsichtig"_s,
         [bold](THemisphereButton &b) {
             b.SetFaceTransparent(true);
             b.SetFont(bold);
             b.SetCaption(u"Ab"_s);
         }},
        {u"Atten 2"_s,
         [](THemisphereButton &b) {
             b.SetFaceColor(RGB(40, 120, 200));
             // Same face colour as in the next sample, so that the two differ in AttenControl
             // alone.
             b.SetAttenControl(2);
         }},
        {u"Atten 0"_s,
         [](THemisphereButton &b) {
             b.SetFaceColor(RGB(40, 120, 200));
             b.SetAttenControl(0);
         }},
    };
    rows << QList<Sample>{
        {u"Bild flach"_s,
         [&strip](THemisphereButton &b) {
             b.SetFaceColor(clSilver);
             // 32 / 16 divides evenly, so SetGlyph sets NumGlyphs to 2 and GlyphIndex to 1.
             b.SetGlyph(&strip);
         }},
        {u"Bild 2 flach"_s,
         [&strip](THemisphereButton &b) {
             b.SetFaceColor(clSilver);
             b.SetGlyph(&strip);
             // Must follow SetGlyph: before it NumGlyphs is still 1 and the index 2 would be
             // refused, and SetGlyph itself resets the index to 1.
             b.SetGlyphIndex(2);
         }},
        {u"Bild gewölbt"_s,
         [&strip](THemisphereButton &b) {
             b.SetFaceColor(clSilver);
             b.SetGlyph(&strip);
             b.SetGlyphMapped(true);
         }},
        {u"Bild ungetönt"_s,
         [&strip](THemisphereButton &b) {
             b.SetFaceColor(clSilver);
             b.SetGlyph(&strip);
             b.SetGlyphShaded(false);
             b.SetGlyphTransparent(false);
         }},
        {u"Bild, Fläche frei"_s,
         [&strip](THemisphereButton &b) {
             b.SetGlyph(&strip);
             b.SetFaceTransparent(true);
         }},
    };
    QList<Sample> group;
    for (int i = 1; i <= 3; ++i) {
        group << Sample{u"Gruppe 1 / %1"_s.arg(i), [i](THemisphereButton &b) {
                            b.SetFaceColor(RGB(0, 128, 0));
                            b.SetGroupIndex(1);
                            // Exactly one member starts pressed. With AllowAllUp off, clicking
                            // that one leaves it down, and clicking another moves the pressed
                            // state there.
                            b.SetDown(i == 1);
                        }};
    }
    for (int i = 1; i <= 2; ++i) {
        group << Sample{u"alle hoch / %1"_s.arg(i), [](THemisphereButton &b) {
                            b.SetFaceColor(RGB(160, 0, 0));
                            b.SetGroupIndex(2);
                            // Comes after SetGroupIndex so that it reaches the members of group 2
                            // already in the window; in group 0 it would change this button alone.
                            // Here a click on the pressed button releases it, leaving none down.
                            b.SetAllowAllUp(true);
                        }};
    }
    rows << group;

    Backdrop window;
    window.setWindowTitle(u"THemisphereButton"_s);
    QFont small = window.font();
    small.setPixelSize(10);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const Sample &sample = rows[r][c];
            const int x = 8 + c * Cell;
            const int y = 8 + r * (Size + 24);
            auto *button = new THemisphereButton(&window);
            // Centres the button in its cell: a 25 pixel one is shifted by 26 across and 7 down.
            // This call also renders for the first time, even at 25 x 25, because the
            // constructor's own sizing leaves the last requested size at -1.
            button->SetBounds(x + (Cell - sample.size) / 2, y + (Size - sample.size) / 2,
                              sample.size, sample.size);
            // The parent must be set by now, since groups are looked up through the button's
            // window.
            sample.setup(*button);
            auto *label = new QLabel(sample.label, &window);
            label->setFont(small);
            label->setAlignment(Qt::AlignCenter);
            label->setGeometry(x, y + Size + 2, Cell, 14);
        }
    }
    // Six rows give 406 x 392 pixels. A sixth column would need the factor 5 raised.
    window.resize(8 + 5 * Cell + 8, 8 + int(rows.size()) * (Size + 24));
    window.show();

    const QStringList args = app.arguments();
    const qsizetype shot = args.indexOf(u"--screenshot"_s);
    if (shot >= 0 && shot + 1 < args.size()) {
        const QString file = args[shot + 1];
        const qsizetype zoomAt = args.indexOf(u"--zoom"_s);
        // A value that is not a number converts to 0, and qMax lifts that and negative values to
        // 1.
        const int zoom =
            zoomAt >= 0 && zoomAt + 1 < args.size() ? qMax(1, args[zoomAt + 1].toInt()) : 1;
        // --from-screen reads back what the window system shows instead of rendering anew.
        const bool fromScreen = args.contains(u"--from-screen"_s);
        // The delay lets the window appear and paint before it is read back. The file name and
        // settings are captured by value because this block has ended when the timer fires.
        QTimer::singleShot(500, &window, [&window, file, zoom, fromScreen] {
            const QPixmap shot =
                fromScreen ? window.screen()->grabWindow(window.winId()) : window.grab();
            // Fast transformation repeats pixels without smoothing, so at zoom 4 each one becomes
            // a plain 4 x 4 block.
            shot.scaled(shot.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
