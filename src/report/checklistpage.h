#pragma once
// The checklist page: the three tables of the checklist drawn with rules and
// text in printer pixels (an A4 sheet at 300 dpi), from the sheet's texts as
// they stand.

namespace tarvik {

class PageCanvas;
struct Project;

// Draws the whole page of the project's sheet. Afterwards the canvas's pen
// width is 1 and its font size 9 points. Table 3 carries the side-portion
// entries of the check's result; without entries it is blank.
// Under the rule in force since April 2025 the page
// names the rule under the title, Table 2 shows Lw, Lw / 100 and the wind
// value in place of the fixed coefficients, and Table 4 (the added types
// and quasi-bearing walls) follows Table 3 at the foot of the page; under
// the older rule the page is as above. With details that are not empty,
// their head (report/checklistheader.h) is drawn last, in the room the form
// leaves above Table 1.
void DrawChecklist(PageCanvas &canvas, const Project &project);

} // namespace tarvik
