#pragma once
// "PDFに保存(&D)..." of the command window: the checklist page as a PDF file,
// without a printer.

#include <QString>

class QWidget;

namespace tarvik {
class FieldStore;
class Form2;
struct ProjectDetails;
struct ProjectRule;
struct SidePortionResult;
} // namespace tarvik

namespace tarvik::reportcommands {

// The project's name: the project file's name without its folder and its
// extension; "無題" before the project has a file.
QString projectName(const QString &projectFile);

// When the results are out of date, first asks whether to calculate (Cancel
// stops). Then asks for a file name (filter "PDF(*.pdf)", proposed: the project's name
// with ".pdf" in the project's folder) and writes the checklist page there,
// atomically, titled with the project's name (物件名, else the file's name). A cancelled dialog
// does nothing; a failure throws and leaves what was at the path as it was. The project's details,
// when given and not empty, head the page.
void SavePdf1Click(QWidget *parent, Form2 &form, const QString &projectFile,
                   const ProjectDetails *details = nullptr);

} // namespace tarvik::reportcommands
