#pragma once
// Recorded pages as a PDF: each page replayed 1:1 onto a sheet of its own
// size at its own resolution, the whole sheet printable, in page order.
//
//   RecordedPage, RecordedPage, ... ─> PagesPdf ─> PDF bytes

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvik {

class RecordedPage;

// What the PDF says of itself. By default it is titled with the checklist
// page's own title and made by the running application (its name).
struct PdfInfo {
    QString title = QStringLiteral("構 造 チ ェ ッ ク リ ス ト");
    QString creator;
};

// The pages as the bytes of one PDF. A page's sheet is its size at its
// resolution (2480 x 3508 pixels at 300 dpi make A4). The title is kept
// without format characters (see report/textcut.h). Throws GeneralError when
// there is no page or the PDF cannot be made. Needs a QGuiApplication (fonts).
QByteArray PagesPdf(const QList<RecordedPage> &pages, const PdfInfo &info);

} // namespace tarvik
