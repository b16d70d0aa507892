#pragma once
// The program's version, as the reports, the PDFs and --version give it.

#include <QString>

namespace tarvik {

// "1.81".
QString ProgramVersion();

} // namespace tarvik
