/*
 * Builds a PDF in memory: a QPdfWriter writes through a QBuffer into a byte array while one
 * QPainter replays the recorded pages in turn, and a begin, new page or end that fails throws
 * GeneralError.
 */
#include "report/pagespdf.h"

#include "core/errors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tarvik {

namespace {

constexpr int kDefaultDpi = 300;

} // namespace

QByteArray PagesPdf(const QList<RecordedPage> &pages, const PdfInfo &info)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // The first page's resolution serves the whole document, so pages are expected to share
        // it; the default applies only to an empty list.
        writer.setResolution(pages.isEmpty() ? kDefaultDpi : pages.first().pixelsPerInchY());
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(info.title);
        writer.setCreator(info.creator.isEmpty() ? QCoreApplication::applicationName()
                                                 : info.creator);
        QPainter painter;
        if (!painter.begin(&writer))
            throw GeneralError(QStringLiteral("PDF を作成できません"));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // The writer already starts on its first page, so a new one is needed only from the
            // second.
            if (i > 0 && !writer.newPage())
                throw GeneralError(QStringLiteral("PDF を作成できません"));
            const RecordedPage &page = pages.at(i);
            page.replay(painter, QRectF(QPointF(0, 0), QSizeF(page.size())));
        }
        if (!painter.end())
            throw GeneralError(QStringLiteral("PDF を作成できません"));
    }
    return bytes;
}

} // namespace tarvik
