#pragma once
// Start-up: the application title, the two windows in order (the command
// window first, so it is the main window; the document window second,
// hidden), then the message loop until the command window closes.

#include <QString>
#include <memory>

namespace tarvik {

class Form1;
class Form2;

// Prepares the running QApplication: title "Tarvik", the toolkit's Japanese
// texts, the look, fonts, closing rules.
void initApplication();

// The toolkit's own texts (standard dialogs, message box buttons) in
// Japanese, from the toolkit's translations as installed with it.
void loadToolkitTranslations();

// Both windows for the whole run; the command window goes first at the end
// (members are destroyed in reverse order).
struct Windows {
    std::unique_ptr<Form2> form2;
    std::unique_ptr<Form1> form1;
};

// Creates the command window and the document window.
Windows createWindows(const QString &commandLine);

// The program's start: the command window at once; the document window as
// soon as the command window is first on screen, or earlier when a command
// needs it. Building the document window's pages takes longer than all the
// rest of the start, so the user sees the command window without waiting for
// it. The windows must not move: the command window refers to them.
// A project file named on the command line is opened right after, as 開く
// opens it; its errors show in the error box.
std::unique_ptr<Windows> startWindows(const QString &commandLine,
                                      const QString &projectFile = QString());

} // namespace tarvik
