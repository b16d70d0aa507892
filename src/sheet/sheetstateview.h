#pragma once
// The sheet's state on the input pages. The user's typing in an input field,
// and in the side-portion page's grid, reports a change to the document
// window's SheetState; while results are out of date they are shown faded and
// each input page shows the line "再計算してください" (labels StaleLbl3 on
// TabSheet3, StaleLbl4 on TabSheet4).

namespace tarvik {

class Form2;

// Called once the window's pages are all made.
void watchSheetState(Form2 &form);

// The line shown on both input pages while results are out of date.
inline constexpr const char *kRecalculateLine = "再計算してください";

} // namespace tarvik
