#pragma once
// Recorded pages as one PDF: each page replayed onto an A4 sheet at the
// page's resolution, the whole sheet printable, so a PDF shows the very
// marks the preview and the printer show.
//
//   RecordedPage, RecordedPage, ... ─> PagesPdf ─> PDF bytes

#include "report/recordedpage.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvik {

// What the PDF says of itself. By default it is titled with the checklist
// page's own title and made by the running application (its name).
struct PdfInfo {
    QString title = QStringLiteral("構 造 チ ェ ッ ク リ ス ト");
    QString creator;
};

// The pages, in order, as the bytes of an A4 PDF (one empty page when there
// is none). Needs a QGuiApplication (fonts). Throws GeneralError when the
// PDF cannot be made.
QByteArray PagesPdf(const QList<RecordedPage> &pages, const PdfInfo &info);

} // namespace tarvik
