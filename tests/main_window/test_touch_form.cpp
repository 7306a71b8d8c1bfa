// The touch form of the main window: the same controls placed for a phone's screen and fingers.
#include "app/program_start.h"
#include "info_windows/touch_fit.h"
#include "tests/program_fixture.h"
#include "tests/when_modal.h"
#include "tests/window_test.h"
#include "toolkit/look/touch_style.h"
#include "toolkit/runtime/error_box.h"
#include "ui_Form1.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A place in the form's own coordinates.
QRect inForm(const QWidget *form, const QWidget *widget, QRect rect)
{
    // The form has to be an ancestor of the widget, as mapTo requires. A rectangle at (2, 3) in a
    // widget standing at (10, 20) of the form comes out at (12, 23).
    return rect.translated(widget->mapTo(form, QPoint(0, 0)));
}

// One area to tap. Several targets can belong to one control, as the arrows and the field of a
// spin edit do.
struct Target
{
    // The object name, followed for a part by a blank and a word, as in "SpinEdit3 up". checkFits
    // compares the first word to tell parts of one control from strangers.
    QString name;
    QRect rect; // in the form
};

// Everything a finger is to hit on the page shown and around it.
QList<Target> targets(const TForm1 *form)
{
    const Ui::Form1 &ui = form->controls();
    QList<Target> found;
    // isVisibleTo leaves out what stands on the other pages, so the list holds the targets of the
    // current page and those around it.
    const auto add = [&](const QString &name, const QWidget *widget, QRect rect) {
        if (widget->isVisibleTo(form))
            found.append({name, inForm(form, widget, rect)});
    };
    for (TUpDown *stepper : form->findChildren<TUpDown *>()) {
        add(stepper->objectName() + u" up"_s, stepper->upButton(), stepper->upButton()->rect());
        add(stepper->objectName() + u" down"_s, stepper->downButton(),
            stepper->downButton()->rect());
    }
    for (TSpinEdit *spin : form->findChildren<TSpinEdit *>()) {
        // Filled by hand because the widget's own initStyleOption is protected. Frame and button
        // symbols belong in it, since the style places the arrows and the field by them.
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.rect = spin->rect();
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        for (const auto &[part, label] : {std::pair{QStyle::SC_SpinBoxUp, u" up"_s},
                                          {QStyle::SC_SpinBoxDown, u" down"_s},
                                          {QStyle::SC_SpinBoxEditField, u" field"_s}}) {
            add(spin->objectName() + label, spin,
                spin->style()->subControlRect(QStyle::CC_SpinBox, &option, part, spin));
        }
    }
    // Each tab is a target of its own, measured by its rectangle within the tab bar.
    QTabBar *tabs = ui.PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        add(u"tab %1"_s.arg(i), tabs, tabs->tabRect(i));
    for (int i = 0; i < ui.RadioGroup1->Items().size(); ++i)
        add(ui.RadioGroup1->button(i)->text(), ui.RadioGroup1->button(i),
            ui.RadioGroup1->button(i)->rect());
    // The four labels are the captions of the round buttons. They are listed apart from the
    // buttons, so a caption must be large enough by itself and must not overlap its button.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui.Edit2, ui.Edit4, ui.Edit6, ui.Edit8, ui.Edit10, ui.Edit12, ui.ComboBox2,
             ui.HemisphereButton1, ui.HemisphereButton2, ui.HemisphereButton3, ui.HemisphereButton4,
             ui.Label14, ui.Label23, ui.Label24, ui.Label25})
        add(widget->objectName(), widget, widget->rect());
    // Only the thumb counts as a target, not the whole slider. Range and position go into the
    // option because the style works out the thumb's place from them.
    QStyleOptionSlider slider;
    slider.initFrom(ui.TrackBar1);
    slider.orientation = ui.TrackBar1->orientation();
    slider.minimum = ui.TrackBar1->minimum();
    slider.maximum = ui.TrackBar1->maximum();
    slider.sliderPosition = ui.TrackBar1->sliderPosition();
    slider.tickPosition = ui.TrackBar1->tickPosition();
    slider.subControls = QStyle::SC_SliderHandle;
    add(u"thumb"_s, ui.TrackBar1,
        ui.TrackBar1->style()->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle,
                                              ui.TrackBar1));
    return found;
}

// The layout's controls by their names (not the helpers Qt adds inside them).
bool isLayoutControl(const QWidget *widget)
{
    // Built once and anchored at both ends: "SpinEdit13" and a bare "Image" match, while a name
    // with anything before the word or after the digits does not.
    static const QRegularExpression names(
        u"^(Label|StaticText|Edit|SpinEdit|Memo|UpDown|HemisphereButton|ComboBox|RadioGroup|"
        "TrackBar|GroupBox|Bevel|PaintBox|Panel|Image|PageControl|StatusBar)\\d*$"_s);
    return names.match(widget->objectName()).hasMatch();
}

} // namespace

// Works on a touch form that setUp builds hidden and showAt brings to the wanted size. Some tests
// put a desktop form beside it and compare the two.
class TouchFormTest : public WindowTest
{
    Q_OBJECT

private slots:
    void screenChoosesTheForm_data();
    void screenChoosesTheForm();
    void formFitsThePhone_data();
    void formFitsThePhone();
    void steppingKeepsTheMaximumInView();
    void wheelOverAResultScrollsTheSheet();
    void chartStandsOnWholeDevicePixels_data();
    void chartStandsOnWholeDevicePixels();
    void tapsGiveTheDesktopsResults();
    void reportIsTheDesktopsByteForByte_data();
    void reportIsTheDesktopsByteForByte();
    void turningKeepsEveryInput();
    void keyboardFollowsTheScreen();
    void otherWindowsFitAndCloseByATarget_data();
    void otherWindowsFitAndCloseByATarget();

private:
    void setUp() override
    {
        // Hidden at first, so that a test can pick the size, or build the form again at another
        // scale, before it is shown.
        m_touch = std::make_unique<ProgramFixture>(ProgramFixture::Hidden, FormKind::Touch);
    }
    void tearDown() override
    {
        // The form goes first, then the settings that would outlive it: scale and message box
        // style are put back so that the next test starts from the same state.
        m_touch.reset();
        setTouchScale(1);
        messageBoxesWithoutTitleBar(false);
    }

    // Shows the touch form at a size and settles its layout.
    void showAt(QSize size)
    {
        m_touch->form->resize(size);
        if (!m_touch->form->isVisible())
            m_touch->show();
        // Repeated after the showing, which may have given the window another size.
        m_touch->form->resize(size);
        QTRY_COMPARE(m_touch->form->size(), size);
        settle();
    }
    // A field that grows by a line, a page of another height, lay out their parents again in a
    // later turn of the event loop.
    static void settle()
    {
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }
    void checkFits(const QString &where);

    // Owns the form under test. References to its controls hold only until the next reset, which
    // formFitsThePhone does in the middle of a test.
    std::unique_ptr<ProgramFixture> m_touch;
};

void TouchFormTest::screenChoosesTheForm_data()
{
    QTest::addColumn<QSize>("screen"); // available to windows, in pixels of the window
    QTest::addColumn<FormKind>("form");
    QTest::newRow("phone") << QSize(390, 844) << FormKind::Touch;
    QTest::newRow("phone turned") << QSize(844, 390) << FormKind::Touch;
    // As wide as the small virtual screen below; the height of 360 against 480 makes the
    // difference.
    QTest::newRow("desktop screen at 300 %") << QSize(640, 360) << FormKind::Touch;
    // A screen no larger than the window gets the touch form, so the desktop form needs room
    // beyond its own size.
    QTest::newRow("the window's own size") << QSize(626, 387) << FormKind::Touch;
    QTest::newRow("a small virtual screen") << QSize(640, 480) << FormKind::Desktop;
    QTest::newRow("tablet turned") << QSize(1024, 768) << FormKind::Desktop;
    QTest::newRow("full HD at 200 %") << QSize(960, 540) << FormKind::Desktop;
}

void TouchFormTest::screenChoosesTheForm()
{
    QFETCH(QSize, screen);
    QFETCH(FormKind, form);
    QCOMPARE(formFitting(screen), form);
}

void TouchFormTest::formFitsThePhone_data()
{
    QTest::addColumn<QSize>("size");   // in pixels of the window
    QTest::addColumn<double>("scale"); // CSS pixels per pixel of the window
    // Phones and tablets, upright and turned, at one CSS pixel per pixel of the window.
    QTest::newRow("320 px wide") << QSize(320, 658) << 1.0;
    QTest::newRow("iPhone SE") << QSize(375, 667) << 1.0;
    QTest::newRow("iPhone 13") << QSize(390, 844) << 1.0;
    QTest::newRow("iPhone 14 Pro Max") << QSize(430, 932) << 1.0;
    QTest::newRow("320 px wide turned") << QSize(658, 320) << 1.0;
    QTest::newRow("iPhone 13 turned") << QSize(844, 390) << 1.0;
    QTest::newRow("iPad") << QSize(768, 1024) << 1.0;
    QTest::newRow("iPad turned") << QSize(1024, 768) << 1.0;
    // Where the page rounds the ratio to whole device pixels: the Galaxy S9+'s 320 x 658 CSS
    // pixels at 4.5 are shown at 4 device pixels per pixel, the Pixel 5's 393 x 851 at 2.75 at 3.
    QTest::newRow("Galaxy S9+ at 4.5") << QSize(360, 740) << 4 / 4.5;
    // At 4 / 4.5 a pixel of the window is less than a CSS pixel, so a target of 44 CSS pixels
    // needs 44 * 4.5 / 4 = 49.5 pixels of the window.
    QTest::newRow("Galaxy S9+ at 4.5 turned") << QSize(740, 360) << 4 / 4.5;
    // 360 pixels times 3 / 2.75 make about 393 CSS pixels. Here 44 CSS pixels need only about 40.3
    // pixels of the window.
    QTest::newRow("Pixel 5 at 2.75") << QSize(360, 780) << 3 / 2.75;
}

// Checks the page now shown, so callers turn the pages and settle the layout first. A failed check
// returns from this helper only; a caller that has to stop must ask QTest whether the test has
// failed.
void TouchFormTest::checkFits(const QString &where)
{
    TForm1 *form = m_touch->form;
    auto *scroll = form->findChild<QScrollArea *>(u"TouchScrollArea"_s);
    QVERIFY(scroll);
    // Vertical scrolling alone.
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    // The first check asks whether the sheet could be this narrow at all, the second whether it
    // is.
    QVERIFY2(scroll->widget()->minimumSizeHint().width() <= scroll->viewport()->width(),
             qPrintable(where));
    QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(), qPrintable(where));

    for (QWidget *widget : form->findChildren<QWidget *>()) {
        // Skips the helpers inside Qt's widgets and the controls of the other pages, whose
        // geometry says nothing about the page shown.
        if (!isLayoutControl(widget) || !widget->isVisibleTo(form))
            continue;
        const QString name = where + u": "_s + widget->objectName();
        // Nothing cut: each control wholly inside its parent, at least as large as it needs.
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(name));
        // A label cuts its text without any sign, so its size is held against what the text asks
        // for.
        if (qobject_cast<QLabel *>(widget)) {
            QVERIFY2(widget->width() >= widget->sizeHint().width(), qPrintable(name));
            QVERIFY2(widget->height() >= widget->sizeHint().height(), qPrintable(name));
        }
        // Text of 14 CSS pixels or more.
        QVERIFY2(QFontInfo(widget->font()).pixelSize() * touchScale() >= TouchTextCss - 1e-9,
                 qPrintable(name));
    }

    const QList<Target> found = targets(form);
    for (const Target &target : found) {
        const QString name = where + u": "_s + target.name;
        // 44 CSS pixels or more each way.
        const QSize css = (QSizeF(target.rect.size()) * touchScale()).toSize();
        // The smaller side decides, and 1e-9 absorbs rounding in the product. At a scale of 4 /
        // 4.5 a side of 49 pixels comes to 43.6 and fails, while 50 pixels come to 44.4 and pass.
        QVERIFY2(std::min(target.rect.width(), target.rect.height()) * touchScale() >=
                     TouchTargetCss - 1e-9,
                 qPrintable(name + u" is %1x%2 CSS px"_s.arg(css.width()).arg(css.height())));
        // One finger, one target.
        for (const Target &other : found) {
            // Parts of one control may touch: "SpinEdit3 up" is not held against "SpinEdit3
            // field", nor one tab against another. "Edit2" and "UpDown1 up" share no such
            // beginning and must stay apart.
            if (&other != &target && !target.name.startsWith(other.name) &&
                !other.name.startsWith(target.name.section(u' ', 0, 0))) {
                QVERIFY2(!target.rect.intersects(other.rect),
                         qPrintable(name + u" overlaps "_s + other.name));
            }
        }
    }
}

void TouchFormTest::formFitsThePhone()
{
    QFETCH(QSize, size);
    QFETCH(double, scale);
    if (scale != 1) {
        // The form made anew at the page's sizes for this scale, as the page's start makes it.
        m_touch.reset();
        // Set between the end of the old form and the making of the new one, so that no form lives
        // through a change of scale.
        setTouchScale(scale);
        m_touch = std::make_unique<ProgramFixture>(ProgramFixture::Hidden, FormKind::Touch);
    }
    showAt(size);
    // Taken only now, because building the form again above would leave an earlier reference
    // dangling.
    const Ui::Form1 &ui = *m_touch->operator->();
    for (int page = 0; page < ui.PageControl1->count(); ++page) {
        ui.PageControl1->setCurrentIndex(page);
        settle();
        // If the variable names a directory, each page is saved there twice: the whole sheet, and
        // the form as it stands on the screen. Unset or empty, nothing is written.
        const QString shots = qEnvironmentVariable("PEGULON_TOUCH_SHOTS");
        if (!shots.isEmpty()) {
            auto *scroll = m_touch->form->findChild<QScrollArea *>(u"TouchScrollArea"_s);
            // Grabbing the sheet itself also draws what is scrolled out of view. The first page at
            // 390 by 844 is saved as "390x844-page1-sheet.png".
            QImage sheet = scroll->widget()->grab().toImage();
            sheet.save(QDir(shots).filePath(
                u"%1x%2-page%3-sheet.png"_s.arg(size.width()).arg(size.height()).arg(page + 1)));
            m_touch->form->grab().toImage().save(QDir(shots).filePath(
                u"%1x%2-page%3.png"_s.arg(size.width()).arg(size.height()).arg(page + 1)));
        }
        checkFits(u"page %1"_s.arg(page));
        // A failure in checkFits does not end this method, so it stops here before later pages
        // bury the first message.
        if (QTest::currentTestFailed())
            return;
    }
}

// Taps the up arrow of each of the six drinks on a small phone. After each tap the result must
// have changed and the maximum must still be in view, wherever the sheet is scrolled to.
void TouchFormTest::steppingKeepsTheMaximumInView()
{
    showAt({375, 667});
    const Ui::Form1 &ui = *m_touch->operator->();
    auto *scroll = m_touch->form->findChild<QScrollArea *>(u"TouchScrollArea"_s);
    QStringList before = m_touch->results();
    for (TUpDown *stepper :
         {ui.UpDown1, ui.UpDown2, ui.UpDown5, ui.UpDown4, ui.UpDown6, ui.UpDown3}) {
        // The arrow has to be in view before the click, as it would be for a finger; the events
        // are then run so that the scrolling has taken place.
        scroll->ensureWidgetVisible(stepper);
        QCoreApplication::processEvents();
        QTest::mouseClick(stepper->upButton(), Qt::LeftButton);
        QVERIFY(m_touch->results() != before);
        // The new results become the next reference, so each stepper has to change them by itself.
        before = m_touch->results();
        // The maximum and the field it reads from in one view.
        const QRect window = m_touch->form->rect();
        QVERIFY(window.contains(inForm(m_touch->form, ui.Memo2, ui.Memo2->rect())));
        // The new results may have moved the sheet's contents, so some part of the stepper must
        // still be uncovered after the tap.
        QVERIFY(!stepper->visibleRegion().isEmpty());
    }
}

// A result field has nothing to scroll: a mouse's wheel over it scrolls the sheet.
void TouchFormTest::wheelOverAResultScrollsTheSheet()
{
    showAt({390, 844});
    auto *scroll = m_touch->form->findChild<QScrollArea *>(u"TouchScrollArea"_s);
    QScrollBar *sheet = scroll->verticalScrollBar();
    // If the whole sheet fitted, no wheel could move it and the test would say nothing.
    QVERIFY(sheet->maximum() > 0);
    for (TMemo *field : {m_touch.get()->operator->()->Memo4, m_touch.get()->operator->()->Memo1}) {
        const int before = sheet->value();
        const QPoint at = field->viewport()->rect().center();
        // Down, or up where the sheet stands at its end.
        QWheelEvent wheel(at, field->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, before == sheet->maximum() ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // A real wheel event arrives at the viewport of a scrolling field first. The sheet moves
        // only if the field passes the event on.
        QApplication::sendEvent(field->viewport(), &wheel);
        QVERIFY2(sheet->value() != before, qPrintable(field->objectName()));
    }
}

void TouchFormTest::chartStandsOnWholeDevicePixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("devicePixels"); // per pixel of the chart, on this screen of 3
    QTest::newRow("Galaxy S9+") << QSize(320, 658) << 2;
    QTest::newRow("iPhone 14 Pro Max") << QSize(430, 932) << 2;
    QTest::newRow("iPad, in two columns") << QSize(768, 1024) << 2;
    QTest::newRow("iPad turned") << QSize(1024, 768) << 3;
}

void TouchFormTest::chartStandsOnWholeDevicePixels()
{
    QFETCH(QSize, size);
    QFETCH(int, devicePixels);
    showAt(size);
    // One step of beer, so that the chart is compared with a curve on it.
    QTest::mouseClick(m_touch.get()->operator->()->UpDown1->upButton(), Qt::LeftButton);
    TPaintBox *chart = m_touch.get()->operator->()->PaintBox1;
    // The grab has the screen's device pixels, three to a pixel of the window. Both pictures are
    // brought to one format because images of different formats do not compare equal.
    QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With the ratio at 1 the sizes and rectangles below all count device pixels.
    shown.setDevicePixelRatio(1);
    const QImage drawn = chart->bitmap().image().convertToFormat(QImage::Format_RGB32);
    const QSize enlarged = drawn.size() * devicePixels;
    // The widget may be larger than the enlarged chart, so only its top left part of that size is
    // compared.
    QVERIFY(shown.width() >= enlarged.width() && shown.height() >= enlarged.height());
    // scaled repeats pixels by default without smoothing them. At 2 each pixel of the chart has to
    // appear as a block of 2 by 2 device pixels, and a blurred or shifted picture would differ.
    QCOMPARE(shown.copy(QRect(QPoint(0, 0), enlarged)), drawn.scaled(enlarged));
}

void TouchFormTest::tapsGiveTheDesktopsResults()
{
    // The same taps on both forms: the same handlers ran if the fields and the chart agree.
    ProgramFixture desktop;
    showAt({390, 844});
    // Both forms get the same input in the same order, the desktop one first.
    for (ProgramFixture *w : {&desktop, m_touch.get()}) {
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick((*w)->UpDown1->upButton(), Qt::LeftButton);
        QTest::mouseClick((*w)->UpDown6->upButton(), Qt::LeftButton);
        w->showPage(3);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick((*w)->SpinEdit2, Qt::Key_Down);
        QTest::mouseClick((*w)->RadioGroup1->button(1), Qt::LeftButton);
        w->showPage(2);
        QTest::keyClick((*w)->SpinEdit1, Qt::Key_Up);
    }
    QCOMPARE(m_touch->results(), desktop.results());
    // A fixed number beside the comparison, so that two forms that agree on a wrong or unchanged
    // result do not pass.
    QCOMPARE(m_touch->results().first(), u"0,431 °/oo"_s);
    QCOMPARE(m_touch.get()->operator->()->PaintBox1->bitmap().image(),
             desktop->PaintBox1->bitmap().image());
}

void TouchFormTest::reportIsTheDesktopsByteForByte_data()
{
    QTest::addColumn<int>("beerSteps");
    QTest::addColumn<int>("whiskySteps");
    QTest::newRow("start values") << 0 << 0;
    // One tap is a tenth of a litre, so this row stands for 0.6 litres of beer and 0.2 of whisky.
    QTest::newRow("an effect of several lines") << 6 << 2;
    QTest::newRow("the longest effect") << 30 << 10;
}

void TouchFormTest::reportIsTheDesktopsByteForByte()
{
    QFETCH(int, beerSteps);
    QFETCH(int, whiskySteps);
    ProgramFixture desktop;
    // The narrowest of the sizes tried, where the effect text has to break its lines most.
    showAt({320, 658});
    QStringList reports;
    for (ProgramFixture *w : {&desktop, m_touch.get()}) {
        for (int i = 0; i < beerSteps; ++i)
            QTest::mouseClick((*w)->UpDown1->upButton(), Qt::LeftButton);
        for (int i = 0; i < whiskySteps; ++i)
            QTest::mouseClick((*w)->UpDown3->upButton(), Qt::LeftButton);
        // Emptied before each copy, so that the second form cannot pass with the report of the
        // first.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick((*w)->HemisphereButton4, Qt::LeftButton);
        reports.append(QGuiApplication::clipboard()->text());
    }
    // Two empty reports would be equal as well.
    QVERIFY(!reports[0].isEmpty());
    // The touch form wraps its effect field otherwise than the desktop's.
    if (beerSteps > 0) {
        // Confirms that the two fields break their lines differently. The equal reports below then
        // show that these breaks do not get into the copied text.
        QVERIFY(m_touch.get()->operator->()->Memo1->DisplayLines() !=
                desktop->Memo1->DisplayLines());
    }
    QCOMPARE(reports[1].toUtf8(), reports[0].toUtf8());
}

// Fills in one field by typing, one by a tap and one choice on the last page, then gives the same
// form three other sizes. The form is not built again, so the new layout has to keep the controls
// and their contents.
void TouchFormTest::turningKeepsEveryInput()
{
    showAt({390, 844});
    const Ui::Form1 &ui = *m_touch->operator->();
    ProgramFixture::replaceText(ui.Edit4, u"0,7"_s);
    // Steps the field Edit10 from 0 to 0,1, which is read back after each turn.
    QTest::mouseClick(ui.UpDown5->upButton(), Qt::LeftButton);
    m_touch->showPage(3);
    QTest::mouseClick(ui.RadioGroup1->button(1), Qt::LeftButton);
    const QStringList results = m_touch->results();
    for (const QSize size : {QSize(844, 390), QSize(320, 658), QSize(1024, 768)}) {
        showAt(size);
        // Page 3 stays current throughout, so this covers that page and what surrounds it.
        checkFits(u"%1x%2"_s.arg(size.width()).arg(size.height()));
        QCOMPARE(ui.Edit4->text(), u"0,7"_s);
        QCOMPARE(ui.Edit10->text(), u"0,1"_s);
        QCOMPARE(ui.RadioGroup1->ItemIndex(), 1);
        QCOMPARE(ui.PageControl1->currentIndex(), 3);
        QCOMPARE(m_touch->results(), results);
    }
}

void TouchFormTest::keyboardFollowsTheScreen()
{
    showAt({390, 844});
    const Ui::Form1 &ui = *m_touch->operator->();
    m_touch->form->activateWindow();
    // The walk below starts from the maximum, so the focus has to have arrived there first.
    QTRY_COMPARE(QApplication::focusWidget(), ui.Memo2);
    QList<QWidget *> visited;
    // Twelve steps lead once round the ring: the last one comes back to the maximum, where the
    // walk began.
    for (int i = 0; i < 12; ++i) {
        // Sent to whichever widget has the focus by then, so the memos have to hand the Tab key on
        // instead of typing it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    // From the pinned maximum to the page, then the results below it.
    const QList<QWidget *> expected{ui.PageControl1->tabBar(),
                                    ui.Edit2,
                                    ui.Edit4,
                                    ui.Edit10,
                                    ui.Edit8,
                                    ui.Edit12,
                                    ui.Edit6,
                                    ui.Memo3,
                                    ui.Memo4,
                                    ui.Memo5,
                                    ui.Memo1,
                                    ui.Memo2};
    QCOMPARE(visited, expected);

    // The command keys reach the commands from a field, as on the desktop.
    QGuiApplication::clipboard()->clear();
    ui.Edit2->setFocus();
    QTest::keyClick(ui.Edit2, Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(u"Berechnete Daten"_s));
    // The K went to the command and not into the field.
    QCOMPARE(ui.Edit2->text(), u"0"_s);
}

void TouchFormTest::otherWindowsFitAndCloseByATarget_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("info") << u"info"_s << false;
    QTest::newRow("formulas") << u"formulas"_s << false;
    QTest::newRow("message") << u"message"_s << false;
    QTest::newRow("message, by Escape") << u"message"_s << true;
}

// Opens each window over the phone form and checks from inside that it fits the screen and has a
// close button of finger size, then closes it by that button or by Escape.
void TouchFormTest::otherWindowsFitAndCloseByATarget()
{
    QFETCH(QString, window);
    QFETCH(bool, byEscape);
    // As on a page: the message box stands without Qt's title bar.
    messageBoxesWithoutTitleBar(true);
    showAt({390, 844});
    const QRect screen = m_touch->form->screen()->availableGeometry();
    // Without this flag a window that never opened would pass, since the other checks are inside
    // the closure.
    bool seen = false;
    whenModal(m_touch->form, [&](QWidget *modal) {
        seen = true;
        // The program's own windows name their button Button1. The message box has none of that
        // name, so the first button of its button box is taken.
        const auto close = [&]() -> QAbstractButton * {
            if (auto *button = modal->findChild<QPushButton *>(u"Button1"_s))
                return button;
            return modal->findChild<QDialogButtonBox *>()->buttons().constFirst();
        }();
        // Either rectangle will do: the window with its frame or its contents alone.
        QVERIFY(screen.contains(modal->frameGeometry()) || screen.contains(modal->geometry()));
        QVERIFY(modal->rect().contains(QRect(close->mapTo(modal, QPoint(0, 0)), close->size())));
        // touchTarget gives the least size in pixels of the window, so no scale is applied here.
        QVERIFY(close->width() >= touchTarget() && close->height() >= touchTarget());
        if (window == u"message"_s) {
            // No title bar of Qt's to close it by: its button and Escape do.
            QVERIFY(modal->windowHandle());
            QVERIFY(modal->windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
            QVERIFY(!modal->windowHandle()->flags().testFlag(Qt::WindowTitleHint));
        }
        QVERIFY(!close->visibleRegion().isEmpty());
        // Its own text at the form's size.
        if (window != u"formulas"_s) {
            // Labels without text are passed over, as their font shows nowhere.
            for (QLabel *label : modal->findChildren<QLabel *>())
                QVERIFY(label->text().isEmpty() || QFontInfo(label->font()).pixelSize() >= 14);
        }
        const QString shots = qEnvironmentVariable("PEGULON_TOUCH_SHOTS");
        if (!shots.isEmpty())
            modal->grab().save(QDir(shots).filePath(window + u".png"_s));
        // Both ways end the modal window, without which the call that opened it would not return.
        if (byEscape)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            QTest::mouseClick(close, Qt::LeftButton);
    });
    if (window == u"info"_s)
        QTest::mouseClick(m_touch.get()->operator->()->HemisphereButton1, Qt::LeftButton);
    else if (window == u"formulas"_s)
        QTest::mouseClick(m_touch.get()->operator->()->HemisphereButton2, Qt::LeftButton);
    else
        showErrorBox(m_touch->form, u"'' ist kein gültiger Gleitkommawert."_s);
    QVERIFY(seen);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
}

// Written out in place of Qt's ready-made test main, because the screen has to be chosen before
// the program starts. Only the plain value offscreen is extended by the screen description;
// another platform stays as it was set.
int main(int argc, char *argv[])
{
    // A phone's screen: 390 x 844 CSS pixels at three device pixels each.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PEGULON_PHONE_SCREEN);
    // Qt reads the platform variable when the application object is made, so it has to be set
    // above this line.
    ProgramStart start(argc, argv);
    // Comes before the test object, so that the program is set to the touch form before the first
    // window is built.
    chooseForm(FormKind::Touch);
    TouchFormTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_touch_form.moc"
