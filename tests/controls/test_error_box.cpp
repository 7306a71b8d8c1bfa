/*
 * Opens real error boxes through showErrorBox and checks what a user gets: the size and text on
 * screen, what a screen reader and the clipboard receive, and how a second message queues behind a
 * first. The call returns only once its box is answered, so the checks are scheduled beforehand
 * and run from a timer inside the box's own event loop. Most tests share one helper for this,
 * which also closes the box; the queueing test polls the open windows instead. The program's entry
 * point picks a small screen before the application object exists.
 */
#include "toolkit/runtime/error_box.h"
#include "toolkit/runtime/event_dispatch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The quote before %1 and the words after it are what a shortened message still has to show; only
// the inserted value may lose characters.
const QString notANumber = u"'%1' ist kein gültiger Gleitkommawert."_s;

// Shows the error box for message over parent and runs check on it while it is open; the box is
// closed with the Enter key, as its one button is its default.
void whileShown(QWidget *parent, const QString &message,
                const std::function<void(QMessageBox *, QLabel *)> &check)
{
    // QVERIFY returns only from the function it stands in, so a failure inside the timer's lambda
    // does not stop whileShown. This flag carries the outcome out.
    bool checked = false;
    // Armed before showErrorBox, because that call blocks; the zero timeout fires once the box's
    // event loop runs. Capturing by reference works because the locals outlive that loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // The box is measured as it stays, after the layout requests of its shown text.
        QCoreApplication::sendPostedEvents();
        // The name QMessageBox itself gives to the label holding its main text.
        auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
        QVERIFY(label);
        check(box, label);
        // Reached even when a QVERIFY inside check failed, since that leaves only check; the box
        // is then still closed below.
        checked = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Without this fallback a box that ignored Enter would keep showErrorBox from returning,
        // and the test would hang instead of failing.
        if (QApplication::activeModalWidget() == box) {
            box->reject();
            QFAIL("Enter did not close the box");
        }
    });
    showErrorBox(parent, message);
    QVERIFY(checked);
}

} // namespace

class ErrorBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test row and spins the event loop until no top-level widget is left, hidden
    // ones included, so a box awaiting deletion cannot be found by the next row.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void boxStaysWithinTheScreen_data();
    void boxStaysWithinTheScreen();
    void wholeMessageForScreenReaderAndClipboard_data();
    void wholeMessageForScreenReaderAndClipboard();
    void selectedPartIsCopiedAsSelected();
    void messageWhileABoxIsOpenWaitsForIt();
};

void ErrorBoxTest::boxStaysWithinTheScreen_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<bool>("withParent");
    QTest::newRow("short") << u"Gleitkommaüberlauf."_s << false << true;
    // One unbroken word of 1000 digits: it offers no space to wrap at, so width is the problem
    // here.
    QTest::newRow("thousand digits pasted") << notANumber.arg(QString(1000, u'9')) << true << true;
    QTest::newRow("thousand letters, no parent")
        << notANumber.arg(QString(1000, u'W')) << true << false;
    // 9000 characters with a space after every number: this text can wrap anywhere, so height is
    // the problem instead.
    QTest::newRow("many short words") << notANumber.arg(u"12 "_s.repeated(3000)) << true << true;
    // Each repeat is 16 UTF-16 units, the last two being the surrogate pair, so the first word is
    // over 640 units long.
    QTest::newRow("long words with umlauts and a surrogate pair")
        << notANumber.arg(u"Größenänderung\U0001F37A"_s.repeated(40) + u" x "_s) << true << true;
}

void ErrorBoxTest::boxStaysWithinTheScreen()
{
    QFETCH(QString, message);
    QFETCH(bool, shortened);
    QFETCH(bool, withParent);
    QWidget parent;
    parent.setFixedSize(626, 387);
    if (withParent) {
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
    }
    whileShown(withParent ? &parent : nullptr, message, [&](QMessageBox *box, QLabel *label) {
        const QRect available = box->screen()->availableGeometry();
        QVERIFY2(available.contains(box->frameGeometry()),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(box->x())
                                .arg(box->y())
                                .arg(box->frameGeometry().width())
                                .arg(box->frameGeometry().height())));
        // Every line of the text lies inside the label, and the label inside the box.
        QVERIFY(box->rect().contains(label->geometry()));
        // A word wider than the label cannot be wrapped at a space and would be cut off, so each
        // is measured alone in the label's own font.
        const QFontMetrics metrics = label->fontMetrics();
        const QString shown = label->text();
        for (const QString &word : shown.split(u' ', Qt::SkipEmptyParts))
            QVERIFY2(metrics.horizontalAdvance(word) <= label->contentsRect().width(),
                     qPrintable(word));
        // Wrapped text fits if the height it needs at the current width is there; an unwrapped
        // line may pass on its width alone.
        QVERIFY(label->heightForWidth(label->width()) <= label->height() ||
                (!label->wordWrap() && metrics.horizontalAdvance(shown) <= label->width()));

        QCOMPARE(shown != message, shortened);
        if (shortened) {
            QVERIFY(shown.contains(QChar(0x2026)));
            // For the digits row this is "'9": the opening quote and the start of the value
            // survive, so the ellipsis falls inside the value.
            QCOMPARE(shown.left(2), message.left(2));
            QVERIFY(shown.endsWith(u" ist kein gültiger Gleitkommawert."_s));
        }
        QCOMPARE(box->windowTitle(), u"Pegulon"_s);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
    });
}

void ErrorBoxTest::wholeMessageForScreenReaderAndClipboard_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fromTheLabel");
    QTest::newRow("short, focus on OK") << u"Gleitkommadivision durch Null."_s << false;
    QTest::newRow("short, focus in the text") << u"Gleitkommadivision durch Null."_s << true;
    QTest::newRow("shortened, focus on OK") << notANumber.arg(QString(1000, u'9')) << false;
    QTest::newRow("shortened, focus in the text") << notANumber.arg(QString(1000, u'9')) << true;
}

void ErrorBoxTest::wholeMessageForScreenReaderAndClipboard()
{
    QFETCH(QString, message);
    QFETCH(bool, fromTheLabel);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known old content, so that a copy that does nothing fails instead of passing on text left
    // by an earlier row.
    clipboard->setText(u"vorher"_s);
    whileShown(nullptr, message, [&](QMessageBox *, QLabel *label) {
        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(label);
        QVERIFY(text);
        QCOMPARE(text->role(), QAccessible::StaticText);
        // The accessible name must be the full message even where the label shows a shortened one.
        QCOMPARE(text->text(QAccessible::Name), message);
        QVERIFY(label->textInteractionFlags().testFlags(Qt::TextSelectableByMouse |
                                                        Qt::TextSelectableByKeyboard));

        QWidget *focus = QApplication::focusWidget();
        QVERIFY(qobject_cast<QAbstractButton *>(focus));
        if (fromTheLabel) {
            label->setFocus();
            QTRY_VERIFY(label->hasFocus());
            focus = label;
        }
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), message);
        // All of the shown text selected means the whole message too.
        clipboard->setText(u"vorher"_s);
        // The length is that of the shown text, not of the message; in the shortened rows the
        // clipboard must therefore receive more than was selected.
        label->setSelection(0, int(label->text().size()));
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), message);
    });
}

void ErrorBoxTest::selectedPartIsCopiedAsSelected()
{
    const QString message = notANumber.arg(u"zwei Liter"_s);
    QClipboard *clipboard = QGuiApplication::clipboard();
    whileShown(nullptr, message, [&](QMessageBox *, QLabel *label) {
        label->setFocus();
        QTRY_VERIFY(label->hasFocus());
        // Selected with the keyboard: the first word, quote mark included.
        QTest::keyClick(label, Qt::Key_Home, Qt::ControlModifier);
        // Five steps from the start cover the quote and the four letters of "zwei".
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(label, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(label->selectedText(), u"'zwei"_s);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), u"'zwei"_s);
    });
}

// A failure reported while a box is open (a repaint's, a timer's) never puts a second box over
// the first, and is not lost: it shows once the first is answered.
void ErrorBoxTest::messageWhileABoxIsOpenWaitsForIt()
{
    QStringList shown;
    qsizetype openAtOnce = 0;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        QList<QMessageBox *> open;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                open.append(box);
        }
        // Recorded before the early return and kept as a maximum, so an overlap seen on any tick
        // still counts at the end.
        openAtOnce = qMax(openAtOnce, open.size());
        if (open.isEmpty())
            return;
        shown.append(open.first()->text());
        // Reported only on the first tick that finds a box, while that box is still open. The call
        // has to return without waiting for an answer, or accept() below would not be reached.
        if (shown.size() == 1)
            showErrorBox(nullptr, u"Die zweite."_s);
        // Accepting hides the box, so the next tick does not list the same text twice.
        open.first()->accept();
    });
    poll.start();
    showErrorBox(nullptr, u"Die erste."_s);
    // Retried, because the second box may appear only after the first call has returned; the list
    // also fixes the order.
    QTRY_COMPARE(shown, (QStringList{u"Die erste."_s, u"Die zweite."_s}));
    poll.stop();
    QCOMPARE(openAtOnce, 1);
}

// The platform variable must be changed before QApplication is constructed, which is when Qt reads
// it. Only a plain "offscreen" is replaced; with any other value the tests run on that platform's
// own screen.
int main(int argc, char *argv[])
{
    // A small screen, on which a long message would run off the edge.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PEGULON_SMALL_SCREEN);
    QApplication app(argc, argv);
    ErrorBoxTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_box.moc"
