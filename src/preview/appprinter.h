#pragma once
// The program's one printer: chosen in the set-up or print dialog, it serves
// every later print and preview until the program ends. It works at 300 dpi,
// the resolution the checklist page is laid out for.

class QPrinter;

namespace tarvik {

QPrinter &appPrinter();

// True when the printing system knows at least one printer.
bool printerInstalled();

} // namespace tarvik
