/*
 * Turns the argument list into one verdict: run, print a text, or refuse. Qt's own options are
 * registered with a private parser beside help and version, so they pass the check for unknown
 * options, while the list itself is only read and still holds them for QApplication. The checks
 * run in a fixed order and the first that applies decides: parse errors, stray arguments, help,
 * version, then a plain run. Nothing is printed here; the caller writes the text and picks the
 * exit status.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// The options QGuiApplication and QApplication read themselves (their documented ones), with a
// value and without. A session manager restarts the program with -session; -platform chooses
// the platform plugin.
const char* const qtOptionsWithValue[] = {"platform",      "platformpluginpath",
                                          "platformtheme", "plugin",
                                          "qmljsdebugger", "qwindowgeometry",
                                          "geometry",      "qwindowicon",
                                          "icon",          "qwindowtitle",
                                          "title",         "session",
                                          "display",       "style",
                                          "stylesheet"};
const char* const qtFlags[] = {"reverse", "widgetcount"};

QString usageLine(const QString& program) {
    return QStringLiteral("Usage: %1 [options]\n").arg(program);
}

} // namespace

// Errors outrank requests: "--help --bogus" is refused, and "--help --version" shows the help.
Command_Line readCommandLine(const QStringList& arguments) {
    // The usual start has nothing to read: no parser is built for it.
    if (arguments.size() <= 1)
        return Command_Line{};
    QCommandLineParser parser;
    // Qt's options have one dash and whole words ("-platform xcb"), not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Tessellon " TESSELLON_VERSION
                       ", a desktop digital clock with three daily alarms and an hourly\n"
                       "time signal. The left button drags the clock; the right button opens its\n"
                       "command panel."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    // The value name makes the parser take the next argument as the option's value. Without it,
    // "xcb" in "-platform xcb" would count as a positional argument and the start would be
    // refused.
    for (const char* name : qtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // The early return above leaves at least two arguments here, so the first exists. Its folder
    // is dropped: "/usr/bin/tessellon" gives "tessellon".
    const QString program = QFileInfo(arguments[0]).fileName();
    const auto refuse = [&program](const QString& complaint) {
        // Both values go in with one arg() call, so a "%2" inside the program's name is not
        // mistaken for the complaint's place.
        return Command_Line{Command_Line::Action::Refuse,
                            QStringLiteral("%1: %2\n").arg(program, complaint) +
                                usageLine(program) +
                                QStringLiteral("Try '%1 --help' for more.\n").arg(program)};
    };
    // parse() only reports, where process() would print and end the program itself. It fails on an
    // unknown option or a missing value.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // The program takes no file or other bare word; the first one found is named in the refusal.
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.")
                          .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help)) {
        // The parser's own first line names no program without an application object.
        return Command_Line{
            Command_Line::Action::ShowHelp,
            usageLine(program) + parser.helpText().section(QLatin1Char('\n'), 1) +
                QStringLiteral(
                    "\nQt's own options, such as -platform NAME, -display DISPLAY and -session "
                    "ID,\nare passed on to Qt.\n"
                    "\nThe settings live in TN.sav: beside the program when a TN.sav stands "
                    "there or\nits folder can be written, otherwise in "
                    "$XDG_CONFIG_HOME/tessellon/TN.sav\n(~/.config/tessellon/TN.sav when "
                    "XDG_CONFIG_HOME is unset). See tessellon(1).\n")};
    }
    if (parser.isSet(version))
        return Command_Line{Command_Line::Action::ShowVersion,
                            QStringLiteral("Tessellon " TESSELLON_VERSION "\n")};
    // Only Qt's options were given, so the defaults stand: Run, with no text.
    return Command_Line{};
}
