#pragma once
// The calculation commands on the document window: the menu commands of the
// command window and the buttons, list and radio buttons of the input pages.
// Each runs the calculation on the window's sheet and shows its messages as
// notices, one after another.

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
void ComboBox2Change(Form2 &form);
void RadioButton1Click(Form2 &form);
void RadioButton2Click(Form2 &form);

} // namespace tarvik::calccommands
