/*
 * Records the project's checklist pages, turns them into PDF bytes, and hands the file writer the
 * bytes only once they are complete.
 */
#include "report/checklistpdf.h"

#include "report/checklistpage.h"
#include "report/pagespdf.h"
#include "report/recordedpage.h"
#include "sheet/project.h"
#include "sheet/projectfile.h"

namespace tarvik {

QByteArray ChecklistPdf(const Project &project, const PdfInfo &info)
{
    return PagesPdf(ChecklistPages(project), info);
}

void WriteChecklistPdf(const QString &path, const Project &project, const PdfInfo &info)
{
    WriteFileAtomically(path, ChecklistPdf(project, info));
}

} // namespace tarvik
