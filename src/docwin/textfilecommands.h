#pragma once
// The text page's file: TextFileName ("無題" until a text file has been
// opened or saved under a name), the File menu's Open, Close, Save, Save As
// and Exit, and the question asked when the window closes.

#include "docwin/textfile.h"

#include <QObject>
#include <QString>

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

inline const QString kUntitled = QStringLiteral("無題");

class TextFileCommands : public QObject {
    Q_OBJECT

public:
    // Connects the File menu's file items and the window's closing.
    explicit TextFileCommands(Form2 &form);

    const QString &textFileName() const { return textFileName_; }

    void Open1Click();
    void Close1Click();
    // Before writing characters the file cannot hold, the user is told which
    // and may decline; going on writes "?" for each.
    void Save1Click();
    void Saveas1Click();
    void Exit1Click();
    // May the window close? Asks when the text has unsaved changes.
    bool FormCloseQuery();
    void FormClose();

private:
    void LoadTextFile(const QString &fileName);
    void nameFile(const QString &fileName);
    // False when the user declined to lose characters (nothing written).
    bool saveText();
    bool saveTextAs();
    bool mayWriteUnmappable(const QString &text);

    Form2 &form_;
    QString textFileName_ = kUntitled;
    // The text as last read or written, with the codes its characters had.
    textfile::Original original_;
};

// The window's text file commands (made by setupDocumentWindow).
TextFileCommands &textFileCommands(const Form2 &form);

} // namespace tarvik::docwin
