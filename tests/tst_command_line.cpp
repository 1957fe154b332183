/*
 * Feeds argument lists to readCommandLine and checks the action it chooses and the text it returns
 * to be printed. The function takes the whole list, program name included, and returns both
 * results in one Command_Line without printing or exiting, so the tests can compare them directly.
 * Options meant for Qt must pass through to a normal run, and whatever else is unknown must be
 * refused.
 */
#include "app/command_line.h"

#include <QTest>

// Needed for the action to be a column of the test table.
Q_DECLARE_METATYPE(Command_Line::Action)

class Tst_Command_Line : public QObject {
    Q_OBJECT
private slots:
    // The third column is only the first line of the text, empty when the program is to run.
    void readCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Command_Line::Action>("action");
        QTest::addColumn<QString>("firstLine");
        using A = Command_Line::Action;
        const QString usage = QStringLiteral("Usage: tessellon [options]");
        QTest::newRow("no arguments: runs") << QStringList{"tessellon"} << A::Run << QString();
        // The first entry is the program's own path and must not be taken for an argument.
        QTest::newRow("--help") << QStringList{"/usr/bin/tessellon", "--help"} << A::ShowHelp
                                << usage;
        QTest::newRow("-h") << QStringList{"tessellon", "-h"} << A::ShowHelp << usage;
        // The version comes first in the list, so the order of the options does not decide.
        QTest::newRow("help wins over the version")
            << QStringList{"tessellon", "--version", "--help"} << A::ShowHelp << usage;
        QTest::newRow("--version") << QStringList{"tessellon", "--version"} << A::ShowVersion
                                   << QStringLiteral("Tessellon 1.53");
        QTest::newRow("-v") << QStringList{"tessellon", "-v"} << A::ShowVersion
                            << QStringLiteral("Tessellon 1.53");
        QTest::newRow("an unknown option is refused")
            << QStringList{"tessellon", "--bogus"} << A::Refuse
            << QStringLiteral("tessellon: Unknown option 'bogus'.");
        // -hv is read as one option named hv, not as -h and -v together.
        QTest::newRow("bundled letters are no options of it")
            << QStringList{"tessellon", "-hv"} << A::Refuse
            << QStringLiteral("tessellon: Unknown option 'hv'.");
        // The message starts with the fixed name tessellon although the program was called as
        // build/tessellon.
        QTest::newRow("an argument is refused")
            << QStringList{"build/tessellon", "TN.sav"} << A::Refuse
            << QStringLiteral("tessellon: Unexpected argument 'TN.sav'.");
        // Qt's options are known well enough to notice that a value is missing, here because the
        // list ends after -platform.
        QTest::newRow("Qt's option without its value is refused")
            << QStringList{"tessellon", "-platform"} << A::Refuse
            << QStringLiteral("tessellon: Missing value after '-platform'.");
        // The value xcb must be taken together with its option, or it would be refused as an
        // unexpected argument.
        QTest::newRow("-platform NAME is Qt's")
            << QStringList{"tessellon", "-platform", "xcb"} << A::Run << QString();
        QTest::newRow("--platform NAME is Qt's")
            << QStringList{"tessellon", "--platform", "offscreen"} << A::Run << QString();
        QTest::newRow("a session manager's restart")
            << QStringList{"tessellon", "-session", "10d2c3f4a5b6_1"} << A::Run << QString();
        // Mixes the forms an option can have: value in the next entry, value after an equals sign,
        // and no value.
        QTest::newRow("-display and -style=NAME are Qt's")
            << QStringList{"tessellon", "-display", ":1", "-style=fusion", "-reverse"} << A::Run
            << QString();
    }
    // The leading :: is needed, since the test method of the same name hides the function.
    void readCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(Command_Line::Action, action);
        QFETCH(QString, firstLine);
        const Command_Line commandLine = ::readCommandLine(arguments);
        QCOMPARE(commandLine.action, action);
        QCOMPARE(commandLine.text.section(QLatin1Char('\n'), 0, 0), firstLine);
        // A refusal shows how the program is used.
        if (action == Command_Line::Action::Refuse)
            QCOMPARE(commandLine.text.section(QLatin1Char('\n'), 1, 1),
                     QStringLiteral("Usage: tessellon [options]"));
    }

    void helpSaysWhatAndWhere() {
        const QString help = ::readCommandLine({"tessellon", "--help"}).text;
        for (const char* part :
             {"desktop digital clock", "-h, --help", "-v, --version", "-platform NAME",
              "$XDG_CONFIG_HOME/tessellon/TN.sav", "~/.config/tessellon/TN.sav", "tessellon(1)"})
            QVERIFY2(help.contains(QLatin1String(part)), part);
        // Qt's own options stay out of the list of the program's options.
        QVERIFY(!help.contains(QLatin1String("--session")));
        // Keeps the help readable on a terminal 80 columns wide; the message shows the line that
        // is too long.
        for (const QString& line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }
};

// Runs without an application object, so reading the command line must not depend on one.
QTEST_APPLESS_MAIN(Tst_Command_Line)
#include "tst_command_line.moc"
