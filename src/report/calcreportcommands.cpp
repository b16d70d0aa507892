/*
 * Carries out the save, print and preview commands of the report. Each first gets the project
 * through currentProject and stops if that gives nothing. Saving then writes a PDF and touches
 * neither the preview panel nor the printer's paper. Printing and previewing share the form's
 * panel and recordReport, which lays the pages out for the program's printer and copies their
 * marks onto the panel.
 */
#include "report/calcreportcommands.h"

#include "app/dialogs.h"
#include "calc/calccommands.h"
#include "core/errors.h"
#include "core/version.h"
#include "docwin/wallratio.h"
#include "docwin/zoombar.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "report/calcreport.h"
#include "report/pdfcommand.h"
#include "report/windowproject.h"
#include "sheet/form2.h"
#include "sheet/project.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <cmath>

namespace tarvik::reportcommands {

namespace {

constexpr double kMarginMm = 15;

TPrevX &previewPanel(Form2 &form)
{
    auto *panel = form.findChild<TPrevX *>(QStringLiteral("PrevX"));
    Q_ASSERT(panel);
    return *panel;
}

// The project once its results are current (or the user chose to go on):
// nothing when the user cancelled.
std::optional<Project> currentProject(Form2 &form, const ProjectDetails *details)
{
    // An entry the side-portion check cannot read stops the command first.
    const SidePortionResult sidePortions = docwin::wallRatioResults(form);
    if (!calccommands::confirmResultsCurrent(form))
        return std::nullopt;
    return windowProject(form, sidePortions, details);
}

// The program's printer's paper: its printable area is the page, the sheet
// lies around it.
ReportPaper printerPaper(const TPrevX &panel)
{
    const QPrinter &printer = appPrinter();
    const QPageLayout layout = printer.pageLayout();
    const QRect sheet = layout.fullRectPixels(printer.resolution());
    const QRect printable = layout.paintRectPixels(printer.resolution());
    ReportPaper paper;
    paper.size = printable.size();
    paper.dpi = panel.PrinterPixelsY() > 0 ? panel.PrinterPixelsY() : printer.resolution();
    paper.sheet = sheet.size();
    // The printable area's corner is the page's zero point, so the sheet's corner is zero or
    // negative: a printable area starting at (50, 60) on a sheet at (0, 0) gives (-50, -60).
    paper.sheetOrigin = sheet.topLeft() - printable.topLeft();
    // Measured at the same resolution as the two rectangles. 15 mm at 300 dpi is 177.17, rounded
    // to ReportPaper's default of 177; at 600 dpi it is 354.
    paper.margin = int(std::lround(kMarginMm / 25.4 * printer.resolution()));
    return paper;
}

// Draws a recorded page's marks on the panel's open page.
void copyPage(const RecordedPage &page, PageCanvas &canvas)
{
    // Each item sets its own pen width or font size, so the canvas's values are kept here and put
    // back after the last item.
    const int pen = canvas.penWidth(), size = canvas.fontSize();
    for (const RecordedPage::Item &item : page.items()) {
        if (item.kind == RecordedPage::Item::Kind::Line) {
            canvas.setPenWidth(item.penWidth);
            // Coordinates are copied without scaling, so the page must have been laid out for the
            // paper of the panel's printer.
            canvas.line(item.from.x(), item.from.y(), item.to.x(), item.to.y());
        } else {
            canvas.setFontSize(item.pointSize);
            canvas.textOut(item.from.x(), item.from.y(), item.text);
        }
    }
    canvas.setPenWidth(pen);
    canvas.setFontSize(size);
}

} // namespace

void recordReport(TPrevX &panel, const Project &project)
{
    panel.OpenPage();
    const QList<RecordedPage> pages = CalcReportPages(project, printerPaper(panel));
    // OpenPage has already opened the first page, so NewPage is called only from the second on:
    // three pages take two calls.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            panel.NewPage();
        copyPage(pages.at(i), *panel.PageCanvas());
    }
    panel.ClosePage();
}

void SaveReportPdf1Click(QWidget *parent, Form2 &form, const QString &projectFile,
                         const ProjectDetails *details)
{
    const std::optional<Project> project = currentProject(form, details);
    if (!project)
        return;
    const QString name = projectName(projectFile);
    FileDialogRequest request;
    request.filter = QStringLiteral("PDF(*.pdf)|*.pdf");
    request.defaultExtension = QStringLiteral("pdf");
    request.fileName = name + QStringLiteral(" 計算書.pdf");
    // Without a project file the proposal is a bare file name; for a project in /work it becomes a
    // path in /work.
    if (!projectFile.isEmpty())
        request.fileName = QFileInfo(projectFile).dir().filePath(request.fileName);
    const QString chosen = Dialogs::instance().saveFileName(parent, request);
    if (chosen.isEmpty())
        return;
    const QString title =
        project->details.name.trimmed().isEmpty() ? name : project->details.name.trimmed();
    WriteCalcReportPdf(chosen, *project,
                       {title, QStringLiteral("Tarvik %1").arg(ProgramVersion())});
}

void PrintReport1Click(QWidget *parent, Form2 &form, const ProjectDetails *details)
{
    const std::optional<Project> project = currentProject(form, details);
    if (!project)
        return;
    QPrinter &printer = appPrinter();
    // The dialog must come before recordReport, because printerPaper reads the page layout and
    // resolution from this same printer. Pages recorded earlier would fit the settings from before
    // the user's choice.
    if (!Dialogs::instance().print(parent, printer))
        return;
    keepProgramSettings(printer);
    TPrevX &panel = previewPanel(form);
    recordReport(panel, *project);
    panel.SetFromPage(1);
    panel.PrintPages();
}

void PreviewReport1Click(Form2 &form, const ProjectDetails *details)
{
    const std::optional<Project> project = currentProject(form, details);
    if (!project)
        return;
    form.showPage(form.page(Form2::Page::Preview));
    // The zoom bar with the page buttons: the report has pages to turn.
    docwin::PageControl1Change(form);
    TPrevX &panel = previewPanel(form);
    try {
        recordReport(panel, *project);
    } catch (const PrinterError &) {
        // The command's error box says it; the page's paint does not again.
        panel.MissingPrinterReported();
        // Rethrown so the caller still learns of the failure. Errors of other kinds pass this
        // handler by and leave the panel unmarked.
        throw;
    }
}

} // namespace tarvik::reportcommands
