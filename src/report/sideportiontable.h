#pragma once
// Table 3 of the checklist (壁率比): the side-portion entries in the ruled
// form of the text checklist and of the checklist page.
//
//   SidePortionResult (the check's values) ──> SidePortionTextLine ──> lines 47..61
//                                          ──> DrawSidePortionEntries ──> the page
//
// In each row: the area's expression in the wide cell and its value in the
// narrow one, "×" and the coefficient in the wide (a) cell and (a) in the
// narrow one, (b)'s expression and value, b/a, "○" or "×", and in the 判定
// column of each pair the wall ratio on its first row and ＯＫ/ＮＧ on its
// second. Texts are cut at the cell's width without splitting a character;
// values stand right-aligned. A row without entries is exactly the empty
// form.

#include <QString>

namespace tarvik {

class PageCanvas;
struct SidePortionResult;

// The text line of Table 3 for grid row 0..7 (1F X1 .. 2F Y2), after its
// direction cell ("|張|", "|間|", ..., "|  |"). Without a result, or for a
// row without entries, the empty form's line.
QString SidePortionTextLine(const QString &directionCell, const SidePortionResult *result, int row);

// Draws the entries into the cells of the page's Table 3, at 7 points; draws
// nothing for rows without entries. Leaves the pen and the font size as they
// were.
void DrawSidePortionEntries(PageCanvas &canvas, const SidePortionResult &result);

} // namespace tarvik
