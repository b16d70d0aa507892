#pragma once
// tarvik-check: for each project file in turn, load it into an in-memory
// sheet exactly as the program's Open does, run all the calculations
// (collecting the four verdicts instead of showing them), and write the
// verdicts, the text checklist or a JSON record of the sheet; optionally
// draw the checklist page into a PDF and store the sheet back into the file
// as the program's Save does.
//
// Exit status: 0 when every check of every file is sufficient, 1 when any
// check is short, 2 on any error (a usage error, or a file that fails to
// load or calculate; the other files are still processed).

#include <QStringList>

class QIODevice;

namespace tarvik::cli {

enum ExitStatus { kAllSufficient = 0, kSomeShort = 1, kError = 2 };

// Runs the tool on the arguments (the program name first), writing to the
// given output and error devices.
int run(const QStringList &arguments, QIODevice &out, QIODevice &err);
// The same on standard output and standard error.
int run(const QStringList &arguments);

} // namespace tarvik::cli
