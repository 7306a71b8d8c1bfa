// WindowTest's net, seen from outside: a test that leaves a window open fails by the window's
// name, and one that closes its windows passes.
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class WindowNetTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsWhatWasLeftOpen_data();
    void reportsWhatWasLeftOpen();
};

void WindowNetTest::reportsWhatWasLeftOpen_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("says");

    QTest::newRow("message box nobody closes")
        << u"messageBoxNobodyCloses"_s << false
        << u"FAIL!  : StrayWindows::messageBoxNobodyCloses() a modal window was left open: "
           "QMessageBox \"Zurücksetzen\": Alle Eingaben verwerfen?"_s;
    QTest::newRow("modal window shown and left open")
        << u"modalWindowShownAndLeftOpen"_s << false
        << u"FAIL!  : StrayWindows::modalWindowShownAndLeftOpen() a modal window was left open: "
           "Form3 \"Für die Schlaumeier...\""_s;
    QTest::newRow("window left behind")
        << u"windowLeftBehind"_s << false
        << u"FAIL!  : StrayWindows::windowLeftBehind() a window was left behind: Form2 \"Info\""_s;
    QTest::newRow("modal window closed in time")
        << u"modalWindowClosedInTime"_s << true
        << u"PASS   : StrayWindows::modalWindowClosedInTime()"_s;
}

void WindowNetTest::reportsWhatWasLeftOpen()
{
    QFETCH(QString, function);
    QFETCH(bool, passes);
    QFETCH(QString, says);

    // The net closes a stray modal window after a second; were it gone, the subject would wait
    // until QtTest ends the function, which must come well before this test's own limit.
    const int factor = qMax(1, qEnvironmentVariableIntValue("PEGULON_TEST_TIME_FACTOR"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QTEST_FUNCTION_TIMEOUT"_s, QString::number(8000 * factor));
    environment.insert(u"QTEST_DISABLE_STACK_DUMP"_s, u"1"_s);
    QProcess subject;
    subject.setProcessEnvironment(environment);
    subject.start(QCoreApplication::applicationDirPath() + u"/"_s PEGULON_NET_SUBJECT, {function});
    QVERIFY2(subject.waitForFinished(16000 * factor), qPrintable(subject.errorString()));
    // QtTest writes the report in the encoding of the system's 8-bit texts (on Windows its code
    // page), as the messages come.
    const QString out = QString::fromLocal8Bit(subject.readAllStandardOutput());

    QVERIFY2(out.contains(says), qPrintable(out));
    QCOMPARE(subject.exitStatus(), QProcess::NormalExit);
    QCOMPARE(subject.exitCode() == 0, passes);
}

QTEST_GUILESS_MAIN(WindowNetTest)
#include "test_window_net.moc"
