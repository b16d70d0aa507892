#pragma once
// The checklist page: the three tables of the checklist drawn with rules and
// text in printer pixels (an A4 sheet at 300 dpi), from the sheet's texts as
// they stand. What a project adds to the form (the details' head, Table 4 of
// the rule in force since April 2025) goes where the form leaves room, and
// onto further pages when it has none; every mark stays within the page's
// mark area (report/recordedpage.h).

#include <QList>
#include <QSize>

namespace tarvik {

class PageCanvas;
class RecordedPage;
struct Project;

// Draws the whole checklist of the project's sheet. Afterwards the canvas's
// pen width is 1 and its font size 9 points. Table 3 carries the
// side-portion entries of the check's result; without entries it is blank.
// With details that are not empty, their head (report/checklistheader.h) is
// drawn after Table 3, in the room the form leaves above Table 1. Under the
// rule in force since April 2025 the page names the rule at the right of
// Table 1's title (with details: in the details' strip), Table 2 shows Lw,
// Lw / 100 and the wind value in place of the fixed coefficients, and Table
// 4 (the added types and quasi-bearing walls) follows Table 3 when the whole
// of it fits above the foot of the page; otherwise it starts on a second
// page and goes on over as many as it needs. A page after the first has the
// title, the details' strip and the rule's name at their places on the
// first. When there is more than one page, each has its number ("1 / 2") at
// its foot. Under the older rule the page is the form alone. A canvas of one
// page takes only drawings of one page.
void DrawChecklist(PageCanvas &canvas, const Project &project);

// The checklist drawn onto pages of the given size in pixels and resolution,
// each taken for the whole sheet (an A4 sheet at 300 dpi by default).
QList<RecordedPage> ChecklistPages(const Project &project, QSize size = QSize(2480, 3508),
                                   int pixelsPerInch = 300);

} // namespace tarvik
