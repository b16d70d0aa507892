#pragma once
// The wall-ratio page TabSheet5: a free-entry table StrGrid2 (a fixed column
// of row labels and 48 free-text cells) under its column headings, with the
// direction labels beside it. Nothing reads, stores or prints the entries;
// they live in the grid for the whole run.
//
// The page's tab shows only while the Option menu's KOkuzi1 carries its
// check mark (none at start).

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

// Builds the page's controls and sets the grid's widths and row labels.
void setupWallRatioPage(Form2 &form);
// Shows the page's tab exactly while KOkuzi1 is checked.
void applyWallRatioVisibility(Form2 &form);
// Toggles the option and applies the rule.
void KOkuzi1Click(Form2 &form);

} // namespace tarvik::docwin
