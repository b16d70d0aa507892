#pragma once
// tarvik-check: for each project file in turn, load it into an in-memory
// sheet exactly as the program's Open does, run all the calculations
// (collecting the four verdicts instead of showing them), and write the
// verdicts, the text checklist or a JSON record of the sheet; optionally
// draw the checklist page into a PDF and store the sheet back into the file
// as the program's Save does. With --n-value CSV the columns of the CSV
// are checked for their joints (N値計算) in place of the file's own, one line
// per column after the verdicts or "nValue" in the JSON record; a row the
// rule refuses is an error of the file (nothing of it is written).
//
// Exit status: 0 when every check of every file is sufficient, 1 when any
// check is short, 2 on any error (a usage error, or a file that fails to
// load or calculate; the other files are still processed). With --no-calc
// the verdicts are those of the results stored in the file.
//
// Outputs: an output path that names one of the project files (under any
// spelling, through links) is refused. The PDF is written whole through a
// temporary file (report/checklistpdf.h); "--pdf -" writes it to standard
// output instead of the verdicts. Every write to standard output is checked:
// a failure is reported as "standard output: <error>." and ends the run with
// status 2. Control characters in file names and field texts are shown as
// "\xHH" (cli/terminaltext.h), in JSON as "\u00XX".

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
