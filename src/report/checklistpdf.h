#pragma once
// The checklist page as a PDF file: the pages DrawChecklist records, replayed
// onto A4 sheets at 300 dpi with the whole sheet printable, written in one
// piece so that a failed write never leaves a broken PDF where the user looks
// for it. The command-line tool and the program's own commands share it.
//
//   sheet ─> ChecklistPages ─> PagesPdf ─> PDF bytes ─> temporary file ─> rename

#include "report/pagespdf.h"

#include <QByteArray>
#include <QString>

namespace tarvik {

class FieldStore;
struct ProjectDetails;
struct ProjectRule;
struct SidePortionResult;

// The checklist of the sheet as the bytes of an A4 PDF at 300 dpi: one page
// for the form alone, more when the project's rule or details need them. Table 3 carries the side-portion entries when a result is given; the
// project's details, when given and not empty, head the page; the page
// follows the project's rule when one is given. Needs a QGuiApplication
// (fonts).
QByteArray ChecklistPdf(const FieldStore &sheet, const SidePortionResult *sidePortions = nullptr,
                        const ProjectDetails *details = nullptr, const ProjectRule *rule = nullptr,
                        const PdfInfo &info = {});

// Draws the checklist into an A4 PDF at 300 dpi and writes it atomically
// to path: the PDF goes to a temporary file beside the target, is synced, and
// then replaces the target (through a symbolic link, the file it points to),
// keeping an existing file's permissions; a file the user may not write is
// refused. A path naming a device or pipe is written in place. Every step is checked; a failure
// throws InOutError with the project file's numbers (2 not found, 3 invalid path or name, 5 access
// denied, also where no file can be made beside the target, 101 disk full)
// and leaves whatever was at the path as it was.
void WriteChecklistPdf(const QString &path, const FieldStore &sheet,
                       const SidePortionResult *sidePortions = nullptr,
                       const ProjectDetails *details = nullptr, const ProjectRule *rule = nullptr,
                       const PdfInfo &info = {});

// Writes bytes to path as WriteChecklistPdf writes the PDF.
void WriteFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace tarvik
