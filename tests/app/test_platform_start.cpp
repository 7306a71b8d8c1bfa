// The program's start where no platform can start: Qt's message, a German line that says what to
// do, exit status 1, and no abort.
#include "app/platform_start.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// What recordMessage has received, in order. It is global because a Qt message handler is a plain
// function and cannot capture a test's local list.
QList<QPair<QtMsgType, QString>> passedOn;

// Stands in for the handler that was installed before the watch; it keeps type and text and drops
// the context.
void recordMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    passedOn.append({type, message});
}

} // namespace

// Tests the failing start in two ways: endsWithStatusOne runs the real program as a child process,
// since that start ends the process, while the other tests call isFailedPlatformStart and the
// watching handler directly in this process.
class TestPlatformStart : public QObject
{
    Q_OBJECT

private slots:
    void endsWithStatusOne_data();
    void endsWithStatusOne();
    void onlyThePlatformsFailureEndsTheProgram_data();
    void onlyThePlatformsFailureEndsTheProgram();
    void otherMessagesGoOnUnchanged();
};

void TestPlatformStart::endsWithStatusOne_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("says");

    const QString platformFailed = u"Pegulon: Das Grafiksystem ließ sich nicht starten. "_s;
    QTest::newRow("unknown platform")
        << QStringList{u"-platform"_s, u"garbage"_s} << QStringList{} << platformFailed;
    // Qt takes its options with two dashes as well: the platform is still the user's choice.
    QTest::newRow("unknown platform, two dashes")
        << QStringList{u"--platform"_s, u"garbage"_s} << QStringList{} << platformFailed;
    QTest::newRow("unknown platform from the environment")
        << QStringList{} << QStringList{u"QT_QPA_PLATFORM=garbage"_s} << platformFailed;
    QTest::newRow("DISPLAY that is no display")
        << QStringList{} << QStringList{u"DISPLAY=garbage"_s} << platformFailed;
    QTest::newRow("-display of a host that does not exist")
        << QStringList{u"-display"_s, u"nohost.invalid:0"_s} << QStringList{} << platformFailed;
    QTest::newRow("Wayland without a compositor")
        << QStringList{u"-platform"_s, u"wayland"_s} << QStringList{} << platformFailed;
    QTest::newRow("no display at all")
        << QStringList{} << QStringList{}
        << u"Pegulon: Keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist "
           "gesetzt).\n"_s;
}

void TestPlatformStart::endsWithStatusOne()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, says);

    // No display, no compositor, and the offscreen platform the tests run on not chosen.
    const QTemporaryDir runtimeDir;
    // The child gets a copy of this process's environment, so the removals and settings below
    // leave the test's own environment as it is.
    QProcessEnvironment start = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        start.remove(name);
    // A new, empty directory, so that no compositor socket of the running session can be found
    // there.
    start.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir.path());
    // Splits at the first equals sign: QT_QPA_PLATFORM=garbage gives the name QT_QPA_PLATFORM and
    // the value garbage. These settings come after the removals, so a row can put a removed
    // variable back.
    for (const QString &setting : environment)
        start.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));

    QProcess program;
    program.setProcessEnvironment(start);
    // Should it abort after all, it leaves no core behind.
    program.setChildProcessModifier([] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    });
    program.start(QStringLiteral(PEGULON_PROGRAM), arguments);
    // Fails after 30 seconds if the program did start and keeps running.
    QVERIFY(program.waitForFinished(30000));
    const QString err = QString::fromUtf8(program.readAllStandardError());

    // An abort ends the process by a signal, which QProcess reports as CrashExit, so this has to
    // hold before the exit code means anything.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(err.contains(says), qPrintable(err));
    if (says.contains(u"Grafiksystem"_s)) {
        // Qt's own message first; the line that says what to do is the last.
        QVERIFY2(err.contains(u"no Qt platform plugin could be initialized"_s), qPrintable(err));
        // Trimming drops the final line end; without it the last section would be empty.
        QVERIFY2(err.trimmed().section(u'\n', -1).startsWith(says), qPrintable(err));
    }
}

// Type and text must both match: the same words as a warning do not end the program, nor does a
// fatal error with other words.
void TestPlatformStart::onlyThePlatformsFailureEndsTheProgram_data()
{
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ends");

    const QString failed = u"This application failed to start because no Qt platform plugin could "
                           "be initialized. Reinstalling the application may fix this problem."_s;
    QTest::newRow("the platform's failure") << QtFatalMsg << failed << true;
    QTest::newRow("the same words as a warning") << QtWarningMsg << failed << false;
    QTest::newRow("another fatal error")
        << QtFatalMsg << u"QWidget: Must construct a QApplication before a QWidget"_s << false;
    QTest::newRow("a display that cannot be opened")
        << QtWarningMsg << u"qt.qpa.xcb: could not connect to display"_s << false;
}

void TestPlatformStart::onlyThePlatformsFailureEndsTheProgram()
{
    QFETCH(QtMsgType, type);
    QFETCH(QString, message);
    QFETCH(bool, ends);

    QCOMPARE(isFailedPlatformStart(type, message), ends);
}

void TestPlatformStart::otherMessagesGoOnUnchanged()
{
    const QList<QPair<QtMsgType, QString>> messages = {
        {QtWarningMsg, u"qt.qpa.xcb: could not connect to display"_s},
        // Qt aborts after the handler returns, as it does for every fatal error but the
        // platform's failure.
        {QtFatalMsg, u"QWidget: Must construct a QApplication before a QWidget"_s}};
    // A message the watch takes for the platform's failure would end this test's process.
    for (const auto &[type, message] : messages)
        QVERIFY2(!isFailedPlatformStart(type, message), qPrintable(message));

    // The recorder goes in first, so that watchPlatformStart finds it as the handler to pass
    // messages on to.
    const QtMessageHandler before = qInstallMessageHandler(recordMessage);
    passedOn.clear();
    char name[] = "pegulon";
    char *argv[] = {name, nullptr};
    const QtMessageHandler restore = watchPlatformStart(1, argv);
    // Putting the recorder back returns the handler the watch had installed. The test then calls
    // that handler itself, so the fatal message does not go through Qt's own path, which would
    // abort.
    const QtMessageHandler watching = qInstallMessageHandler(restore);
    QVERIFY(restore == &recordMessage);

    const QMessageLogContext context;
    for (const auto &[type, message] : messages)
        watching(type, context, message);
    // Restored before the comparison, so that a failing QCOMPARE cannot leave the recorder
    // installed.
    qInstallMessageHandler(before);

    QCOMPARE(passedOn, messages);
}

QTEST_GUILESS_MAIN(TestPlatformStart)
#include "test_platform_start.moc"
