#include "report/checklistpdf.h"

#include "core/errors.h"
#include "report/checklistpage.h"
#include "report/recordedpage.h"
#include "sheet/project.h"
#include "sheet/projectfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tarvik {

namespace {

constexpr int kDpi = 300;

} // namespace

QByteArray ChecklistPdf(const Project &project, const PdfInfo &info)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(info.title);
        writer.setCreator(info.creator.isEmpty() ? QCoreApplication::applicationName()
                                                 : info.creator);
        const QSize size(writer.width(), writer.height());
        RecordedPage page(size, kDpi);
        PageCanvas canvas(page);
        DrawChecklist(canvas, project);
        QPainter painter;
        if (!painter.begin(&writer))
            throw GeneralError(QStringLiteral("PDF を作成できません"));
        page.replay(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        if (!painter.end())
            throw GeneralError(QStringLiteral("PDF を作成できません"));
    }
    return bytes;
}

void WriteChecklistPdf(const QString &path, const Project &project, const PdfInfo &info)
{
    WriteFileAtomically(path, ChecklistPdf(project, info));
}

} // namespace tarvik
