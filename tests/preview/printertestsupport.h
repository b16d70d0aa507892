#pragma once
// Reading what the test printer printed: each job lands in TARVIK_PDF_DIR as
// "<job title>-<job id>.pdf" (scripts/test-printer.sh).

#include <QImage>
#include <QString>
#include <QStringList>

namespace tarvik::test {

// A job title no other test uses: letters, digits and dashes only.
QString uniqueJobTitle(const QString &what);

// Waits until the job titled title has been printed and returns the paths of
// its documents. It gives up within a second, with no paths and the reason in
// the test log, when the job is held, stopped, cancelled or aborted, the printer
// stops, or the job ends (or never came) without a document; and after
// kPrintoutBound when the job is still not done (after 2 s once a job of the
// test program was not done in time).
QStringList waitForPrintout(const QString &title);
inline constexpr int kPrintoutBound = 20000; // milliseconds

struct PdfInfo {
    int pages = -1;
    QString pageSize; // "595 x 842 pts (A4)"
    QString title;
};
PdfInfo pdfInfo(const QString &path);

// The words of the document with their boxes, in points from the sheet's
// top-left corner.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};
QList<PdfWord> pdfWords(const QString &path);

// The first page rendered in grey (or in colour) at the given resolution,
// without anti-aliasing.
enum class Rendering { Grey, Colour };
QImage renderPdf(const QString &path, int dpi, Rendering rendering = Rendering::Grey);

} // namespace tarvik::test
