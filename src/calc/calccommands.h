#pragma once
// The calculation commands on the document window: the menu commands of the
// command window and the buttons, list and radio buttons of the input pages.

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::calccommands {

// Connects Button3, Button4, GsetBtn, ComboBox2 and the radio buttons.
void bindCalculations(Form2 &form);

void K22Click(Form2 &form);
void GAnsClick(Form2 &form);
void A1Click(Form2 &form);

} // namespace tarvik::calccommands
