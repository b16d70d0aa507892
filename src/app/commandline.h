#pragma once
// The program's command line: the whole text as typed (the switch "/c" counts
// anywhere in it), and what its arguments ask for: a project to open, the
// usage or the version.

#include <QString>
#include <QStringList>

namespace tarvik {

// The process's whole command line as typed: the program path and every
// argument. Windows hands it over as one text; elsewhere it is the arguments
// joined by spaces.
QString processCommandLine(int argc, char **argv);

struct Arguments {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    QString projectFile; // absolute; empty when none was named
    QString error;       // what is wrong, for UsageError
};

// Reads the arguments (without the program path) that the toolkit left: "/c"
// is the calculator switch, "-h"/"--help" and "-v"/"--version" ask for the
// usage and the version (before anything else), every other argument is the
// one project file to open ("--" ends the options).
Arguments parseArguments(const QStringList &arguments);

// The texts printed for --help and --version, and after a usage error.
QString usageText();
QString versionText();
QString usageErrorText(const QString &error);

// Answers --help and --version on standard output before the toolkit starts,
// so they need no display. Returns true when the program should end there.
bool answeredBeforeStart(int argc, char **argv);

} // namespace tarvik
