#pragma once
// The project file commands of the command window: New, Open, Save, Clear.

class QString;

namespace tarvik {
class Form1;
class Form2;
struct ProjectSession;
} // namespace tarvik

namespace tarvik::projectcommands {

void New1Click(Form1 &commandWindow, Form2 &form);
void Open1Click(Form1 &commandWindow, Form2 &form);
void Save1Click(Form1 &commandWindow, Form2 &form);
void K41Click(Form2 &form);

// What 開く does once a file is chosen (an empty path: the dialog was
// cancelled); also opens the project named on the command line.
void openProject(Form1 &commandWindow, Form2 &form, const QString &path);

// The program's one record buffer and current file name, kept with the
// command window for the whole run.
ProjectSession &session(Form1 &commandWindow);

} // namespace tarvik::projectcommands
