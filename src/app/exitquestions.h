#pragma once
// What is asked before the program ends, so no unsaved work goes without a
// question: first the text page's unsaved text, with the document window's
// own close question; then a project sheet changed since the last New, Open
// or Save, with the question New and Open ask.

namespace tarvik {

class Form1;
class Form2;

// True when the program may end. form is the document window, or nullptr
// when it has not been made yet (then nothing can be lost). Yes saves; when
// that save is cancelled in its dialog the program keeps running (unlike the
// document window's own closing, which hides the window all the same). A
// failed save throws, and the program keeps running too.
[[nodiscard]] bool mayEndProgram(Form1 &commandWindow, Form2 *form);

} // namespace tarvik
