#pragma once
// The report commands of the command window: the text checklist, printer
// set-up, printing and the preview of the checklist page.

#include <functional>

class QWidget;

namespace tarvik {
class Form2;
class PageCanvas;
struct Project;
struct ProjectDetails;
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

// What draws a page on the panel's open canvas.
using PageDrawing = std::function<void(PageCanvas &)>;

// Draws a page into the panel and prints it. A failure while drawing still
// closes the page and prints it as far as it was drawn; the failure is thrown
// after that.
void printDrawing(TPrevX &panel, const PageDrawing &draw);
// Draws a page into the panel and closes it, which shows it. A failure while
// drawing is thrown with the page left open (the next page discards it).
void previewDrawing(TPrevX &panel, const PageDrawing &draw);

// The checklist page of the project, printed and previewed as above.
void printChecklist(TPrevX &panel, const Project &project);
void previewChecklist(TPrevX &panel, const Project &project);

} // namespace tarvik::reportcommands
