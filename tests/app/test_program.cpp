// The program's start as main() does it: the application's settings and the windows it makes.
#include "app/program.h"
#include "tests/when_modal.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

int formulaWindows()
{
    int count = 0;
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
    void formulaWindowIsMadeWhenFirstShownAndKept();
    void givenNumberSettingsAndReporterReachTheMainWindow();
};

void ProgramTest::applicationSpeaksInTheToolkitsFont()
{
    const ApplicationSettings settings(*qApp);
    const QFont font = QApplication::font();
    QCOMPARE(font.family(), u"MS Sans Serif"_s);
    QCOMPARE(font.pixelSize(), 13);
    QVERIFY(!font.bold());
}

void ProgramTest::formulaWindowIsMadeWhenFirstShownAndKept()
{
    const ApplicationSettings settings(*qApp);
    Program program;
    bool greeted = false;
    whenModal(this, [&greeted](QWidget *modal) {
        greeted = true;
        modal->close();
    });
    program.show();
    QTRY_VERIFY(greeted);
    QCOMPARE(formulaWindows(), 0);

    QList<QWidget *> shown;
    for (int click = 0; click < 2; ++click) {
        whenModal(this, [&shown](QWidget *modal) {
            shown.append(modal);
            modal->close();
        });
        program.Form1.HemisphereButton2Click();
        QCOMPARE(shown.size(), click + 1);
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
    QCOMPARE(controls.Memo4->toPlainText(), u"75 g"_s);
    controls.Edit2->setText(u"1000"_s);
    QCOMPARE(controls.Memo4->toPlainText(), u"50'000 g"_s);
    QVERIFY(messages.isEmpty());
    controls.Edit2->setText(u"1,5"_s);
    QCOMPARE(messages, QStringList{u"'1,5' ist kein gültiger Gleitkommawert."_s});
    QVERIFY(!boxShown);
}

QTEST_MAIN(ProgramTest)
#include "test_program.moc"
