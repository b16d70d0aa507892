#include "report/pdfcommand.h"

#include "app/dialogs.h"
#include "calc/calccommands.h"
#include "calc/sideportion.h"
#include "core/errors.h"
#include "docwin/wallratio.h"
#include "report/checklistpage.h"
#include "report/recordedpage.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tarvik::reportcommands {

namespace {

constexpr int kDpi = 300;

GeneralError cannotCreate(const QString &path)
{
    return GeneralError(QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path));
}

// The PDF is complete in memory before the file is touched; the file is then
// replaced in one step, so a failure leaves the old file whole.
void writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw cannotCreate(path);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw cannotCreate(path);
    }
    if (!file.commit())
        throw cannotCreate(path);
}

} // namespace

QString projectName(const QString &projectFile)
{
    if (projectFile.isEmpty())
        return QStringLiteral("無題");
    return QFileInfo(projectFile).completeBaseName();
}

QByteArray checklistPdf(const FieldStore &sheet, const SidePortionResult *sidePortions,
                        const QString &title, const ProjectRule *rule)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tarvik %1").arg(QStringLiteral(TARVIK_VERSION)));
        const QSize size(writer.width(), writer.height());
        RecordedPage page(size, kDpi);
        PageCanvas canvas(page);
        DrawChecklist(canvas, sheet, sidePortions, rule);
        QPainter painter;
        if (!painter.begin(&writer))
            throw GeneralError(QStringLiteral("PDF を作成できません"));
        page.replay(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        if (!painter.end())
            throw GeneralError(QStringLiteral("PDF を作成できません"));
    }
    return bytes;
}

void SavePdf1Click(QWidget *parent, Form2 &form, const QString &projectFile)
{
    // An entry the side-portion check cannot read stops the command first.
    const SidePortionResult sidePortions = docwin::wallRatioResults(form);
    if (!calccommands::confirmResultsCurrent(form))
        return;
    const QString name = projectName(projectFile);
    FileDialogRequest request;
    request.filter = QStringLiteral("PDF(*.pdf)|*.pdf");
    request.defaultExtension = QStringLiteral("pdf");
    request.fileName = name + QStringLiteral(".pdf");
    if (!projectFile.isEmpty())
        request.fileName = QFileInfo(projectFile).dir().filePath(request.fileName);
    const QString chosen = Dialogs::instance().saveFileName(parent, request);
    if (chosen.isEmpty())
        return;
    const ProjectRule rule = projectRule(form);
    writeAtomically(chosen, checklistPdf(form.sheet(), &sidePortions, name, &rule));
}

} // namespace tarvik::reportcommands
