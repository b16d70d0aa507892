#pragma once
// The text page's editing commands: the Edit menu and the context menu
// (Cut, Copy, Paste, Delete, Select all) with their enabled states, their
// Ctrl shortcuts, and the Character menu (alignment, word wrap, font).
//
// Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+D and Ctrl+A belong to the window: while a
// control of the document window has the focus, these keys never reach it;
// the enabled states are refreshed and the Edit command runs on Memo1 when
// its item is enabled. A control with the property "selectAllKey" set (the
// newer rule's number fields) keeps Ctrl+A, which selects its own text.
//
// Paste is enabled exactly while the clipboard holds text; its state follows
// the clipboard's changes. Without text on the clipboard a control's own
// paste key does nothing either.

#include <QObject>

class QAction;
class QKeyEvent;

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

class EditCommands : public QObject {
    Q_OBJECT

public:
    explicit EditCommands(Form2 &form);

    void Edit1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();
    void Selectall1Click();
    void Left1Click(QAction *sender);
    void Waordwarp1Click();
    void Font1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *shortcutItem(const QKeyEvent &event) const;
    void refreshPaste();

    Form2 &form_;
};

} // namespace tarvik::docwin
