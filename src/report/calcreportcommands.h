#pragma once
// The 計算書 commands of the command window: the report as a PDF, printed,
// and shown page by page on the preview page. Each takes the project as the
// windows hold it, asks to calculate first while the results are out of
// date, and draws the same pages (report/calcreport.h).

#include <QString>

class QWidget;

namespace tarvik {
class Form2;
class TPrevX;
struct Project;
struct ProjectDetails;
} // namespace tarvik

namespace tarvik::reportcommands {

// "計算書をPDFに保存...": asks for a file name (proposed: "<project name>
// 計算書.pdf" in the project's folder) and writes the report there
// atomically, titled with the 物件名 (else the file's name), made by
// "Tarvik <version>". A cancelled dialog does nothing.
void SaveReportPdf1Click(QWidget *parent, Form2 &form, const QString &projectFile,
                         const ProjectDetails *details = nullptr);
// "計算書を印刷...": the print dialog on the program's printer, then every
// page of the report.
void PrintReport1Click(QWidget *parent, Form2 &form, const ProjectDetails *details = nullptr);
// "計算書のプレビュー": the report on the preview page, from its first page.
void PreviewReport1Click(Form2 &form, const ProjectDetails *details = nullptr);

// The report recorded into the panel, one page of the panel per page, laid
// out on the program's printer's paper. Throws PrinterError without a
// printer (the panel keeps its pages then).
void recordReport(TPrevX &panel, const Project &project);

} // namespace tarvik::reportcommands
