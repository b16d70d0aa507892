/*
 * Cuts text from the end, by columns or by pixels, and removes invisible format characters. The
 * Shorten functions return text that fits unchanged; otherwise they reserve room for the ellipsis
 * and leave the cutting to the matching Cut function. The walks and cuts step over a surrogate
 * pair as one character.
 */
#include "report/textcut.h"

#include "core/cp932.h"
#include "report/recordedpage.h"

namespace tarvik {

QString CutToColumns(const QString &text, int width)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A step may run one past the end after a lone high surrogate; mid() and left() clip that.
        // With width 5, three double-byte characters count 2, 4, then 6, so two are kept.
        const qsizetype next = end + (text.at(end).isHighSurrogate() ? 2 : 1);
        const int columns = cp932::columns(text.mid(end, next - end));
        if (used + columns > width)
            break;
        used += columns;
        end = next;
    }
    return text.left(end);
}

QString CutToPixels(const PageCanvas &canvas, const QString &text, int width)
{
    QString cut = text;
    while (!cut.isEmpty() && canvas.textWidth(cut) > width)
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    return cut;
}

namespace {

const QString kEllipsis = QStringLiteral("…");

} // namespace

QString ShortenToPixels(const PageCanvas &canvas, const QString &text, int width)
{
    if (canvas.textWidth(text) <= width)
        return text;
    QString cut = CutToPixels(canvas, text, width - canvas.textWidth(kEllipsis));
    // An ellipsis wider than the room gives an empty text; one that just fits may stand alone.
    return cut.isEmpty() && canvas.textWidth(kEllipsis) > width ? QString() : cut + kEllipsis;
}

QString ShortenToColumns(const QString &text, int width)
{
    if (cp932::columns(text) <= width)
        return text;
    const int ellipsis = cp932::columns(kEllipsis);
    // Six double-byte characters in width 10 keep 8 columns, four characters, plus the two-column
    // "…".
    return width < ellipsis ? QString() : CutToColumns(text, width - ellipsis) + kEllipsis;
}

bool IsFormatCharacter(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

QString DropFormatCharacters(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                          text.at(i + 1).isLowSurrogate();
        // Joining the pair first lets format characters beyond U+FFFF be recognised by category.
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const qsizetype length = pair ? 2 : 1;
        if (!IsFormatCharacter(code))
            kept += text.mid(i, length);
        i += length;
    }
    return kept;
}

} // namespace tarvik
