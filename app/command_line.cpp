/*
 * Decides from the arguments alone whether the program starts or ends at once with a text and an
 * exit code, and reads out the form asked for. The versions taking argc and argv convert the
 * arguments to a list and hand it to the list versions, which both fill their parser through
 * addOptions. Failures become German messages in parseError and usageError. No parse result is
 * kept between the two questions, so askedForm parses afresh. A list must begin with the program's
 * name, because the helpers skip its first entry.
 */
#include "app/command_line.h"

#include "toolkit/runtime/version_record.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The options QGuiApplication, QApplication and the xcb platform take out of the command line
// themselves. They are parsed here too, so that they are not mistaken for unknown ones.
const QStringList qtOptionsWithValue = {u"platform"_s,
                                        u"platformpluginpath"_s,
                                        u"platformtheme"_s,
                                        u"plugin"_s,
                                        u"qwindowgeometry"_s,
                                        u"geometry"_s,
                                        u"qwindowtitle"_s,
                                        u"title"_s,
                                        u"qwindowicon"_s,
                                        u"icon"_s,
                                        u"session"_s,
                                        u"style"_s,
                                        u"stylesheet"_s,
                                        u"display"_s,
                                        u"name"_s,
                                        u"visual"_s,
                                        u"qmljsdebugger"_s};
// Flags stand alone: "-sync=1" ends in a usage error.
const QStringList qtFlags = {u"reverse"_s, u"widgetcount"_s, u"nograb"_s,
                             u"dograb"_s,  u"sync"_s,        u"testability"_s};

const QString FormOption = u"form"_s;

// Lets parseError tell a missing value from a superfluous one. The name comes without dashes, as
// optionName gives it.
bool takesValue(const QString &name)
{
    return name == FormOption || qtOptionsWithValue.contains(name);
}

QString helpText()
{
    return u"Aufruf: pegulon [Optionen]\n"
           "\n"
           "Pegulon schätzt den Blutalkohol in Promille nach der Widmark-Formel.\n"
           "\n"
           "Optionen:\n"
           "  -h, --help       Zeigt diese Hilfe an.\n"
           "  -v, --version    Zeigt die Version an.\n"
           "  --form FORM      Zeigt das Hauptfenster als „touch“ (für Telefone und Tablets,\n"
           "                   zum Scrollen und Tippen) oder als „desktop“. Ohne die Option\n"
           "                   entscheidet der Bildschirm: das Fenster, wo es ganz hineinpasst.\n"
           "\n"
           "Dazu gelten die Optionen von Qt, etwa -style NAME (Fensterstil) und\n"
           "-platform NAME (Grafiksystem, z. B. xcb, wayland oder offscreen).\n"_s;
}

// "--style=x" -> "style"
QString optionName(const QString &argument)
{
    QString name = argument.mid(argument.startsWith(u"--"_s) ? 2 : 1);
    // Without an equals sign indexOf gives -1, and left(-1) keeps the whole name.
    return name.left(name.indexOf(u'='));
}

// Quotes an option with the dashes the user typed but without its value: "-form=x" comes back as
// "-form". When no argument matches, the name gets two dashes.
QString writtenAs(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments.sliced(1)) {
        if (argument.startsWith(u'-') && optionName(argument) == name)
            return argument.left(argument.indexOf(u'='));
    }
    return u"--"_s + name;
}

// QCommandLineParser's own messages are English; the program speaks German.
QString parseError(const QCommandLineParser &parser, const QStringList &arguments)
{
    // Unknown names must go first: takesValue is false for them, so the loop below would report
    // "--foo=1" as an option that takes no value.
    if (!parser.unknownOptionNames().isEmpty()) {
        return u"Unbekannte Option „%1“."_s.arg(
            writtenAs(arguments, parser.unknownOptionNames().constFirst()));
    }
    for (const QString &argument : arguments.sliced(1)) {
        if (!argument.startsWith(u'-'))
            continue;
        const QString name = optionName(argument);
        // The parser takes whatever follows as the value, even another option, so only the last
        // argument can lack one: "pegulon --form" ends here, while "--form --help" reads "--help"
        // as the form.
        if (takesValue(name) && !argument.contains(u'=') && argument == arguments.constLast())
            return u"Der Option „%1“ fehlt ein Wert."_s.arg(argument);
        if (!takesValue(name) && argument.contains(u'='))
            return u"Die Option „%1“ nimmt keinen Wert an."_s.arg(writtenAs(arguments, name));
    }
    return u"Die Befehlszeile ist ungültig."_s;
}

// Compares exactly, including case: "Touch" gives nothing, which answerCommandLine turns into a
// usage error.
std::optional<FormKind> formNamed(const QString &name)
{
    if (name == u"touch"_s)
        return FormKind::Touch;
    if (name == u"desktop"_s)
        return FormKind::Desktop;
    return std::nullopt;
}

// Both parsers are filled here, so that askedForm understands every command line that
// answerCommandLine lets through.
void addOptions(QCommandLineParser &parser)
{
    // Qt's options are written with one dash (-style), and so are the X programs' before it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The aliases are one option, so isSet with "help" also holds for -h and -?.
    parser.addOption(QCommandLineOption(QStringList{u"h"_s, u"?"_s, u"help"_s}));
    parser.addOption(QCommandLineOption(QStringList{u"v"_s, u"version"_s}));
    // The third argument, the value's name, is what makes the parser expect a value; without it
    // --form would be a flag.
    parser.addOption(QCommandLineOption(FormOption, QString(), u"form"_s));
    for (const QString &name : qtOptionsWithValue)
        parser.addOption(QCommandLineOption(name, QString(), u"value"_s));
    for (const QString &name : qtFlags)
        parser.addOption(QCommandLineOption(name));
}

CommandLineAnswer usageError(const QString &message)
{
    return {2, {}, u"pegulon: "_s + message + u"\nMit „pegulon --help“ erfahren Sie mehr.\n"_s};
}

} // namespace

std::optional<CommandLineAnswer> answerCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);

    if (!parser.parse(arguments))
        return usageError(parseError(parser, arguments));
    // The program opens no files: anything beside the options is a mistake.
    if (!parser.positionalArguments().isEmpty()) {
        return usageError(
            u"Unerwartetes Argument „%1“."_s.arg(parser.positionalArguments().constFirst()));
    }
    // Help comes before the check of the form, so "--help --form x" still prints the help, whereas
    // "--version --form x" is a usage error.
    if (parser.isSet(u"help"_s))
        return CommandLineAnswer{0, helpText(), {}};
    if (parser.isSet(FormOption) && !formNamed(parser.value(FormOption))) {
        return usageError(u"Die Option „%1“ kennt nur „touch“ und „desktop“, nicht „%2“."_s.arg(
            writtenAs(arguments, FormOption), parser.value(FormOption)));
    }
    if (parser.isSet(u"version"_s)) {
        const FileVersion v = readFileVersion();
        return CommandLineAnswer{0, u"Pegulon %1.%2\n"_s.arg(v.major).arg(v.minor), {}};
    }
    return std::nullopt;
}

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<CommandLineAnswer> answer = answerCommandLine(arguments);
    if (!answer)
        return std::nullopt;
    // An answer fills only one of its two texts, so both can be written without a test.
    std::fputs(answer->out.toLocal8Bit().constData(), stdout);
    std::fputs(answer->err.toLocal8Bit().constData(), stderr);
    return answer->exitCode;
}

// Gives nothing when parsing fails, when --form is absent or when its name is unknown. If the
// option is repeated, value() returns the last one: "--form touch --form desktop" means desktop.
std::optional<FormKind> askedForm(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments) || !parser.isSet(FormOption))
        return std::nullopt;
    return formNamed(parser.value(FormOption));
}

std::optional<FormKind> askedForm(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return askedForm(arguments);
}
