/*
 * Drives the toolkit's controls and its error, font, sizing and painting helpers with synthesised
 * keys, clicks and drops as well as program calls, then compares texts, values, signals and
 * pixels. Much of it pins down when a change event fires: for the user only, for the program too,
 * or not at all when nothing changed. Tests that send input first show the widget and wait until
 * it is exposed. Signal spies are created after the setup, so they count only the step under test.
 * Tests with a _data partner run once per row of its table.
 */
#include "toolkit/controls/tmemo.h"
#include "toolkit/controls/tpaintbox.h"
#include "toolkit/controls/tradiogroup.h"
#include "toolkit/controls/tspinedit.h"
#include "toolkit/controls/tstatusbar.h"
#include "toolkit/controls/ttrackbar.h"
#include "toolkit/controls/tupdown.h"
#include "toolkit/forms/auto_size.h"
#include "toolkit/graphics/tcanvas.h"
#include "toolkit/graphics/tfont.h"
#include "toolkit/look/pixel_fonts.h"
#include "toolkit/look/whole_pixel_painting.h"
#include "toolkit/runtime/error_box.h"
#include "toolkit/runtime/event_dispatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

class ControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the pixel fonts are there for the tests
    // that measure text.
    void initTestCase() { registerPixelFonts(); }
    // Qt Test calls this after each test function and each data row; a window or message box that
    // outlives its test fails here instead of disturbing the next one.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void messageGetsFullStopUnlessEndingLow_data();
    void messageGetsFullStopUnlessEndingLow();
    void dispatchReportsAndLetsTheRaiserGoOn();
    void errorBoxShowsTheMessage();

    void spinEditValueIsTheWholeNumberTyped_data();
    void spinEditValueIsTheWholeNumberTyped();
    void spinEditTakesOnlyNumberCharacters();
    void spinEditWithoutEditorTakesNoTyping();
    void spinEditClampsOnlyWhenLeft_data();
    void spinEditClampsOnlyWhenLeft();
    void spinEditStepsWithinRange();
    void changeEventsOnlyOnRealChangeAndNested();

    void upDownStepsFromTheCounterText_data();
    void upDownStepsFromTheCounterText();

    void trackBarChangesOnlyForTheUser();
    void radioGroupClicksAlsoForTheProgram();

    void memoDisplayLinesFollowTheWrap();
    void memoTakesADropAsTyped_data();
    void memoTakesADropAsTyped();
    void paintBoxRepaintClearsAndRaisesPaint();
    void statusBarPanels();

    void autoSizeIsTheLabelsOwnSize_data();
    void autoSizeIsTheLabelsOwnSize();
    void autoSizeKeepsTheWidthOfWrappedText();

    void pointFontsBecomePixelFontsAsSet_data();
    void pointFontsBecomePixelFontsAsSet();

    void wholePixelPaintingOnlyAtWholeFactors_data();
    void wholePixelPaintingOnlyAtWholeFactors();
};

void ControlsTest::messageGetsFullStopUnlessEndingLow_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << u"Gleitkommadivision durch Null"_s
                            << u"Gleitkommadivision durch Null."_s;
    QTest::newRow("umlaut") << u"Gleitkommaüberlauf"_s << u"Gleitkommaüberlauf."_s;
    QTest::newRow("full stop") << u"Schon fertig."_s << u"Schon fertig."_s;
    // The last character's code decides, not whether it is punctuation. Quote (U+0027), hyphen
    // (U+002D) and blank (U+0020) lie below the full stop (U+002E) and get none; the slash
    // (U+002F) lies just above it and gets one.
    QTest::newRow("quote is lower") << u"'x' falsch'"_s << u"'x' falsch'"_s;
    QTest::newRow("hyphen is lower") << u"a-"_s << u"a-"_s;
    QTest::newRow("blank is lower") << u"a "_s << u"a "_s;
    QTest::newRow("slash is higher") << u"a/"_s << u"a/."_s;
    // The beer mug takes two UTF-16 units. The last, U+DF7A, is above the full stop, so the stop
    // is added behind the complete pair.
    QTest::newRow("beyond BMP") << u"Prost 🍺"_s << u"Prost 🍺."_s;
    // There is no last character to look at; the text has to stay empty rather than become a lone
    // full stop.
    QTest::newRow("empty") << QString() << QString();
}

void ControlsTest::messageGetsFullStopUnlessEndingLow()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(messageWithFullStop(message), shown);
}

void ControlsTest::dispatchReportsAndLetsTheRaiserGoOn()
{
    QStringList reported;
    const ErrorReporter reporter = [&](const QString &m) { reported.append(m); };
    QStringList trace;
    dispatchEvent(reporter, [&] {
        trace.append(u"outer"_s);
        // The inner dispatch must catch and report its own exception. If it escaped, the outer
        // handler would end here and "outer goes on" would be missing from the trace.
        dispatchEvent(reporter, [&] {
            trace.append(u"inner"_s);
            throw std::runtime_error("'' ist kein gültiger Gleitkommawert");
        });
        trace.append(u"outer goes on"_s);
        throw 42;
    });
    // A dispatch after two failures runs normally and adds no report, which is why the count below
    // stays at 2.
    dispatchEvent(reporter, [&] { trace.append(u"fine"_s); });
    QCOMPARE(trace, (QStringList{u"outer"_s, u"inner"_s, u"outer goes on"_s, u"fine"_s}));
    QCOMPARE(reported.size(), 2);
    QCOMPARE(reported[0], u"'' ist kein gültiger Gleitkommawert."_s);
    // Something that is no exception of the library still ends in a German sentence.
    QCOMPARE(reported[1], u"Unbekannter Fehler."_s);
}

void ControlsTest::errorBoxShowsTheMessage()
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton *> buttons;
    // showErrorBox blocks in its own event loop until the box is closed. The timer is queued
    // beforehand so that it fires inside that loop, copies what the box shows and accepts it.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        box->accept();
    });
    showErrorBox(nullptr, u"Gleitkommaüberlauf."_s);
    QCOMPARE(title, u"Pegulon"_s);
    QCOMPARE(text, u"Gleitkommaüberlauf."_s);
    QCOMPARE(icon, QMessageBox::Critical);
    // Only the number of buttons is compared, because the pointers may no longer be valid once the
    // box has closed.
    QCOMPARE(buttons.size(), 1);
}

// The range is 1 to 99 in each row. A readable whole number comes back unclamped, so 150 and -3
// are returned as typed; text that is no whole 32-bit number reads as the minimum, 1.
void ControlsTest::spinEditValueIsTheWholeNumberTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("in range") << u"42"_s << 42;
    QTest::newRow("above range while typing") << u"150"_s << 150;
    QTest::newRow("below range while typing") << u"-3"_s << -3;
    QTest::newRow("plus sign") << u"+7"_s << 7;
    QTest::newRow("zero below minimum") << u"0"_s << 0;
    QTest::newRow("empty") << QString() << 1;
    QTest::newRow("lone minus") << u"-"_s << 1;
    QTest::newRow("lone plus") << u"+"_s << 1;
    QTest::newRow("decimal separator") << u"1,5"_s << 1;
    QTest::newRow("sign inside") << u"1-2"_s << 1;
    // The LL suffix is there because 2147483648 is read before the minus is applied and does not
    // fit a 32-bit int.
    QTest::newRow("int32 lowest") << u"-2147483648"_s << int(-2147483648LL);
    // One more than the largest int32, 2147483647: it must read as the minimum and not wrap round
    // to a negative number.
    QTest::newRow("beyond int32") << u"2147483648"_s << 1;
    QTest::newRow("ten thousand digits") << QString(10000, u'9') << 1;
}

void ControlsTest::spinEditValueIsTheWholeNumberTyped()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    TSpinEdit edit;
    edit.SetMinValue(1);
    edit.SetMaxValue(99);
    edit.SetText(text);
    QCOMPARE(edit.Value(), value);
    // Checked after Value() was called: reading the number must not rewrite an out-of-range or
    // unreadable text.
    QCOMPARE(edit.Text(), text);
}

void ControlsTest::spinEditTakesOnlyNumberCharacters()
{
    TSpinEdit edit;
    edit.SetMaxValue(9999);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.SetText(QString());
    // Digits, comma and signs pass; letters, blanks, the tab and the full stop are dropped. The
    // filter looks at single characters only, so the result need not be a number.
    QTest::keyClicks(&edit, u"a1b,2x+ -\t."_s);
    QCOMPARE(edit.Text(), u"1,2+-"_s);
}

void ControlsTest::spinEditWithoutEditorTakesNoTyping()
{
    TSpinEdit edit;
    edit.SetMinValue(1);
    edit.SetMaxValue(999);
    edit.SetValue(80);
    edit.SetEditorEnabled(false);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, u"5"_s);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.Text(), u"80"_s);
    // A disabled editor blocks typing and deleting but not stepping, so the arrow key still takes
    // 80 to 81.
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.Value(), 81);
}

void ControlsTest::spinEditClampsOnlyWhenLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterLeaving");
    QTest::addColumn<int>("changesOnLeaving");
    // 150 stays in the field while it has the focus; leaving writes the maximum 99, which is one
    // change.
    QTest::newRow("above") << u"150"_s << u"99"_s << 1;
    QTest::newRow("zero") << u"0"_s << u"1"_s << 1;
    QTest::newRow("inside") << u"42"_s << u"42"_s << 0;
    // No whole number reads as the minimum, which lies in the range: nothing is written.
    QTest::newRow("empty") << QString() << QString() << 0;
    QTest::newRow("separator") << u"1,5"_s << u"1,5"_s << 0;
}

void ControlsTest::spinEditClampsOnlyWhenLeft()
{
    QFETCH(QString, typed);
    QFETCH(QString, afterLeaving);
    QFETCH(int, changesOnLeaving);
    QWidget window;
    auto *edit = new TSpinEdit(&window);
    edit->SetMinValue(1);
    edit->SetMaxValue(99);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A widget receives the keyboard focus only in an active window, and activation may arrive
    // late, hence the retrying check below.
    window.activateWindow();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Empties the field by keys, so that the typed text does not land beside the start value.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    // Out-of-range text must stand untouched during typing, otherwise 150 could never be corrected
    // by its user.
    QCOMPARE(edit->Text(), typed);
    // Created after the typing, so it counts only what leaving the field causes.
    QSignalSpy changes(edit, &TSpinEdit::changed);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(edit->Text(), afterLeaving);
    QCOMPARE(changes.size(), changesOnLeaving);
}

void ControlsTest::spinEditStepsWithinRange()
{
    TSpinEdit edit;
    edit.SetMinValue(0);
    edit.SetMaxValue(3);
    edit.SetValue(2);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy changes(&edit, &TSpinEdit::changed);
    QTest::keyClick(&edit, Qt::Key_Up);
    // The first key took 2 to 3; this one meets the maximum, so text and change count stay as they
    // are.
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.Text(), u"3"_s);
    QCOMPARE(changes.size(), 1);
    // Page Down does not step the value, neither by one nor by a larger amount.
    QTest::keyClick(&edit, Qt::Key_PageDown);
    QCOMPARE(edit.Text(), u"3"_s);
    // SetText leaves -20 in place, and the step starts from it: -21 is then limited to 0. In the
    // same way 70 becomes 71 and is limited to 3.
    edit.SetText(u"-20"_s);
    edit.stepBy(-1);
    QCOMPARE(edit.Text(), u"0"_s);
    edit.SetText(u"70"_s);
    edit.stepBy(1);
    QCOMPARE(edit.Text(), u"3"_s);
    // Unlike SetText, SetValue limits at once.
    edit.SetValue(1000);
    QCOMPARE(edit.Text(), u"3"_s);

    // The arrow buttons at the right edge step as the keys do.
    edit.resize(49, 22);
    // This point lies in the upper arrow and meets the maximum. The next click, at y = 18 of 22,
    // lies in the lower arrow and takes 3 to 2.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 4, 4));
    QCOMPARE(edit.Text(), u"3"_s);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 4, edit.height() - 4));
    QCOMPARE(edit.Text(), u"2"_s);
}

void ControlsTest::changeEventsOnlyOnRealChangeAndNested()
{
    TSpinEdit spin;
    spin.SetMaxValue(9999);
    QLineEdit line;
    int spinChanges = 0;
    int lineChanges = 0;
    connect(&spin, &TSpinEdit::changed, this, [&] { ++spinChanges; });
    connect(&line, &QLineEdit::textChanged, this, [&] { ++lineChanges; });

    // Setting what a new control already holds must not raise an event.
    spin.SetValue(0);
    line.setText(QString());
    QCOMPARE(spinChanges, 0);
    QCOMPARE(lineChanges, 0);

    spin.SetValue(12);
    QCOMPARE(spinChanges, 1); // already run when the setting call returns
    line.setText(u"0"_s);
    QCOMPARE(lineChanges, 1);
    line.setText(u"0"_s);
    // The text equals the one SetValue(12) wrote, so the two setters share one notion of
    // "unchanged".
    spin.SetText(u"12"_s);
    QCOMPARE(lineChanges, 1);
    QCOMPARE(spinChanges, 1);
}

void ControlsTest::upDownStepsFromTheCounterText_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("clicks");
    QTest::newRow("up from start") << u"0"_s << true << u"1"_s << 1;
    // The count was put into the edit field by setText, not by the stepper. Reaching 58 shows that
    // it steps from the text and not from a position of its own.
    QTest::newRow("from a count set by program") << u"57"_s << true << u"58"_s << 1;
    QTest::newRow("down") << u"10"_s << false << u"9"_s << 1;
    // The test sets no range, so 100 here and 0 in the next row are the stepper's initial limits.
    // A click at a limit raises neither a click signal nor a text change.
    QTest::newRow("up at max") << u"100"_s << true << u"100"_s << 0;
    QTest::newRow("down at min") << u"0"_s << false << u"0"_s << 0;
}

void ControlsTest::upDownStepsFromTheCounterText()
{
    QFETCH(QString, counter);
    QFETCH(bool, up);
    QFETCH(QString, after);
    QFETCH(int, clicks);
    QWidget window;
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(u"Edit1"_s);
    auto *stepper = new TUpDown(&window);
    stepper->setGeometry(50, 0, 15, 21);
    // The stepper finds its counter by object name, so this must match the name given to the edit
    // field above.
    stepper->SetAssociateName(u"Edit1"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Set after the association, so a count remembered at that moment would be out of date and
    // give a wrong result.
    edit->setText(counter);
    QSignalSpy textChanges(edit, &QLineEdit::textChanged);
    QSignalSpy stepperClicks(stepper, &TUpDown::clicked);
    QToolButton *arrow = up ? stepper->upButton() : stepper->downButton();
    QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(edit->text(), after);
    QCOMPARE(stepperClicks.size(), clicks);
    // One effective click writes the text exactly once; clearing it first and then writing would
    // count as two.
    QCOMPARE(textChanges.size(), clicks);
}

void ControlsTest::trackBarChangesOnlyForTheUser()
{
    TTrackBar bar;
    bar.setRange(0, 8);
    bar.SetPosition(4);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy changes(&bar, &TTrackBar::changed);
    bar.SetPosition(2);
    // Qt's own setter has to be as silent as SetPosition. The key press below goes from 6 to 7,
    // which shows that the value was taken all the same.
    bar.setValue(6);
    QCOMPARE(changes.size(), 0);
    QTest::keyClick(&bar, Qt::Key_Right);
    QCOMPARE(bar.Position(), 7);
    QCOMPARE(changes.size(), 1);
    QTest::keyClick(&bar, Qt::Key_End);
    QTest::keyClick(&bar, Qt::Key_End); // already at the end: no change
    QCOMPARE(changes.size(), 2);
    bar.SetPosition(0);
    QCOMPARE(changes.size(), 2);
}

void ControlsTest::radioGroupClicksAlsoForTheProgram()
{
    TRadioGroup group;
    group.resize(105, 65);
    group.SetItems({u"männlich"_s, u"weiblich"_s});
    // Chosen before the handler is connected, so the first selection is not counted.
    group.SetItemIndex(0);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    int clicks = 0;
    int indexSeen = -1;
    connect(&group, &TRadioGroup::clicked, this, [&] {
        ++clicks;
        // Read inside the handler to show that the new index is already in force when the event
        // runs.
        indexSeen = group.ItemIndex();
    });
    // Unlike the track bar, the group raises its event for a choice made by the program too, but
    // not when the same index is set again.
    group.SetItemIndex(1);
    QCOMPARE(clicks, 1);
    QCOMPARE(indexSeen, 1);
    group.SetItemIndex(1);
    QCOMPARE(clicks, 1);
    QTest::mouseClick(group.button(0), Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(group.ItemIndex(), 0);
    // Clicking the chosen button again is no new choice: no event, and the button stays checked.
    QTest::mouseClick(group.button(0), Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QVERIFY(group.button(0)->isChecked());
}

void ControlsTest::memoDisplayLinesFollowTheWrap()
{
    TMemo memo;
    TFont small;
    small.SetName(u"Small Fonts"_s);
    small.SetHeight(-9);
    memo.setFont(small.toQFont());
    memo.resize(268, 55);
    QVERIFY(memo.DisplayLines().isEmpty());

    const QString text = u"erste Beeinträchtigungen der Wahrnehmung (Gedächtnis, Sehen und Hören "
                         u"gedämpft) leichte Beeinträchtigung des Körpergleichgewichts"_s;
    memo.setPlainText(text);
    // Taken before the memo is ever shown, so the wrapping must be worked out without a visible
    // layout.
    const QStringList hidden = memo.DisplayLines();
    QVERIFY2(hidden.size() >= 2, qPrintable(hidden.join(u'|')));
    // Joining with single blanks restores the text only if lines break at blanks and the blank at
    // a break belongs to neither line.
    QCOMPARE(hidden.join(u' '), text);
    const QFontMetrics metrics(memo.font());
    for (const QString &line : hidden)
        QVERIFY(metrics.horizontalAdvance(line) <= memo.wrapWidth());

    // What the shown field lays out is what DisplayLines reports.
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QCOMPARE(memo.DisplayLines(), hidden);
    QTextLayout *shownLayout = memo.document()->firstBlock().layout();
    // Asks Qt's layout of the single paragraph directly, as a check independent of DisplayLines.
    QCOMPARE(shownLayout->lineCount(), hidden.size());

    // A new text must replace the lines reported for the old one, even while the field is shown.
    memo.setPlainText(u"kurz"_s);
    QCOMPARE(memo.DisplayLines(), QStringList{u"kurz"_s});
}

void ControlsTest::memoTakesADropAsTyped_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("text"); // empty: a drop of something that is not text
    QTest::addColumn<QString>("after");
    QTest::newRow("before the first character")
        << u"0,00 ‰"_s << QPoint(1, 5) << u"12"_s << u"120,00 ‰"_s;
    // Sixty characters are too wide for the 89-pixel field, so the drop changes the wrapping as
    // well as the text.
    QTest::newRow("a long text wrapping the line")
        << u"0,00 ‰"_s << QPoint(1, 5) << u"12 "_s.repeated(20)
        << u"12 "_s.repeated(20) + u"0,00 ‰"_s;
    // The line feeds are inserted as they are, and the last piece, "c", joins the line it was
    // dropped before.
    QTest::newRow("lines into the second line")
        << u"erste Zeile\nzweite Zeile"_s << QPoint(1, 20) << u"a\nb\nc"_s
        << u"erste Zeile\na\nb\nczweite Zeile"_s;
    // The point lies right of the text's end; the nearest place, behind the last character, takes
    // the drop.
    QTest::newRow("behind the end") << u"0,00 ‰"_s << QPoint(80, 5) << u"x"_s << u"0,00 ‰x"_s;
    QTest::newRow("no text") << u"0,00 ‰"_s << QPoint(1, 5) << QString() << u"0,00 ‰"_s;
}

// A drop inserts the text where it lands, as typed there, and leaves the dragged text where it
// came from; the field's own drop (not Qt's, which crashed on a drop in a storm of input).
void ControlsTest::memoTakesADropAsTyped()
{
    QFETCH(QString, before);
    QFETCH(QPoint, at);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QWidget window;
    TMemo memo(&window);
    memo.setGeometry(0, 0, 89, 30);
    memo.setPlainText(before);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QMimeData data;
    // A null text stands for the row without text, which offers image data instead.
    if (text.isNull())
        data.setData(u"image/png"_s, QByteArray("\x89PNG"));
    else
        data.setText(text);
    // Both actions are offered so that the choice is the memo's. It must answer with a copy,
    // because after a move the source would remove its text.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // The events go straight to the viewport, where a scroll area receives its drags, in a real
    // drag's order: enter, move, drop.
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(memo.viewport(), &enter);
    // Data without text is refused on entry. The drop is still sent afterwards, to show that it
    // leaves the text alone.
    QCOMPARE(enter.isAccepted(), !text.isNull());
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(memo.viewport(), &move);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(memo.viewport(), &drop);
    QCOMPARE(memo.toPlainText(), after);
    if (!text.isNull()) {
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // The cursor ends behind the inserted text, as after typing. For "12" dropped before "0,00
        // ‰" that is 0 + 2 = 2.
        QCOMPARE(memo.textCursor().position(), after.indexOf(text) + text.size());
    }
}

void ControlsTest::paintBoxRepaintClearsAndRaisesPaint()
{
    TPaintBox box;
    box.resize(40, 20);
    // Drawn before the first paint; the repaint must clear it before the handler looks, so the
    // handler sees the background colour there.
    box.Canvas().SetPixel(3, 3, clBlack);
    int paints = 0;
    TColor seenAtPaint = clBlack;
    connect(&box, &TPaintBox::paint, this, [&] {
        ++paints;
        seenAtPaint = box.Canvas().Pixel(3, 3);
        box.Canvas().SetPixel(5, 5, clFuchsia);
        box.Invalidate(); // ignored while painting: no endless repaint
    });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_VERIFY(paints >= 1);
    // Pixel returns a plain RGB value, so the system colour is converted before the comparison.
    QCOMPARE(seenAtPaint, ColorToRGB(clBtnFace));
    QCOMPARE(box.Canvas().Pixel(5, 5), clFuchsia);

    const int paintsBefore = paints;
    box.Canvas().SetPixel(7, 7, clBlack);
    // Outside a paint, Invalidate brings the canvas to the screen as it stands. The handler does
    // not run, and the pixel just drawn survives.
    box.Invalidate();
    // Gives a paint event that was wrongly queued time to arrive before the count is compared.
    QTest::qWait(50);
    QCOMPARE(paints, paintsBefore);
    QCOMPARE(box.Canvas().Pixel(7, 7), clBlack);

    // Rendering the widget anew is a real repaint: background, handler, then shown.
    const QImage shown = box.grab().toImage();
    QCOMPARE(paints, paintsBefore + 1);
    // Drawn outside the handler, this pixel is lost in the real repaint, while the one at (5, 5)
    // returns because the handler draws it each time.
    QCOMPARE(shown.pixel(7, 7), toQRgb(clBtnFace));
    QCOMPARE(shown.pixel(5, 5), toQRgb(clFuchsia));
}

void ControlsTest::statusBarPanels()
{
    TStatusBar bar;
    // The widths also fix the number of panels; one text for two panels leaves the second empty.
    bar.setPanelWidthTexts({u"210"_s, u"235"_s});
    bar.SetPanelTexts({u"Initialisiere..."_s});
    QCOMPARE(bar.panelCount(), 2);
    QCOMPARE(bar.PanelWidths(), (QList<int>{210, 235}));
    QCOMPARE(bar.PanelText(0), u"Initialisiere..."_s);
    QCOMPARE(bar.PanelText(1), QString());
    bar.SetPanelText(1, u"Bier: 5 % Vol"_s);
    // There is no panel 5; the call must neither fail nor add one.
    bar.SetPanelText(5, u"nirgends"_s);
    QCOMPARE(bar.PanelTexts(), (QStringList{u"Initialisiere..."_s, u"Bier: 5 % Vol"_s}));
}

void ControlsTest::autoSizeIsTheLabelsOwnSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    // A frame of 0 is QFrame::NoFrame and an indent of -1 is QLabel's own default, so most rows
    // vary only text, font or alignment.
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("indent");

    TFont regular;
    TFont bold;
    bold.SetStyle(fsBold);
    TFont small;
    small.SetName(u"Small Fonts"_s);
    small.SetSize(7);
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("word") << u"Promille"_s << regular.toQFont() << left << 0 << -1;
    QTest::newRow("umlauts, bold") << u"Körpergewicht (kg):"_s << bold.toQFont() << left << 0 << -1;
    QTest::newRow("small font") << u"Bier: 5 % Vol"_s << small.toQFont() << left << 0 << -1;
    QTest::newRow("ampersand") << u"Essen & Trinken"_s << regular.toQFont() << left << 0 << -1;
    QTest::newRow("two lines") << u"erste Zeile\nzweite"_s << regular.toQFont() << left << 0 << -1;
    QTest::newRow("empty") << QString() << regular.toQFont() << left << 0 << -1;
    QTest::newRow("centred") << u"Pegulon 3.1"_s << bold.toQFont() << int(Qt::AlignCenter) << 0
                             << -1;
    QTest::newRow("right") << u"0,00"_s << regular.toQFont() << int(Qt::AlignRight) << 0 << -1;
    QTest::newRow("rich text") << u"<b>fett</b>"_s << regular.toQFont() << left << 0 << -1;
    QTest::newRow("framed") << u"Rahmen"_s << regular.toQFont() << left << int(QFrame::Box) << -1;
    QTest::newRow("indented") << u"eingerückt"_s << regular.toQFont() << left << 0 << 6;
}

void ControlsTest::autoSizeIsTheLabelsOwnSize()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    QFETCH(int, frame);
    QFETCH(int, indent);
    // Both labels come from one recipe, so a difference in geometry can only come from the way
    // they are sized.
    const auto make = [&] {
        auto label = std::make_unique<QLabel>(text);
        label->setFont(font);
        label->setAlignment(Qt::Alignment(alignment));
        label->setFrameStyle(frame);
        label->setIndent(indent);
        label->move(10, 20);
        return label;
    };
    const auto own = make();
    // Qt's own adjustSize supplies the expected size, so no pixel numbers depend on the fonts in
    // use.
    own->adjustSize();
    const auto ours = make();
    autoSize(ours.get());
    // Compares the position as well: sizing must not move the label from (10, 20).
    QCOMPARE(ours->geometry(), own->geometry());
}

void ControlsTest::autoSizeKeepsTheWidthOfWrappedText()
{
    QLabel label(u"Alle Angaben ohne Gewähr. Nach Alkoholgenuss nicht Auto fahren!"_s);
    label.setFont(TFont().toQFont());
    label.setWordWrap(true);
    // The height of 10 is deliberately too small; only the height may change, while corner and
    // width stay.
    label.setGeometry(4, 4, 120, 10);
    autoSize(&label);
    QCOMPARE(label.geometry().topLeft(), QPoint(4, 4));
    QCOMPARE(label.width(), 120);
    QCOMPARE(label.height(), label.heightForWidth(120));
    // Makes sure that the text really wraps at 120 pixels, since a single line would prove nothing
    // about wrapping.
    QVERIFY(label.height() >= 3 * label.fontMetrics().height());
}

namespace {

// Records the font each change of font shows the widget.
class FontWatcher : public QLineEdit
{
public:
    QList<QFont> seen;

protected:
    void changeEvent(QEvent *event) override
    {
        // When this event arrives, font() already gives the new font, so a detour through a
        // point-sized font would show up as a second entry.
        if (event->type() == QEvent::FontChange)
            seen.append(font());
        QLineEdit::changeEvent(event);
    }
};

} // namespace

void ControlsTest::pointFontsBecomePixelFontsAsSet_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixels"); // 0: the font stays in points

    // The pixel size depends on family and points together and is no fixed multiple: 6 and 7
    // points of Small Fonts both give 11.
    QTest::newRow("MS Sans Serif 8") << u"MS Sans Serif"_s << 8 << false << 13;
    QTest::newRow("MS Sans Serif 10 bold") << u"MS Sans Serif"_s << 10 << true << 16;
    QTest::newRow("Small Fonts 6") << u"Small Fonts"_s << 6 << false << 11;
    QTest::newRow("Small Fonts 7 bold") << u"Small Fonts"_s << 7 << true << 11;
    QTest::newRow("another family") << u"DejaVu Sans"_s << 9 << false << 0;
}

void ControlsTest::pointFontsBecomePixelFontsAsSet()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(int, pixels);
    QFont font;
    font.setFamilies({family});
    font.setPointSize(points);
    font.setBold(bold);

    FontWatcher watcher;
    {
        // The conversion lasts as long as this object, so the block's end switches it off again.
        const PixelFontsAsSet pixelFonts;
        watcher.setFont(font);
    }
    // The widget sees one change only, to the font it keeps.
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first(), watcher.font());
    QCOMPARE(watcher.font().bold(), bold);
    if (pixels == 0) {
        QCOMPARE(watcher.font().pointSize(), points);
        return;
    }
    // A font set in points reports a pixel size of -1, so this also shows that the conversion took
    // place.
    QCOMPARE(watcher.font().pixelSize(), pixels);

    // Set after the object is gone, the same font must stay in points.
    FontWatcher later;
    later.setFont(font);
    QCOMPARE(later.font().pointSize(), points);
}

// The test table stores its values through Qt's metatype system, so a column of this enum needs
// the type known there.
Q_DECLARE_METATYPE(QPainter::CompositionMode)

void ControlsTest::wholePixelPaintingOnlyAtWholeFactors_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QPainter::CompositionMode>("composition");
    QTest::addColumn<bool>("whole");
    const QPainter::CompositionMode over = QPainter::CompositionMode_SourceOver;
    // At a factor of one there is nothing to enlarge, so ordinary painting is expected.
    QTest::newRow("100 %") << 1.0 << QTransform() << over << false;
    QTest::newRow("200 %") << 2.0 << QTransform() << over << true;
    QTest::newRow("300 %") << 3.0 << QTransform() << over << true;
    QTest::newRow("200 %, shifted by whole pixels")
        << 2.0 << QTransform::fromTranslate(3, 4) << over << true;
    QTest::newRow("150 %") << 1.5 << QTransform() << over << false;
    // At 200 % this shift is one whole device pixel, yet it is refused: the shift has to be whole
    // in logical units.
    QTest::newRow("200 %, shifted by half a pixel")
        << 2.0 << QTransform::fromTranslate(0.5, 0) << over << false;
    QTest::newRow("200 %, turned") << 2.0 << QTransform().rotate(90) << over << false;
    // The enlarged picture's clear pixels would replace, or combine with, what lies below.
    QTest::newRow("200 %, replacing")
        << 2.0 << QTransform() << QPainter::CompositionMode_Source << false;
    QTest::newRow("200 %, exclusive or")
        << 2.0 << QTransform() << QPainter::RasterOp_SourceXorDestination << false;
}

// Where it applies, the drawing is its one-times picture with each pixel a square of the
// factor; elsewhere QPainter draws as it always does.
void ControlsTest::wholePixelPaintingOnlyAtWholeFactors()
{
    QFETCH(qreal, ratio);
    QFETCH(QTransform, transform);
    QFETCH(QPainter::CompositionMode, composition);
    QFETCH(bool, whole);
    const auto draw = [](QPainter &painter) {
        painter.setPen(QPen(Qt::black, 0)); // one device pixel wide
        painter.drawRect(2, 2, 10, 6);
        // The smoothed ellipse has blended edge pixels, so the comparison also covers colours
        // between pen and ground.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRectF(4.5, 3, 5, 3));
    };
    // 20 x 16 logical pixels leave room for the 16 x 12 drawing shifted by (3, 4), which reaches
    // 19 x 16.
    QImage image(QSize(20, 16) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(transform);
    painter.setCompositionMode(composition);
    // The answer depends on the painter's state, so ratio, transform and mode are all set before
    // asking.
    QCOMPARE(paintsWhole(painter), whole);
    if (!whole)
        return;
    paintWhole(painter, QRect(0, 0, 16, 12), draw);
    painter.end();
    QImage once(16, 12, QImage::Format_ARGB32_Premultiplied);
    once.fill(Qt::white);
    QPainter oncePainter(&once);
    draw(oncePainter);
    oncePainter.end();
    // Back to a ratio of one, so that the piece cut out below is compared pixel by pixel with a
    // picture of the same ratio.
    image.setDevicePixelRatio(1);
    // Fast transformation repeats the nearest pixel without smoothing, which gives the expected
    // squares.
    const QImage enlarged =
        once.scaled(once.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The drawing's origin in device pixels: shifted by (3, 4) at factor 2 it lies at (6, 8), and
    // the piece is 32 x 24.
    QCOMPARE(image.copy(QRect(transform.map(QPoint(0, 0)) * ratio, enlarged.size())), enlarged);
}

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(ControlsTest)
#include "test_controls.moc"
