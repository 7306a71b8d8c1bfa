// The program's start as main() does it: the application's settings and the windows it makes.
#include "app/program.h"
#include "tests/when_modal.h"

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

QTEST_MAIN(ProgramTest)
#include "test_program.moc"
