#include "report/pagespdf.h"

#include "core/errors.h"
#include "report/recordedpage.h"
#include "report/textcut.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tarvik {

namespace {

// The sheet of a page: its size in points, matched to a named size (A4)
// within a point.
QPageLayout sheetOf(const RecordedPage &page)
{
    const double toPoints = 72.0 / page.pixelsPerInchY();
    const QSizeF points(page.size().width() * toPoints, page.size().height() * toPoints);
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF());
}

[[noreturn]] void cannotMake()
{
    throw GeneralError(QStringLiteral("PDF を作成できません"));
}

} // namespace

QByteArray PagesPdf(const QList<RecordedPage> &pages, const PdfInfo &info)
{
    if (pages.isEmpty())
        cannotMake();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(pages.first().pixelsPerInchY());
        writer.setPageLayout(sheetOf(pages.first()));
        writer.setTitle(DropFormatCharacters(info.title));
        writer.setCreator(info.creator.isEmpty() ? QCoreApplication::applicationName()
                                                 : info.creator);
        QPainter painter;
        if (!painter.begin(&writer))
            cannotMake();
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const RecordedPage &page = pages.at(i);
            if (i > 0) {
                // The writer keeps one resolution; a page of another one
                // is drawn at its true size all the same.
                writer.setPageLayout(sheetOf(page));
                if (!writer.newPage())
                    cannotMake();
            }
            const double scale = double(writer.resolution()) / page.pixelsPerInchY();
            page.replay(painter, QRectF(QPointF(0, 0), QSizeF(page.size()) * scale));
        }
        if (!painter.end())
            cannotMake();
    }
    return bytes;
}

} // namespace tarvik
