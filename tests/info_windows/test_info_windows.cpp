/*
 * Checks two fixed-size dialogs, TForm2 and TForm3, and the gradient picture behind the first,
 * from construction through modal showing to closing. Table-driven tests read the expected place,
 * text and font of each control from a _data slot and compare them with freshly built windows. The
 * modal tests hand a callback to whenModal before the blocking call, and the callback closes the
 * dialog from inside it. The gradient tests look at pixels and at the image's cache key, which
 * tells a kept picture from a newly made one.
 */
#include "info_windows/secondary_window.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "info_windows/tsrgradient.h"
#include "model/maker_texts.h"
#include "tests/when_modal.h"
#include "tests/window_test.h"
#include "ui_Form2.h"
#include "ui_Form3.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A string_view need not end in a null, so the length is passed along with the pointer; the bytes
// are read as UTF-8.
QString maker(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Both windows are built anew wherever this is declared, so nothing a test row does to one of them
// reaches the next row.
struct Windows
{
    TForm2 info;
    TForm3 formulas;

    QDialog *byName(const QString &name)
    {
        // Any name but "Form2" gives the formulas window. The cast gives the conditional a common
        // type, since TForm2 and TForm3 pointers do not convert to each other.
        return name == u"Form2"_s ? static_cast<QDialog *>(&info) : &formulas;
    }
};

// What a window shows: its picture and every control's place and text.
struct Snapshot
{
    QImage picture;
    QStringList controls;

    // grab() renders the widget with its children into a pixmap even while the window is hidden,
    // so a snapshot can be taken after closing.
    explicit Snapshot(QWidget *window) : picture(window->grab().toImage())
    {
        // findChildren() goes down through all levels, so controls nested in other controls are
        // listed too, each with its position relative to its own parent.
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            QString text;
            // Just labels put their text in the list; a change to a button's caption or a group's
            // title would show in the picture instead.
            if (const auto *label = qobject_cast<const QLabel *>(w))
                text = label->text();
            // The label's text goes in last, because each arg() call searches the string built so
            // far: a "%1" inside an earlier argument would be taken for a placeholder.
            controls << u"%1 %2,%3 %4x%5 %6"_s.arg(w->objectName())
                            .arg(w->x())
                            .arg(w->y())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(text);
        }
    }
    // Member by member: QImage compares size and pixels here, not the cache key, so two separate
    // renderings of an unchanged window are equal.
    bool operator==(const Snapshot &other) const = default;
};

} // namespace

// Qt Test calls each private slot as a test, and one with a partner named with _data runs once for
// every row that the partner adds.
class InfoWindowsTest : public WindowTest
{
    Q_OBJECT

private slots:
    void windowsHaveTheirCaptionSizeAndBorder_data();
    void windowsHaveTheirCaptionSizeAndBorder();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void footnoteMarksStandInTheBlankRuns();
    void versionIsWrittenAtEveryShowing();
    void closingEndsTheModalShowing_data();
    void closingEndsTheModalShowing();
    void openingAndClosingRepeatedlyChangesNothing();
    void enlargingLeavesTheWindowAtItsSizeAndPlace_data();
    void enlargingLeavesTheWindowAtItsSizeAndPlace();
    void gradientRunsFromNavyInTheMiddleToBlackAtTheCorners();
    void gradientIsWorkedOutOnlyWhenSizeOrSettingsChange();
};

void InfoWindowsTest::windowsHaveTheirCaptionSizeAndBorder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QColor>("background");
    QTest::newRow("info") << u"Form2"_s << u"Info"_s << QSize(298, 226) << QColor(Qt::black);
    // The expected background is taken from the application's palette when the table is built, so
    // it follows the style in use, where the row above expects a fixed black.
    QTest::newRow("formulas") << u"Form3"_s << u"Für die Schlaumeier..."_s << QSize(517, 341)
                              << QApplication::palette().color(QPalette::Button);
}

void InfoWindowsTest::windowsHaveTheirCaptionSizeAndBorder()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QColor, background);
    Windows windows;
    QDialog *w = windows.byName(window);
    // The window has not been shown at this point, so everything compared below must already be
    // set by its constructor.
    QVERIFY(w->isHidden());
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), client);
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(w->minimumSize(), client);
    QCOMPARE(w->maximumSize(), client);
    // windowType() masks out the hint bits, so this compares the kind of window alone; the hints
    // are tested one by one after it.
    QCOMPARE(w->windowType(), Qt::Tool);
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->palette().color(QPalette::Window), background);
}

void InfoWindowsTest::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("place"); // width or height -1: sized to the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize"); // of the registered strike: 13, 11 or 16
    QTest::addColumn<bool>("bold");

    const QString sans = u"MS Sans Serif"_s;
    const QString small = u"Small Fonts"_s;
    // Builds one table row tagged "Form2 Label6" and the like. Control names such as Label1 and
    // Button1 occur in both windows, so the window's name is needed to tell the rows apart in the
    // output.
    const auto row = [](const char *window, const char *name, const char *className, QRect place,
                        const QString &text, const QString &family, int pixels, bool bold) {
        QTest::addRow("%s %s", window, name)
            << QString::fromLatin1(window) << QString::fromLatin1(name)
            << QString::fromLatin1(className) << place << text << family << pixels << bold;
    };
    row("Form2", "SRGradient1", "TSRGradient", {0, 0, 298, 226}, {}, sans, 13, false);
    row("Form2", "Label6", "QLabel", {64, 8, -1, -1}, u"Label6"_s, sans, 16, true);
    row("Form2", "Label5", "QLabel", {120, 24, -1, -1}, u"Freeware"_s, sans, 13, false);
    row("Form2", "Label4", "QLabel", {80, 48, -1, -1}, maker(MakerNotice), sans, 13, true);
    row("Form2", "Label8", "QLabel", {48, 64, 200, -1}, maker(MakerCompany), sans, 13, false);
    row("Form2", "Label3", "QLabel", {77, 80, -1, -1}, u"Email: "_s + maker(MakerEmail), sans, 13,
        false);
    row("Form2", "Label2", "QLabel", {66, 96, -1, -1}, u"Web: "_s + maker(MakerWeb), sans, 13,
        false);
    row("Form2", "Bevel1", "TBevel", {8, 112, 281, 10}, {}, sans, 13, false);
    // A fixed width with a free height suits text that wraps: the test compares 285 exactly and
    // then asks that the height hold every line at that width.
    row("Form2", "Label1", "QLabel", {8, 128, 285, -1},
        u"Die widmarkschen Faktoren, die für die Promilleberechnung benutzt werden sollen, sind "
        "ab Version 2.0 korrekt implementiert."_s,
        small, 11, false);
    row("Form2", "Label7", "QLabel", {8, 160, 285, -1},
        u"Der Autor lehnt alle Haftungsansprüche ab - bei Verkehrsdelikten ist also immer noch "
        "das Röhrchen des Polizisten entscheidend!"_s,
        small, 11, false);
    row("Form2", "Button1", "QPushButton", {112, 192, 89, 25}, u"Schließen"_s, sans, 13, false);

    row("Form3", "Label3", "QLabel", {16, 8, 300, -1},
        u"Es werden drei Berechnungsformeln eingesetzt."_s, sans, 13, false);
    row("Form3", "Label6", "QLabel", {17, 22, -1, -1},
        u"Wer Fehler findet, schreibt mir bitte per Email an "_s + maker(MakerEmail) + u'.', sans,
        13, false);
    row("Form3", "GroupBox1", "QGroupBox", {22, 51, 473, 81}, u"Promille-Maximum:"_s, sans, 13,
        true);
    row("Form3", "Label10", "QLabel", {98, 27, -1, -1}, u"Alkohol[g]"_s, sans, 13, false);
    row("Form3", "Shape3", "TShape", {17, 43, 230, 1}, {}, sans, 13, true);
    row("Form3", "Label11", "QLabel", {21, 47, -1, -1},
        u"Körpergewicht[kg] x Widmarksche Konstante"_s, sans, 13, false);
    row("Form3", "Label14", "QLabel", {234, 45, -1, -1}, u"*1"_s, small, 11, false);
    row("Form3", "Shape4", "TShape", {259, 43, 10, 1}, {}, sans, 13, true);
    row("Form3", "Label12", "QLabel", {279, 36, -1, -1}, u"Trinkzeitraum[h] x Abbaurate[°/oo]"_s,
        sans, 13, false);
    row("Form3", "Label13", "QLabel", {442, 35, -1, -1}, u"*2"_s, small, 11, false);
    row("Form3", "GroupBox2", "QGroupBox", {22, 139, 473, 57}, u"Zeit bis Promille-Maximum:"_s,
        sans, 13, true);
    row("Form3", "Label1", "QLabel", {20, 26, -1, -1},
        u"Trinkzeitraum[h] + Verzögerungszeit durch Magenfüllung[h]      -  (VdM[h]  x  "
        "Abbaurate[°/oo]    )"_s,
        sans, 13, false);
    row("Form3", "Label2", "QLabel", {300, 24, -1, -1}, u"*3"_s, small, 11, false);
    row("Form3", "Label4", "QLabel", {457, 24, -1, -1}, u"*2"_s, small, 11, false);
    row("Form3", "GroupBox3", "QGroupBox", {22, 203, 473, 65}, u"Zeit bis zur Nüchternheit:"_s,
        sans, 13, true);
    row("Form3", "Label5", "QLabel", {20, 27, -1, -1}, u"Zeit bis zum Promille-Maximum[h] +"_s,
        sans, 13, false);
    row("Form3", "Label16", "QLabel", {213, 17, -1, -1}, u"Promille"_s, sans, 13, false);
    row("Form3", "Shape1", "TShape", {188, 33, 100, 1}, {}, sans, 13, true);
    row("Form3", "Label15", "QLabel", {192, 34, -1, -1}, u"Abbaurate[°/oo]"_s, sans, 13, false);
    row("Form3", "Label17", "QLabel", {270, 35, -1, -1}, u"*2"_s, small, 11, false);
    row("Form3", "Label18", "QLabel", {24, 283, -1, -1}, u"*1"_s, small, 11, false);
    row("Form3", "Label20", "QLabel", {34, 286, -1, -1},
        u"Widmarksche Konstante: Männer: 0,73 / Frauen: 0,66"_s, small, 11, false);
    row("Form3", "Label19", "QLabel", {24, 300, -1, -1}, u"*2"_s, small, 11, false);
    row("Form3", "Label21", "QLabel", {34, 302, -1, -1},
        u"Abbaurate: Nicht-Trinker: 0,12 / Gesellschaftstrinker: 0,15 / Alkoholiker: 0,30"_s, small,
        11, false);
    row("Form3", "Label22", "QLabel", {24, 316, -1, -1}, u"*3"_s, small, 11, false);
    row("Form3", "Label23", "QLabel", {34, 318, -1, -1},
        u"Verzögerung: Leerer Magen: 0,5 / kleine Mahlzeit: 1,0 / normale Mahlzeit: 1,5 / "
        "große Mahlzeit: 2,0"_s,
        small, 11, false);
    row("Form3", "Button1", "QPushButton", {446, 307, 59, 25}, u"Schließen"_s, sans, 13, false);
}

void InfoWindowsTest::controlsStandAtTheirPlaces()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    Windows windows;
    QDialog *w = windows.byName(window);
    // Label6 shows its layout text until the window is first shown.
    auto *control = w->findChild<QWidget *>(name);
    // QVERIFY leaves the test function on failure, so a control that is not found is reported here
    // and never dereferenced below.
    QVERIFY(control);
    // This is the name of the object's own class, not of a base: a class derived from QLabel with
    // its own meta-object would not pass as "QLabel".
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    // pos() counts from the parent's corner. A label at (20, 26) in a group box at (22, 139)
    // therefore stands at (42, 165) in the window.
    QCOMPARE(control->pos(), place.topLeft());
    // A width of -1 in the table skips this comparison; labels are then measured against their
    // font below.
    if (place.width() >= 0)
        QCOMPARE(control->width(), place.width());
    if (place.height() >= 0)
        QCOMPARE(control->height(), place.height());

    // A control that is none of the three types handled here has its text column left uncompared;
    // its class, place and font are still checked.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        // Sized to its text: all of it fits, in as many lines as it needs.
        const QFontMetrics metrics(label->font());
        // The expected width comes from the label's own font, so the table needs no pixel count
        // for text of this kind.
        if (place.width() < 0)
            QCOMPARE(label->width(), metrics.horizontalAdvance(text));
        QVERIFY(label->height() >= metrics.height());
        // heightForWidth() gives the height the wrapped text needs at the present width; less
        // would cut off the last lines.
        if (label->wordWrap())
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
        // Without a filled background the label lets whatever lies behind it show through.
        QVERIFY(!label->autoFillBackground());
        if (window == u"Form2"_s)
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        QCOMPARE(group->title(), text);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        // The default button is the one that Enter presses in a dialog.
        QVERIFY(button->isDefault());
    }
    const QFont font = control->font();
    // A face per size: the larger ones carry it in their name ("MS Sans Serif 16px").
    QVERIFY2(font.family().startsWith(family), qPrintable(font.family()));
    // pixelSize() is -1 for a font set in points, so this also proves that the size was given in
    // pixels.
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
}

void InfoWindowsTest::footnoteMarksStandInTheBlankRuns()
{
    // The marks *3 and *2 are labels of their own, laid over runs of blanks in the text of Label1.
    // Changing the font, the wording or the number of blanks moves the gaps, and a mark could then
    // cover letters.
    TForm3 window;
    const QString text = window.controls().Label1->text();
    const QFontMetrics metrics(window.controls().Label1->font());
    const int left = window.controls().Label1->x();
    // Where the blanks after a word start and end, in the group box's coordinates.
    const auto blanksAfter = [&](const QString &word) {
        // The first occurrence counts, and the word must be in the text. For "Magenfüllung[h]" the
        // start falls just behind the bracket, and the loop then steps over the blanks to stop at
        // the minus sign.
        const qsizetype start = text.indexOf(word) + word.size();
        qsizetype end = start;
        while (end < text.size() && text[end] == u' ')
            ++end;
        // Each edge is the advance of the whole text before it, added to the label's left edge, so
        // the results can be compared with the marks' x().
        return std::pair(left + metrics.horizontalAdvance(text.left(start)),
                         left + metrics.horizontalAdvance(text.left(end)));
    };
    const auto [afterDelay, beforeMinus] = blanksAfter(u"Magenfüllung[h]"_s);
    // The mark has to lie wholly within the gap: its left edge not before the end of the word, its
    // right edge not beyond the next sign.
    QVERIFY(window.controls().Label2->x() >= afterDelay);
    QVERIFY(window.controls().Label2->x() + window.controls().Label2->width() <= beforeMinus);
    const auto [afterRate, beforeParenthesis] = blanksAfter(u"Abbaurate[°/oo]"_s);
    QVERIFY(window.controls().Label4->x() >= afterRate);
    QVERIFY(window.controls().Label4->x() + window.controls().Label4->width() <= beforeParenthesis);
}

void InfoWindowsTest::versionIsWrittenAtEveryShowing()
{
    TForm2 window;
    QCOMPARE(window.controls().Label6->text(), u"Label6"_s);
    for (int showing = 0; showing < 2; ++showing) {
        // Declared inside the loop, so the text read at the first showing cannot satisfy the check
        // for the second.
        QString shown;
        // exec() does not return until the dialog is closed, so reading the text and pressing the
        // button must be arranged beforehand. The text is read before the click, while the window
        // is still up.
        whenModal(nullptr, [&shown, &window](QWidget *modal) {
            QCOMPARE(modal, &window);
            shown = window.controls().Label6->text();
            window.controls().Button1->click();
        });
        window.exec();
        QCOMPARE(shown, u"Pegulon 3.1"_s);
        // Whatever stood there is replaced at the next showing.
        window.controls().Label6->setText(u"Label6"_s);
    }
}

void InfoWindowsTest::closingEndsTheModalShowing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("byTitleBar");
    QTest::newRow("info, Schließen") << u"Form2"_s << false;
    QTest::newRow("info, title bar") << u"Form2"_s << true;
    QTest::newRow("formulas, Schließen") << u"Form3"_s << false;
    QTest::newRow("formulas, title bar") << u"Form3"_s << true;
}

void InfoWindowsTest::closingEndsTheModalShowing()
{
    QFETCH(QString, window);
    QFETCH(bool, byTitleBar);
    Windows windows;
    QDialog *w = windows.byName(window);
    bool wasShown = false;
    // The callback writes to wasShown by reference while the showing call is still running, so the
    // local variables it captures are alive.
    whenModal(nullptr, [&](QWidget *modal) {
        wasShown = modal == w && modal->isVisible();
        if (byTitleBar) {
            // What the window manager's close request does.
            modal->windowHandle()->close();
        } else {
            QPushButton *close = modal->findChild<QPushButton *>(u"Button1"_s);
            // A simulated press and release at the button, so it must be enabled and take mouse
            // events, where click() would call it directly.
            QTest::mouseClick(close, Qt::LeftButton);
        }
    });
    showModalCentred(w, nullptr);
    QVERIFY(wasShown);
    QVERIFY(w->isHidden());
    // A modal window left registered would go on blocking input to the application's other
    // windows.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void InfoWindowsTest::openingAndClosingRepeatedlyChangesNothing()
{
    Windows windows;
    // Both pointers are cast because a braced list in a range-for needs elements of one type.
    for (QDialog *w :
         {static_cast<QDialog *>(&windows.info), static_cast<QDialog *>(&windows.formulas)}) {
        whenModal(nullptr, [](QWidget *modal) { modal->close(); });
        showModalCentred(w, nullptr);
        // The reference is taken after a first showing, since that showing already changes the
        // window: Label6, for one, gets its version text then.
        const Snapshot first(w);
        const QPoint place = w->pos();
        // Three more showings run before anything is compared, so a drift that adds up, such as a
        // window moving a little each time, has grown by then.
        for (int round = 0; round < 3; ++round) {
            whenModal(nullptr, [](QWidget *modal) { modal->close(); });
            showModalCentred(w, nullptr);
        }
        QVERIFY(Snapshot(w) == first);
        QCOMPARE(w->pos(), place);
        QCOMPARE(w->size(), w->minimumSize());
    }
}

void InfoWindowsTest::enlargingLeavesTheWindowAtItsSizeAndPlace_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("info, maximised") << u"Form2"_s << Qt::WindowMaximized;
    QTest::newRow("info, full screen") << u"Form2"_s << Qt::WindowFullScreen;
    QTest::newRow("formulas, maximised") << u"Form3"_s << Qt::WindowMaximized;
    QTest::newRow("formulas, full screen") << u"Form3"_s << Qt::WindowFullScreen;
}

void InfoWindowsTest::enlargingLeavesTheWindowAtItsSizeAndPlace()
{
    QFETCH(QString, window);
    QFETCH(Qt::WindowState, state);
    Windows windows;
    QDialog *w = windows.byName(window);
    // show() returns at once, unlike a modal showing, so the test can act on the window while it
    // is open.
    w->show();
    // The native window has to exist before windowHandle() is used, and the geometry read next
    // should be the one on screen.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect place = w->geometry();
    // As a title bar drawn by the toolkit itself asks, on the native window.
    w->windowHandle()->setWindowStates(state);
    // Window systems may answer a state change later, so state and geometry are polled until they
    // are back to normal or PromptMs runs out.
    QTRY_COMPARE_WITH_TIMEOUT(w->windowHandle()->windowStates(), Qt::WindowNoState, PromptMs);
    QTRY_COMPARE_WITH_TIMEOUT(w->geometry(), place, PromptMs);
    // The widget keeps a window state of its own beside the native window's, and both must end up
    // normal.
    QCOMPARE(w->windowState(), Qt::WindowNoState);
    w->close();
}

void InfoWindowsTest::gradientRunsFromNavyInTheMiddleToBlackAtTheCorners()
{
    TForm2 window;
    const QImage picture = window.controls().SRGradient1->picture();
    QCOMPARE(picture.size(), QSize(298, 226));
    // The middle of 298 by 226 is (149, 113), where blue stands at its highest, 128.
    QCOMPARE(picture.pixel(149, 113), qRgb(0, 0, 128));
    for (const QPoint corner : {QPoint(0, 0), QPoint(297, 0), QPoint(0, 225), QPoint(297, 225)})
        QVERIFY(qBlue(picture.pixel(corner)) <= 1);
    // Only blue changes, and it falls steadily outwards, by at most one level a pixel.
    int previous = 128;
    // Walks the middle row from the centre to the right edge. Each pixel is compared with its left
    // neighbour, so both a rise and a jump of two levels fail: after 100 only 100 or 99 may
    // follow.
    for (int x = 149; x < 298; ++x) {
        const QRgb pixel = picture.pixel(x, 113);
        QCOMPARE(qRed(pixel), 0);
        QCOMPARE(qGreen(pixel), 0);
        QVERIFY(qBlue(pixel) <= previous);
        QVERIFY(previous - qBlue(pixel) <= 1);
        previous = qBlue(pixel);
    }
    // Up and to the left the same as down and to the right: concentric ellipses.
    QCOMPARE(picture.pixel(89, 73), picture.pixel(297 - 89, 225 - 73));
}

void InfoWindowsTest::gradientIsWorkedOutOnlyWhenSizeOrSettingsChange()
{
    TSRGradient gradient;
    gradient.resize(50, 40);
    // Copies of a QImage share its key until one is modified, so an equal key means the same
    // stored picture came back, not merely one that looks alike.
    const qint64 first = gradient.picture().cacheKey();
    QCOMPARE(gradient.picture().cacheKey(), first);
    gradient.SetStepWidth(0); // dropped
    gradient.SetStyle(TSRGradient::gsHorizontal);
    // Neither of the two calls above may lead to a new picture.
    QCOMPARE(gradient.picture().cacheKey(), first);
    gradient.SetStepWidth(4);
    const qint64 second = gradient.picture().cacheKey();
    QVERIFY(second != first);
    // Bands of four pixels.
    QCOMPARE(gradient.picture().pixel(0, 0), gradient.picture().pixel(3, 0));
    // With a step of 4, columns 0 to 3 share one colour and column 4 begins the next band.
    QVERIFY(gradient.picture().pixel(3, 0) != gradient.picture().pixel(4, 0));
    // Changing the width alone must be enough to make a new picture.
    gradient.resize(60, 40);
    QVERIFY(gradient.picture().cacheKey() != second);
    QCOMPARE(gradient.picture().size(), QSize(60, 40));
}

// Supplies main() with the application object that widgets need before they are built, then runs
// the slots.
QTEST_MAIN(InfoWindowsTest)
#include "test_info_windows.moc"
