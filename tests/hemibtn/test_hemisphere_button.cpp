/*
 * Exercises THemisphereButton from the outside: property writes, hit testing, mouse handling,
 * painting and the XML layout form. Three kinds of observation recur: RenderCount() tells whether
 * a write redrew the stored images, EventLog turns signals into ordered text lines, and
 * comparisons against patternAt() show which pixels were painted. Mouse input goes straight to the
 * widget as synthetic events through press(), moveTo() and release(), or through
 * QTest::mouseClick(). Data-driven tests take their rows from the slot of the same name ending in
 * _data.
 */
#include "Hemibtn/hemisphere_button.h"
#include "Hemibtn/hemisphere_layout.h"
#include "toolkit/forms/layout_loading.h"
#include "toolkit/graphics/tcanvas.h"

#include "ui_stored_buttons.h"

#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The channels wrap at 256. Because 37 and 23 are odd, red repeats only after 256 columns and
// green only after 256 rows, so no two pixels of a 60 x 50 window are equal. For example, (7, 0)
// gives red 259 & 255 = 3, green 0 and blue 77.
QRgb patternAt(int x, int y)
{
    return qRgb((x * 37) & 0xFF, (y * 23) & 0xFF, ((x + y) * 11) & 0xFF);
}

// A window whose own pixels all differ, so that any pixel a button touches shows.
class PatternWindow : public QWidget
{
public:
    PatternWindow() { resize(60, 50); }

protected:
    // QWidget::grab() runs this first and the child widgets after it, so a grabbed pixel that
    // still equals patternAt() was left alone by the buttons.
    void paintEvent(QPaintEvent *) override
    {
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                image.setPixel(x, y, patternAt(x, y));
        QPainter(this).drawImage(0, 0, image);
    }
};

QString mouseName(Hemibtn::TMouseButton button)
{
    // Whatever is neither left nor right is written as M.
    return button == Hemibtn::mbLeft ? u"L"_s : button == Hemibtn::mbRight ? u"R"_s : u"M"_s;
}

// Records the button events as short lines; a click also notes which watched buttons are down.
class EventLog : public QObject
{
public:
    QStringList lines;
    // Plain pointers without ownership; their order is the order of the digits in downs().
    QList<THemisphereButton *> watched;
    int moves = 0;

    // The object name is copied here, so it has to be set before attaching. Passing this as the
    // context makes Qt drop the connections when the log is destroyed; in the tests the log is
    // declared after the window and therefore goes first.
    void attach(THemisphereButton *b)
    {
        watched << b;
        const QString n = b->objectName();
        connect(b, &THemisphereButton::OnMouseDown, this,
                [this, n](QObject *, Hemibtn::TMouseButton button, unsigned shift, int, int) {
                    lines << n + u" down "_s + mouseName(button) +
                                 (shift & Hemibtn::ssDouble ? u" double"_s : QString());
                });
        connect(b, &THemisphereButton::OnMouseUp, this,
                [this, n](QObject *, Hemibtn::TMouseButton button, unsigned, int, int) {
                    lines << n + u" up "_s + mouseName(button);
                });
        // downs() is evaluated inside the handler, so the line holds the states at the moment of
        // the click, before the button settles into its final state.
        connect(b, &THemisphereButton::OnClick, this,
                [this, n](QObject *) { lines << n + u" click "_s + downs(); });
        connect(b, &THemisphereButton::OnDblClick, this,
                [this, n](QObject *) { lines << n + u" dblclick"_s; });
        // Moves are counted apart from the lines, so expected event lists do not depend on how
        // many moves were sent.
        connect(b, &THemisphereButton::OnMouseMove, this,
                [this](QObject *, unsigned, int, int) { ++moves; });
    }
    QString downs() const
    {
        QString s;
        for (THemisphereButton *b : watched)
            s += b->Down() ? u'1' : u'0';
        return s;
    }
};

// Delivers the event synchronously, so the caller can check the button's state on the next line.
// The point is in the widget's own coordinates and may lie outside it, which is how a drag off the
// button is played. As in Qt, held is the set of buttons down after the event: a press includes
// its own button, a release does not.
void send(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p)
{
    QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}
void press(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    send(w, QEvent::MouseButtonPress, b, b, p);
}
void release(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    send(w, QEvent::MouseButtonRelease, b, Qt::NoButton, p);
}
// A move names no button of its own; what is held travels in the second argument, left by default
// as in a drag.
void moveTo(QWidget *w, QPoint p, Qt::MouseButtons held = Qt::LeftButton)
{
    send(w, QEvent::MouseMove, Qt::NoButton, held, p);
}

using Write = void (*)(THemisphereButton &);
using Check = bool (*)(const THemisphereButton &);

// The parent owns the button. SetBounds renders it once even though 25 x 25 is already its size,
// because LastWidth and LastHeight start at -1 and so differ from the request.
THemisphereButton *makeButton(QWidget *parent, const QString &name, int group, QPoint place)
{
    auto *b = new THemisphereButton(parent);
    b->setObjectName(name);
    b->SetGroupIndex(group);
    b->SetBounds(place.x(), place.y(), 25, 25);
    return b;
}

// Returns the raw bytes of an image property in the written XML. If the property is absent, the
// capture is null and the result is an empty array, which a caller's size check then rejects. The
// name goes into the pattern unescaped, so it must be free of regular expression characters.
QByteArray decodedProperty(const QString &xml, const QString &name)
{
    const QRegularExpression re(
        u"<property name=\"%1\" stdset=\"0\">\\s*<string notr=\"true\">([^<]*)</string>"_s.arg(
            name));
    return QByteArray::fromBase64(re.match(xml).captured(1).toLatin1());
}

} // namespace

// QFETCH and addColumn carry values by meta type, which these function pointer types do not have
// by themselves. The macro specialises a template of Qt, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Check)

class TestHemisphereButton : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the others and skips the test functions if it fails. The
    // remaining slots run in the order of declaration, once for each row their _data slot
    // supplies.
    void initTestCase();
    void cleanup();
    void constructedButtonPaintsNothingUntilMoved();
    void propertyWriteRules_data();
    void propertyWriteRules();
    void glyphStripSizes_data();
    void glyphStripSizes();
    void glyphWriteOfOwnBitmapOrNone();
    void setBoundsRendersOncePerRequestedSize();
    void loadingStateStoresWithoutRendering();
    void allowAllUpSpreadsOverTheGroupOnly();
    void pointInFace_data();
    void pointInFace();
    void commandButtonFaceRows();
    void clickOnUngroupedButton();
    void dragOffAndBackOn_data();
    void dragOffAndBackOn();
    void pressesThatDoNotTrack();
    void anyReleaseEndsThePress();
    void doubleClickEventOrder();
    void groupedClicks_data();
    void groupedClicks();
    void downWritesTouchNoOtherButton();
    void disabledButtonStillReportsMoves();
    void lostReleaseCancelsThePress();
    void paintOnLeavesEveryPixelOutsideTheMask();
    void paintEventShowsTheSameAsPaintOn();
    void layoutRoundTrip();
    void numbersOutsideAPropertyStillWriteBack_data();
    void numbersOutsideAPropertyStillWriteBack();
    void readerRefusesWhatIsNoButtonElement_data();
    void readerRefusesWhatIsNoButtonElement();
    void uicLoadedButtonsShowTheirStoredImages();
    void malformedStoredImagesLeaveEmptyImages_data();
    void malformedStoredImagesLeaveEmptyImages();
    void mainWindowImagesStoreAs1354ByteBlocks();
};

// The fonts are registered before a caption is rendered; a failure here stops the run instead of
// showing up later as differing pixels.
void TestHemisphereButton::initTestCase()
{
    QVERIFY(registerPixelFonts());
}

// Runs after each test function and each data row. Windows therefore have to live on the stack or
// under a parent that does: a top-level widget left behind by one test fails here, before it can
// disturb activation or grabs in the next.
void TestHemisphereButton::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestHemisphereButton::constructedButtonPaintsNothingUntilMoved()
{
    PatternWindow window;
    auto *b = new THemisphereButton(&window);
    QCOMPARE(b->size(), QSize(25, 25));
    // -1 equals no requested width or height, so the first bounds count as a new size even when
    // the widget already measures 25 x 25.
    QCOMPARE(b->LastWidth(), -1);
    QCOMPARE(b->LastHeight(), -1);
    QCOMPARE(b->AttenControl(), 1.0);
    QCOMPARE(b->BevelOuter(), Hemibtn::hbLowered);
    QCOMPARE(b->BevelInner(), Hemibtn::hbNone);
    QCOMPARE(b->BevelWidth(), 2);
    QCOMPARE(b->BorderColor(), clGray);
    QCOMPARE(b->FaceColor(), clGray);
    // clGray has 128 in each channel, hence 3 * 128 = 384 for the sum.
    QCOMPARE(b->FaceRed() + b->FaceGreen() + b->FaceBlue(), 3 * 128);
    QVERIFY(b->FaceShaded() && b->GlyphShaded() && b->GlyphTransparent());
    QVERIFY(!b->Down() && !b->AllowAllUp() && !b->GlyphValid() && !b->GlyphMapped());
    QCOMPARE(b->NumGlyphs(), 1);
    QCOMPARE(b->GlyphIndex(), 1);
    QVERIFY(b->ImageOut().Empty() && b->ImageIn().Empty() && b->ImageMask().Empty());
    QVERIFY(b->Glyph().Empty());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The button stands at (0, 0) of the window, so its 25 x 25 pixels must still show the
    // window's own pattern.
    const QImage shown = window.grab().toImage();
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            QCOMPARE(shown.pixel(x, y), patternAt(x, y));
    QCOMPARE(b->RenderCount(), 0);

    // The size is unchanged here; what triggers the rendering is that none has been recorded yet.
    b->SetBounds(10, 10, 25, 25);
    QCOMPARE(b->RenderCount(), 1);
    QCOMPARE(b->ImageMask().Width(), 25);
    QCOMPARE(b->LastWidth(), 25);

    // The widget's own move is a move too: the first renders, later ones of that size do not.
    auto *moved = new THemisphereButton(&window);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    moved->show();
    QCOMPARE(moved->RenderCount(), 0);
    moved->move(30, 20);
    QCOMPARE(moved->RenderCount(), 1);
    QCOMPARE(moved->LastWidth(), 25);
    QCOMPARE(moved->ImageOut().Width(), 25);
    moved->move(31, 20);
    QCOMPARE(moved->RenderCount(), 1);
}

// Each row holds one write, the number of renderings it must cause on a button already rendered
// once, and a check of the value kept. Writes that are dropped or change nothing cost 0, apart
// from the font, and so do those that change state but no picture, such as Down.
void TestHemisphereButton::propertyWriteRules_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<int>("renders");
    QTest::addColumn<Check>("check");
    // The typed parameters turn the capture-free lambdas into plain function pointers, the types
    // the columns were declared with. A lambda with a capture would not compile here.
    auto row = [](const char *name, Write write, int renders, Check check) {
        QTest::newRow(name) << write << renders << check;
    };
    row(
        "AttenControl equal", [](THemisphereButton &b) { b.SetAttenControl(1.0); }, 0,
        [](const THemisphereButton &b) { return b.AttenControl() == 1.0; });
    row(
        "AttenControl any value", [](THemisphereButton &b) { b.SetAttenControl(-7.5); }, 1,
        [](const THemisphereButton &b) { return b.AttenControl() == -7.5; });
    // The default width is 2, so reading 2 afterwards shows that the write was ignored and not
    // clamped to 1.
    row(
        "BevelWidth 0 dropped", [](THemisphereButton &b) { b.SetBevelWidth(0); }, 0,
        [](const THemisphereButton &b) { return b.BevelWidth() == 2; });
    row(
        "BevelWidth -3 dropped", [](THemisphereButton &b) { b.SetBevelWidth(-3); }, 0,
        [](const THemisphereButton &b) { return b.BevelWidth() == 2; });
    row(
        "BevelWidth 1", [](THemisphereButton &b) { b.SetBevelWidth(1); }, 1,
        [](const THemisphereButton &b) { return b.BevelWidth() == 1; });
    row(
        "BevelOuter", [](THemisphereButton &b) { b.SetBevelOuter(Hemibtn::hbRaised); }, 1,
        [](const THemisphereButton &b) { return b.BevelOuter() == Hemibtn::hbRaised; });
    row(
        "BevelInner equal", [](THemisphereButton &b) { b.SetBevelInner(Hemibtn::hbNone); }, 0,
        [](const THemisphereButton &) { return true; });
    row(
        "BorderStyle", [](THemisphereButton &b) { b.SetBorderStyle(Hemibtn::bsSingle); }, 1,
        [](const THemisphereButton &b) { return b.BorderStyle() == Hemibtn::bsSingle; });
    row(
        "BorderColor", [](THemisphereButton &b) { b.SetBorderColor(clNavy); }, 1,
        [](const THemisphereButton &b) { return b.BorderColor() == clNavy; });
    row(
        "Caption equal", [](THemisphereButton &b) { b.SetCaption(QString()); }, 0,
        [](const THemisphereButton &) { return true; });
    row(
        "Caption", [](THemisphereButton &b) { b.SetCaption(u"K"_s); }, 1,
        [](const THemisphereButton &b) { return b.Caption() == u"K"_s; });
    // Unlike the other properties, the font is not compared with the old one: an equal font
    // renders again.
    row(
        "Font equal still renders", [](THemisphereButton &b) { b.SetFont(TFont(b.Font())); }, 1,
        [](const THemisphereButton &) { return true; });
    row(
        "Font attribute", [](THemisphereButton &b) { b.SetFontStyle(fsBold); }, 1,
        [](const THemisphereButton &b) { return b.Font().Style() == fsBold; });
    // 3 is the first number after hbRaised, which is 2. Such a value is ignored without a
    // rendering and the old bevel stays.
    row(
        "BevelOuter outside the enumeration dropped",
        [](THemisphereButton &b) { b.SetBevelOuter(THemisphereBevel(3)); }, 0,
        [](const THemisphereButton &b) { return b.BevelOuter() == Hemibtn::hbLowered; });
    row(
        "BevelInner by number outside the enumeration dropped",
        [](THemisphereButton &b) { b.setProperty("BevelInner", QVariant(7)); }, 0,
        [](const THemisphereButton &b) { return b.BevelInner() == Hemibtn::hbNone; });
    row(
        "BorderStyle outside the enumeration dropped",
        [](THemisphereButton &b) { b.SetBorderStyle(TBorderStyle(2)); }, 0,
        [](const THemisphereButton &b) { return b.BorderStyle() == Hemibtn::bsNone; });
    // -1 has all bits set; what remains is the union of the four defined styles, and since that
    // differs from the default it renders once.
    row(
        "Font style keeps the defined bits only",
        [](THemisphereButton &b) { b.SetFontStyle(TFontStyles(-1)); }, 1,
        [](const THemisphereButton &b) {
            return b.FontStyle() == (fsBold | fsItalic | fsUnderline | fsStrikeOut);
        });
    // Font() on a non-const button hands out the stored font itself. Changing it there bypasses
    // SetFont, so the value changes while the images keep the old look until something else
    // renders.
    row(
        "Font changed in place", [](THemisphereButton &b) { b.Font().SetColor(clNavy); }, 0,
        [](const THemisphereButton &b) { return b.FontColor() == clNavy; });
    // The channel getters read the bytes of the stored number, not of the resolved colour.
    // clBtnFace is -16777201, or 0xFF00000F, so red is its lowest byte, 0x0F = 15, and green and
    // blue are 0.
    row(
        "FaceColor system colour", [](THemisphereButton &b) { b.SetFaceColor(clBtnFace); }, 1,
        [](const THemisphereButton &b) {
            return b.FaceColor() == clBtnFace && b.FaceRed() == 15 && b.FaceGreen() == 0 &&
                   b.FaceBlue() == 0;
        });
    row(
        "FaceColor equal", [](THemisphereButton &b) { b.SetFaceColor(clGray); }, 0,
        [](const THemisphereButton &b) { return b.FaceRed() == 128; });
    row(
        "FaceShaded", [](THemisphereButton &b) { b.SetFaceShaded(false); }, 1,
        [](const THemisphereButton &b) { return !b.FaceShaded(); });
    row(
        "FaceTransparent", [](THemisphereButton &b) { b.SetFaceTransparent(true); }, 1,
        [](const THemisphereButton &b) { return b.FaceTransparent(); });
    row(
        "GlyphShaded", [](THemisphereButton &b) { b.SetGlyphShaded(false); }, 1,
        [](const THemisphereButton &b) { return !b.GlyphShaded(); });
    row(
        "GlyphMapped", [](THemisphereButton &b) { b.SetGlyphMapped(true); }, 1,
        [](const THemisphereButton &b) { return b.GlyphMapped(); });
    row(
        "GlyphTransparent", [](THemisphereButton &b) { b.SetGlyphTransparent(false); }, 1,
        [](const THemisphereButton &b) { return !b.GlyphTransparent(); });
    row(
        "GlyphIndex 0 dropped", [](THemisphereButton &b) { b.SetGlyphIndex(0); }, 0,
        [](const THemisphereButton &b) { return b.GlyphIndex() == 1; });
    row(
        "GlyphIndex past NumGlyphs dropped", [](THemisphereButton &b) { b.SetGlyphIndex(2); }, 0,
        [](const THemisphereButton &b) { return b.GlyphIndex() == 1; });
    // The count is taken without a range check, even 0, and the index is not pulled along.
    // GlyphIndex may therefore exceed NumGlyphs after this write.
    row(
        "NumGlyphs unchecked, GlyphIndex kept", [](THemisphereButton &b) { b.SetNumGlyphs(0); }, 1,
        [](const THemisphereButton &b) { return b.NumGlyphs() == 0 && b.GlyphIndex() == 1; });
    // The count has to be raised first: with NumGlyphs still 1 the index 3 would be dropped. Both
    // writes change something, so each renders, which makes 2.
    row(
        "GlyphIndex within NumGlyphs",
        [](THemisphereButton &b) {
            b.SetNumGlyphs(3);
            b.SetGlyphIndex(3);
        },
        2, [](const THemisphereButton &b) { return b.GlyphIndex() == 3; });
    // Group, down state and AllowAllUp select or govern the stored images without altering them,
    // so these rows expect no rendering.
    row(
        "GroupIndex", [](THemisphereButton &b) { b.SetGroupIndex(4); }, 0,
        [](const THemisphereButton &b) { return b.GroupIndex() == 4; });
    row(
        "Down", [](THemisphereButton &b) { b.SetDown(true); }, 0,
        [](const THemisphereButton &b) { return b.Down(); });
    row(
        "AllowAllUp", [](THemisphereButton &b) { b.SetAllowAllUp(true); }, 0,
        [](const THemisphereButton &b) { return b.AllowAllUp(); });
    // The property holds the signed 32-bit form of the colour; -16777201 is clBtnFace.
    row(
        "colour through the property system",
        [](THemisphereButton &b) { b.setProperty("BorderColor", QVariant(-16777201)); }, 1,
        [](const THemisphereButton &b) { return b.BorderColor() == clBtnFace; });
    row(
        "bevel by name through the property system",
        [](THemisphereButton &b) { b.setProperty("BevelInner", u"hbRaised"_s); }, 1,
        [](const THemisphereButton &b) { return b.BevelInner() == Hemibtn::hbRaised; });
}

// The bounds come first to give the button its initial rendering; the row's write is then measured
// as the difference from that 1.
void TestHemisphereButton::propertyWriteRules()
{
    QFETCH(Write, write);
    QFETCH(int, renders);
    QFETCH(Check, check);
    THemisphereButton b;
    b.SetBounds(0, 0, 25, 25);
    QCOMPARE(b.RenderCount(), 1);
    write(b);
    QCOMPARE(b.RenderCount() - 1, renders);
    QVERIFY(check(b));
}

// A strip counts as a row of square cells when its width divides by its height: 64 / 16 gives 4.
// If there is a remainder, as with 20 / 16, or if the height is 0, the count is 1.
void TestHemisphereButton::glyphStripSizes_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<int>("numGlyphs");
    QTest::newRow("four square cells") << QSize(64, 16) << 4;
    QTest::newRow("not a multiple") << QSize(20, 16) << 1;
    QTest::newRow("height 0") << QSize(20, 0) << 1;
    QTest::newRow("one cell") << QSize(16, 16) << 1;
}

void TestHemisphereButton::glyphStripSizes()
{
    QFETCH(QSize, strip);
    QFETCH(int, numGlyphs);
    THemisphereButton b;
    b.SetBounds(0, 0, 25, 25);
    // Both values start at 5, so the expected count and the index 1 can only come from SetGlyph.
    b.SetNumGlyphs(5);
    b.SetGlyphIndex(5);
    TBitmap given(strip.width(), strip.height());
    // With height 0 this point lies outside the bitmap, the write has no effect, and reading it
    // back below yields clBlack.
    given.SetPixel(1, 0, clNavy);
    b.SetGlyph(&given);
    QVERIFY(b.GlyphValid());
    QCOMPARE(b.NumGlyphs(), numGlyphs);
    QCOMPARE(b.GlyphIndex(), 1);
    if (strip.height() > 0) {
        QCOMPARE(QSize(b.Glyph().Width(), b.Glyph().Height()), strip);
        QCOMPARE(b.Glyph().Pixel(1, 0), clNavy);
    }
    // One rendering each for the bounds, the count, the index and the glyph.
    QCOMPARE(b.RenderCount(), 4);
    QCOMPARE(given.Pixel(1, 0), strip.height() > 0 ? clNavy : clBlack); // the caller keeps it
}

// Covers the two special arguments of SetGlyph: the button's own bitmap, which must change
// nothing, and null, which withdraws the glyph.
void TestHemisphereButton::glyphWriteOfOwnBitmapOrNone()
{
    THemisphereButton b;
    b.SetBounds(0, 0, 25, 25);
    TBitmap given(16, 16);
    given.SetPixel(3, 3, clNavy);
    b.SetGlyph(&given);
    QVERIFY(writeButtonXml(b).contains(u"ImageGlyph"_s));

    const int renders = b.RenderCount();
    // Passing the button its own glyph is recognised as no change: no rendering, and the bitmap
    // stays valid.
    b.SetGlyph(&b.Glyph());
    QCOMPARE(b.RenderCount(), renders);
    QVERIFY(b.GlyphValid());

    b.SetGlyph(nullptr);
    QCOMPARE(b.RenderCount(), renders + 1);
    QVERIFY(!b.GlyphValid());
    // Null clears only the valid flag and leaves the pixels in place. The writer must therefore go
    // by GlyphValid() and not by whether the bitmap is empty, as the next check shows.
    QCOMPARE(b.Glyph().Pixel(3, 3), clNavy);
    QVERIFY(!writeButtonXml(b).contains(u"ImageGlyph"_s));
}

// Follows one button through a chain of sizes. The tally goes to 1 for 30 x 30, 2 for 20 x 30 and
// 3 for 22 x 22, while repeats, pure moves and a size too small leave it alone.
void TestHemisphereButton::setBoundsRendersOncePerRequestedSize()
{
    PatternWindow window;
    auto *b = new THemisphereButton(&window);
    b->SetBounds(1, 1, 30, 30);
    b->SetBounds(1, 1, 30, 30);
    b->SetBounds(5, 7, 30, 30);
    QCOMPARE(b->RenderCount(), 1);
    QCOMPARE(b->ImageOut().Width(), 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing the window adds no rendering, because the images already exist for the size the
    // button has.
    QCOMPARE(b->RenderCount(), 1);
    b->SetBounds(5, 7, 20, 30);
    QCOMPARE(b->RenderCount(), 2);
    // A resize that does not come through SetBounds (a layout, the toolkit) takes the same rule.
    b->resize(22, 22);
    QCOMPARE(b->RenderCount(), 3);
    QCOMPARE(b->LastWidth(), 22);
    b->move(0, 0);
    QCOMPARE(b->RenderCount(), 3);
    // Below 2 x 2 nothing renders; the images stay.
    b->SetBounds(0, 0, 1, 1);
    QCOMPARE(b->RenderCount(), 3);
    QCOMPARE(b->ImageOut().Width(), 22);
}

// While a LayoutLoading object exists, setters store their value and nothing more: no rendering,
// no range check on the glyph index, no spreading over the group.
void TestHemisphereButton::loadingStateStoresWithoutRendering()
{
    PatternWindow window;
    auto *a = makeButton(&window, u"A"_s, 2, {0, 0});
    auto *b = makeButton(&window, u"B"_s, 2, {30, 0});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int renders = b->RenderCount();
    {
        // The guard lasts until the closing brace. It needs a name, since an unnamed temporary
        // would be destroyed at the semicolon and the writes below would render as usual.
        const LayoutLoading loading;
        b->SetBounds(30, 0, 20, 20);
        // The requested size is recorded although ImageOut stays 25 wide. That record is why
        // setting 20 x 20 again after loading does not render.
        QCOMPARE(b->LastWidth(), 20);
        b->SetCaption(u"Z"_s);
        b->SetFont(TFont());
        b->SetAttenControl(0.25);
        // NumGlyphs is still 1, so outside loading this index would be dropped.
        b->SetGlyphIndex(4);
        b->SetAllowAllUp(true);
        b->SetDown(true);
        QCOMPARE(b->RenderCount(), renders);
        QCOMPARE(b->GlyphIndex(), 4);
        // A shares group 2 with B, yet B's write does not reach it while loading.
        QVERIFY(!a->AllowAllUp());
        QVERIFY(b->Down());
        QCOMPARE(b->ImageOut().Width(), 25);
    }
    // Nothing renders when reading ends, nor on the same size again.
    QCOMPARE(b->RenderCount(), renders);
    b->SetBounds(0, 30, 20, 20);
    QCOMPARE(b->RenderCount(), renders);
    // The first rendering write after loading draws at the current size, so the images go from 25
    // to 20 wide only now.
    b->SetCaption(u"Y"_s);
    QCOMPARE(b->RenderCount(), renders + 1);
    QCOMPARE(b->ImageOut().Width(), 20);
}

// AllowAllUp belongs to a group as a whole: writing it on one member copies it to the buttons with
// the same group index in the same window. B sits in a nested panel, D has another index, and F
// has the same index but another window.
void TestHemisphereButton::allowAllUpSpreadsOverTheGroupOnly()
{
    QWidget owner;
    auto *panel = new QWidget(&owner); // the walk covers the whole window, nested or not
    THemisphereButton *group5[] = {makeButton(&owner, u"A"_s, 5, {}),
                                   makeButton(panel, u"B"_s, 5, {}),
                                   makeButton(&owner, u"C"_s, 5, {})};
    auto *group6 = makeButton(&owner, u"D"_s, 6, {});
    auto *ungrouped = makeButton(&owner, u"E"_s, 0, {});
    QWidget otherOwner;
    auto *foreign = makeButton(&otherOwner, u"F"_s, 5, {});

    group5[1]->SetAllowAllUp(true);
    for (THemisphereButton *b : group5)
        QVERIFY(b->AllowAllUp());
    QVERIFY(!group6->AllowAllUp());
    QVERIFY(!ungrouped->AllowAllUp());
    QVERIFY(!foreign->AllowAllUp());

    // E has group index 0; its write sets its own value and leaves D alone.
    ungrouped->SetAllowAllUp(true);
    QVERIFY(!group6->AllowAllUp());
    // Clearing spreads like setting, and from whichever member it is written: A undoes here what B
    // set. E keeps its own value.
    group5[0]->SetAllowAllUp(false);
    for (THemisphereButton *b : group5)
        QVERIFY(!b->AllowAllUp());
    QVERIFY(ungrouped->AllowAllUp());

    // Without a parent the button is its own window, so the write finds no other member even
    // though the index is 5 again.
    THemisphereButton alone;
    alone.SetGroupIndex(5);
    alone.SetAllowAllUp(true);
    QVERIFY(alone.AllowAllUp());
    QVERIFY(!group5[2]->AllowAllUp());
}

// The face is an ellipse inside the bevels. For 25 x 25 with one bevel of width 2 the semi-axes
// are 10.5 about (12.5, 12.5), so the squared distance must stay below 110.25. (9, 3) gives 3.5² +
// 9.5² = 102.5 and is inside; (8, 3) gives 4.5² + 9.5² = 110.5 and is outside.
void TestHemisphereButton::pointInFace_data()
{
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bevelWidth");
    QTest::addColumn<QList<QPoint>>("inside");
    QTest::addColumn<QList<QPoint>>("outside");
    QTest::newRow("one bevel") << int(Hemibtn::hbLowered) << int(Hemibtn::hbNone) << QSize(25, 25)
                               << 2 << QList<QPoint>{{12, 12}, {3, 12}, {22, 12},
                                                     {12, 3},  {9, 3},  {16, 22}}
                               << QList<QPoint>{{2, 12}, {23, 12}, {12, 2},
                                                {0, 0},  {8, 3},   {12, 23}};
    // Two bevels of width 2 take 4 pixels from each side, which leaves semi-axes of 8.5. (5, 12)
    // is 7.5 from the centre line and inside; (4, 12) is 8.5 away and, with the half pixel in y,
    // just outside.
    QTest::newRow("two bevels, allowance 4")
        << int(Hemibtn::hbRaised) << int(Hemibtn::hbLowered) << QSize(25, 25) << 2
        << QList<QPoint>{{12, 12}, {5, 12}, {20, 12}} << QList<QPoint>{{4, 12}, {21, 12}, {12, 4}};
    // Without bevels the semi-axes are 12.5. (0, 12) still misses by the half pixel in y: 156.25 +
    // 0.25 exceeds 156.25.
    QTest::newRow("no bevel reaches the edges")
        << int(Hemibtn::hbNone) << int(Hemibtn::hbNone) << QSize(25, 25) << 2
        << QList<QPoint>{{1, 12}, {24, 13}, {12, 1}, {13, 24}}
        << QList<QPoint>{{0, 0}, {0, 12}, {26, 12}};
    // A bevel of 12 on each side of 24 leaves 24 - 2 * 12 = 0, so not even the centre point
    // belongs to the face.
    QTest::newRow("face without extent")
        << int(Hemibtn::hbLowered) << int(Hemibtn::hbNone) << QSize(24, 24) << 12 << QList<QPoint>{}
        << QList<QPoint>{{12, 12}, {0, 0}};
}

// The message names the failing point, as the loops would otherwise not tell which one it was.
void TestHemisphereButton::pointInFace()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(QSize, size);
    QFETCH(int, bevelWidth);
    QFETCH(QList<QPoint>, inside);
    QFETCH(QList<QPoint>, outside);
    THemisphereButton b;
    b.SetBevelOuter(THemisphereBevel(outer));
    b.SetBevelInner(THemisphereBevel(inner));
    b.SetBevelWidth(bevelWidth);
    b.SetBounds(0, 0, size.width(), size.height());
    for (const QPoint &p : inside)
        QVERIFY2(b.PointInFace(p.x(), p.y()), qPrintable(u"%1,%2"_s.arg(p.x()).arg(p.y())));
    for (const QPoint &p : outside)
        QVERIFY2(!b.PointInFace(p.x(), p.y()), qPrintable(u"%1,%2"_s.arg(p.x()).arg(p.y())));
}

void TestHemisphereButton::commandButtonFaceRows()
{
    // 25 x 25 with one bevel of width 2: semi-axes 10.5 about (12.5, 12.5).
    THemisphereButton b;
    // Returns the first and last column inside the face for a row, or (-1, -1) if there is none.
    // The scan runs from -2 to 27, past both edges of the 25 columns, so that hits outside the
    // widget would show too.
    auto insideSpan = [&b](int y) {
        int first = -1, last = -1;
        for (int x = -2; x < 28; ++x) {
            if (b.PointInFace(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return QPoint(first, last);
    };
    QCOMPARE(insideSpan(2), QPoint(-1, -1));
    // Row 3 lies 9.5 above the centre, which leaves 110.25 - 90.25 = 20 for the squared x
    // distance. Columns 9 and 16 are 3.5 away (12.25); columns 8 and 17 are 4.5 away (20.25) and
    // fall out.
    QCOMPARE(insideSpan(3), QPoint(9, 16));
    QCOMPARE(insideSpan(12), QPoint(3, 22));
    QCOMPARE(insideSpan(22), QPoint(9, 16));
    // Rows 2 and 23 are 10.5 from the centre, the full semi-axis, so nothing is left for x.
    QCOMPARE(insideSpan(23), QPoint(-1, -1));
}

// Fixes the order of a plain click: down, click, up. A handler of OnClick can thus still read
// Down() as true.
void TestHemisphereButton::clickOnUngroupedButton()
{
    PatternWindow window;
    auto *b = makeButton(&window, u"K"_s, 0, {10, 10});
    EventLog log;
    log.attach(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(12, 12));
    // The click runs while the button is still down; it springs up afterwards.
    QCOMPARE(log.lines, QStringList({u"K down L"_s, u"K click 1"_s, u"K up L"_s}));
    QVERIFY(!b->Down());
    QVERIFY(!b->Tracking());
}

// Each row is a path of moves after a press in the middle, with the expected down state after each
// move. The button is released at the last point, so that point decides whether a click follows.
void TestHemisphereButton::dragOffAndBackOn_data()
{
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<QList<bool>>("downs");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("downBefore");
    QTest::addColumn<bool>("downAfter");
    QTest::newRow("off and released off")
        << QList<QPoint>{{18, 18}, {40, 12}} << QList<bool>{true, false} << false << 0 << false
        << false;
    QTest::newRow("off and back on")
        << QList<QPoint>{{40, 12}, {-5, -5}, {12, 15}} << QList<bool>{false, false, true} << true
        << 0 << false << false;
    // (23, 12) is within the 25 x 25 widget but on the bevel, outside the face. It counts as off
    // the button.
    QTest::newRow("onto the ring")
        << QList<QPoint>{{23, 12}} << QList<bool>{false} << false << 0 << false << false;
    QTest::newRow("grouped, up at the press, released off")
        << QList<QPoint>{{40, 12}} << QList<bool>{false} << false << 1 << false << false;
    // A grouped button that was already down does not spring up while the pointer wanders.
    // Released on the face it still clicks, and it stays down because AllowAllUp is false.
    QTest::newRow("grouped, down at the press: moves change nothing")
        << QList<QPoint>{{40, 12}, {12, 15}} << QList<bool>{true, true} << true << 1 << true
        << true;
    QTest::newRow("grouped, down at the press, released off")
        << QList<QPoint>{{40, 12}} << QList<bool>{true} << false << 1 << true << true;
}

void TestHemisphereButton::dragOffAndBackOn()
{
    QFETCH(QList<QPoint>, path);
    QFETCH(QList<bool>, downs);
    QFETCH(bool, clicked);
    QFETCH(int, group);
    QFETCH(bool, downBefore);
    QFETCH(bool, downAfter);
    PatternWindow window;
    auto *b = makeButton(&window, u"K"_s, group, {10, 10});
    // Set before the press, because the state found at the press is what a cancelled drag returns
    // to.
    b->SetDown(downBefore);
    EventLog log;
    log.attach(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    press(b, {12, 12});
    for (int i = 0; i < path.size(); ++i) {
        moveTo(b, path[i]);
        QCOMPARE(b->Down(), downs[i]);
    }
    release(b, path.last());
    // The digit is 1 because the click comes while the button is down; no other form of the line
    // can occur with one watched button.
    QCOMPARE(log.lines.contains(u"K click 1"_s), clicked);
    QCOMPARE(log.lines.last(), u"K up L"_s);
    QCOMPARE(b->Down(), downAfter);
    // Moves are reported whether the pointer is on the face or off it, once for each event sent.
    QCOMPARE(log.moves, path.size());
}

// Presses that start no tracking never produce a click. A left press off the face is not reported
// either, while the right and middle buttons are.
void TestHemisphereButton::pressesThatDoNotTrack()
{
    PatternWindow window;
    auto *b = makeButton(&window, u"K"_s, 0, {10, 10});
    EventLog log;
    log.attach(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    press(b, {0, 0}); // a corner, outside the face
    QVERIFY(!b->Down());
    release(b, {0, 0});
    // The release is reported even though its press was not, so a handler may see an up without a
    // down.
    QCOMPARE(log.lines, QStringList({u"K up L"_s}));

    log.lines.clear();
    press(b, {12, 12}, Qt::RightButton);
    QVERIFY(!b->Down());
    QVERIFY(!b->Tracking());
    release(b, {12, 12}, Qt::RightButton);
    QCOMPARE(log.lines, QStringList({u"K down R"_s, u"K up R"_s}));

    log.lines.clear();
    press(b, {12, 12}, Qt::MiddleButton);
    release(b, {12, 12}, Qt::MiddleButton);
    QCOMPARE(log.lines, QStringList({u"K down M"_s, u"K up M"_s}));
}

// The release handling does not ask which button went up: a right release finishes a press begun
// with the left, click included. The up line carries the button that was released, hence R.
void TestHemisphereButton::anyReleaseEndsThePress()
{
    PatternWindow window;
    auto *b = makeButton(&window, u"K"_s, 0, {10, 10});
    EventLog log;
    log.attach(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    press(b, {12, 12});
    // The right button goes up while the left one is still held.
    send(b, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, {12, 12});
    QCOMPARE(log.lines, QStringList({u"K down L"_s, u"K click 1"_s, u"K up R"_s}));
    QVERIFY(!b->Down());
    QVERIFY(!b->Tracking());
}

void TestHemisphereButton::doubleClickEventOrder()
{
    PatternWindow window;
    auto *b = makeButton(&window, u"K"_s, 0, {10, 10});
    EventLog log;
    log.attach(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // As Qt delivers it: press, release, double click, release.
    press(b, {12, 12});
    release(b, {12, 12});
    // Qt sends this event in place of a second press. The button treats it as a press with the
    // double flag, adds OnDblClick, and the release that follows clicks as usual, so a double
    // click yields OnClick twice.
    send(b, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {12, 12});
    release(b, {12, 12});
    QCOMPARE(log.lines,
             QStringList({u"K down L"_s, u"K click 1"_s, u"K up L"_s, u"K down L double"_s,
                          u"K dblclick"_s, u"K click 1"_s, u"K up L"_s}));
    QVERIFY(!b->Down());
}

void TestHemisphereButton::groupedClicks_data()
{
    // Buttons A, B, C of group 1 (down states as "ABC"); X of group 1 in another window.
    QTest::addColumn<bool>("allowAllUp");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clickedAt"); // states during B's OnClick
    QTest::addColumn<QString>("after");
    QTest::newRow("B replaces A") << false << u"100"_s << u"110"_s << u"010"_s;
    QTest::newRow("B down again stays down") << false << u"010"_s << u"010"_s << u"010"_s;
    // B was down already, so with all up allowed the click lets it go, but again only after
    // OnClick.
    QTest::newRow("all up allowed") << true << u"010"_s << u"010"_s << u"000"_s;
    QTest::newRow("all up allowed, from A") << true << u"100"_s << u"110"_s << u"010"_s;
    QTest::newRow("none down") << false << u"000"_s << u"010"_s << u"010"_s;
}

void TestHemisphereButton::groupedClicks()
{
    QFETCH(bool, allowAllUp);
    QFETCH(QString, before);
    QFETCH(QString, clickedAt);
    QFETCH(QString, after);
    PatternWindow window;
    window.resize(100, 40);
    THemisphereButton *buttons[] = {makeButton(&window, u"A"_s, 1, {0, 0}),
                                    makeButton(&window, u"B"_s, 1, {30, 0}),
                                    makeButton(&window, u"C"_s, 1, {60, 0})};
    QWidget otherWindow;
    auto *foreign = makeButton(&otherWindow, u"X"_s, 1, {0, 0});
    // X shares the group index but stands in another window; the check at the end shows that a
    // click does not reach across.
    foreign->SetDown(true);
    EventLog log;
    for (THemisphereButton *b : buttons) {
        log.attach(b);
        b->SetAllowAllUp(allowAllUp);
        // attach() has just appended this button, so size() - 1 is its index: the first button
        // reads before[0].
        b->SetDown(before[log.watched.size() - 1] == u'1');
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(buttons[1], Qt::LeftButton, {}, QPoint(12, 12));
    // The lines hold events of B alone; a member released by the group change emits no signal of
    // its own.
    QCOMPARE(log.lines, QStringList({u"B down L"_s, u"B click "_s + clickedAt, u"B up L"_s}));
    QCOMPARE(log.downs(), after);
    QVERIFY(foreign->Down());
}

// SetDown writes one button and enforces no exclusivity, so two members of a group can be down at
// once, and no events are emitted. Releasing the others belongs to the mouse click, as
// groupedClicks shows.
void TestHemisphereButton::downWritesTouchNoOtherButton()
{
    PatternWindow window;
    auto *a = makeButton(&window, u"A"_s, 1, {0, 0});
    auto *b = makeButton(&window, u"B"_s, 1, {30, 0});
    EventLog log;
    log.attach(a);
    log.attach(b);
    a->SetDown(true);
    b->SetDown(true);
    QCOMPARE(log.downs(), u"11"_s);
    QVERIFY(log.lines.isEmpty());

    // Not placed in a window, never shown: the value is kept and nothing is painted.
    THemisphereButton loose;
    loose.SetDown(true);
    QVERIFY(loose.Down());
}

// A disabled button ignores presses, with neither a state change nor an event, but keeps reporting
// moves. QWidget drops mouse events for disabled widgets by default, so the button has to let this
// one through.
void TestHemisphereButton::disabledButtonStillReportsMoves()
{
    PatternWindow window;
    auto *b = makeButton(&window, u"K"_s, 0, {10, 10});
    EventLog log;
    log.attach(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    b->setEnabled(false);
    press(b, {12, 12});
    QVERIFY(!b->Down());
    QVERIFY(!b->Tracking());
    // Nothing is held here. Qt discards such moves for widgets without mouse tracking, so the
    // count of 1 also depends on tracking being on.
    moveTo(b, {13, 12}, Qt::NoButton);
    QCOMPARE(log.moves, 1);
    QVERIFY(log.lines.isEmpty());
}

// If the release can no longer arrive, tracking ends, the button returns to the state it had at
// the press and no click is emitted. Without that the button would stay stuck down.
void TestHemisphereButton::lostReleaseCancelsThePress()
{
    PatternWindow window;
    auto *a = makeButton(&window, u"A"_s, 1, {0, 0});
    EventLog log;
    log.attach(a);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    press(a, {12, 12});
    QVERIFY(a->Tracking());
    QVERIFY(a->Down());
    a->hide();
    QVERIFY(!a->Tracking());
    QVERIFY(!a->Down());
    QVERIFY(!log.lines.contains(u"A click 1"_s));

    // Another window taking over the mouse ends the press the same way.
    a->show();
    QApplication::setActiveWindow(&window);
    // Activation arrives through the event loop, so the macro keeps processing events until it is
    // seen. The window has to be active first, or there would be no deactivation to test below.
    QTRY_VERIFY(window.isActiveWindow());
    press(a, {12, 12});
    QVERIFY(a->Down());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!window.isActiveWindow());
    QVERIFY(!a->Tracking());
    QVERIFY(!a->Down());
    other.hide();

    // A grouped button that was down at the press stays down.
    a->SetDown(true);
    press(a, {12, 12});
    a->hide();
    QVERIFY(!a->Tracking());
    QVERIFY(a->Down());
}

void TestHemisphereButton::paintOnLeavesEveryPixelOutsideTheMask()
{
    THemisphereButton b;
    b.SetCaption(u"K"_s);
    b.SetBevelInner(Hemibtn::hbRaised);
    b.SetBounds(0, 0, 25, 25);
    // Larger than the 25 x 25 images, so that pixels to the right of and below them are checked as
    // well.
    TBitmap screen(31, 27);
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            screen.SetPixel(x, y, fromQRgb(patternAt(x, y)));
    for (const bool down : {false, true}) {
        // SetDown does not render; it selects which of the two stored faces PaintOn uses, ImageIn
        // when down and ImageOut when up.
        b.SetDown(down);
        b.PaintOn(screen.Canvas());
        b.PaintOn(screen.Canvas()); // painting twice gives the same picture
        const TBitmap &face = down ? b.ImageIn() : b.ImageOut();
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 0; x < screen.Width(); ++x) {
                // Black in the mask means the face shows, other pixels keep the background. The
                // size tests come first so that the mask is not read beyond its extent.
                const bool shows = b.ImageMask().Width() > x && b.ImageMask().Height() > y &&
                                   b.ImageMask().Pixel(x, y) == clBlack;
                QCOMPARE(screen.Pixel(x, y), shows ? face.Pixel(x, y) : fromQRgb(patternAt(x, y)));
            }
        }
    }
    // Empty images draw nothing at all.
    THemisphereButton fresh;
    TBitmap before(25, 25);
    before.SetPixel(3, 4, clNavy);
    fresh.PaintOn(before.Canvas());
    QCOMPARE(before.Pixel(3, 4), clNavy);
    // A new bitmap starts out white, so white here means that nothing was drawn.
    QCOMPARE(before.Pixel(12, 12), clWhite);
}

// Compares two routes to the same picture: the widget painted by Qt inside a window, and PaintOn
// onto a bitmap prepared with the same background.
void TestHemisphereButton::paintEventShowsTheSameAsPaintOn()
{
    PatternWindow window;
    auto *b = makeButton(&window, u"K"_s, 0, {20, 10});
    b->SetCaption(u"K"_s);
    b->SetFaceTransparent(true);
    b->SetBorderStyle(Hemibtn::bsSingle);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const bool down : {false, true}) {
        b->SetDown(down);
        // grab() paints afresh, so the changed down state shows without waiting for a paint event.
        const QImage shown = window.grab().toImage();
        TBitmap expected(25, 25);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
                expected.SetPixel(x, y, fromQRgb(patternAt(x + 20, y + 10)));
        b->PaintOn(expected.Canvas());
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
                QCOMPARE(fromQRgb(shown.pixel(x + 20, y + 10)), expected.Pixel(x, y));
        // Outside the button's rectangle the window is untouched.
        QCOMPARE(shown.pixel(19, 10), patternAt(19, 10));
    }
}

// Gives the properties values other than their defaults, writes the button to XML and reads it
// into a new one. A property that the writer or reader lost would then differ in the comparison
// below.
void TestHemisphereButton::layoutRoundTrip()
{
    QWidget window;
    auto *b = new THemisphereButton(&window);
    b->setObjectName(u"HemisphereButton9"_s);
    b->setToolTip(u"Programminfo"_s);
    b->SetAttenControl(0.7);
    b->SetBevelInner(Hemibtn::hbRaised);
    b->SetBevelWidth(3);
    b->SetBorderColor(clBtnFace);
    b->SetBorderStyle(Hemibtn::bsSingle);
    b->SetCaption(u"Ä"_s);
    b->SetDown(true);
    // The three channels are all different, so an exchange of red and blue on the way would show.
    b->SetFaceColor(0x00336699);
    b->SetFaceShaded(false);
    b->SetFaceTransparent(true);
    TFont font;
    font.SetName(u"Small Fonts"_s);
    font.SetHeight(-9);
    font.SetStyle(fsBold | fsItalic);
    font.SetColor(clWindowText);
    b->SetFont(font);
    // 32 x 16 makes two cells. The index must follow the glyph, since SetGlyph resets it to 1 and
    // sets the count to 2, which then allows 2. The marked pixel at x = 20 lies in the second
    // cell.
    TBitmap strip(32, 16);
    strip.SetPixel(20, 5, clNavy);
    b->SetGlyph(&strip);
    b->SetGlyphIndex(2);
    b->SetGlyphShaded(false);
    b->SetGlyphMapped(true);
    b->SetGlyphTransparent(false);
    b->SetGroupIndex(7);
    b->SetAllowAllUp(true);
    b->SetBounds(3, 4, 30, 28);

    const QString xml = writeButtonXml(*b);
    QWidget otherWindow;
    auto *read = new THemisphereButton(&otherWindow);
    QString error;
    QVERIFY2(readButtonXml(xml, *read, &error), qPrintable(error));
    // Reading stores the images from the XML instead of drawing them.
    QCOMPARE(read->RenderCount(), 0);
    QCOMPARE(read->objectName(), b->objectName());
    QCOMPARE(read->geometry(), QRect(3, 4, 30, 28));
    QCOMPARE(read->toolTip(), b->toolTip());
    QCOMPARE(read->LastWidth(), 30);
    QCOMPARE(read->LastHeight(), 28);
    const QMetaObject *meta = &THemisphereButton::staticMetaObject;
    // Starting at propertyOffset() leaves out what QWidget declares, which is why name, geometry
    // and tool tip are compared by hand above. A property added to the button later is covered
    // without a change here.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        QCOMPARE(p.read(read), p.read(b));
    }
    QCOMPARE(read->Glyph().Pixel(20, 5), clNavy);

    // Shown and moved without a change of size, the read button still shows what was stored.
    otherWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&otherWindow));
    // The size equals the one recorded while reading, so the move does not render and the stored
    // images survive unchanged.
    read->SetBounds(0, 0, 30, 28);
    QCOMPARE(read->RenderCount(), 0);
    QCOMPARE(read->storedImageOut(), b->storedImageOut());
}

// A layout may hold a <number> where an enumeration or the font style is stored. What the
// button keeps of it must write back to an element that reads to the same properties.
void TestHemisphereButton::numbersOutsideAPropertyStillWriteBack_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("kept");

    QTest::newRow("BevelOuter 3 dropped") << u"BevelOuter"_s << u"3"_s << int(Hemibtn::hbLowered);
    QTest::newRow("BevelOuter -1 dropped") << u"BevelOuter"_s << u"-1"_s << int(Hemibtn::hbLowered);
    // 258 is 0x102, and its lowest byte alone would read as hbRaised. The range must be checked on
    // the whole number before it is narrowed.
    QTest::newRow("BevelOuter 258 dropped, not cut to 2")
        << u"BevelOuter"_s << u"258"_s << int(Hemibtn::hbLowered);
    QTest::newRow("BevelOuter 2 is hbRaised")
        << u"BevelOuter"_s << u"2"_s << int(Hemibtn::hbRaised);
    QTest::newRow("BevelInner 9 dropped") << u"BevelInner"_s << u"9"_s << int(Hemibtn::hbNone);
    QTest::newRow("BorderStyle 2 dropped") << u"BorderStyle"_s << u"2"_s << int(Hemibtn::bsNone);
    QTest::newRow("BorderStyle 1 is bsSingle")
        << u"BorderStyle"_s << u"1"_s << int(Hemibtn::bsSingle);
    QTest::newRow("FontStyle -1 keeps the four bits") << u"FontStyle"_s << u"-1"_s << 15;
    QTest::newRow("FontStyle 16 keeps none") << u"FontStyle"_s << u"16"_s << 0;
    // 19 is 16 + 2 + 1; masked with the four defined bits, 15, it leaves 3.
    QTest::newRow("FontStyle 19 keeps bold and italic") << u"FontStyle"_s << u"19"_s << 3;
}

// Goes round twice: the hand-made element is read and the kept value checked, then the button's
// own output is read by a second button. A number out of range is no read error; the property just
// keeps its default or its valid bits.
void TestHemisphereButton::numbersOutsideAPropertyStillWriteBack()
{
    QFETCH(QString, property);
    QFETCH(QString, number);
    QFETCH(int, kept);
    const QString xml = u"<widget class=\"THemisphereButton\" name=\"B\">"
                        u"<property name=\"%1\" stdset=\"0\"><number>%2</number></property>"
                        u"</widget>"_s.arg(property, number);
    THemisphereButton b;
    QString error;
    QVERIFY2(readButtonXml(xml, b, &error), qPrintable(error));
    const QByteArray name = property.toLatin1();
    QCOMPARE(b.property(name.constData()).toInt(), kept);

    const QString written = writeButtonXml(b);
    THemisphereButton read;
    QVERIFY2(readButtonXml(written, read, &error), qPrintable(error));
    QCOMPARE(read.property(name.constData()).toInt(), kept);
}

void TestHemisphereButton::readerRefusesWhatIsNoButtonElement_data()
{
    QTest::addColumn<QString>("xml");
    // Leaves the element open, so each row that uses it adds its one defect and, except for the
    // last, the closing tags.
    const QString head = u"<widget class=\"THemisphereButton\" name=\"B\">"_s;
    QTest::newRow("another class") << u"<widget class=\"QLabel\" name=\"B\"/>"_s;
    QTest::newRow("not XML") << u"THemisphereButton"_s;
    QTest::newRow("unknown property")
        << head +
               u"<property name=\"Colour\" stdset=\"0\"><number>1</number></property></widget>"_s;
    QTest::newRow("not a Boolean")
        << head + u"<property name=\"Down\" stdset=\"0\"><bool>ja</bool></property></widget>"_s;
    QTest::newRow("unknown bevel")
        << head +
               u"<property name=\"BevelOuter\" stdset=\"0\"><enum>hbDeep</enum></property></widget>"_s;
    QTest::newRow("broken geometry")
        << head + u"<property name=\"geometry\"><rect><x>a</x></rect></property></widget>"_s;
    // The last column would be 5 + 2147483647 - 1 = 2147483651, beyond the largest int,
    // 2147483647.
    QTest::newRow("right edge beyond the int range")
        << head + u"<property name=\"geometry\"><rect><x>5</x><width>2147483647</width></rect>"
                  u"</property></widget>"_s;
    // The last column fits, the exclusive edge one past it does not.
    QTest::newRow("right edge one past the int range")
        << head + u"<property name=\"geometry\"><rect><x>1</x><y>6</y><width>2147483647</width>"
                  u"<height>25</height></rect></property></widget>"_s;
    // The last row is 2147483647 and still fits; the edge after it, 1 + 2147483647, does not.
    QTest::newRow("bottom edge one past the int range")
        << head + u"<property name=\"geometry\"><rect><y>1</y><height>2147483647</height>"
                  u"</rect></property></widget>"_s;
    // The edges fit, but right - left + 1 does not give the width back.
    QTest::newRow("width of the int minimum")
        << head + u"<property name=\"geometry\"><rect><x>1</x><width>-2147483648</width>"
                  u"</rect></property></widget>"_s;
    // The last row is 1 - 2147483648 - 1 = -2147483648, which fits, but subtracting the top of 1
    // from it leaves the int range.
    QTest::newRow("height of the int minimum")
        << head + u"<property name=\"geometry\"><rect><y>1</y><height>-2147483648</height>"
                  u"</rect></property></widget>"_s;
    // The edge is -2147483648 - 1, one below the smallest int.
    QTest::newRow("top edge before the int range")
        << head + u"<property name=\"geometry\"><rect><y>-2147483648</y><height>-1</height>"
                  u"</rect></property></widget>"_s;
    // The Down value itself is complete; what is missing is the closing tags, so the text ends
    // inside the element.
    QTest::newRow("unclosed") << head + u"<property name=\"Down\" stdset=\"0\"><bool>true</bool>"_s;
}

// A refusal must leave a message and no trace of loading: the default bevel, no rendering, and
// LayoutLoading switched off again. If it stayed active after an error, later writes anywhere
// would store without rendering.
void TestHemisphereButton::readerRefusesWhatIsNoButtonElement()
{
    QFETCH(QString, xml);
    THemisphereButton b;
    QString error;
    QVERIFY(!readButtonXml(xml, b, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(b.BevelOuter(), Hemibtn::hbLowered);
    QCOMPARE(b.RenderCount(), 0);
    QVERIFY(!LayoutLoading::active());
}

// Loads a layout compiled by uic. The button named Stored carries a red released face and a blue
// pressed one, colours its own properties would not produce, so the grabbed pixels tell stored
// images from rendered ones.
void TestHemisphereButton::uicLoadedButtonsShowTheirStoredImages()
{
    QWidget window;
    Ui::StoredButtons ui;
    loadLayout(ui, &window);
    THemisphereButton *stored = ui.Stored;
    QCOMPARE(stored->BevelOuter(), Hemibtn::hbRaised);
    QCOMPARE(stored->BorderColor(), clBtnFace);
    QCOMPARE(stored->FaceColor(), clTeal);
    QCOMPARE(stored->FontColor(), clWindowText);
    QCOMPARE(stored->Font().Style(), TFontStyles(fsBold));
    QCOMPARE(stored->GlyphIndex(), 3); // above NumGlyphs, accepted while reading
    QCOMPARE(stored->Caption(), u"K"_s);
    QCOMPARE(stored->ImageOut().PixelFormat(), pf16bit);
    QCOMPARE(stored->ImageOut().Pixel(12, 12), RGB(255, 0, 0));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(stored->RenderCount(), 0);
    // The button starts at (5, 5), so its pixel (12, 12) appears at (17, 17) of the window.
    QCOMPARE(window.grab().toImage().pixel(5 + 12, 5 + 12), qRgb(255, 0, 0));
    // Pressing switches to the stored ImageIn, again without a rendering.
    stored->SetDown(true);
    QCOMPARE(window.grab().toImage().pixel(5 + 12, 5 + 12), qRgb(0, 0, 255));

    // The damaged button read empty images and was rendered afresh before it showed.
    THemisphereButton *damaged = ui.Damaged;
    QCOMPARE(damaged->RenderCount(), 1);
    for (const TBitmap *image : {&damaged->ImageOut(), &damaged->ImageIn(), &damaged->ImageMask()})
        QCOMPARE(QSize(image->Width(), image->Height()), damaged->size());

    // The first rendering write replaces the stored images.
    stored->SetCaption(u"Z"_s);
    QCOMPARE(stored->RenderCount(), 1);
    QVERIFY(stored->ImageOut().Pixel(12, 12) != RGB(255, 0, 0));
    // The new images keep the 16-bit format of the stored ones.
    QCOMPARE(stored->ImageOut().PixelFormat(), pf16bit);
}

void TestHemisphereButton::malformedStoredImagesLeaveEmptyImages_data()
{
    QTest::addColumn<QString>("block");
    // The length is passed because the literal contains zero bytes, at which a constructor without
    // it would stop.
    const QByteArray header("BM\x36\x05\0\0\0\0\0\0\x36\0\0\0", 14);
    // Extends the file header with image dimensions but appends no pixel data, so a reader that
    // trusted the dimensions would look for rows that are not there.
    QByteArray hugeInfo = header;
    hugeInfo.append(QByteArray::fromHex("28000000"
                                        "10270000"
                                        "10270000"
                                        "0100"
                                        "1800"
                                        "00000000"
                                        "00000000"
                                        "00000000"
                                        "00000000"
                                        "00000000"
                                        "00000000"));
    QTest::newRow("empty") << QString();
    QTest::newRow("not base64") << u"§§ not base64 §§"_s;
    QTest::newRow("signature only") << u"Qk0="_s;
    QTest::newRow("file header only") << QString::fromLatin1(header.toBase64());
    QTest::newRow("10000 x 10000 without pixels") << QString::fromLatin1(hugeInfo.toBase64());
    QTest::newRow("random bytes") << QString::fromLatin1(QByteArray(300, '\x5a').toBase64());
}

// A block that cannot be decoded empties the image it was meant for and leaves the others: ImageIn
// keeps its 25 columns. The first part paints with such a button directly, the second shows one in
// a window.
void TestHemisphereButton::malformedStoredImagesLeaveEmptyImages()
{
    QFETCH(QString, block);
    THemisphereButton b;
    b.SetBounds(0, 0, 25, 25);
    {
        const LayoutLoading loading;
        b.setProperty("ImageOut", block);
        b.setProperty("ImageMask", block);
    }
    QVERIFY(b.ImageOut().Empty());
    QVERIFY(b.ImageMask().Empty());
    QCOMPARE(b.ImageIn().Width(), 25);
    TBitmap screen(25, 25);
    b.PaintOn(screen.Canvas());
    // With mask and released face empty, PaintOn draws nothing, and the new bitmap stays white.
    QCOMPARE(screen.Pixel(12, 12), clWhite);

    // Only the released face damaged: the button is rendered afresh before it shows, and what
    // shows is exactly that rendering over the background.
    PatternWindow window;
    auto *c = new THemisphereButton(&window);
    c->SetBounds(0, 0, 25, 25);
    {
        const LayoutLoading loading;
        c->setProperty("ImageOut", block);
    }
    // Taken after loading, so the difference below is exactly the one rendering that showing
    // brings about.
    const int rendered = c->RenderCount();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage();
    TBitmap pattern(25, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            pattern.SetPixel(x, y, fromQRgb(patternAt(x, y)));
    QCOMPARE(c->RenderCount(), rendered + 1);
    QCOMPARE(c->ImageOut().Width(), 25);
    c->PaintOn(pattern.Canvas());
    // Makes sure the face really covers the centre. Otherwise the comparison below would also hold
    // for two untouched backgrounds.
    QVERIFY(pattern.Pixel(12, 12) != fromQRgb(patternAt(12, 12)));
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x)
            QCOMPARE(shown.pixel(x, y), toQRgb(pattern.Pixel(x, y)));
    }
}

void TestHemisphereButton::mainWindowImagesStoreAs1354ByteBlocks()
{
    THemisphereButton b;
    b.setObjectName(u"HemisphereButton4"_s);
    b.SetFaceColor(clTeal);
    TFont font;
    font.SetHeight(-11);
    font.SetStyle(fsBold);
    font.SetColor(clWindowText);
    b.SetFont(font);
    b.SetCaption(u"K"_s);
    b.SetBounds(528, 242, 25, 25);
    const QString xml = writeButtonXml(b, pf16bit);
    QVERIFY(!xml.contains(u"ImageGlyph"_s));
    for (const QString &name : {u"ImageOut"_s, u"ImageIn"_s, u"ImageMask"_s}) {
        const QByteArray bmp = decodedProperty(xml, name);
        // A 25-pixel row at two bytes each is 50 bytes, padded to 52 as BMP rows align to four. 25
        // rows make 1300, and the 14-byte file header and 40-byte info header bring it to 1354.
        QCOMPARE(bmp.size(), 1354);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
    }
    PatternWindow window;
    auto *read = new THemisphereButton(&window);
    QVERIFY(readButtonXml(xml, *read));
    QCOMPARE(read->ImageOut().PixelFormat(), pf16bit);
    QCOMPARE(read->ImageOut().Width(), 25);
    // The stored images are the renderer's, each channel cut to five bits and shown widened
    // back to eight by repeating its top bits.
    const auto shown16 = [](TColor c) {
        TColor result = 0;
        for (int shift : {0, 8, 16}) {
            const TColor v = c >> shift & 0xFF;
            result |= ((v & 0xF8) | v >> 5) << shift;
        }
        return result;
    };
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            QCOMPARE(read->ImageIn().Pixel(x, y), shown16(b.ImageIn().Pixel(x, y)));

    // A 16-bit mask's white still leaves the background exactly as it was.
    read->move(0, 0);
    // The button now stands at (0, 0), not at its stored (528, 242), which lies outside the 60 x
    // 50 window. Button and window coordinates are therefore the same below.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage();
    TBitmap screen(25, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            screen.SetPixel(x, y, fromQRgb(patternAt(x, y)));
    read->PaintOn(screen.Canvas());
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const bool face = read->ImageMask().Pixel(x, y) == clBlack;
            const TColor expected = face ? read->ImageOut().Pixel(x, y) : fromQRgb(patternAt(x, y));
            // The same expectation is held against both routes, PaintOn on a bitmap and the
            // window's own painting.
            QCOMPARE(screen.Pixel(x, y), expected);
            QCOMPARE(fromQRgb(shown.pixel(x, y)), expected);
        }
    }
}

// Creates a QApplication, which the widgets need, before running the tests.
QTEST_MAIN(TestHemisphereButton)
#include "test_hemisphere_button.moc"
