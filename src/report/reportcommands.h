#pragma once
// The report commands of the command window: the text checklist, printer
// set-up, printing and the preview of the checklist page.

class QWidget;

namespace tarvik {
class FieldStore;
class Form2;
struct ProjectDetails;
struct ProjectRule;
struct SidePortionResult;
class TPrevX;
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

// Draws the checklist page of the sheet (Table 3 with the side-portion
// entries when given, under the project's rule when given) into the panel and prints it. A failure
// while drawing still closes the page and prints it as far as it was drawn; the failure is thrown
// after that.
void printChecklist(TPrevX &panel, const FieldStore &sheet,
                    const SidePortionResult *sidePortions = nullptr,
                    const ProjectDetails *details = nullptr, const ProjectRule *rule = nullptr);
// Draws the checklist page into the panel and closes it, which shows it. A
// failure while drawing is thrown with the page left open (the next page
// discards it).
void previewChecklist(TPrevX &panel, const FieldStore &sheet,
                      const SidePortionResult *sidePortions = nullptr,
                      const ProjectDetails *details = nullptr, const ProjectRule *rule = nullptr);

} // namespace tarvik::reportcommands
