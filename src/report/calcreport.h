#pragma once
// The 壁量計算書: the project's wall-quantity check as a report of several
// A4 pages, every number the verdict rests on with its formula, in the order
// a reviewer reads them.
//
//   Project ─> the sections' rows ─> the page breaks ─> RecordedPage, ...
//                                                        ├─> PagesPdf (PDF)
//                                                        └─> preview, printer
//
// A section is a unit (report/calcreportsections.h): it gives its title and
// its rows; the report numbers the sections, lays their rows out on the
// pages between the head and the foot, and breaks pages only between rows.
// A row that opens a page under a table's head gets the head again.
//
// Every page: A4 portrait at 300 dpi, margins of 15 mm; at the top the
// project's details and the rule's name, at the foot "n / N" and
// "Tarvik <version>".

#include "report/pagespdf.h"
#include "report/recordedpage.h"
#include "report/reportrows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace tarvik {

struct Project;

// One section of the report.
class ReportSection {
public:
    virtual ~ReportSection() = default;
    // The title without its number: "建物概要".
    virtual QString title() const = 0;
    // The section's rows, in order.
    virtual ReportRows rows(const Project &project) const = 0;
};

// The sections in the report's order.
std::vector<std::unique_ptr<ReportSection>> CalcReportSections();

// The page the report is recorded on and the paper it is laid out for: a
// PDF's page is the whole A4 sheet; a printer's page is its printable area,
// where the sheet's corner lies up and left of the page's origin. The
// margins are measured on the sheet, so every output puts the marks at the
// same places on the paper.
struct ReportPaper {
    // A4 at 300 dpi as the printer's and the PDF's page layouts give it
    // (595 x 842 points), so that every output breaks its lines alike.
    QSize size{2479, 3508}; // the recorded page in device pixels
    int dpi = 300;
    QPoint sheetOrigin{0, 0}; // the sheet's top-left corner on the page
    QSize sheet{2479, 3508};  // the sheet
    int margin = 177;         // 15 mm
};

inline const QString kCalcReportTitle = QStringLiteral("壁量計算書");

// The report's pages.
QList<RecordedPage> CalcReportPages(const Project &project, const ReportPaper &paper = {});

// The pages as an A4 PDF.
QByteArray CalcReportPdf(const Project &project, const PdfInfo &info);

// Writes the PDF atomically to path, as the checklist's PDF is written
// (WriteFileAtomically): whole or not at all.
void WriteCalcReportPdf(const QString &path, const Project &project, const PdfInfo &info);

// The rule's name as the report's head gives it.
QString RuleName(const Project &project);

} // namespace tarvik
