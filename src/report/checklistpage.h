#pragma once
// The checklist page: the three tables of the checklist drawn with rules and
// text in printer pixels (an A4 sheet at 300 dpi), from the sheet's texts as
// they stand.

namespace tarvik {

class FieldStore;
class PageCanvas;

// Draws the whole page. Afterwards the canvas's pen width is 1 and its font
// size 9 points.
void DrawChecklist(PageCanvas &canvas, const FieldStore &sheet);

} // namespace tarvik
