#pragma once
// The project file commands of the command window: New, Open, Save, Clear.
// New and Open ask before they replace a sheet changed since it was last
// made new, opened or saved; ending the program asks the same.

#include <QString>

namespace tarvik {
class Form1;
class Form2;
struct ProjectSession;
} // namespace tarvik

namespace tarvik::projectcommands {

void New1Click(Form1 &commandWindow, Form2 &form);
void Open1Click(Form1 &commandWindow, Form2 &form);
// True when the sheet was written; false when the dialog was cancelled. A
// failed write throws.
bool Save1Click(Form1 &commandWindow, Form2 &form);
void K41Click(Form2 &form);
// "物件情報...": edits the project's details in their dialog; a change counts
// as a change of the project.
void DetailsClick(Form1 &commandWindow, Form2 &form);

// What 開く does once a file is chosen (an empty path: the dialog was
// cancelled), without the question; also opens the project named on the
// command line.
void openProject(Form1 &commandWindow, Form2 &form, const QString &path);

// When the sheet changed since the last New, Open or Save, asks whether to
// save it: Yes runs Save, No lets it go, Cancel keeps it. Returns whether the
// caller may go on and replace or drop the sheet: not after Cancel, nor when
// the save's dialog was cancelled; a failed save throws.
[[nodiscard]] bool AskToSaveProject(Form1 &commandWindow, Form2 &form);

// The question it asks.
inline const QString kSaveProjectQuestion = QStringLiteral("プロジェクトの変更を保存しますか?");

// What Open says of bytes after the record that are no block this version
// reads, and what Save then asks before it drops them (Yes saves).
QString unreadableDataNotice(const QString &file, qsizetype bytes);
QString unreadableDataQuestion(const QString &file, qsizetype bytes);

// The program's one record buffer and current file name, kept with the
// command window for the whole run.
ProjectSession &session(Form1 &commandWindow);

} // namespace tarvik::projectcommands
