#include "report/pdfcommand.h"

#include "app/dialogs.h"
#include "calc/calccommands.h"
#include "calc/sideportion.h"
#include "docwin/wallratio.h"
#include "report/checklistpdf.h"
#include "report/textcut.h"
#include "report/windowproject.h"
#include "sheet/form2.h"
#include "sheet/project.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik::reportcommands {

QString projectName(const QString &projectFile)
{
    if (projectFile.isEmpty())
        return QStringLiteral("無題");
    return QFileInfo(projectFile).completeBaseName();
}

void SavePdf1Click(QWidget *parent, Form2 &form, const QString &projectFile,
                   const ProjectDetails *details)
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
    // The PDF is titled with the project's name (物件名), or the file's name
    // while the project has none (format characters, which the PDF leaves
    // out, do not make a name).
    const QString named = details ? DropFormatCharacters(details->name).trimmed() : QString();
    const QString title = named.isEmpty() ? name : named;
    WriteChecklistPdf(chosen, windowProject(form, sidePortions, details),
                      {title, QStringLiteral("Tarvik %1").arg(QStringLiteral(TARVIK_VERSION))});
}

} // namespace tarvik::reportcommands
