#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Qt's own options (-platform, -display, -session...) are
// accepted and left in the arguments for QApplication.
struct Command_Line {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    QString text; // the help or the version for standard output; a refusal for standard error
};

// The exit status of a refused command line, as command-line programs give for misuse.
inline constexpr int refusedCommandLineStatus = 2;

// Reads the arguments, program name first. It needs no Qt platform and no application object,
// so --help and --version answer without a display.
Command_Line readCommandLine(const QStringList& arguments);
