#include "preview/appprinter.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

namespace tarvik {

namespace {

// The options the printing system (CUPS) receives with a job, as name,
// value pairs; Qt's print dialog puts its server-side page selection there.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void forgetPageSelection(QPrinter &printer)
{
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintEngine *engine = printer.printEngine();
    if (!engine)
        return;
    const QStringList options = engine->property(kCupsOptions).toStringList();
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == QLatin1String("page-ranges") || options[i] == QLatin1String("page-set"))
            continue;
        kept << options[i] << options[i + 1];
    }
    if (kept != options)
        engine->setProperty(kCupsOptions, kept);
}

// The program's printer once it is made.
QPrinter *programPrinter = nullptr;

} // namespace

PrinterChanges &PrinterChanges::instance()
{
    static PrinterChanges changes;
    return changes;
}

void keepProgramSettings(QPrinter &printer)
{
    if (printer.resolution() != kPrinterDpi)
        printer.setResolution(kPrinterDpi);
    printer.setFullPage(false);
    forgetPageSelection(printer);
    if (&printer == programPrinter)
        emit PrinterChanges::instance().changed();
}

QPrinter &appPrinter()
{
    // Lives until the program ends.
    static QPrinter *printer = [] {
        auto *p = new QPrinter(QPrinterInfo::defaultPrinter(), QPrinter::PrinterResolution);
        keepProgramSettings(*p);
        programPrinter = p;
        return p;
    }();
    if (printer->printerName().isEmpty() && printer->outputFileName().isEmpty()) {
        // Started without a printer: take the default one once it exists.
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty()) {
            printer->setPrinterName(name);
            printer->setOutputFormat(QPrinter::NativeFormat);
            keepProgramSettings(*printer);
        }
    }
    return *printer;
}

bool printerInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace tarvik
