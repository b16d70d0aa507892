#pragma once
// The project file commands of the command window: New, Open, Save, Clear.

namespace tarvik {
class Form1;
class Form2;
} // namespace tarvik

namespace tarvik::projectcommands {

void New1Click(Form1 &commandWindow, Form2 &form);
void Open1Click(Form1 &commandWindow, Form2 &form);
void Save1Click(Form1 &commandWindow, Form2 &form);
void K41Click(Form2 &form);

} // namespace tarvik::projectcommands
