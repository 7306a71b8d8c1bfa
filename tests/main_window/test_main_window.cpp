/*
 * Drives the main window of a blood alcohol calculator through its own controls and compares the
 * result texts, chart pixels, status bar, clipboard and error messages that follow. The
 * MainWindowTest cases work on a window that the base class has already shown, reached through
 * m_program: its form, its controls by way of the arrow operator, the messages reported, and
 * counters for how many recomputes ran and how deeply they nested. Steps that prepare a state
 * often recompute too, so the counters or the message list are cleared just before the step under
 * test. BareMainWindowTest builds its windows itself, because the moment of creation or the
 * reporter passed to TForm1 is what it examines.
 */
#include "main_window/tform1.h"
#include "tests/program_window_test.h"
#include "tests/test_classes.h"
#include "toolkit/graphics/tcanvas.h"
#include "toolkit/runtime/error_box.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The texts stand in the order in which results() returns them. Index 2 is the alcohol in grams,
// which badTextGivesResultOrOneMessage picks out by that index.
const QStringList startResults{u"0,000 °/oo"_s,
                               u"0,0 Stunde(n)"_s,
                               u"0 g"_s,
                               u"0,0 Stunde(n)"_s,
                               u"Wirkung bei 0,000 Promille:"_s,
                               u"gleich Null"_s};

} // namespace

// The cases rely on meeting a window with its start values and counters at zero:
// stepperWritesTenthsAndRecomputes, for one, compares the run count without resetting it first.
class MainWindowTest : public ProgramWindowTest
{
    Q_OBJECT

public:
    // The window has to be on screen before a case begins, since the cases use the focus and read
    // painted chart pixels without showing it themselves.
    MainWindowTest() : ProgramWindowTest(ProgramFixture::Shown) {}

private slots:
    void startUpState();
    void maximisingLeavesTheWindowAtItsSizeAndPlace();
    void startUpChart();
    // Qt Test calls the slot with the suffix _data first and then runs the slot of the same name
    // once for each row it added.
    void layoutPlacesControls_data();
    void layoutPlacesControls();
    void tabKeyFollowsTheFocusOrder();

    void quickPageZeroesFreeDrinksThroughNestedRuns_data();
    void quickPageZeroesFreeDrinksThroughNestedRuns();
    void finePageComputesWithoutQuickDrinks();
    void otherPagesCountBothKinds();

    void stepperWritesTenthsAndRecomputes_data();
    void stepperWritesTenthsAndRecomputes();
    void stepperStopsAtItsEnds();
    void stepperStartsFromTheCounterNotTheTypedText();

    void badTextGivesResultOrOneMessage_data();
    void badTextGivesResultOrOneMessage();
    void spinEditsComputeWhileTypingAndClampWhenLeft_data();
    void spinEditsComputeWhileTypingAndClampWhenLeft();
    void chartLeftEmptyWhenItCannotShowTheResult();
    void listAndSliderRecomputeOnlyForTheUser();

    void failingRepaintReportsOnceAfterThePaint();

    void resetAtStartChangesNothing();
    void resetRestoresEveryInput();
    void resetGoesOnAfterAFailingCounterStep();
    void resetEndsWhereTheSexGroupsRecomputeFails();

    void copyPutsTheReportOnTheClipboard_data();
    void copyPutsTheReportOnTheClipboard();
    void copyLabelNeedsALeftClickOnIt();

    void hintsFollowTheMouse_data();
    void hintsFollowTheMouse();
    void hintStaysWhenLeavingForAnUnlistedControl();
};

// Tests that make their own main window: what its creation and first paint do, and the real
// message box, which a recording reporter would not show.
class BareMainWindowTest : public WindowTest
{
    Q_OBJECT

private slots:
    void firstPaintRunsTheRecompute();
    void errorBoxLeavesTheTypedTextAlone();
    void messageBoxRepaintsStartNoChain();
};

void MainWindowTest::startUpState()
{
    ProgramFixture &w = *m_program;
    QCOMPARE(w.form->windowTitle(), u"Pegulon 3.1"_s);
    QCOMPARE(w->StatusBar1->PanelText(0), u"© 2026 Pegulon-Team, Version 3.1"_s);
    QCOMPARE(w->StatusBar1->PanelText(1), QString());
    QCOMPARE(w->ComboBox2->currentIndex(), 1);
    QCOMPARE(w->ComboBox2->currentText(), u"kleine Mahlzeit"_s);
    QCOMPARE(w.results(), startResults);
    QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
    QCOMPARE(w.form->size(), QSize(626, 387));
    // The window has no maximise button, but a request to maximise can still reach it by another
    // way, which the next case covers.
    QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(QApplication::focusWidget(), w->Memo2);
    QVERIFY(w.messages.isEmpty());
    // Edit1 is the hidden counter behind the beer stepper and holds whole tenths of a litre; Edit2
    // is the litres field that the user sees.
    QVERIFY(!w->Edit1->isVisible());
    QCOMPARE(w->SpinEdit2->toolTip(), u"Ihr Körpergewicht"_s);
    QCOMPARE(w->RadioGroup1->ItemIndex(), 0);
    // Positions count from 0, so 4 is the constitution that the report prints as 5.
    QCOMPARE(w->TrackBar1->Position(), 4);
}

void MainWindowTest::maximisingLeavesTheWindowAtItsSizeAndPlace()
{
    ProgramFixture &w = *m_program;
    const QRect place = w.form->geometry();
    // As a title bar drawn by the toolkit itself asks, on the native window.
    w.form->windowHandle()->setWindowStates(Qt::WindowMaximized);
    // State and geometry change through window system events, so both are waited for. The widget
    // keeps a state of its own, which is compared last.
    QTRY_COMPARE_WITH_TIMEOUT(w.form->windowHandle()->windowStates(), Qt::WindowNoState, PromptMs);
    QTRY_COMPARE_WITH_TIMEOUT(w.form->geometry(), place, PromptMs);
    QCOMPARE(w.form->windowState(), Qt::WindowNoState);
}

void MainWindowTest::startUpChart()
{
    ProgramFixture &w = *m_program;
    // The triangle has collapsed to its outline on the baseline; the hour line at column 8 is
    // drawn over it.
    for (int x = 0; x <= 17; ++x)
        QCOMPARE(w.chartPixel(x, 95), x == 8 ? clSilver : clBlack);
    // Column 30 lies right of the collapsed triangle, whose outline covers columns 0 to 17, so the
    // white chart ground shows there.
    QCOMPARE(w.chartPixel(30, 95), clWhite);
    QCOMPARE(w.chartPixel(8, 0), clFuchsia); // dotted line: 3 on, 3 off from the top
    QCOMPARE(w.chartPixel(8, 2), clFuchsia);
    QCOMPARE(w.chartPixel(101, 50), clGray);
    // What is on screen is the retained canvas.
    const QImage shown = w->PaintBox1->grab().toImage();
    // The same two points as on the canvas above, the black baseline and the dotted fuchsia line,
    // now read from the widget as it paints itself.
    QCOMPARE(shown.pixel(0, 95), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(8, 0), qRgb(255, 0, 255));
    // Below the chart area lies the window's background.
    QCOMPARE(shown.pixel(200, 97), toQRgb(clBtnFace));
}

void MainWindowTest::layoutPlacesControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // in the window's client area
    // An empty text means that no text is compared, as for the panel and the glass.
    QTest::addColumn<QString>("text");
    // The pages, the result fields, the chart and the status bar keep their places under every
    // style: the look test checks them there.
    QTest::newRow("left panel") << u"Panel1"_s << QRect(8, 8, 88, 353) << QString();
    QTest::newRow("glass") << u"Image1"_s << QRect(24, 40, 64, 184) << QString();
    // A size of -1 by -1 means that only the top left corner is compared.
    QTest::newRow("copy label") << u"Label14"_s << QRect(553, 247, -1, -1) << u"opieren"_s;
    QTest::newRow("reset label") << u"Label23"_s << QRect(553, 273, -1, -1) << u"urücksetzen"_s;
    QTest::newRow("formulas label") << u"Label24"_s << QRect(553, 300, -1, -1) << u"ormeln"_s;
    QTest::newRow("info label") << u"Label25"_s << QRect(553, 325, -1, -1) << u"nfo"_s;
    QTest::newRow("axis 5") << u"StaticText17"_s << QRect(108, 238, -1, -1) << u"5,0"_s;
    QTest::newRow("axis hours") << u"StaticText6"_s << QRect(434, 342, -1, -1)
                                << u"Zeit [Stunden]"_s;
    QTest::newRow("caption of the maximum")
        << u"StaticText1"_s << QRect(141, 160, -1, -1) << u"Promille-Maximum:"_s;
}

void MainWindowTest::layoutPlacesControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    ProgramFixture &w = *m_program;
    auto *widget = w.form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // A control may sit inside a panel or page, where its own position is relative to that parent.
    // Mapping its origin to the window gives the coordinates that the rows use.
    const QRect actual(widget->mapTo(w.form, QPoint(0, 0)), widget->size());
    QCOMPARE(actual.topLeft(), place.topLeft());
    if (place.width() > 0)
        QCOMPARE(actual.size(), place.size());
    if (auto *label = qobject_cast<QLabel *>(widget); label && !text.isEmpty())
        QCOMPARE(label->text(), text);
}

void BareMainWindowTest::firstPaintRunsTheRecompute()
{
    TForm1 form(germanNumberFormat(), [](const QString &) {});
    int runs = 0;
    // The probe has to be in place before show(), or a recompute set off by the first paint could
    // go uncounted.
    form.setRecomputeProbe([&runs](int) { ++runs; });
    form.show();
    // Painting comes with the event loop after show() has returned, hence the wait. The black
    // baseline pixel then proves that the run also drew the chart.
    QTRY_VERIFY(runs >= 1);
    QCOMPARE(form.controls().PaintBox1->bitmap().Pixel(0, 95), clBlack);
}

void MainWindowTest::tabKeyFollowsTheFocusOrder()
{
    ProgramFixture &w = *m_program;
    w.form->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), w->Memo2);
    QList<QWidget *> visited;
    // Twelve steps make the full circle: the first Tab leaves Memo2 for Memo3 and the twelfth
    // comes back to Memo2. The steppers are not stops on the way.
    for (int i = 0; i < 12; ++i) {
        // The key has to go to whichever widget holds the focus now, so it is asked for anew in
        // each round.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    // The litres fields follow in the order 2, 4, 10, 8, 12, 6, which is not the order of their
    // numbers.
    const QList<QWidget *> expected{w->Memo3,  w->Memo4, w->Memo5,  w->PageControl1->tabBar(),
                                    w->Edit2,  w->Edit4, w->Edit10, w->Edit8,
                                    w->Edit12, w->Edit6, w->Memo1,  w->Memo2};
    QCOMPARE(visited, expected);

    w.showPage(3);
    // Button 0 is the one selected at start. A single Tab leaves the whole group, and after the
    // slider the focus goes on to Memo1, as it does from the last litres field on the first page.
    w->RadioGroup1->button(0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->SpinEdit2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->TrackBar1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Memo1);
}

// A run on the first page that meets an amount other than 0 sets it to 0, and that change starts
// another run inside the first. Each filled drink thus adds one run and one level to the run that
// finally computes.
void MainWindowTest::quickPageZeroesFreeDrinksThroughNestedRuns_data()
{
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("deepest");
    QTest::newRow("none") << QList<int>{} << 1 << 1;
    QTest::newRow("drink 3") << QList<int>{2} << 2 << 2;
    // The first run zeroes drink 1, the run nested in it zeroes drink 6, and the third finds
    // nothing left to zero and computes: 3 runs, 3 deep.
    QTest::newRow("drinks 1 and 6") << QList<int>{0, 5} << 3 << 3;
    QTest::newRow("all six") << QList<int>{0, 1, 2, 3, 4, 5} << 7 << 7;
}

void MainWindowTest::quickPageZeroesFreeDrinksThroughNestedRuns()
{
    QFETCH(QList<int>, filled);
    QFETCH(int, runs);
    QFETCH(int, deepest);
    ProgramFixture &w = *m_program;
    w.showPage(1);
    const std::array<TSpinEdit *, 6> amounts{w->SpinEdit6,  w->SpinEdit7,  w->SpinEdit8,
                                             w->SpinEdit10, w->SpinEdit12, w->SpinEdit14};
    for (int i : filled)
        amounts[i]->SetValue(330);
    w->SpinEdit4->SetValue(12);
    // Makes sure that the amounts did count on the second page; otherwise the zeros found later
    // would prove nothing.
    if (!filled.isEmpty())
        QVERIFY(w->Memo4->toPlainText() != u"0 g"_s);

    // Setting the amounts has recomputed already, so counting starts afresh just before the page
    // change.
    w.resetCounts();
    w.showPage(0);
    QCOMPARE(w.runs, runs);
    QCOMPARE(w.deepest, deepest);
    for (TSpinEdit *amount : amounts)
        QCOMPARE(amount->Text(), u"0"_s);
    QCOMPARE(w->SpinEdit4->Value(), 12); // strengths stay
    QCOMPARE(w.results(), startResults);
    QVERIFY(w.messages.isEmpty());
}

void MainWindowTest::finePageComputesWithoutQuickDrinks()
{
    ProgramFixture &w = *m_program;
    // Three clicks bring the beer counter to 3 and its field to 0,3, while the wine field gets its
    // text without its counter. The page change has to clear both kinds.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w->UpDown1->upButton(), Qt::LeftButton);
    w.replaceText(w->Edit4, u"0,5"_s); // typed by hand, its counter reads "0"
    QVERIFY(w.messages.isEmpty());

    w.showPage(1);
    QCOMPARE(w->Edit1->text(), u"0"_s);
    QCOMPARE(w->Edit2->text(), u"0"_s);
    QCOMPARE(w->Edit4->text(), u"0"_s);
    QCOMPARE(w.results(), startResults);
    QVERIFY(w.messages.isEmpty());

    // The next step starts from the zeroed counter.
    w.showPage(0);
    // The counter goes from 0 to 1 and the field reads 0,1. Had only the field been zeroed, the
    // counter would go from 3 to 4 and the field would read 0,4.
    QTest::mouseClick(w->UpDown1->upButton(), Qt::LeftButton);
    QCOMPARE(w->Edit2->text(), u"0,1"_s);

    // A litres text that is no number ends the run before anything is zeroed, on this page too.
    w.replaceText(w->Edit6, u"Schnaps"_s);
    // Typing the word has already reported a message on the first page. It is dropped so that only
    // the one from the page change is compared.
    w.messages.clear();
    const QStringList before = w.results();
    w.showPage(1);
    QCOMPARE(w.messages, QStringList{u"'Schnaps' ist kein gültiger Gleitkommawert."_s});
    // The counter and the beer field keep 1 and 0,1, although a successful run on this page would
    // have zeroed them.
    QCOMPARE(w->Edit1->text(), u"1"_s);
    QCOMPARE(w->Edit2->text(), u"0,1"_s);
    QCOMPARE(w->Edit6->text(), u"Schnaps"_s);
    QCOMPARE(w.results(), before);
}

void MainWindowTest::otherPagesCountBothKinds()
{
    ProgramFixture &w = *m_program;
    // This litre shows up nowhere below: changing to the second page zeroes it, so the third page
    // finds just the 25 g of the free drink.
    w.replaceText(w->Edit2, u"1"_s);
    w.showPage(1);
    w->SpinEdit6->SetValue(500); // 500 ml at 5 %: 25 g
    w.showPage(2);
    QCOMPARE(w->Memo4->toPlainText(), u"25 g"_s);
    w.showPage(0);
    w.replaceText(w->Edit2, u"1"_s);
    w.showPage(3);
    // One litre of beer gives 50 g. The 500 ml were zeroed when the first page came up; had they
    // stayed, the sum would be 75 g.
    QCOMPARE(w->Memo4->toPlainText(), u"50 g"_s);
    QVERIFY(w.messages.isEmpty());
}

void MainWindowTest::stepperWritesTenthsAndRecomputes_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("litres");
    QTest::addColumn<QString>("alcohol");
    // A step is a tenth of a litre, and a litre at 5 % counts as 50 g, so 1 step gives 0,1 l and 5
    // g. Ten steps read 1, without a decimal place.
    QTest::newRow("one") << 1 << u"0,1"_s << u"5 g"_s;
    QTest::newRow("three") << 3 << u"0,3"_s << u"15 g"_s;
    QTest::newRow("ten") << 10 << u"1"_s << u"50 g"_s;
    QTest::newRow("hundred") << 100 << u"10"_s << u"500 g"_s;
}

void MainWindowTest::stepperWritesTenthsAndRecomputes()
{
    QFETCH(int, steps);
    QFETCH(QString, litres);
    QFETCH(QString, alcohol);
    ProgramFixture &w = *m_program;
    for (int i = 0; i < steps; ++i)
        QTest::mouseClick(w->UpDown1->upButton(), Qt::LeftButton);
    // A click changes the counter and, through it, the litres field, yet it may cause only one
    // run. The depth of 1 shows that no run started inside another.
    QCOMPARE(w.runs, steps);
    QCOMPARE(w.deepest, 1);
    QCOMPARE(w->Edit1->text(), QString::number(steps));
    QCOMPARE(w->Edit2->text(), litres);
    QCOMPARE(w->Memo4->toPlainText(), alcohol);
}

void MainWindowTest::stepperStopsAtItsEnds()
{
    ProgramFixture &w = *m_program;
    // The counter is already 0, its lower end. A click there changes no text and therefore causes
    // no recompute.
    QTest::mouseClick(w->UpDown6->downButton(), Qt::LeftButton);
    QCOMPARE(w->Edit11->text(), u"0"_s);
    QCOMPARE(w.runs, 0);
    w->UpDown6->SetPosition(100); // writes "100" into its counter: the field follows
    QCOMPARE(w->Edit12->text(), u"10"_s);
    // SetPosition() has changed the field, so the counts are cleared before the click at the upper
    // end of 100.
    w.resetCounts();
    QTest::mouseClick(w->UpDown6->upButton(), Qt::LeftButton);
    QCOMPARE(w->Edit11->text(), u"100"_s);
    QCOMPARE(w.runs, 0);
}

void MainWindowTest::stepperStartsFromTheCounterNotTheTypedText()
{
    ProgramFixture &w = *m_program;
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w->UpDown1->upButton(), Qt::LeftButton);
    w->Edit2->setFocus();
    w->Edit2->selectAll();
    QTest::keyClicks(w->Edit2, u"2,5"_s);
    QCOMPARE(w->Memo4->toPlainText(), u"125 g"_s);
    // The counter still stands at 3, because typing 2,5 did not touch it. The click makes it 4 and
    // overwrites the typed text with 0,4, so the alcohol falls from 125 g to 20 g.
    QTest::mouseClick(w->UpDown1->upButton(), Qt::LeftButton);
    QCOMPARE(w->Edit1->text(), u"4"_s);
    QCOMPARE(w->Edit2->text(), u"0,4"_s);
    QCOMPARE(w->Memo4->toPlainText(), u"20 g"_s);
}

void MainWindowTest::badTextGivesResultOrOneMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: the text computes
    QTest::addColumn<QString>("alcohol");
    const QString notANumber = u"'%1' ist kein gültiger Gleitkommawert."_s;
    QTest::newRow("empty") << QString() << notANumber.arg(QString()) << QString();
    QTest::newRow("lone minus") << u"-"_s << notANumber.arg(u"-"_s) << QString();
    // The largest double is about 1.8e308. A well formed number beyond it gets the overflow
    // message instead of the one for text that is no number.
    QTest::newRow("beyond double") << u"1e400"_s << u"Gleitkommaüberlauf."_s << QString();
    // The results are written with grouping points, as in 110.000 g, but input that contains them
    // is refused.
    QTest::newRow("digit grouping") << u"1.000,5"_s << notANumber.arg(u"1.000,5"_s) << QString();
    QTest::newRow("nan") << u"nan"_s << notANumber.arg(u"nan"_s) << QString();
    QTest::newRow("letters") << u"viel"_s << notANumber.arg(u"viel"_s) << QString();
    // The escape takes exactly four hexadecimal digits, so the text is a 1, the character U+0002
    // and a 2. The message has to repeat the character unchanged.
    QTest::newRow("control character")
        << u"1\u00022"_s << notANumber.arg(u"1\u00022"_s) << QString();
    QTest::newRow("ten thousand digits")
        << QString(10000, u'9') << u"Gleitkommaüberlauf."_s << QString();
    // Negative litres are computed like others: a litre of wine at 11 % counts as 110 g, so -0,5
    // gives -55 g.
    QTest::newRow("negative") << u"-0,5"_s << QString() << u"-55 g"_s;
    // Blanks around the number and an exponent are accepted: 5e-1 is 0,5 l, hence 55 g.
    QTest::newRow("blanks and exponent") << u" 5e-1 "_s << QString() << u"55 g"_s;
    // 1000 l times 110 g give 110.000 g. The text is still computed, although the result is far
    // too high for the chart to show.
    QTest::newRow("beyond the chart") << u"1e3"_s << QString() << u"110.000 g"_s;
}

void MainWindowTest::badTextGivesResultOrOneMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, alcohol);
    ProgramFixture &w = *m_program;
    // Results other than the start values are needed here, so that results kept after a failure
    // can be told from results set back to zero.
    QTest::mouseClick(w->UpDown2->upButton(), Qt::LeftButton); // 0,1 l Wein: 11 g
    const QStringList before = w.results();
    QCOMPARE(before[2], u"11 g"_s);

    w.replaceText(w->Edit4, text);
    if (message.isEmpty()) {
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(u'|')));
        QCOMPARE(w->Memo4->toPlainText(), alcohol);
    } else {
        // Comparing the whole list demands exactly one message, not merely that the right one is
        // among them.
        QCOMPARE(w.messages, QStringList{message});
        QCOMPARE(w.results(), before);
        QCOMPARE(w->StatusBar1->PanelText(0), u"© 2026 Pegulon-Team, Version 3.1"_s);
    }

    // The next valid input repairs everything.
    w.messages.clear();
    w.replaceText(w->Edit4, u"0,5"_s);
    QVERIFY(w.messages.isEmpty());
    QCOMPARE(w->Memo4->toPlainText(), u"55 g"_s);
    // The baseline is black again, also after the row beyond the chart, where nothing could be
    // drawn.
    QCOMPARE(w.chartPixel(0, 95), clBlack);
}

void MainWindowTest::spinEditsComputeWhileTypingAndClampWhenLeft_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("messageWhileTyping");
    QTest::addColumn<QString>("maxWhileTyping");
    QTest::addColumn<QString>("textAfterLeaving");
    QTest::addColumn<QString>("maxAfterLeaving");
    // A strength of 0 can be typed and makes the computation divide by zero. Leaving the field
    // raises it to its minimum of 1, after which the run succeeds.
    QTest::newRow("strength 0") << 1 << u"SpinEdit3"_s << u"0"_s
                                << u"Gleitkommadivision durch Null."_s << u"0,000 °/oo"_s << u"1"_s
                                << u"0,000 °/oo"_s;
    // No drink is entered, yet the negative period yields 0,420 while it stands in the field.
    // Leaving raises it to 0, and the result falls back to 0,000.
    QTest::newRow("negative period") << 2 << u"SpinEdit1"_s << u"-3"_s << QString()
                                     << u"0,420 °/oo"_s << u"0"_s << u"0,000 °/oo"_s;
    QTest::newRow("period above range") << 2 << u"SpinEdit1"_s << u"1500"_s << QString()
                                        << u"0,000 °/oo"_s << u"999"_s << u"0,000 °/oo"_s;
    // The period takes whole numbers. Text that is none is neither reported nor clamped but stays
    // as typed, and so does the emptied field in the next row.
    QTest::newRow("period with separator") << 2 << u"SpinEdit1"_s << u"1,5"_s << QString()
                                           << u"0,000 °/oo"_s << u"1,5"_s << u"0,000 °/oo"_s;
    QTest::newRow("amount emptied") << 1 << u"SpinEdit6"_s << QString() << QString()
                                    << u"0,000 °/oo"_s << QString() << u"0,000 °/oo"_s;
}

void MainWindowTest::spinEditsComputeWhileTypingAndClampWhenLeft()
{
    QFETCH(int, page);
    QFETCH(QString, spin);
    QFETCH(QString, typed);
    QFETCH(QString, messageWhileTyping);
    QFETCH(QString, maxWhileTyping);
    QFETCH(QString, textAfterLeaving);
    QFETCH(QString, maxAfterLeaving);
    ProgramFixture &w = *m_program;
    // A widget gets the keyboard focus only in an active window, and the clamping below depends on
    // the field losing a focus it really had.
    w.form->activateWindow();
    w.showPage(page);
    auto *edit = w.form->findChild<TSpinEdit *>(spin);
    QVERIFY(edit);
    w.typeInto(edit, typed);
    QCOMPARE(w->Memo2->toPlainText(), maxWhileTyping);
    if (messageWhileTyping.isEmpty())
        QVERIFY(w.messages.isEmpty());
    else
        QCOMPARE(w.messages.last(), messageWhileTyping);
    // Cleared so that the last check speaks for the leaving alone: the clamped value has to
    // compute without a message.
    w.messages.clear();

    // Moving the focus to another field of the same window is what triggers the clamping.
    w->Memo2->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(edit->Text(), textAfterLeaving);
    QCOMPARE(w->Memo2->toPlainText(), maxAfterLeaving);
    QVERIFY(w.messages.isEmpty());
}

void BareMainWindowTest::errorBoxLeavesTheTypedTextAlone()
{
    // The real message box takes the activation from the window while it is open; that is no
    // move of the focus to another field, so the typed strength must stay until the user leaves.
    QStringList messages;
    QString textWhileShown;
    // Declared before it is filled, because the reporter captures it by reference and needs the
    // finished window as the parent of the box.
    std::unique_ptr<TForm1> form;
    form = std::make_unique<TForm1>(germanNumberFormat(), [&](const QString &m) {
        messages.append(m);
        // The timer has to be started before the box opens. It fires while the box waits for an
        // answer, reads the field at that moment and closes the box; without it the test would
        // stand still until somebody did so by hand.
        QTimer::singleShot(100, form.get(), [&] {
            textWhileShown = form->controls().SpinEdit3->Text();
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        showErrorBox(form.get(), m);
    });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QTabBar *tabs = form->controls().PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    form->controls().SpinEdit3->setFocus();
    QTRY_VERIFY(form->controls().SpinEdit3->hasFocus());
    // Selecting the text first lets the 0 replace the strength instead of being added to it.
    QTest::keyClick(form->controls().SpinEdit3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->controls().SpinEdit3, u"0"_s);

    QCOMPARE(messages, QStringList{u"Gleitkommadivision durch Null."_s});
    QCOMPARE(textWhileShown, u"0"_s);
    // The box is closed and the text is still 0, so neither losing the activation nor getting it
    // back has clamped it.
    QCOMPARE(form->controls().SpinEdit3->Text(), u"0"_s);
    form->activateWindow();
    QTRY_VERIFY(form->controls().SpinEdit3->hasFocus());
    // Tab is a true move to another field, so now the minimum of 1 is applied. The message count
    // stays at 1, as the run with the new value succeeds.
    QTest::keyClick(form->controls().SpinEdit3, Qt::Key_Tab);
    QCOMPARE(form->controls().SpinEdit3->Text(), u"1"_s);
    QCOMPARE(form->controls().Memo2->toPlainText(), u"0,000 °/oo"_s);
    QCOMPARE(messages.size(), 1);
}

void MainWindowTest::chartLeftEmptyWhenItCannotShowTheResult()
{
    ProgramFixture &w = *m_program;
    const TColor paleYellow = RGB(249, 239, 183);
    w.replaceText(w->Edit2, u"1"_s);
    QCOMPARE(w.chartPixel(20, 93), paleYellow); // under the curve of one litre of beer
    w.replaceText(w->Edit2, u"50"_s);           // far above 5 per mille
    QCOMPARE(w->Memo4->toPlainText(), u"2.500 g"_s);
    // The button face is a system colour constant, not a colour value. It has to be resolved
    // before it can equal a pixel.
    const TColor background = ColorToRGB(clBtnFace);
    // The points are spread over the width and include column 101, which is gray in a drawn chart,
    // so the whole drawing has to be gone and not only the curve.
    for (int x : {0, 17, 101, 200, 399})
        QCOMPARE(w.chartPixel(x, 90), background);
    // A failing input keeps the last chart, as it keeps the last texts.
    w.replaceText(w->Edit2, u"1"_s);
    w.replaceText(w->Edit2, u"x"_s);
    QCOMPARE(w.chartPixel(20, 93), paleYellow);
}

void MainWindowTest::listAndSliderRecomputeOnlyForTheUser()
{
    ProgramFixture &w = *m_program;
    w.replaceText(w->Edit2, u"1"_s);
    w.showPage(2);
    w.resetCounts();
    // Choosing an entry from code leaves the results alone, while the arrow key below counts as
    // the user's choice and moves from entry 3 to entry 2.
    w->ComboBox2->setCurrentIndex(3);
    QCOMPARE(w.runs, 0);
    w->ComboBox2->setFocus();
    QTest::keyClick(w->ComboBox2, Qt::Key_Up);
    QCOMPARE(w->ComboBox2->currentIndex(), 2);
    QCOMPARE(w.runs, 1);
    // The figure fits the drinking period of 1 hour plus 1,5 hours for this meal. In the report
    // rows the same entry with 3 hours gives 4,5.
    QCOMPARE(w->Memo3->toPlainText(), u"2,5 Stunde(n)"_s);

    w.showPage(3);
    w.resetCounts();
    // The slider behaves like the list: set from code it stays silent, and the key that moves it
    // from 0 to 1 causes the single run.
    w->TrackBar1->SetPosition(0);
    QCOMPARE(w.runs, 0);
    QTest::keyClick(w->TrackBar1, Qt::Key_Right);
    QCOMPARE(w->TrackBar1->Position(), 1);
    QCOMPARE(w.runs, 1);
    w->RadioGroup1->SetItemIndex(1); // the program's selection counts like a click
    QCOMPARE(w.runs, 2);
}

void MainWindowTest::failingRepaintReportsOnceAfterThePaint()
{
    ProgramFixture &w = *m_program;
    // A field whose change went unseen, so that only the chart's repaint finds it.
    w->Edit2->blockSignals(true);
    w->Edit2->setText(u"x"_s);
    w->Edit2->blockSignals(false);

    // repaint() paints before it returns. The list is still empty on the next line because the
    // report waits for the event loop.
    w->PaintBox1->repaint();
    QVERIFY(w.messages.isEmpty()); // never from inside the paint event
    // A failure met while painting leaves the chart area in the background colour, unlike a
    // failure while typing, which keeps the last chart.
    QCOMPARE(w.chartPixel(0, 95), ColorToRGB(clBtnFace));
    QTRY_COMPARE(w.messages.size(), 1);
    QCOMPARE(w.messages[0], u"'x' ist kein gültiger Gleitkommawert."_s);
    // The text is still the same, so these paints fail for the same reason and must not report
    // again. The short wait lets a deferred report arrive if there is one.
    for (int i = 0; i < 3; ++i)
        w->PaintBox1->repaint();
    QTest::qWait(20);
    QCOMPARE(w.messages.size(), 1);

    // After an input change the same failure is news again.
    w.replaceText(w->Edit2, u"y"_s);
    // The failure of the typed text is reported at once, without waiting for the event loop as the
    // one from the paint did.
    QCOMPARE(w.messages.size(), 2);
    w.replaceText(w->Edit2, u"1"_s);
    QCOMPARE(w.messages.size(), 2);
    w->PaintBox1->repaint();
    QCOMPARE(w.chartPixel(20, 93), RGB(249, 239, 183));
}

void BareMainWindowTest::messageBoxRepaintsStartNoChain()
{
    QStringList messages;
    // Stays null until the constructor has returned, so the reporter cannot touch a window that is
    // still being built.
    TForm1 *formPointer = nullptr;
    int repaintsDuringReport = 0;
    // Like a modal box, the reporter makes the chart repaint while it is open.
    auto form = std::make_unique<TForm1>(germanNumberFormat(), [&](const QString &m) {
        messages.append(m);
        // The limit of 5 ends a chain of reports and repaints should one start, so that the test
        // fails on the message list instead of recursing without end.
        if (formPointer && repaintsDuringReport++ < 5)
            formPointer->controls().PaintBox1->repaint();
    });
    formPointer = form.get();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Inserting an empty string over the selection removes the text in a single change, so exactly
    // one message is due, with nothing between its quotes.
    form->controls().Edit4->selectAll();
    form->controls().Edit4->insert(QString());
    QTest::qWait(50);
    QCOMPARE(messages, QStringList{u"'' ist kein gültiger Gleitkommawert."_s});
}

void MainWindowTest::resetAtStartChangesNothing()
{
    ProgramFixture &w = *m_program;
    w.showPage(2);
    w.resetCounts();
    QTest::mouseClick(w->Label23, Qt::LeftButton);
    // The inputs already hold their start values, so resetting them changes nothing and no
    // recompute follows. The page stays as well, since it is not an input.
    QCOMPARE(w.runs, 0);
    QCOMPARE(w->PageControl1->currentIndex(), 2);
}

void MainWindowTest::resetRestoresEveryInput()
{
    ProgramFixture &w = *m_program;
    QTest::mouseClick(w->UpDown1->upButton(), Qt::LeftButton);
    QTest::mouseClick(w->UpDown3->upButton(), Qt::LeftButton);
    // The counter already reads 0, so zeroing it would change nothing and leave 0,7 in the field.
    // The reset has to clear the litres field itself.
    w.replaceText(w->Edit8, u"0,7"_s); // typed by hand, counter "0"
    w->RadioGroup1->SetItemIndex(1);
    w->SpinEdit1->SetValue(3);
    w->SpinEdit2->SetValue(60);
    w->SpinEdit4->SetValue(40);
    w.showPage(3);
    // The slider and the list are moved by keys because only the user's changes to them recompute.
    QTest::keyClick(w->TrackBar1, Qt::Key_Left);
    w.showPage(2);
    w->ComboBox2->setFocus();
    QTest::keyClick(w->ComboBox2, Qt::Key_Down);
    QCOMPARE(w->ComboBox2->currentIndex(), 2);
    w.showPage(3);
    QVERIFY(w.results() != startResults);

    QTest::mouseClick(w->Label23, Qt::LeftButton);
    QCOMPARE(w->PageControl1->currentIndex(), 3);
    for (QLineEdit *edit : {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6, w->Edit7,
                            w->Edit8, w->Edit9, w->Edit10, w->Edit11, w->Edit12})
        QCOMPARE(edit->text(), u"0"_s);
    QCOMPARE(w->SpinEdit1->Value(), 1);
    QCOMPARE(w->RadioGroup1->ItemIndex(), 0);
    QCOMPARE(w->SpinEdit2->Value(), 80);
    QCOMPARE(w->TrackBar1->Position(), 4);
    QCOMPARE(w->ComboBox2->currentIndex(), 1);
    QCOMPARE(w->SpinEdit4->Value(), 10);
    QCOMPARE(w.results(), startResults);
    QVERIFY(w.messages.isEmpty());

    // Only slider and list differ: the reset still recomputes for them.
    QTest::keyClick(w->TrackBar1, Qt::Key_Right);
    QTest::keyClick(w->TrackBar1, Qt::Key_Right);
    w.replaceText(w->Edit2, u"1"_s);
    // Two key presses have brought the slider from 4 to 6 and the beer field holds a litre.
    // Clearing the counts here leaves only the runs of the reset in the final check.
    w.resetCounts();
    w->TrackBar1->SetPosition(6);
    QTest::mouseClick(w->Label23, Qt::LeftButton);
    QCOMPARE(w.results(), startResults);
    QVERIFY(w.runs >= 2);
}

void MainWindowTest::resetGoesOnAfterAFailingCounterStep()
{
    ProgramFixture &w = *m_program;
    QTest::mouseClick(w->UpDown1->upButton(), Qt::LeftButton);
    w.replaceText(w->Edit4, u"viel"_s);
    w->SpinEdit2->SetValue(60);
    w.messages.clear();

    // Zeroing the beer counter recomputes while the wine field still holds no number; the reset
    // goes on, zeroes the wine field and reaches the weight.
    QTest::mouseClick(w->Label23, Qt::LeftButton);
    // A single message is expected: the run after the beer counter fails, and once the wine field
    // reads 0 the later runs succeed.
    QCOMPARE(w.messages, QStringList{u"'viel' ist kein gültiger Gleitkommawert."_s});
    QCOMPARE(w->Edit2->text(), u"0"_s);
    QCOMPARE(w->Edit4->text(), u"0"_s);
    QCOMPARE(w->SpinEdit2->Value(), 80);
    QCOMPARE(w.results(), startResults);
}

void MainWindowTest::resetEndsWhereTheSexGroupsRecomputeFails()
{
    ProgramFixture &w = *m_program;
    w.showPage(1);
    w.typeInto(w->SpinEdit5, u"0"_s);
    // Selecting the other sex recomputes, which fails on the strength of 0, but the selection
    // itself stands. The reset therefore has a change to undo in this group.
    w->RadioGroup1->SetItemIndex(1);
    QVERIFY(!w.messages.isEmpty());
    w.messages.clear();

    // The sex group's recompute still fails on the strength of 0: the reset stops there.
    QTest::mouseClick(w->Label23, Qt::LeftButton);
    QCOMPARE(w->RadioGroup1->ItemIndex(), 0);
    // The strength still reads 0: it was neither clamped by the click on the label nor set back to
    // its start value of 15.
    QCOMPARE(w->SpinEdit5->Value(), 0);
    QCOMPARE(w.messages, QStringList{u"Gleitkommadivision durch Null."_s});

    // Run again, the sex group no longer changes and the reset reaches the strengths.
    w.messages.clear();
    QTest::mouseClick(w->Label23, Qt::LeftButton);
    QCOMPARE(w->SpinEdit5->Value(), 15);
    QCOMPARE(w.results(), startResults);
    QVERIFY(w.messages.isEmpty());
}

// The personal inputs as the window holds them, and the report's lines for them.
struct PersonalInputs
{
    int period;
    // Index into the meal list: 1 is the small meal, 2 the normal one.
    int stomach;
    // Index into the sex group: 0 prints as männlich, 1 as weiblich.
    int sex;
    int weight;
    // Slider position counted from 0. The report prints one more, so 4 becomes 5 and 6 becomes 7.
    int constitutionPosition;
};
// Lets addColumn and QFETCH carry the struct in a test table. It has to follow the complete
// definition and come before the first use as a column type.
Q_DECLARE_METATYPE(PersonalInputs)

void MainWindowTest::copyPutsTheReportOnTheClipboard_data()
{
    QTest::addColumn<PersonalInputs>("inputs");
    QTest::addColumn<QString>("personalLines");
    QTest::addColumn<QString>("resultLines");
    QTest::newRow("start values")
        << PersonalInputs{1, 1, 0, 80, 4}
        << u"Trinkzeitraum:          1 Stunde(n)\r\n"
           u"Magenfüllung:           kleine Mahlzeit\r\n"
           u"Geschlecht:             männlich\r\n"
           u"Körpergewicht:          80 kg\r\n"
           u"Konstitution:           5 (Nicht-Trinker = 1, Alkoholiker = 9)\r\n"_s
        << u"Promille-Maximum:       3,347 °/oo\r\n"
           u"Maximum erreicht nach:  2,0 Stunde(n)\r\n"
           u"Nüchtern nach:          17,9 Stunde(n)\r\n"_s;
    // No value is left at its start, so a report line that ignored its input would differ from the
    // expected text.
    QTest::newRow("every personal input changed")
        << PersonalInputs{3, 2, 1, 65, 6}
        << u"Trinkzeitraum:          3 Stunde(n)\r\n"
           u"Magenfüllung:           normale Mahlzeit\r\n"
           u"Geschlecht:             weiblich\r\n"
           u"Körpergewicht:          65 kg\r\n"
           u"Konstitution:           7 (Nicht-Trinker = 1, Alkoholiker = 9)\r\n"_s
        << u"Promille-Maximum:       3,981 °/oo\r\n"
           u"Maximum erreicht nach:  4,5 Stunde(n)\r\n"
           u"Nüchtern nach:          20,1 Stunde(n)\r\n"_s;
}

void MainWindowTest::copyPutsTheReportOnTheClipboard()
{
    QFETCH(PersonalInputs, inputs);
    QFETCH(QString, personalLines);
    QFETCH(QString, resultLines);
    ProgramFixture &w = *m_program;
    // A known text replaces whatever the clipboard held, so a report left over from the row before
    // cannot pass for a new one.
    QGuiApplication::clipboard()->setText(u"vorher"_s);
    w->SpinEdit1->SetValue(inputs.period);
    // Neither the list nor the slider recomputes when set from code, so at this point the shown
    // results do not yet reflect them.
    w->ComboBox2->setCurrentIndex(inputs.stomach);
    w->RadioGroup1->SetItemIndex(inputs.sex);
    w->SpinEdit2->SetValue(inputs.weight);
    w->TrackBar1->SetPosition(inputs.constitutionPosition);
    // The drinks come last: their changes recompute with every personal input in place.
    w.replaceText(w->Edit2, u"2"_s);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(w->UpDown5->upButton(), Qt::LeftButton);
    // The report quotes the litres as they stand in the field: 0,50 remains 0,50, although the
    // stepper had written 0,5.
    w.replaceText(w->Edit10, u"0,50"_s);
    // The expected lines are taken from the memo, because where the text breaks is its own affair.
    // At least two are required so that the handling of several lines is really tested.
    const QStringList effect = w->Memo1->DisplayLines();
    QVERIFY2(effect.size() >= 2, qPrintable(effect.join(u'|')));

    QTest::mouseClick(w->Label14, Qt::LeftButton);

    const QString separator(63, u'-');
    // Text lines end in a carriage return and a line feed, while the blank lines between the
    // sections are a lone line feed; only the blank line before the closing rule has both. Drinks
    // without an amount are left out. The total is 2 l times 50 g plus 0,5 l times 240 g, which
    // makes 220 g.
    QString expected = u"Berechnete Daten vom Pegulon (© 2026 Pegulon-Team)\r\n"_s + separator +
                       u"\r\n\n"_s + personalLines +
                       u"\n"
                       u"Verzehr (Prozent-Angaben = Alkohol):\r\n"
                       u"  2 l Bier (5%)\r\n"
                       u"  0,50 l Likör (24%)\r\n"
                       u"\nAlkoholaufnahme gesamt: 220 g\r\n\n"_s +
                       resultLines +
                       u"\n"
                       u"Wirkung:\r\n"_s;
    for (const QString &line : effect)
        expected += u"  "_s + line + u"\r\n"_s;
    expected += u"\r\n"_s + separator + u"\r\n"_s;
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QVERIFY(w.messages.isEmpty());
}

void MainWindowTest::copyLabelNeedsALeftClickOnIt()
{
    ProgramFixture &w = *m_program;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(u"vorher"_s);
    QTest::mousePress(w->Label14, Qt::LeftButton);
    // The button was pressed on the label but is released 20 pixels left of it, which must not
    // count as a click.
    QTest::mouseRelease(w->Label14, Qt::LeftButton, {}, QPoint(-20, 5));
    QTest::mouseClick(w->Label14, Qt::RightButton);
    QCOMPARE(clipboard->text(), u"vorher"_s);

    // Gives the reset something to undo, so that a right click which did reset would show in the
    // beer field.
    QTest::mouseClick(w->UpDown1->upButton(), Qt::LeftButton);
    QTest::mouseClick(w->Label23, Qt::RightButton);
    QCOMPARE(w->Edit2->text(), u"0,1"_s); // no reset either
}

void MainWindowTest::hintsFollowTheMouse_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Bier field") << u"Edit2"_s << u"Bier: 5 % Vol"_s;
    QTest::newRow("Bier label") << u"Label1"_s << u"Bier: 5 % Vol"_s;
    QTest::newRow("Bier stepper") << u"UpDown1"_s << u"Bier: 5 % Vol"_s;
    QTest::newRow("Wein field") << u"Edit4"_s << u"Wein: 11 % Vol"_s;
    QTest::newRow("Whisky stepper") << u"UpDown3"_s << u"Whisky: 42 % Vol"_s;
    QTest::newRow("Korn label") << u"Label7"_s << u"Korn: 32 % Vol"_s;
    QTest::newRow("Likör field") << u"Edit10"_s << u"Likör: 24 % Vol"_s;
    QTest::newRow("Bacardi field") << u"Edit12"_s << u"Bacardi: 37 % Vol"_s;
    QTest::newRow("maximum") << u"Memo2"_s << u"Maximale Promille"_s;
    QTest::newRow("to the maximum")
        << u"Memo3"_s
        << u"Zeitraum bis zum Höchstpegel inklusive Verzögerung durch die Mahlzeit."_s;
    QTest::newRow("alcohol") << u"Memo4"_s << u"Aufgenommene Gesamt-Alkoholmenge"_s;
    QTest::newRow("sober") << u"Memo5"_s << u"Zeit bis zum vollständigen Abbau des Alkohols."_s;
    QTest::newRow("window surface") << u"Form1"_s << u"Geben Sie Werte zur Berechnung ein!"_s;
    // This control and the two after it bring no hint of their own. The panel is empty at start
    // and has to stay so; that they do not clear a hint already shown is checked separately below.
    QTest::newRow("chart") << u"PaintBox1"_s << QString();
    QTest::newRow("caption label") << u"Label14"_s << QString();
    QTest::newRow("effect field") << u"Memo1"_s << QString();
}

void MainWindowTest::hintsFollowTheMouse()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    ProgramFixture &w = *m_program;
    // findChild() searches only below the window and would never return the window itself.
    QWidget *widget = control == u"Form1"_s ? w.form : w.form->findChild<QWidget *>(control);
    QVERIFY(widget);
    // The bare window surface between the left panel and the pages.
    const QPoint at = widget == w.form ? QPoint(100, 100) : widget->rect().center();
    QTest::mouseMove(widget, at);
    QTRY_COMPARE(w->StatusBar1->PanelText(1), hint);
    // For an empty hint the wait above succeeds at once, so a late hint gets time to appear before
    // the second look. For the others it shows that the hint stays.
    QTest::qWait(20);
    QCOMPARE(w->StatusBar1->PanelText(1), hint);
}

void MainWindowTest::hintStaysWhenLeavingForAnUnlistedControl()
{
    ProgramFixture &w = *m_program;
    QTest::mouseMove(w->Edit2, w->Edit2->rect().center());
    QTRY_COMPARE(w->StatusBar1->PanelText(1), u"Bier: 5 % Vol"_s);
    QTest::mouseMove(w->PaintBox1, QPoint(10, 10));
    // The second move stays inside the chart, so both entering it and moving within it are
    // covered.
    QTest::mouseMove(w->PaintBox1, QPoint(30, 20));
    QTest::qWait(20);
    QCOMPARE(w->StatusBar1->PanelText(1), u"Bier: 5 % Vol"_s);
}

// Both classes declare Q_OBJECT in a source file instead of a header, so the generated moc code
// has to be included here, after their definitions.
TEST_CLASSES_MAIN(MainWindowTest, BareMainWindowTest)
#include "test_main_window.moc"
