#include "Hemibtn/hemisphere_button.h"
#include "app/program_start.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/tform1.h"
#include "tests/program_window_test.h"
#include "tests/test_classes.h"
#include "toolkit/controls/tradiogroup.h"
#include "toolkit/controls/tupdown.h"
#include "toolkit/graphics/tfont.h"
#include "toolkit/look/classic_style.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"
#include "ui_Form2.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The style this run expects: the program's own, or the one the user chose with -style or
// QT_STYLE_OVERRIDE (CTest runs this program in all three ways and says which).
QString expectedStyle()
{
    return qEnvironmentVariable("PEGULON_EXPECTED_STYLE", u"classic"_s);
}

bool classicStyle()
{
    return qobject_cast<ClassicStyle *>(QApplication::style()) != nullptr;
}

// CTest also runs this program on a screen of twice the pixels, for the doubling tests; the
// one-times pixels are measured on a one-times screen.
#define SKIP_ON_A_SCALED_SCREEN()                                                                  \
    if (qApp->devicePixelRatio() != 1)                                                             \
    QSKIP("one-times pixels are measured on a one-times screen")

// The info and formula windows, shown side by side with the main window's tests.
struct SecondaryWindows
{
    TForm2 info;
    TForm3 formulas;

    SecondaryWindows()
    {
        for (QWidget *w : {static_cast<QWidget *>(&info), static_cast<QWidget *>(&formulas)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // No focus frame on the push button in the pictures.
            if (QWidget *focus = w->focusWidget())
                focus->clearFocus();
        }
        QCoreApplication::processEvents();
    }

    QWidget *byName(const QString &name)
    {
        return name == u"Form2"_s ? static_cast<QWidget *>(&info) : &formulas;
    }
};

// No text cursor in the pictures.
void hideTextCursor(const ProgramFixture &w)
{
    w->Memo2->clearFocus();
    QCoreApplication::processEvents();
}

// Whether every pixel of the line from `from`, `count` steps of `step`, differs from `bg`.
bool allDiffer(const QImage &image, QPoint from, QPoint step, int count, QRgb bg)
{
    for (int i = 0; i < count; ++i) {
        const QPoint p = from + step * i;
        if (!image.rect().contains(p) || (image.pixel(p) & RGB_MASK) == (bg & RGB_MASK))
            return false;
    }
    return true;
}

bool allEqual(const QImage &image, QPoint from, QPoint step, int count, QRgb bg)
{
    for (int i = 0; i < count; ++i) {
        const QPoint p = from + step * i;
        if (image.rect().contains(p) && (image.pixel(p) & RGB_MASK) != (bg & RGB_MASK))
            return false;
    }
    return true;
}

// Ink: pixels darker than the background, by at least a third of its brightness.
bool ink(QRgb pixel, QRgb bg)
{
    return qGray(pixel) * 3 < qGray(bg) * 2;
}

// The widths of every horizontal run of ink in `area`.
QList<int> inkRuns(const QImage &image, const QRect &area, QRgb bg)
{
    QList<int> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right() + 1; ++x) {
            if (x <= area.right() && ink(image.pixel(x, y), bg)) {
                ++run;
            } else if (run > 0) {
                runs.append(run);
                run = 0;
            }
        }
    }
    return runs;
}

// WCAG 2's relative luminance and contrast ratio.
double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the pixel in `area` that stands out most from `bg`: the mark's own colour.
double strongestContrast(const QImage &image, const QRect &area, QRgb bg)
{
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, contrast(image.pixel(x, y), bg));
    }
    return strongest;
}

// The palette Qt's GTK platform theme gives under GTK_THEME=Adwaita:dark, as a desktop's dark
// colour scheme would set it on the application.
QPalette darkDesktopPalette()
{
    QPalette dark(QColor(0xF0, 0xF0, 0xF0), QColor(0x32, 0x32, 0x32), QColor(0x4B, 0x4B, 0x4B),
                  QColor(0x21, 0x21, 0x21), QColor(0x26, 0x26, 0x26), QColor(0xF0, 0xF0, 0xF0),
                  QColor(0x4B, 0x4B, 0x4B), QColor(0x24, 0x24, 0x24), QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::Midlight, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Shadow, QColor(0x19, 0x19, 0x19));
    dark.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    dark.setColor(QPalette::HighlightedText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Link, QColor(0x30, 0x8C, 0xC6));
    dark.setColor(QPalette::AlternateBase, QColor(0x2B, 0x2B, 0x2B));
    dark.setColor(QPalette::PlaceholderText, QColor(0xF0, 0xF0, 0xF0, 0x80));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x82, 0x82, 0x82));
    return dark;
}

QImage scaledBy2(const QImage &image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A frame fills its place: its lines run along all four edges, and nothing of it lies outside.
void checkFrame(QWidget *root, QWidget *widget, int topLine, bool leftFree, bool rightFree)
{
    const QImage image = shotOf(root, 1);
    const QRgb bg = widget->parentWidget()->palette().color(QPalette::Window).rgb();
    const QRect place = placeIn(root, widget).adjusted(0, topLine, 0, 0);
    const int wide = place.width();
    const int high = place.height();
    // A group box's caption interrupts its top line; look at the rest of it.
    int skip = 0;
    if (const auto *box = qobject_cast<QGroupBox *>(widget))
        skip = qMin(wide - 2, 8 + box->fontMetrics().horizontalAdvance(box->title()) + 2);
    QVERIFY(allDiffer(image, place.topLeft() + QPoint(skip, 0), {1, 0}, wide - skip, bg));
    QVERIFY(allDiffer(image, place.bottomLeft(), {1, 0}, wide, bg));
    QVERIFY(allDiffer(image, place.topLeft(), {0, 1}, high, bg));
    QVERIFY(allDiffer(image, place.topRight(), {0, 1}, high, bg));
    QVERIFY(allEqual(image, place.bottomLeft() + QPoint(0, 1), {1, 0}, wide, bg));
    if (topLine > 0)
        QVERIFY(allEqual(image, place.topLeft() + QPoint(skip, -1), {1, 0}, wide - skip, bg));
    if (leftFree)
        QVERIFY(allEqual(image, place.topLeft() + QPoint(-1, 0), {0, 1}, high, bg));
    if (rightFree)
        QVERIFY(allEqual(image, place.topRight() + QPoint(1, 0), {0, 1}, high, bg));
}

// Bold text has no stroke one pixel wide; regular text has such strokes.
void checkStrokes(const QImage &image, const QRect &area, QRgb bg, bool bold)
{
    const QList<int> runs = inkRuns(image, area, bg);
    QVERIFY(runs.size() > 10);
    const int thin = int(std::count(runs.begin(), runs.end(), 1));
    if (bold)
        QCOMPARE(thin, 0);
    else
        QVERIFY(thin > 0);
}

} // namespace

class LookTest : public ProgramWindowTest
{
    Q_OBJECT

public:
    LookTest() : ProgramWindowTest(ProgramFixture::Shown) {}

private slots:
    void theUsersStyleWins();
    void controlsKeepTheirPlaces_data();
    void controlsKeepTheirPlaces();
    void framesFillTheirPlaces_data();
    void framesFillTheirPlaces();
    void pagesStartFourPixelsIn();
    void trackBarThumbIsTwentyPixelsLong();
    void boldTextsHaveTwoPixelStrokes_data();
    void boldTextsHaveTwoPixelStrokes();
    void lastPanelReachesTheBarsEdge();
    void longestHintShowsWhole();
    void chartFrameShowsBelowTheChart();
    void doubledScreenDoublesEveryPixel_data();
    void doubledScreenDoublesEveryPixel();
    void wholeWindowsScaleEveryPixel_data();
    void wholeWindowsScaleEveryPixel();

private:
    void setUp() override
    {
        ProgramWindowTest::setUp();
        hideTextCursor(*m_program);
    }
};

// Tests that show no main window, or build theirs under another palette.
class OwnWindowsLookTest : public WindowTest
{
    Q_OBJECT

private slots:
    void secondaryWindowFramesFillTheirPlaces_data();
    void secondaryWindowFramesFillTheirPlaces();
    void infoWindowLineLiesAtTheBevelsBottom();
    void roundButtonDoublesEveryPixel();
    void secondaryWindowBoldTextsHaveTwoPixelStrokes_data();
    void secondaryWindowBoldTextsHaveTwoPixelStrokes();
    void secondaryWindowsDoubleEveryPixel_data();
    void secondaryWindowsDoubleEveryPixel();
    void marksStandOutUnderADarkPalette_data();
    void marksStandOutUnderADarkPalette();

private:
    void measureContrast(double &ratio);
};

void LookTest::theUsersStyleWins()
{
    if (expectedStyle() == u"classic"_s) {
        QVERIFY(classicStyle());
        QCOMPARE(qobject_cast<ClassicStyle *>(QApplication::style())->baseStyle()->name(),
                 u"windows"_s);
    } else {
        QVERIFY(!classicStyle());
        QCOMPARE(QApplication::style()->name(), expectedStyle());
    }
    // Whatever the style, the window works.
    ProgramFixture &w = *m_program;
    w->Edit2->setText(u"1"_s);
    QCOMPARE(w->Memo2->toPlainText(), u"0,436 °/oo"_s);
    QVERIFY(w.messages.isEmpty());
}

void LookTest::controlsKeepTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // in the parent's client area
    QTest::newRow("quick group") << u"GroupBox1"_s << QRect(8, 3, 489, 97);
    QTest::newRow("fine group") << u"GroupBox7"_s << QRect(8, 3, 489, 97);
    QTest::newRow("litres") << u"Edit2"_s << QRect(64, 44, 34, 21);
    QTest::newRow("stepper") << u"UpDown1"_s << QRect(98, 44, 15, 21);
    QTest::newRow("strength") << u"SpinEdit3"_s << QRect(72, 34, 49, 22);
    QTest::newRow("amount") << u"SpinEdit14"_s << QRect(392, 66, 49, 22);
    QTest::newRow("period group") << u"GroupBox3"_s << QRect(13, 19, 88, 65);
    QTest::newRow("period") << u"SpinEdit1"_s << QRect(31, 42, 44, 22);
    QTest::newRow("stomach group") << u"GroupBox6"_s << QRect(128, 19, 145, 65);
    QTest::newRow("stomach") << u"ComboBox2"_s << QRect(16, 24, 113, 21);
    QTest::newRow("sex") << u"RadioGroup1"_s << QRect(16, 19, 105, 65);
    QTest::newRow("weight group") << u"GroupBox2"_s << QRect(136, 19, 105, 65);
    QTest::newRow("weight") << u"SpinEdit2"_s << QRect(149, 43, 44, 22);
    QTest::newRow("constitution group") << u"GroupBox5"_s << QRect(256, 19, 193, 65);
    QTest::newRow("constitution") << u"TrackBar1"_s << QRect(264, 37, 177, 30);
    QTest::newRow("pages") << u"PageControl1"_s << QRect(104, 8, 516, 137);
    QTest::newRow("maximum") << u"Memo2"_s << QRect(240, 160, 89, 17);
    QTest::newRow("sober") << u"Memo5"_s << QRect(240, 208, 89, 17);
    QTest::newRow("effect") << u"Memo1"_s << QRect(341, 174, 268, 55);
    QTest::newRow("chart") << u"PaintBox1"_s << QRect(125, 243, 400, 98);
    QTest::newRow("chart frame") << u"Bevel2"_s << QRect(124, 242, 402, 98);
    QTest::newRow("result frame") << u"Bevel1"_s << QRect(104, 152, 516, 206);
    QTest::newRow("status bar") << u"StatusBar1"_s << QRect(0, 367, 626, 20);
}

// Under every style, the user's own included.
void LookTest::controlsKeepTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    ProgramFixture &w = *m_program;
    auto *widget = w.form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), place);
}

void LookTest::framesFillTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    // Rows of the frame's top line below the control's top: a group box's line runs through
    // the middle of its caption.
    QTest::addColumn<int>("topLine");
    // Sides whose outside must show the background: another control touches the others.
    QTest::addColumn<bool>("leftFree");
    QTest::addColumn<bool>("rightFree");
    QTest::newRow("quick group") << u"GroupBox1"_s << 5 << true << true;
    QTest::newRow("fine group") << u"GroupBox7"_s << 5 << true << true;
    QTest::newRow("period group") << u"GroupBox3"_s << 5 << true << true;
    QTest::newRow("stomach group") << u"GroupBox6"_s << 5 << true << true;
    QTest::newRow("sex") << u"RadioGroup1"_s << 5 << true << true;
    QTest::newRow("weight group") << u"GroupBox2"_s << 5 << true << true;
    QTest::newRow("constitution group") << u"GroupBox5"_s << 5 << true << true;
    QTest::newRow("litres") << u"Edit2"_s << 0 << true << false;
    QTest::newRow("stepper") << u"UpDown1"_s << 0 << false << true;
    QTest::newRow("strength") << u"SpinEdit3"_s << 0 << true << true;
    QTest::newRow("amount") << u"SpinEdit14"_s << 0 << true << true;
    QTest::newRow("period") << u"SpinEdit1"_s << 0 << true << true;
    QTest::newRow("weight") << u"SpinEdit2"_s << 0 << true << true;
    QTest::newRow("stomach") << u"ComboBox2"_s << 0 << true << true;
    QTest::newRow("left panel") << u"Panel1"_s << 0 << true << true;
    QTest::newRow("result frame") << u"Bevel1"_s << 0 << true << true;
    QTest::newRow("chart frame") << u"Bevel2"_s << 0 << true << true;
}

// The outermost line of each frame lies on the edges of the control's place, all round, and
// nothing of it lies outside.
void LookTest::framesFillTheirPlaces()
{
    SKIP_ON_A_SCALED_SCREEN();
    if (!classicStyle())
        QSKIP("the user's style draws its own frames");
    QFETCH(QString, name);
    QFETCH(int, topLine);
    QFETCH(bool, leftFree);
    QFETCH(bool, rightFree);
    ProgramFixture &w = *m_program;
    auto *widget = w.form->findChild<QWidget *>(name);
    QVERIFY(widget);
    w.showPageOf(widget);
    checkFrame(w.form, widget, topLine, leftFree, rightFree);
}

void OwnWindowsLookTest::secondaryWindowFramesFillTheirPlaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("topLine");
    QTest::newRow("formulas, maximum group") << u"Form3"_s << u"GroupBox1"_s << 5;
    QTest::newRow("formulas, time group") << u"Form3"_s << u"GroupBox2"_s << 5;
    QTest::newRow("formulas, sober group") << u"Form3"_s << u"GroupBox3"_s << 5;
}

void OwnWindowsLookTest::secondaryWindowFramesFillTheirPlaces()
{
    SKIP_ON_A_SCALED_SCREEN();
    if (!classicStyle())
        QSKIP("the user's style draws its own frames");
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(int, topLine);
    SecondaryWindows windows;
    QWidget *root = windows.byName(window);
    auto *widget = root->findChild<QWidget *>(name);
    QVERIFY(widget);
    checkFrame(root, widget, topLine, true, true);
}

// The info window's etched line: its two rows at the bottom of Bevel1's place, over the whole
// width, and nothing of it above.
void OwnWindowsLookTest::infoWindowLineLiesAtTheBevelsBottom()
{
    SKIP_ON_A_SCALED_SCREEN();
    SecondaryWindows windows;
    const QImage image = shotOf(&windows.info, 1);
    const QRect place = placeIn(&windows.info, windows.info.controls().Bevel1);
    const QRgb shadow = windows.info.controls().Bevel1->palette().color(QPalette::Dark).rgb();
    const QRgb highlight = windows.info.controls().Bevel1->palette().color(QPalette::Light).rgb();
    for (int x = place.left(); x <= place.right(); ++x) {
        QCOMPARE(image.pixel(x, place.bottom() - 1), shadow);
        QCOMPARE(image.pixel(x, place.bottom()), highlight);
        QCOMPARE(image.pixel(x, place.bottom() - 2),
                 windows.info.controls().SRGradient1->picture().pixel(x, place.bottom() - 2));
    }
}

void LookTest::pagesStartFourPixelsIn()
{
    if (!classicStyle())
        QSKIP("the user's style places its own pages");
    ProgramFixture &w = *m_program;
    for (int i = 0; i < w->PageControl1->count(); ++i) {
        const QWidget *page = w->PageControl1->widget(i);
        w.showPageOf(page->findChild<QWidget *>());
        QCOMPARE(page->mapTo(w->PageControl1, QPoint(0, 0)), QPoint(4, 4));
        QCOMPARE(page->width(), 516 - 8);
    }
}

void LookTest::trackBarThumbIsTwentyPixelsLong()
{
    SKIP_ON_A_SCALED_SCREEN();
    if (!classicStyle())
        QSKIP("the user's style draws its own thumb");
    ProgramFixture &w = *m_program;
    w.showPageOf(w->TrackBar1);
    QStyleOptionSlider option;
    option.initFrom(w->TrackBar1);
    option.orientation = Qt::Horizontal;
    option.minimum = w->TrackBar1->minimum();
    option.maximum = w->TrackBar1->maximum();
    option.sliderPosition = w->TrackBar1->value();
    option.tickPosition = w->TrackBar1->tickPosition();
    option.subControls = QStyle::SC_SliderHandle;
    const QRect thumb = w->TrackBar1->style()->subControlRect(
        QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, w->TrackBar1);
    QCOMPARE(thumb.height(), 20);
    // And the thumb covers all its 20 rows: with the thumb moved away, each of them changes.
    const QRect columns(w->TrackBar1->mapTo(w.form, thumb.topLeft()), thumb.size());
    const QImage with = w.shot();
    w->TrackBar1->SetPosition(0);
    const QImage without = w.shot();
    int changedRows = 0;
    for (int y = columns.top() - 5; y <= columns.bottom() + 5; ++y) {
        bool changed = false;
        for (int x = columns.left(); x <= columns.right(); ++x)
            changed = changed || with.pixel(x, y) != without.pixel(x, y);
        changedRows += changed;
    }
    QCOMPARE(changedRows, 20);
}

void LookTest::boldTextsHaveTwoPixelStrokes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::newRow("maximum") << u"Memo2"_s << true;
    QTest::newRow("per mille axis") << u"StaticText5"_s << true;
    QTest::newRow("hours axis") << u"StaticText6"_s << true;
    QTest::newRow("time to maximum (regular)") << u"Memo3"_s << false;
    QTest::newRow("caption (regular)") << u"StaticText1"_s << false;
}

// A bold glyph is struck twice, one pixel apart: no stroke of it is one pixel wide.
void LookTest::boldTextsHaveTwoPixelStrokes()
{
    SKIP_ON_A_SCALED_SCREEN();
    QFETCH(QString, name);
    QFETCH(bool, bold);
    ProgramFixture &w = *m_program;
    auto *widget = w.form->findChild<QWidget *>(name);
    QVERIFY(widget);
    const QImage image = w.shot();
    const QRgb bg = w.form->palette().color(QPalette::Window).rgb();
    checkStrokes(image, w.placeOf(widget), bg, bold);
}

void LookTest::lastPanelReachesTheBarsEdge()
{
    ProgramFixture &w = *m_program;
    const TStatusBar *bar = w->StatusBar1;
    QCOMPARE(bar->panel(0)->geometry(), QRect(0, 2, 210, 18));
    QCOMPARE(bar->panel(1)->geometry(), QRect(212, 2, 414, 18));
}

void LookTest::longestHintShowsWhole()
{
    SKIP_ON_A_SCALED_SCREEN();
    ProgramFixture &w = *m_program;
    w.form->Label13MouseMove();
    const QString hint =
        u"Zeitraum bis zum Höchstpegel inklusive Verzögerung durch die Mahlzeit."_s;
    QCOMPARE(w->StatusBar1->PanelText(1), hint);
    QCoreApplication::processEvents();
    const QLabel *panel = w->StatusBar1->panel(1);
    const QImage image = w.shot();
    const QRgb bg = w.form->palette().color(QPalette::Window).rgb();
    // The label draws its text from the left of its contents, without eliding it.
    const QFontMetrics metrics(panel->font());
    const QRect panelPlace = w.placeOf(panel);
    const QRect bar = w.placeOf(w->StatusBar1);
    int lastInk = -1;
    for (int x = panelPlace.left(); x <= panelPlace.right(); ++x) {
        for (int y = panelPlace.top() + 2; y < panelPlace.bottom() - 1; ++y) {
            if (ink(image.pixel(x, y), bg))
                lastInk = x;
        }
    }
    const int indent = panel->indent() >= 0      ? panel->indent()
                       : panel->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2
                                                 : 0;
    const int textLeft = panelPlace.left() + panel->contentsRect().left() + indent;
    const int fullStop = textLeft + metrics.horizontalAdvance(hint.chopped(1));
    // The full stop's pixels stand where the whole text puts them, inside the bar.
    QVERIFY2(lastInk >= fullStop && lastInk < fullStop + metrics.horizontalAdvance(u'.'),
             qPrintable(u"last ink at %1, the full stop at %2"_s.arg(lastInk).arg(fullStop)));
    QVERIFY(lastInk < bar.right());
}

// The chart draws rows 0 to 95 of its 98; the frame's bottom edge below them shows.
void LookTest::chartFrameShowsBelowTheChart()
{
    SKIP_ON_A_SCALED_SCREEN();
    ProgramFixture &w = *m_program;
    const QRgb bg = w.form->palette().color(QPalette::Window).rgb();
    const QRgb edge = w->Bevel2->palette().color(QPalette::Light).rgb();
    for (const QString &litres : {u"1"_s, u"50"_s}) { // drawn; too high to draw: cleared
        w->Edit2->setText(litres);
        w->PaintBox1->repaint();
        const QImage image = w.shot();
        QCOMPARE(image.pixel(300, 339), edge);
        QCOMPARE(image.pixel(125, 339), edge);
        QCOMPARE(image.pixel(524, 339), edge);
        QCOMPARE(image.pixel(300, 340), bg);
        const QRgb inside = image.pixel(125 + 187, 243 + 47); // between the grid's lines
        QCOMPARE(inside, litres == u"1"_s ? qRgb(255, 255, 255) : bg);
    }
}

void LookTest::doubledScreenDoublesEveryPixel_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("drink label") << u"Label1"_s;
    QTest::newRow("caption") << u"StaticText3"_s;
    QTest::newRow("maximum, bold") << u"Memo2"_s;
    QTest::newRow("time to maximum") << u"Memo3"_s;
    QTest::newRow("effect") << u"Memo1"_s;
    QTest::newRow("effect caption") << u"Label15"_s;
    QTest::newRow("axis label") << u"StaticText17"_s;
    QTest::newRow("hours axis, bold") << u"StaticText6"_s;
    QTest::newRow("chart") << u"PaintBox1"_s;
    QTest::newRow("status text") << u"StatusBar1"_s;
    QTest::newRow("round K button") << u"HemisphereButton4"_s;
    QTest::newRow("round I button") << u"HemisphereButton1"_s;
    QTest::newRow("caption label") << u"Label23"_s;
}

// At a device pixel ratio of 2 the window looks like its one-times self, each pixel drawn two
// by two: no letters spaced out, no blur.
void LookTest::doubledScreenDoublesEveryPixel()
{
    QFETCH(QString, name);
    ProgramFixture &w = *m_program;
    auto *widget = w.form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QRect area = w.placeOf(widget);
    if (widget == w->StatusBar1) // the texts inside the panels' frames
        area = w.placeOf(w->StatusBar1->panel(0)).adjusted(2, 2, -2, -2);
    if (widget == w->PaintBox1) // the chart's rows; below them the frame's edge shows
        area.setHeight(96);
    const QImage once = w.shot(1).copy(area);
    const QImage twice = w.shot(2).copy(QRect(area.topLeft() * 2, area.size() * 2));
    QCOMPARE(twice, scaledBy2(once));
}

void OwnWindowsLookTest::roundButtonDoublesEveryPixel()
{
    QWidget parent;
    parent.resize(40, 40);
    auto *button = new THemisphereButton(&parent);
    button->setGeometry(5, 5, 25, 25);
    button->SetCaption(u"K"_s);
    button->SetFontStyle(fsBold);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QImage once(40, 40, QImage::Format_RGB32);
    once.fill(Qt::gray);
    QImage twice(80, 80, QImage::Format_RGB32);
    twice.setDevicePixelRatio(2);
    twice.fill(Qt::gray);
    for (QImage *image : {&once, &twice}) {
        QPainter painter(image);
        parent.render(&painter);
    }
    twice.setDevicePixelRatio(1);
    QCOMPARE(twice, scaledBy2(once));
}

void OwnWindowsLookTest::secondaryWindowBoldTextsHaveTwoPixelStrokes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::newRow("info, product") << u"Form2"_s << u"Label6"_s << true;
    QTest::newRow("info, notice") << u"Form2"_s << u"Label4"_s << true;
    QTest::newRow("info, freeware (regular)") << u"Form2"_s << u"Label5"_s << false;
    QTest::newRow("formulas, group caption") << u"Form3"_s << u"GroupBox2"_s << true;
    QTest::newRow("formulas, formula (regular)") << u"Form3"_s << u"Label1"_s << false;
}

void OwnWindowsLookTest::secondaryWindowBoldTextsHaveTwoPixelStrokes()
{
    SKIP_ON_A_SCALED_SCREEN();
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(bool, bold);
    SecondaryWindows windows;
    QWidget *root = windows.byName(window);
    auto *widget = root->findChild<QWidget *>(name);
    QVERIFY(widget);
    QImage image = shotOf(root, 1);
    QRect area = placeIn(root, widget);
    if (const auto *box = qobject_cast<QGroupBox *>(widget)) // the caption alone
        area = QRect(
            area.topLeft() + QPoint(8, 0),
            QSize(box->fontMetrics().horizontalAdvance(box->title()), box->fontMetrics().height()));
    // White text on the dark gradient: invert, so that the text is the ink.
    if (window == u"Form2"_s)
        image.invertPixels();
    checkStrokes(image, area, qRgb(255, 255, 255), bold);
}

void OwnWindowsLookTest::secondaryWindowsDoubleEveryPixel_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::newRow("info, product") << u"Form2"_s << u"Label6"_s;
    QTest::newRow("info, e-mail") << u"Form2"_s << u"Label3"_s;
    QTest::newRow("formulas, formula") << u"Form3"_s << u"Label1"_s;
    QTest::newRow("formulas, footnote") << u"Form3"_s << u"Label23"_s;
    QTest::newRow("formulas, fraction bar") << u"Form3"_s << u"Shape1"_s;
}

void OwnWindowsLookTest::secondaryWindowsDoubleEveryPixel()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    SecondaryWindows windows;
    QWidget *root = windows.byName(window);
    auto *widget = root->findChild<QWidget *>(name);
    QVERIFY(widget);
    const QRect area = placeIn(root, widget);
    const QImage once = shotOf(root, 1).copy(area);
    const QImage twice = shotOf(root, 2).copy(QRect(area.topLeft() * 2, area.size() * 2));
    QCOMPARE(twice, scaledBy2(once));
}

void LookTest::wholeWindowsScaleEveryPixel_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main") << u"Form1"_s;
    QTest::newRow("main, fourth page") << u"Form1 page 4"_s;
    QTest::newRow("info") << u"Form2"_s;
    QTest::newRow("formulas") << u"Form3"_s;
}

// The whole window at a whole factor is its one-times picture with each pixel a square of that
// factor: pictures, frames, lines and texts alike.
void LookTest::wholeWindowsScaleEveryPixel()
{
    if (!classicStyle())
        QSKIP("the user's style draws for the screen's own pixels");
    QFETCH(QString, window);
    // On a one-times screen the window is drawn as a screen at 200 % would draw it.
    const int factor = qMax(2, qRound(qApp->devicePixelRatio()));
    ProgramFixture &w = *m_program;
    SecondaryWindows windows;
    QWidget *root = window.startsWith(u"Form1"_s) ? w.form : windows.byName(window);
    if (window.endsWith(u"page 4"_s))
        w->PageControl1->setCurrentIndex(3);
    const QImage once = shotOf(root, 1);
    const QImage scaled = shotOf(root, factor);
    const QImage expected =
        once.scaled(once.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(scaled, expected);
}

void OwnWindowsLookTest::marksStandOutUnderADarkPalette_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    // Which part of the control: its "mark" (see markArea) or its "text" (the whole control).
    QTest::addColumn<QString>("part");
    QTest::addColumn<QPalette::ColorRole>("background");
    // Whether the mark is an outline that the Fusion style draws in a darker window colour.
    QTest::addColumn<bool>("outline");
    const auto mark = [](const char *row, const QString &name, const QString &part,
                         QPalette::ColorRole bg = QPalette::Window, bool outline = false) {
        QTest::newRow(row) << u"Form1"_s << name << part << bg << outline;
    };
    const auto outline = [&mark](const char *row, const QString &name, const QString &part) {
        mark(row, name, part, QPalette::Window, true);
    };
    outline("radio unchecked (weiblich)", u"RadioGroup1"_s, u"radio 1"_s);
    mark("radio checked (männlich)", u"RadioGroup1"_s, u"radio 0"_s);
    mark("stepper up arrow", u"UpDown1"_s, u"stepper up"_s, QPalette::Button);
    mark("stepper down arrow", u"UpDown1"_s, u"stepper down"_s, QPalette::Button);
    mark("spin edit up arrow", u"SpinEdit3"_s, u"spin up"_s, QPalette::Button);
    mark("spin edit down arrow", u"SpinEdit3"_s, u"spin down"_s, QPalette::Button);
    mark("combo box arrow", u"ComboBox2"_s, u"combo arrow"_s, QPalette::Button);
    mark("slider thumb", u"TrackBar1"_s, u"slider thumb"_s);
    mark("slider groove", u"TrackBar1"_s, u"slider groove"_s);
    outline("tab edge", u"PageControl1"_s, u"tab edge"_s);
    mark("group frame", u"GroupBox1"_s, u"bottom edge"_s);
    outline("field frame", u"Edit2"_s, u"left edge"_s);
    outline("spin edit frame", u"SpinEdit1"_s, u"left edge"_s);
    outline("status panel frame", u"StatusBar1"_s, u"top edge"_s);
    const auto text = [](const char *row, const QString &window, const QString &name,
                         QPalette::ColorRole bg = QPalette::Window) {
        QTest::newRow(row) << window << name << u"text"_s << bg << false;
    };
    text("label", u"Form1"_s, u"Label1"_s);
    text("field", u"Form1"_s, u"Edit2"_s, QPalette::Base);
    text("result", u"Form1"_s, u"Memo2"_s);
    text("effect", u"Form1"_s, u"Memo1"_s);
    text("group caption", u"Form1"_s, u"GroupBox1"_s);
    text("radio text", u"Form1"_s, u"RadioGroup1"_s);
    text("tab", u"Form1"_s, u"qt_tabwidget_tabbar"_s);
    text("combo box", u"Form1"_s, u"ComboBox2"_s, QPalette::Button);
    text("status text", u"Form1"_s, u"StatusBar1"_s);
    text("round button caption", u"Form1"_s, u"Label23"_s);
    text("formula", u"Form3"_s, u"Label1"_s);
    text("formula group caption", u"Form3"_s, u"GroupBox2"_s);
    text("formula window button", u"Form3"_s, u"Button1"_s, QPalette::Button);
}

namespace {

// Where a control's mark lies, in the control's own coordinates: the inside of an arrow
// button (its face, not its frame), a radio button's circle, a frame's outer edge.
QRect markArea(QWidget *widget, const QString &part)
{
    QStyle *style = widget->style();
    const auto insideOf = [](const QRect &button) { return button.adjusted(3, 3, -3, -3); };
    if (part.startsWith(u"radio "_s)) {
        QRadioButton *radio = static_cast<TRadioGroup *>(widget)->button(part.back().digitValue());
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect circle = style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        return QRect(radio->mapTo(widget, circle.topLeft()), circle.size());
    }
    if (part.startsWith(u"stepper "_s)) {
        auto *upDown = static_cast<TUpDown *>(widget);
        const QToolButton *button =
            part.endsWith(u"up"_s) ? upDown->upButton() : upDown->downButton();
        return insideOf(QRect(button->mapTo(widget, QPoint(0, 0)), button->size()));
    }
    if (part.startsWith(u"spin "_s)) {
        QStyleOptionSpinBox option;
        option.initFrom(widget);
        option.subControls = QStyle::SC_All;
        option.frame = true;
        return insideOf(style->subControlRect(
            QStyle::CC_SpinBox, &option,
            part.endsWith(u"up"_s) ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, widget));
    }
    if (part == u"combo arrow"_s) {
        QStyleOptionComboBox option;
        option.initFrom(widget);
        option.subControls = QStyle::SC_All;
        option.frame = true;
        return insideOf(
            style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, widget));
    }
    if (part.startsWith(u"slider "_s)) {
        auto *slider = static_cast<QSlider *>(widget);
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->value();
        option.tickPosition = slider->tickPosition();
        option.subControls = QStyle::SC_All;
        return style->subControlRect(
            QStyle::CC_Slider, &option,
            part.endsWith(u"thumb"_s) ? QStyle::SC_SliderHandle : QStyle::SC_SliderGroove, slider);
    }
    if (part == u"tab edge"_s) { // the top rows of a tab behind the current one
        const QTabBar *bar = static_cast<QTabWidget *>(widget)->tabBar();
        const QRect tab = bar->tabRect(1);
        return QRect(bar->mapTo(widget, tab.topLeft()), QSize(tab.width(), 3));
    }
    const QRect all = widget->rect();
    if (part == u"bottom edge"_s)
        return all.adjusted(0, all.height() - 3, 0, 0);
    if (part == u"top edge"_s)
        return all.adjusted(0, 0, 0, 3 - all.height());
    if (part == u"left edge"_s)
        return all.adjusted(0, 0, 3 - all.width(), 0);
    return all;
}

} // namespace

// A desktop's dark palette leaves no mark of any control and no text hard to see: marks at
// 3:1 or more against their background, texts at 4.5:1 or more (WCAG 2).
void OwnWindowsLookTest::marksStandOutUnderADarkPalette()
{
    SKIP_ON_A_SCALED_SCREEN();
    QFETCH(QString, part);
    QFETCH(bool, outline);
    // As the light palette shows it, the one the program was designed on,
    double designed = 0;
    measureContrast(designed);
    // and as a dark desktop palette does, set before the windows are built.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkDesktopPalette());
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    double dark = 0;
    measureContrast(dark);
    if (QTest::currentTestFailed())
        return;
    // A mark the light look shows below 3:1 (the classic radio circle and etched frames) must
    // at least not fade further.
    const double minimum = std::min(part == u"text"_s ? 4.5 : 3.0, designed);
    if (outline && QApplication::style()->name() == u"fusion"_s)
        QEXPECT_FAIL("", "Fusion outlines in the window colour darkened by 40 %", Continue);
    QVERIFY2(
        dark >= minimum,
        qPrintable(
            u"%1:1, in the light palette %2:1"_s.arg(dark, 0, 'f', 2).arg(designed, 0, 'f', 2)));
}

void OwnWindowsLookTest::measureContrast(double &ratio)
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, part);
    QFETCH(QPalette::ColorRole, background);
    ProgramFixture w;
    hideTextCursor(w);
    SecondaryWindows windows;
    QWidget *root = window == u"Form1"_s ? w.form : windows.byName(window);
    auto *widget = root->findChild<QWidget *>(name);
    QVERIFY(widget);
    w.showPageOf(widget);
    const QRect area = markArea(widget, part);
    QVERIFY(!area.isEmpty());
    const QRgb bg = widget->palette().color(background).rgb();
    ratio = strongestContrast(shotOf(root, 1),
                              QRect(widget->mapTo(root, area.topLeft()), area.size()), bg);
}

int main(int argc, char *argv[])
{
    ProgramStart start(argc, argv);
    return runTestClasses<LookTest, OwnWindowsLookTest>(argc, argv);
}

#include "test_look.moc"
