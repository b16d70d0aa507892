#pragma once
// The program's one printer: chosen in the set-up or print dialog, it serves
// every later print and preview until the program ends. It works at 300 dpi,
// the resolution the checklist page is laid out for, and paints from the
// printable area's top-left corner.

#include <QObject>

class QPrinter;

namespace tarvik {

inline constexpr int kPrinterDpi = 300;

// The printer. Bound to the system's default printer; while none is
// installed it waits for one to appear.
QPrinter &appPrinter();

// True when the printing system knows at least one printer.
bool printerInstalled();

// After a print or set-up dialog: back to 300 dpi and the printable area, and
// the whole document on the sheet. A dialog may have chosen a printer of
// another resolution, or a page range or odd/even pages that the printing
// system would apply to the program's single page.
//
// On the program's printer this also announces the change (PrinterChanges), so
// that what shows the sheet follows the chosen paper at once.
void keepProgramSettings(QPrinter &printer);

// Announces that the program's printer was set up anew: another printer,
// paper or orientation may have been chosen.
class PrinterChanges : public QObject {
    Q_OBJECT

public:
    static PrinterChanges &instance();

signals:
    void changed();
};

} // namespace tarvik
