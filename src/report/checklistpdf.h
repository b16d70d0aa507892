#pragma once
// The checklist page as a PDF file: the page DrawChecklist records, replayed
// onto an A4 sheet at 300 dpi with the whole sheet printable, written in one
// piece so that a failed write never leaves a broken PDF where the user looks
// for it. The command-line tool and the program's own commands share it.
//
//   sheet ─> DrawChecklist ─> RecordedPage ─> PDF bytes ─> WriteFileAtomically

#include "report/pagespdf.h"
#include "sheet/projectfile.h"

#include <QByteArray>
#include <QString>

namespace tarvik {

struct Project;

// The checklist page of the project as the bytes of a one-page A4 PDF at 300
// dpi, as DrawChecklist draws it. Needs a QGuiApplication (fonts).
QByteArray ChecklistPdf(const Project &project, const PdfInfo &info = {});

// Draws the checklist page into an A4 PDF at 300 dpi and writes it through
// the program's one file writer, WriteFileAtomically (sheet/projectfile.h):
// a failure of any step throws InOutError and leaves whatever was at the
// path as it was.
void WriteChecklistPdf(const QString &path, const Project &project, const PdfInfo &info = {});

} // namespace tarvik
