#include "docwin/textpage.h"

#include "core/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>

namespace tarvik::docwin {

bool TextPageEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return holdsText(source);
}

void TextPageEdit::insertFromMimeData(const QMimeData *source)
{
    if (!holdsText(source))
        return;
    // The toolkit inserts the text as it does any plain text; the other
    // formats the data may carry (rich text, markdown) are not offered.
    QMimeData plain;
    plain.setText(source->text());
    QTextEdit::insertFromMimeData(&plain);
}

bool holdsText(const QMimeData *data)
{
    return data && data->hasText() && !data->text().isEmpty();
}

bool clipboardHoldsText(QClipboard::Mode mode)
{
    return holdsText(QGuiApplication::clipboard()->mimeData(mode));
}

void setupTextPage(QTextEdit &memo)
{
    QFont font = fonts::pixelFont(fonts::kGothic, 12);
    font.setStyleHint(QFont::TypeWriter);
    setTextFont(memo, font);
    setTextColour(memo, Qt::black);
    memo.setAcceptRichText(false);
    setWordWrap(memo, false);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The alignment lives in the document's default option so it holds for
    // the whole text, also after the text has been replaced.
    QTextOption option = memo.document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    memo.document()->setDefaultTextOption(option);
    emptyText(memo);
}

void setTextFont(QTextEdit &memo, const QFont &font)
{
    memo.setFont(font);
    memo.setTabStopDistance(8 * QFontMetricsF(memo.font(), &memo).averageCharWidth());
}

void setTextColour(QTextEdit &memo, const QColor &colour)
{
    QPalette palette = memo.palette();
    palette.setColor(QPalette::All, QPalette::Text, colour);
    memo.setPalette(palette);
}

QColor textColour(const QTextEdit &memo)
{
    return memo.palette().color(QPalette::Text);
}

void setWordWrap(QTextEdit &memo, bool wrap)
{
    // Lines are always laid out at the page's width, so the alignment has a
    // right edge to work to; without word wrap they are just not broken and
    // scroll sideways.
    memo.setLineWrapMode(QTextEdit::WidgetWidth);
    memo.setWordWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    memo.setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

bool wordWrap(const QTextEdit &memo)
{
    return memo.wordWrapMode() != QTextOption::NoWrap;
}

bool isModified(const QTextEdit &memo)
{
    return memo.document()->isModified();
}

void setModified(QTextEdit &memo, bool modified)
{
    memo.document()->setModified(modified);
}

void replaceText(QTextEdit &memo, const QString &text)
{
    memo.setPlainText(text);
    setModified(memo, false);
}

void emptyText(QTextEdit &memo)
{
    memo.clear();
    setModified(memo, false);
}

} // namespace tarvik::docwin
