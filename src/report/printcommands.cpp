// The checklist page's printer commands: printer set-up, printing and the
// preview on the document window's preview page. The page is always drawn
// into the preview panel PrevX, which prints it or shows it.

#include "app/dialogs.h"
#include "calc/calccommands.h"
#include "calc/sideportion.h"
#include "core/errors.h"
#include "docwin/wallratio.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "report/checklistpage.h"
#include "report/reportcommands.h"
#include "report/windowproject.h"
#include "sheet/form2.h"
#include "sheet/project.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace tarvik::reportcommands {

namespace {

// The zoom the document window opens the preview with.
constexpr int kFormZoom = 50;
// The panel's size as stored with the form (an A4 sheet at zoom 50 on a
// 96 dpi screen); it follows the printer and the zoom once shown.
constexpr QSize kFormPanelSize(417, 581);

TPrevX &previewPanel(Form2 &form)
{
    auto *panel = form.findChild<TPrevX *>(QStringLiteral("PrevX"));
    Q_ASSERT(panel);
    return *panel;
}

} // namespace

void setupPreviewPage(Form2 &form)
{
    QWidget *page = form.page(Form2::Page::Preview);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollBox = new QScrollArea(page);
    scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox->setWidgetResizable(false);
    scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(scrollBox);

    auto *panel = new TPrevX;
    panel->setObjectName(QStringLiteral("PrevX"));
    panel->resize(kFormPanelSize);
    scrollBox->setWidget(panel);
    panel->setProperty("ZoomScale", kFormZoom);
}

void PrintSetup1Click(QWidget *parent)
{
    QPrinter &printer = appPrinter();
    Dialogs::instance().printerSetup(parent, printer);
    keepProgramSettings(printer);
}

void Print1Click(QWidget *parent, Form2 &form, const ProjectDetails *details)
{
    // An entry the side-portion check cannot read stops the command first.
    const SidePortionResult sidePortions = docwin::wallRatioResults(form);
    if (!calccommands::confirmResultsCurrent(form))
        return;
    QPrinter &printer = appPrinter();
    if (!Dialogs::instance().print(parent, printer))
        return;
    // The whole document, whatever page range the dialog was given.
    keepProgramSettings(printer);
    printChecklist(previewPanel(form), windowProject(form, sidePortions, details));
}

void N4Click(Form2 &form, const ProjectDetails *details)
{
    const SidePortionResult sidePortions = docwin::wallRatioResults(form);
    if (!calccommands::confirmResultsCurrent(form))
        return;
    form.showPage(form.page(Form2::Page::Preview));
    previewChecklist(previewPanel(form), windowProject(form, sidePortions, details));
}

void printDrawing(TPrevX &panel, const PageDrawing &draw)
{
    panel.OpenPage();
    std::exception_ptr drawingFailure;
    try {
        draw(*panel.PageCanvas());
    } catch (...) {
        // Reported once the page, as far as it was drawn, is printed.
        drawingFailure = std::current_exception();
    }
    panel.ClosePage();
    panel.SetFromPage(1);
    panel.PrintPages();
    if (drawingFailure)
        std::rethrow_exception(drawingFailure);
}

void previewDrawing(TPrevX &panel, const PageDrawing &draw)
{
    try {
        panel.OpenPage();
    } catch (const PrinterError &) {
        // The command's error box says it; the page's paint does not again.
        panel.MissingPrinterReported();
        throw;
    }
    draw(*panel.PageCanvas());
    panel.ClosePage();
}

void printChecklist(TPrevX &panel, const Project &project)
{
    printDrawing(panel, [&](PageCanvas &canvas) { DrawChecklist(canvas, project); });
}

void previewChecklist(TPrevX &panel, const Project &project)
{
    previewDrawing(panel, [&](PageCanvas &canvas) { DrawChecklist(canvas, project); });
}

} // namespace tarvik::reportcommands
