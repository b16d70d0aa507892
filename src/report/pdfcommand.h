#pragma once
// "PDFに保存(&D)..." of the command window: the checklist page as a PDF file,
// without a printer.

#include <QByteArray>
#include <QString>

class QWidget;

namespace tarvik {
class FieldStore;
class Form2;
struct ProjectRule;
struct SidePortionResult;
} // namespace tarvik

namespace tarvik::reportcommands {

// The project's name: the project file's name without its folder and its
// extension; "無題" before the project has a file.
QString projectName(const QString &projectFile);

// The checklist page of the sheet (with the side-portion entries when given,
// under the project's rule when given)
// as a one-page A4 PDF at 300 dpi, drawn as the printer draws it, with the
// given title and the creator "Tarvik" and the version.
QByteArray checklistPdf(const FieldStore &sheet, const SidePortionResult *sidePortions,
                        const QString &title, const ProjectRule *rule = nullptr);

// When the results are out of date, first asks whether to calculate (Cancel
// stops). Then asks for a file name (filter "PDF(*.pdf)", proposed: the project's name
// with ".pdf" in the project's folder) and writes the checklist page there,
// atomically, titled with the project's name. A cancelled dialog does
// nothing; a failure throws and leaves what was at the path as it was.
void SavePdf1Click(QWidget *parent, Form2 &form, const QString &projectFile);

} // namespace tarvik::reportcommands
