/*
 * Checks the four round command buttons of the main window: the values and images they take from
 * the layout, the mouse handling that leads to their commands, and the info window that appears at
 * start. Two of the test classes reach a whole program through m_program, one before its main
 * window is shown and one after; the third builds single buttons from XML cut out of the layout
 * file. A slot with a _data partner runs once for each row and fetches its columns by name. The
 * clipboard text and the CommandWatch have to be in place before a press or click, since the watch
 * counts only what happens after it is set.
 */
#include "command_watch.h"

#include "Hemibtn/hemisphere_button.h"
#include "Hemibtn/hemisphere_layout.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/tform1.h"
#include "tests/program_window_test.h"
#include "tests/test_classes.h"
#include "toolkit/graphics/tfont.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"
#include "ui_Form2.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The macro has to expand to a string literal holding a path; the layout is read from there at run
// time, as text.
const QString layoutFile = QStringLiteral(PEGULON_FORM1_UI);

// Cuts the XML of one button out of the layout by its object name. The result is empty when the
// file cannot be opened or no button has that name, so the caller has to check it.
QString buttonElement(const QString &name)
{
    QFile file(layoutFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString layout = QString::fromUtf8(file.readAll());
    // The lazy match stops at the first closing tag that stands on its own line behind exactly two
    // spaces, which is the depth of a widget placed directly in the form. The dot has to match
    // line ends too, because the element runs over many lines.
    const QRegularExpression element(u"<widget class=\"THemisphereButton\" name=\""_s + name +
                                         u"\">.*?\\n  </widget>"_s,
                                     QRegularExpression::DotMatchesEverythingOption);
    return element.match(layout).captured();
}

// A plain surface in the window's background colour, with one button read from an element.
struct Surface
{
    QWidget widget;
    // Declared after the widget, because it needs it as its parent; the widget deletes it as its
    // child.
    THemisphereButton *button = new THemisphereButton(&widget);

    explicit Surface(const QString &element)
    {
        // Large enough for the places in the layout: the lowest button sits at 528, 320 and ends
        // at 553, 345. A button beyond the edge would be cut off in the grabbed image.
        widget.setFixedSize(600, 360);
        QPalette colours = widget.palette();
        // The fill uses the Window role, so it is given the Button colour. The test of the damaged
        // images compares a corner pixel with exactly that palette entry.
        colours.setColor(QPalette::Window, colours.color(QPalette::Button));
        widget.setPalette(colours);
        widget.setAutoFillBackground(true);
        // The element is read before the surface is shown, so the button already has its place,
        // size and images when it is first painted.
        QVERIFY(readButtonXml(element, *button));
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }

    // Grabs the button's rectangle from the surface, not from the button alone, so the background
    // around the round face is in the image. Pixel 0, 0 is the button's top left corner.
    QImage shown() { return widget.grab(button->geometry()).toImage(); }
};

} // namespace

// The buttons as the layout builds them, looked at before the main window is shown.
class CommandButtonsBeforeShowingTest : public ProgramWindowTest
{
    Q_OBJECT

public:
    // Hidden leaves the showing to the test itself. The greeting test depends on this, since it
    // has to be ready before the first activation.
    CommandButtonsBeforeShowingTest() : ProgramWindowTest(ProgramFixture::Hidden) {}

private slots:
    void buttonsCarryTheirLayoutValues_data();
    void buttonsCarryTheirLayoutValues();
    void storedImagesEqualAFreshRender();
    void onlyTheButtonsAndTheWeightFieldShowToolTips();
    void infoWindowGreetsEveryStartOnce();
};

// Needs the window shown and active, since the clicks open modal windows and the focus has to come
// back afterwards.
class CommandButtonsTest : public ProgramWindowTest
{
    Q_OBJECT

public:
    CommandButtonsTest() : ProgramWindowTest(ProgramFixture::Shown) {}

private slots:
    void captionLabelsActForTheirButtons_data();
    void captionLabelsActForTheirButtons();
    void buttonClicksRunTheirCommands_data();
    void buttonClicksRunTheirCommands();
};

// A button read from a layout of the test's own: no program needed.
class StoredButtonImagesTest : public WindowTest
{
    Q_OBJECT

private slots:
    void damagedStoredImagesAreRenderedAfresh_data();
    void damagedStoredImagesAreRenderedAfresh();
};

// One row for each button, named by its letter. The caption and the label text make up one word,
// as K and opieren do, and the label begins where the button ends: 528 + 25 = 553.
void CommandButtonsBeforeShowingTest::buttonsCarryTheirLayoutValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint"); // the layout's tool-tip and the key
    QTest::addColumn<QString>("label");
    QTest::addColumn<QPoint>("labelPlace");
    QTest::addColumn<QString>("labelText");
    QTest::newRow("K") << u"HemisphereButton4"_s << QPoint(528, 242) << u"K"_s
                       << u"Kopiert die Ergebnisse als Text in die Zwischenablage (Alt+K)"_s
                       << u"Label14"_s << QPoint(553, 247) << u"opieren"_s;
    QTest::newRow("Z") << u"HemisphereButton3"_s << QPoint(528, 268) << u"Z"_s
                       << u"Alle Werte auf Null setzen (Alt+Z)"_s << u"Label23"_s
                       << QPoint(553, 273) << u"urücksetzen"_s;
    QTest::newRow("F") << u"HemisphereButton2"_s << QPoint(528, 294) << u"F"_s
                       << u"Berechnungsformeln (Alt+F)"_s << u"Label24"_s << QPoint(553, 300)
                       << u"ormeln"_s;
    QTest::newRow("I") << u"HemisphereButton1"_s << QPoint(528, 320) << u"I"_s
                       << u"Programminfo (Alt+I)"_s << u"Label25"_s << QPoint(553, 325) << u"nfo"_s;
}

void CommandButtonsBeforeShowingTest::buttonsCarryTheirLayoutValues()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, label);
    QFETCH(QPoint, labelPlace);
    QFETCH(QString, labelText);

    ProgramFixture &p = *m_program;
    const THemisphereButton *b = p.button(name);
    QVERIFY(b);
    QCOMPARE(b->geometry(), QRect(place, QSize(25, 25)));
    QCOMPARE(b->Caption(), caption);
    QCOMPARE(b->toolTip(), hint);
    QCOMPARE(b->AllowAllUp(), false);
    QCOMPARE(b->AttenControl(), 1.0);
    QCOMPARE(b->BevelInner(), Hemibtn::hbNone);
    QCOMPARE(b->BevelOuter(), Hemibtn::hbLowered);
    QCOMPARE(b->BevelWidth(), 2);
    QCOMPARE(b->BorderColor(), clGray);
    QCOMPARE(b->BorderStyle(), Hemibtn::bsNone);
    QCOMPARE(b->Down(), false);
    QCOMPARE(b->FaceColor(), clTeal);
    QCOMPARE(b->FaceShaded(), true);
    QCOMPARE(b->FaceTransparent(), false);
    QCOMPARE(b->FontName(), u"MS Sans Serif"_s);
    QCOMPARE(b->FontHeight(), -11);
    QCOMPARE(b->FontStyle(), TFontStyles(fsBold));
    QCOMPARE(b->GlyphIndex(), 1);
    QCOMPARE(b->GlyphShaded(), true);
    QCOMPARE(b->GlyphMapped(), false);
    QCOMPARE(b->GlyphTransparent(), true);
    QCOMPARE(b->GroupIndex(), 0);
    QCOMPARE(b->NumGlyphs(), 1);
    QCOMPARE(b->GlyphValid(), false);
    // The three stored images fill the button exactly and keep the 16-bit form, on which the
    // comparison with a fresh render relies.
    for (const TBitmap *image : {&b->ImageOut(), &b->ImageIn(), &b->ImageMask()}) {
        QCOMPARE(QSize(image->Width(), image->Height()), QSize(25, 25));
        QCOMPARE(image->PixelFormat(), pf16bit);
    }
    // Shown as stored: nothing was rendered while the window was built.
    QCOMPARE(b->RenderCount(), 0);

    const auto *caption_label = p.form->findChild<QLabel *>(label);
    QVERIFY(caption_label);
    QCOMPARE(caption_label->pos(), labelPlace);
    QCOMPARE(caption_label->text(), labelText);
    // The label takes over the form's font and paints no background of its own, so a font or fill
    // set on a single label in the layout fails here.
    QCOMPARE(caption_label->font(), p.form->font());
    QVERIFY(!caption_label->autoFillBackground());
}

// Takes the bytes of the stored images, has each button render them again and compares byte for
// byte. A change to the drawing code or to a button's properties thus shows up until the layout is
// brought up to date.
void CommandButtonsBeforeShowingTest::storedImagesEqualAFreshRender()
{
    ProgramFixture &p = *m_program;
    for (THemisphereButton *b : p.form->findChildren<THemisphereButton *>()) {
        // The bytes have to be saved first, because BuildImages replaces the images they come
        // from.
        const QByteArray out = b->ImageOut().SaveToStream();
        const QByteArray in = b->ImageIn().SaveToStream();
        const QByteArray mask = b->ImageMask().SaveToStream();
        // The images keep their 16-bit form: the fresh render is quantised as stored.
        b->BuildImages();
        // The count was 0 after loading, so 1 means that the images compared below come from this
        // call and from no earlier render.
        QCOMPARE(b->RenderCount(), 1);
        const char *hint =
            "the layout's images are out of date: run scripts/update_command_buttons.py";
        // Compared as a plain condition, so that a failure prints the hint and not two long byte
        // arrays.
        QVERIFY2(b->ImageOut().SaveToStream() == out, hint);
        QVERIFY2(b->ImageIn().SaveToStream() == in, hint);
        QVERIFY2(b->ImageMask().SaveToStream() == mask, hint);
    }
}

void StoredButtonImagesTest::damagedStoredImagesAreRenderedAfresh_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("replacement"); // empty: the property is missing
    QTest::newRow("released face not base64") << u"ImageOut"_s << u"§§ beschädigt §§"_s;
    QTest::newRow("pressed face cut short") << u"ImageIn"_s << u"Qk1KBQAAAAAAADYAAAAo"_s;
    QTest::newRow("mask missing") << u"ImageMask"_s << QString();
    // The property column is a piece of a regular expression, so this row covers three properties
    // at once. Its group would shift the numbering of the back-references, which does no harm here
    // because an empty replacement uses none; a row with a replacement must not bring a capturing
    // group.
    QTest::newRow("all missing") << u"Image(Out|In|Mask)"_s << QString();
}

// Shows the same button twice, from the intact element and from a damaged copy, and compares the
// two pictures. The damaged one has to render for itself, and the result may differ only by the
// rounding of the stored colours.
void StoredButtonImagesTest::damagedStoredImagesAreRenderedAfresh()
{
    QFETCH(QString, property);
    QFETCH(QString, replacement);

    const QString intact = buttonElement(u"HemisphereButton4"_s);
    // Fails early if the element was not found or its images are no longer stored in this form;
    // the replacements below would then have nothing to hit.
    QVERIFY(intact.contains(u"<string notr=\"true\">Qk"_s));
    // The first group takes everything up to the stored text and the last one everything after it,
    // so a replacement can change the text alone and leave the XML around it well formed.
    const QRegularExpression stored(
        u"( <property name=\"(?:"_s + property +
        u")\" stdset=\"0\">\\s*<string notr=\"true\">)[^<]*(</string>\\s*</property>)"_s);
    QString damaged = intact;
    if (replacement.isEmpty())
        damaged.replace(stored, QString());
    else
        damaged.replace(stored, u"\\1"_s + replacement + u"\\2"_s);
    // Proves that the pattern hit something. Without this, two equal elements would be compared
    // and the damage never tested.
    QVERIFY(damaged != intact);

    Surface reference(intact);
    Surface repaired(damaged);
    // One damaged image or three, the button renders once.
    QCOMPARE(repaired.button->RenderCount(), 1);
    const QImage expected = reference.shown();
    const QImage shown = repaired.shown();
    // Has to come before the loops, which read pixels up to 24, 24.
    QCOMPARE(shown.size(), QSize(25, 25));
    // A fresh 24-bit render against the stored 16-bit one: equal but for the quantisation.
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            // With five bits to a channel the stored colours go in steps of 8: a fresh value of
            // 135 kept as 128 differs by 7 and passes.
            QVERIFY2(qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
                         qAbs(qBlue(a) - qBlue(b)) <= 8,
                     qPrintable(u"pixel %1,%2"_s.arg(x).arg(y)));
        }
    }
    // Outside the round face the background stays exactly as it was.
    QCOMPARE(shown.pixel(0, 0), repaired.widget.palette().color(QPalette::Button).rgb());
}

void CommandButtonsBeforeShowingTest::onlyTheButtonsAndTheWeightFieldShowToolTips()
{
    ProgramFixture &p = *m_program;
    QStringList withTips;
    // The search goes through all levels, so a tool-tip on a widget inside a composite control
    // would be found as well and appear in the list under that widget's name.
    for (const QWidget *w : p.form->findChildren<QWidget *>()) {
        if (!w->toolTip().isEmpty())
            withTips << w->objectName();
    }
    // Sorted because the search follows the object tree, whose order is of no interest here.
    // Comparing the whole list catches a missing tool-tip as well as an additional one.
    withTips.sort();
    QCOMPARE(withTips,
             QStringList({u"HemisphereButton1"_s, u"HemisphereButton2"_s, u"HemisphereButton3"_s,
                          u"HemisphereButton4"_s, u"SpinEdit2"_s}));
    QCOMPARE(p.form->controls().SpinEdit2->toolTip(), u"Ihr Körpergewicht"_s);
}

// The last column is the number of runs expected: 1 for a left click, 0 for a right click or for a
// release away from the label.
void CommandButtonsTest::captionLabelsActForTheirButtons_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("command");
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<bool>("releasedOff");
    QTest::addColumn<int>("runs");

    QTest::newRow("opieren, left click")
        << u"Label14"_s << u"HemisphereButton4"_s << int(Copy) << Qt::LeftButton << false << 1;
    QTest::newRow("urücksetzen, left click")
        << u"Label23"_s << u"HemisphereButton3"_s << int(Reset) << Qt::LeftButton << false << 1;
    QTest::newRow("ormeln, left click")
        << u"Label24"_s << u"HemisphereButton2"_s << int(Formulas) << Qt::LeftButton << false << 1;
    QTest::newRow("nfo, left click")
        << u"Label25"_s << u"HemisphereButton1"_s << int(Info) << Qt::LeftButton << false << 1;
    QTest::newRow("urücksetzen, right click")
        << u"Label23"_s << u"HemisphereButton3"_s << int(Reset) << Qt::RightButton << false << 0;
    QTest::newRow("nfo, right click")
        << u"Label25"_s << u"HemisphereButton1"_s << int(Info) << Qt::RightButton << false << 0;
    QTest::newRow("opieren, dragged off")
        << u"Label14"_s << u"HemisphereButton4"_s << int(Copy) << Qt::LeftButton << true << 0;
    QTest::newRow("ormeln, dragged off")
        << u"Label24"_s << u"HemisphereButton2"_s << int(Formulas) << Qt::LeftButton << true << 0;
}

// Presses and releases the mouse on the label and watches the button beside it. The button goes
// down with either mouse button, but the command runs only for a left button released on the
// label.
void CommandButtonsTest::captionLabelsActForTheirButtons()
{
    QFETCH(QString, label);
    QFETCH(QString, button);
    QFETCH(int, command);
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(bool, releasedOff);
    QFETCH(int, runs);

    ProgramFixture &p = *m_program;
    // Set before the watch, because the watch on Copy counts changes of the clipboard and would
    // take this one for a run.
    QGuiApplication::clipboard()->setText(u"vorher"_s);
    auto *caption = p.form->findChild<QLabel *>(label);
    THemisphereButton *b = p.button(button);
    CommandWatch watch;
    watch.watch(p, Command(command), b);

    QTest::mousePress(caption, mouseButton);
    QVERIFY(b->Down());
    // Measured from the label: with Label14 at 553, 247 the release falls at 523, 287, left of the
    // label and of the column of buttons that begins at 528.
    const QPoint release = releasedOff ? QPoint(-30, 40) : caption->rect().center();
    if (releasedOff)
        QTest::mouseMove(caption, release);
    QTest::mouseRelease(caption, mouseButton, {}, release);
    QCOMPARE(watch.runs, runs);
    // downInside starts as true and changes only in a run, so it says nothing when no run was
    // expected.
    if (runs > 0)
        QVERIFY(watch.downInside);
    QVERIFY(!b->Down());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(p.messages.isEmpty());
}

void CommandButtonsTest::buttonClicksRunTheirCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("command");
    QTest::newRow("K") << u"HemisphereButton4"_s << int(Copy);
    QTest::newRow("Z") << u"HemisphereButton3"_s << int(Reset);
    QTest::newRow("F") << u"HemisphereButton2"_s << int(Formulas);
    QTest::newRow("I") << u"HemisphereButton1"_s << int(Info);
}

void CommandButtonsTest::buttonClicksRunTheirCommands()
{
    QFETCH(QString, button);
    QFETCH(int, command);
    ProgramFixture &p = *m_program;
    QGuiApplication::clipboard()->setText(u"vorher"_s);
    THemisphereButton *b = p.button(button);
    CommandWatch watch;
    watch.watch(p, Command(command), b);
    // The middle of the 25 by 25 face; the corners lie outside the round part.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(12, 12));
    // Read straight after the click, so the command has to be finished by then. For Formulas and
    // Info the watch closes the modal window, which lets the click return.
    QCOMPARE(watch.runs, 1);
    QVERIFY(!b->Down());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Shows the main window itself, counts the showings of the info window through an event filter,
// and then activates the main window a second time by way of the formula window. The count has to
// stay at 1.
void CommandButtonsBeforeShowingTest::infoWindowGreetsEveryStartOnce()
{
    ProgramFixture &p = *m_program;
    int infoShowings = 0;
    bool blocked = false;
    // Set before show(), since the first activation opens the info window and the test would
    // otherwise wait in it.
    whenModal(p.form, [&](QWidget *modal) {
        QCOMPARE(modal, p.info);
        // The main window takes no input meanwhile: a click on the beer stepper's up arrow
        // goes nowhere.
        const QPoint arrow = p.form->controls().UpDown1->mapTo(p.form, QPoint(7, 5));
        // Sent to the window and not to the stepper widget, so that it takes the path on which Qt
        // holds back input for a window blocked by a modal one.
        QTest::mouseClick(p.form->windowHandle(), Qt::LeftButton, {}, arrow);
        QCoreApplication::processEvents();
        blocked = p.form->controls().Edit2->text() == u"0"_s;
        // Closes the info window by its own button; the checks after show() wait for that.
        QTest::mouseClick(p.info->controls().Button1, Qt::LeftButton);
    });
    struct Counter : QObject
    {
        int *count;
        explicit Counter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                ++*count;
            // Returning false lets the event go on to the info window, so the counting does not
            // change its behaviour.
            return false;
        }
    } counter(&infoShowings);
    p.info->installEventFilter(&counter);

    p.form->show();
    QTRY_COMPARE(infoShowings, 1);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(blocked);
    QTRY_COMPARE(QApplication::activeWindow(), p.form);
    QCOMPARE(p.info->controls().Label6->text(), u"Pegulon 3.1"_s);

    // Back from the formula window, the main window is activated again: no info window.
    whenModal(p.form, [](QWidget *modal) { modal->close(); });
    // Label24 acts for the F button, so this opens the formula window, which the callback closes
    // at once.
    QTest::mouseClick(p.form->controls().Label24, Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), p.form);
    // An event that must not come cannot be waited for, so a second showing gets 50 ms to happen
    // before the count is read.
    QTest::qWait(50);
    QCOMPARE(infoShowings, 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // Now it is working: the same click reaches the stepper.
    const QPoint arrow = p.form->controls().UpDown1->mapTo(p.form, QPoint(7, 5));
    QTest::mouseClick(p.form->windowHandle(), Qt::LeftButton, {}, arrow);
    QTRY_COMPARE(p.form->controls().Edit2->text(), u"0,1"_s);
    // The counter is a local of this function, while the info window belongs to the fixture.
    p.info->removeEventFilter(&counter);
}

TEST_CLASSES_MAIN(CommandButtonsBeforeShowingTest, CommandButtonsTest, StoredButtonImagesTest)
#include "test_command_buttons.moc"
