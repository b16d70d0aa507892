#pragma once
// The text page Memo1: a plain-text editor in "ＭＳ ゴシック" 12 px, black,
// left aligned, without word wrap and with both scroll bars.
//
// The modified flag is the editor's document's modified state: every change
// of the text sets it; replacing or emptying the whole text clears it (so a
// text emptied and then added to ends with the flag set).

#include <QClipboard>
#include <QTextEdit>

class QColor;
class QFont;
class QMimeData;
class QString;

namespace tarvik::docwin {

// The editor of the text page. It takes plain text only, and only from data
// that holds text: pasting (by command, by key, by middle click) or dropping
// data without text changes nothing. An empty X clipboard offers data with no
// format at all, which the toolkit's own insertion does not survive.
class TextPageEdit : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// Whether the data holds a text to paste (at least one character).
bool holdsText(const QMimeData *data);
// Whether the system clipboard (or the mouse selection) holds one.
bool clipboardHoldsText(QClipboard::Mode mode = QClipboard::Clipboard);

void setupTextPage(QTextEdit &memo);

// Gives the page a font; its tab stops follow it, every eight average
// character widths as in the printout.
void setTextFont(QTextEdit &memo, const QFont &font);

// The colour the page shows its text in (in every state of the window).
void setTextColour(QTextEdit &memo, const QColor &colour);
QColor textColour(const QTextEdit &memo);

// Word wrap on: lines wrap at the page's width and only the vertical scroll
// bar shows. Off: lines are not wrapped and both scroll bars show.
void setWordWrap(QTextEdit &memo, bool wrap);
bool wordWrap(const QTextEdit &memo);

bool isModified(const QTextEdit &memo);
void setModified(QTextEdit &memo, bool modified);

// Replaces the whole text (the flag is then clear).
void replaceText(QTextEdit &memo, const QString &text);
// Empties the text page (the flag is then clear).
void emptyText(QTextEdit &memo);

} // namespace tarvik::docwin
