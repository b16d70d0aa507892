#include "report/checklistpdf.h"

#include "report/checklistpage.h"
#include "report/pagespdf.h"
#include "report/recordedpage.h"
#include "sheet/projectfile.h"

namespace tarvik {

QByteArray ChecklistPdf(const FieldStore &sheet, const SidePortionResult *sidePortions,
                        const ProjectDetails *details, const ProjectRule *rule, const PdfInfo &info)
{
    return PagesPdf(ChecklistPages(sheet, sidePortions, details, rule), info);
}

void WriteChecklistPdf(const QString &path, const FieldStore &sheet,
                       const SidePortionResult *sidePortions, const ProjectDetails *details,
                       const ProjectRule *rule, const PdfInfo &info)
{
    WriteFileAtomically(path, ChecklistPdf(sheet, sidePortions, details, rule, info));
}

} // namespace tarvik
