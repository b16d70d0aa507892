#pragma once
// The calculation commands on the document window: the menu commands of the
// command window and the buttons, list and radio buttons of the input pages.
// Each runs the calculation on the window's sheet and shows its messages as
// notices, one after another, and tells the window's SheetState what it did.

#include <QString>

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::calccommands {

// Connects, by objectName: Button3, Button4, GsetBtn, the user's choice in
// ComboBox2, RadioButton1 and RadioButton2, and StrGrid1's cell painting.
void bindCalculations(Form2 &form);

// The required wall length (menu K22).
void K22Click(Form2 &form);
// The existing wall length and the verdicts (menu GAns).
void GAnsClick(Form2 &form);
// Both, required length first (menu A1).
void A1Click(Form2 &form);

// The handlers of the input pages.
void Button3Click(Form2 &form);
void Button4Click(Form2 &form);
void GsetBtnClick(Form2 &form);
// The Lw assistant (LwButton); "採用" writes Lw into the page.
void LwButtonClick(Form2 &form);
void ComboBox2Change(Form2 &form);
void RadioButton1Click(Form2 &form);
void RadioButton2Click(Form2 &form);

// Before any output of the sheet (the text checklist, the preview, printing,
// a PDF). While the results are out of date it says so and offers to
// calculate first: Yes runs every calculation, as 全ての計算を実行 does
// (verdict messages included), then goes on; No goes on with the results as
// they stand; Cancel stops. Returns whether the output may go on. A
// calculation that fails throws, so the output does not go on.
[[nodiscard]] bool confirmResultsCurrent(Form2 &form);

// The question it asks.
inline const QString kResultsOutOfDateQuestion =
    QStringLiteral("計算結果が入力と合っていません。先に計算しますか?");

} // namespace tarvik::calccommands
