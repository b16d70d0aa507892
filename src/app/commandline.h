#pragma once
// The process's whole command line as typed: the program path and every
// argument. Windows hands it over as one text; elsewhere it is the arguments
// joined by spaces.

#include <QString>

namespace tarvik {

QString processCommandLine(int argc, char **argv);

} // namespace tarvik
