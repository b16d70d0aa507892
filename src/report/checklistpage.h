#pragma once
// The checklist page: the three tables of the checklist drawn with rules and
// text in printer pixels (an A4 sheet at 300 dpi), from the sheet's texts as
// they stand.

namespace tarvik {

class FieldStore;
class PageCanvas;
struct ProjectRule;
struct ProjectDetails;
struct SidePortionResult;

// Draws the whole page. Afterwards the canvas's pen width is 1 and its font
// size 9 points. Table 3 carries the side-portion entries of the check's
// result when one is given; without it (or without entries) it is blank.
// Under the rule in force since April 2025 (rule given and chosen) the page
// names the rule under the title, Table 2 shows Lw, Lw / 100 and the wind
// value in place of the fixed coefficients, and Table 4 (the added types
// and quasi-bearing walls) follows Table 3 at the foot of the page; under
// the older rule the page is as above. With details that are not empty,
// their head (report/checklistheader.h) is drawn last, in the room the form
// leaves above Table 1.
void DrawChecklist(PageCanvas &canvas, const FieldStore &sheet,
                   const SidePortionResult *sidePortions = nullptr,
                   const ProjectDetails *details = nullptr, const ProjectRule *rule = nullptr);

} // namespace tarvik
