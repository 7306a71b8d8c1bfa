/*
 * Checks how command-line arguments lead either to an immediate answer, made of an exit status and
 * texts for two output channels, or to a normal start, and which window form they ask for. Each
 * test runs once per row of its _data partner and fetches the row's values by column name, so
 * names and types must match on both sides. The program name is put before the row's arguments
 * ahead of the call. The tables write a missing answer or form as -1.
 */
#include "app/command_line.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersOrStarts_data();
    void answersOrStarts();
    void formIsAskedFor_data();
    void formIsAskedFor();
};

// exitCode -1: no answer, the program starts.
void TestCommandLine::answersOrStarts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // The word Aufruf also selects the comparison by prefix in answersOrStarts, so rewording this
    // line means changing the check there.
    const QString usage = u"Aufruf: pegulon [Optionen]\n"_s;
    // Ends the error text of each row with status 2; the leading line feed closes the message
    // before it.
    const QString moreHelp = u"\nMit „pegulon --help“ erfahren Sie mehr.\n"_s;

    QTest::newRow("nothing") << QStringList{} << -1 << QString() << QString();
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << usage << QString();
    QTest::newRow("-help") << QStringList{u"-help"_s} << 0 << usage << QString();
    QTest::newRow("-?") << QStringList{u"-?"_s} << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << u"Pegulon 3.1\n"_s
                               << QString();
    QTest::newRow("-v") << QStringList{u"-v"_s} << 0 << u"Pegulon 3.1\n"_s << QString();
    // Fusion has to be consumed as the value of -style; read by itself it would be an unexpected
    // argument, like bericht.txt in the last row, and give status 2.
    QTest::newRow("help beside Qt's options")
        << QStringList{u"-style"_s, u"Fusion"_s, u"--help"_s} << 0 << usage << QString();

    QTest::newRow("-style NAME") << QStringList{u"-style"_s, u"Fusion"_s} << -1 << QString()
                                 << QString();
    QTest::newRow("--style=NAME") << QStringList{u"--style=Windows"_s} << -1 << QString()
                                  << QString();
    QTest::newRow("-platform NAME")
        << QStringList{u"-platform"_s, u"offscreen"_s} << -1 << QString() << QString();
    // Mixes options that take a value (-display, -geometry) with ones that take none (-reverse,
    // -sync).
    QTest::newRow("X options") << QStringList{u"-display"_s,    u":1"_s,       u"-geometry"_s,
                                              u"640x400+0+0"_s, u"-reverse"_s, u"-sync"_s}
                               << -1 << QString() << QString();
    QTest::newRow("session restore") << QStringList{u"-session"_s, u"10d2f3a4b5c6000170000000001"_s}
                                     << -1 << QString() << QString();

    QTest::newRow("unknown long option")
        << QStringList{u"--fullscreen"_s} << 2 << QString()
        << u"pegulon: Unbekannte Option „--fullscreen“."_s + moreHelp;
    QTest::newRow("unknown single-dash option") << QStringList{u"-x"_s} << 2 << QString()
                                                << u"pegulon: Unbekannte Option „-x“."_s + moreHelp;
    // The error wins although --help comes first, so the whole line must be examined before help
    // is answered.
    QTest::newRow("unknown option beside --help")
        << QStringList{u"--help"_s, u"--bogus"_s} << 2 << QString()
        << u"pegulon: Unbekannte Option „--bogus“."_s + moreHelp;
    QTest::newRow("Qt option without its value")
        << QStringList{u"-style"_s} << 2 << QString()
        << u"pegulon: Der Option „-style“ fehlt ein Wert."_s + moreHelp;
    // A known switch with a value gets its own message, which quotes the name without the "=2".
    QTest::newRow("value for a switch")
        << QStringList{u"--version=2"_s} << 2 << QString()
        << u"pegulon: Die Option „--version“ nimmt keinen Wert an."_s + moreHelp;
    QTest::newRow("--form touch") << QStringList{u"--form"_s, u"touch"_s} << -1 << QString()
                                  << QString();
    QTest::newRow("-form=desktop")
        << QStringList{u"-form=desktop"_s} << -1 << QString() << QString();
    QTest::newRow("a form of no name")
        << QStringList{u"--form"_s, u"phone"_s} << 2 << QString()
        << u"pegulon: Die Option „--form“ kennt nur „touch“ und „desktop“, nicht „phone“."_s +
               moreHelp;
    QTest::newRow("a form without its value")
        << QStringList{u"--form"_s} << 2 << QString()
        << u"pegulon: Der Option „--form“ fehlt ein Wert."_s + moreHelp;
    QTest::newRow("a file name") << QStringList{u"bericht.txt"_s} << 2 << QString()
                                 << u"pegulon: Unerwartetes Argument „bericht.txt“."_s + moreHelp;
}

void TestCommandLine::answersOrStarts()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const std::optional<CommandLineAnswer> answer =
        answerCommandLine(QStringList{u"pegulon"_s} + arguments);
    // Presence is compared before the contents are read; a row with -1 ends after this, and its
    // out and err columns stay unchecked.
    QCOMPARE(answer.has_value(), exitCode >= 0);
    if (!answer)
        return;
    QCOMPARE(answer->exitCode, exitCode);
    // The help is checked by its first line; the other answers are compared whole.
    if (out.startsWith(u"Aufruf"_s))
        QVERIFY2(answer->out.startsWith(out), qPrintable(answer->out));
    else
        QCOMPARE(answer->out, out);
    // Checked for successful answers too: help and version must leave the error text empty.
    QCOMPARE(answer->err, err);
}

void TestCommandLine::formIsAskedFor_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("form"); // -1: none asked for, the screen decides
    QTest::newRow("none") << QStringList{u"-style"_s, u"Fusion"_s} << -1;
    QTest::newRow("touch") << QStringList{u"--form"_s, u"touch"_s} << int(FormKind::Touch);
    QTest::newRow("desktop") << QStringList{u"--form=desktop"_s} << int(FormKind::Desktop);
    QTest::newRow("beside Qt's options")
        << QStringList{u"-platform"_s, u"xcb"_s, u"-form"_s, u"touch"_s} << int(FormKind::Touch);
}

void TestCommandLine::formIsAskedFor()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, form);
    const std::optional<FormKind> asked = askedForm(QStringList{u"pegulon"_s} + arguments);
    // Using -1 for "none" works only while no FormKind has a negative number.
    QCOMPARE(asked.has_value(), form >= 0);
    if (asked)
        QCOMPARE(int(*asked), form);
}

// Runs on a QCoreApplication, so no display is needed; platform names are mere strings here.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
