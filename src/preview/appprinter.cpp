#include "preview/appprinter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace tarvik {

QPrinter &appPrinter()
{
    // Lives until the program ends.
    static QPrinter *printer = [] {
        auto *p = new QPrinter(QPrinterInfo::defaultPrinter(), QPrinter::PrinterResolution);
        p->setResolution(300);
        return p;
    }();
    return *printer;
}

bool printerInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace tarvik
