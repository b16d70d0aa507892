#pragma once
// The report commands of the command window: the text checklist, printer
// set-up, printing and the preview of the checklist page.

class QWidget;

namespace tarvik {
class Form2;
struct ProjectDetails;
} // namespace tarvik

namespace tarvik::reportcommands {

// Puts the preview panel PrevX in ScrollBox1 on TabSheet2.
void setupPreviewPage(Form2 &form);

// The checklist commands; with the project's details (not empty) the
// checklist carries its head (report/checklistheader.h).
void TextMuClick(Form2 &form, const ProjectDetails *details = nullptr);
void PrintSetup1Click(QWidget *parent);
void Print1Click(QWidget *parent, Form2 &form, const ProjectDetails *details = nullptr);
void N4Click(Form2 &form, const ProjectDetails *details = nullptr);

} // namespace tarvik::reportcommands
