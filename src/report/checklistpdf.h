#pragma once
// The checklist page as a PDF file: the pages DrawChecklist records, replayed
// onto A4 sheets at 300 dpi with the whole sheet printable, written in one
// piece so that a failed write never leaves a broken PDF where the user looks
// for it. The command-line tool and the program's own commands share it.
//
//   sheet ─> ChecklistPages ─> PagesPdf ─> PDF bytes ─> WriteFileAtomically

#include "report/pagespdf.h"
#include "sheet/projectfile.h"

#include <QByteArray>
#include <QString>

namespace tarvik {

struct Project;

// The checklist of the project as the bytes of an A4 PDF at 300 dpi: one
// page for the form alone, more when the project's rule or details need
// them. Needs a QGuiApplication (fonts).
QByteArray ChecklistPdf(const Project &project, const PdfInfo &info = {});

// Draws the checklist into an A4 PDF at 300 dpi and writes it through
// the program's one file writer, WriteFileAtomically (sheet/projectfile.h):
// a failure of any step throws InOutError and leaves whatever was at the
// path as it was.
void WriteChecklistPdf(const QString &path, const Project &project, const PdfInfo &info = {});

} // namespace tarvik
