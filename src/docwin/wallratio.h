#pragma once
// The wall-ratio page TabSheet5: the side-portion grid StrGrid2 (a fixed
// column of row labels and 48 cells typed by the user) under its column
// headings, with the direction labels beside it and a verdict per storey and
// direction at its right.
//
//   typing ──> StrGrid2 ──> wallRatioGrid() ──> CheckSidePortions ──> StrGrid2
//              (columns 2, 3, 5, 6), the verdicts, one notice
//   project file (Open / New) ──> setWallRatioGrid() ──> StrGrid2, KOkuzi1
//   StrGrid2, KOkuzi1 ──> wallRatioGrid() ──> Save, the reports
//
// The grid and the option belong to the project. The page's tab shows only
// while the Option menu's KOkuzi1 carries its check mark (none at start).

#include <functional>

namespace tarvik {
class Form2;
struct SidePortionGrid;
struct SidePortionResult;
} // namespace tarvik

namespace tarvik::docwin {

// Builds the page's controls and sets the grid's widths and row labels.
void setupWallRatioPage(Form2 &form);
// Shows the page's tab exactly while KOkuzi1 is checked.
void applyWallRatioVisibility(Form2 &form);
// Toggles the option and applies the rule.
void KOkuzi1Click(Form2 &form);
// Writes the hint under the grid: the coefficients an empty coefficient
// cell takes under the project's rule now.
void refreshWallRatioHint(Form2 &form);

// The 48 cell texts as they stand and the option.
SidePortionGrid wallRatioGrid(Form2 &form);
// Puts a project's entries and option on the page (New, Open) and clears the
// verdicts.
void setWallRatioGrid(Form2 &form, const SidePortionGrid &grid);
// Runs when the user changes a cell of the grid (not when the program
// writes it): the place where a grid edit counts as a change of the project.
void setWallRatioEditHandler(Form2 &form, std::function<void()> handler);

// The check of the page's entries with the sheet's coefficients, for the
// reports; the page is not changed. Raises the check's error.
SidePortionResult wallRatioResults(Form2 &form);

// "壁率比計算": runs the side-portion check with the sheet's coefficients,
// writes the results into the grid, shows the verdicts (a short pair in red)
// and one notice with a message per checked pair. An entry that stops the
// check raises its error with nothing written.
void Button1Click(Form2 &form);
// The command window's "壁率比を計算(&K)": turns the option on, shows the
// window on the page and runs the check.
void K2Click(Form2 &form);

} // namespace tarvik::docwin
