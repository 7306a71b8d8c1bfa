// The program's start as main() does it: the application's settings and the windows it makes.
#include "Hemibtn/hemisphere_button.h"
#include "app/program_start.h"
#include "tests/when_modal.h"
#include "ui_Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Counts the formula windows that exist, hidden ones too, by asking the application and not the
// Program, so that the count does not depend on Program's own accessor.
int formulaWindows()
{
    int count = 0;
    // The comparison adds 1 for a TForm3 and 0 for any other top-level window.
    for (QWidget *window : QApplication::topLevelWidgets())
        count += qobject_cast<TForm3 *>(window) != nullptr;
    return count;
}

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void applicationSpeaksInTheToolkitsFont();
    void roundButtonsAreButtonsToAScreenReader();
    void formulaWindowIsMadeWhenFirstShownAndKept();
    void givenNumberSettingsAndReporterReachTheMainWindow();
};

// No Program is made here: the font must already be set by the ProgramStart in main.
void ProgramTest::applicationSpeaksInTheToolkitsFont()
{
    const QFont font = QApplication::font();
    QCOMPARE(font.family(), u"MS Sans Serif"_s);
    QCOMPARE(font.pixelSize(), 13);
    QVERIFY(!font.bold());
}

// The button draws itself, so its role and name are asked for through Qt's accessibility
// interface, as a screen reader would get them.
void ProgramTest::roundButtonsAreButtonsToAScreenReader()
{
    Program program;
    auto *info = program.Form1.findChild<THemisphereButton *>(u"HemisphereButton1"_s);
    QVERIFY(info);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(info);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), u"Info"_s);
}

void ProgramTest::formulaWindowIsMadeWhenFirstShownAndKept()
{
    Program program;
    // Each modal window is the main window's transient, the greeting too: on Wayland only the
    // compositor places a window, over the one it belongs to.
    const auto ownedByMain = [&program](QWidget *modal) {
        return modal->windowHandle()->transientParent() == program.Form1.windowHandle();
    };
    bool greeted = false;
    bool greetingOwned = false;
    // Set up before show, because the greeting opens from there and has to be closed for the test
    // to go on.
    whenModal(this, [&](QWidget *modal) {
        greeted = true;
        greetingOwned = ownedByMain(modal);
        modal->close();
    });
    program.show();
    QTRY_VERIFY(greeted);
    QVERIFY2(greetingOwned, "the info window at the start belongs to no window");
    // After the greeting no formula window exists yet; the first click below has to make it.
    QCOMPARE(formulaWindows(), 0);

    QList<QWidget *> shown;
    // Two clicks: the first makes the window, the second must show the same one, so the address
    // stays that of Form3 and the count stays 1.
    for (int click = 0; click < 2; ++click) {
        bool owned = false;
        whenModal(this, [&](QWidget *modal) {
            shown.append(modal);
            owned = ownedByMain(modal);
            modal->close();
        });
        program.Form1.HemisphereButton2Click();
        // Read straight after the call, so the click must have shown the window, and the watcher
        // closed it, before it returns.
        QCOMPARE(shown.size(), click + 1);
        QVERIFY2(owned, "the formula window belongs to no window");
        QCOMPARE(shown.last(), &program.Form3());
        QCOMPARE(formulaWindows(), 1);
    }
}

void ProgramTest::givenNumberSettingsAndReporterReachTheMainWindow()
{
    QStringList messages;
    // Swiss settings: no locale of a test machine gives them.
    Program program(NumberFormat{".", "'"},
                    [&messages](const QString &message) { messages.append(message); });
    // Had the program shown its own box instead, it is closed and noted.
    bool boxShown = false;
    QObject boxWatch;
    whenModal(&boxWatch, [&boxShown](QWidget *modal) {
        boxShown = true;
        modal->close();
    });
    const Ui::Form1 &controls = program.Form1.controls();
    controls.Edit2->setText(u"1.5"_s);
    // 1.5 gives 75 g, which is 50 g for each unit; 1000 therefore gives 50000 g, shown with the
    // given thousands separator as 50'000.
    QCOMPARE(controls.Memo4->toPlainText(), u"75 g"_s);
    controls.Edit2->setText(u"1000"_s);
    QCOMPARE(controls.Memo4->toPlainText(), u"50'000 g"_s);
    QVERIFY(messages.isEmpty());
    // With a point as the decimal separator the comma makes the text invalid, and the message must
    // reach the reporter given above, with its full stop.
    controls.Edit2->setText(u"1,5"_s);
    QCOMPARE(messages, QStringList{u"'1,5' ist kein gültiger Gleitkommawert."_s});
    QVERIFY(!boxShown);
}

// Written out instead of a QTest macro because ProgramStart has to set up the application, and it
// must outlive the tests.
int main(int argc, char *argv[])
{
    ProgramStart start(argc, argv);
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program.moc"
