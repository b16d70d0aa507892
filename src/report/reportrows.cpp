/*
 * Measures and draws the rows of a report: plain text, headings and table rows. A row's height and
 * its drawing both wrap the text anew with the same font size and width, so the room reserved
 * matches the lines drawn; a change to one must be made in the other. Table rows share their
 * column definitions and derive cell edges from the columns' shares. The builder collects table
 * rows in order and links body rows to the head rows given before them, which lets the page layout
 * repeat the head after a break.
 */
#include "report/reportrows.h"

#include "report/recordedpage.h"

#include <cmath>

namespace tarvik {

namespace reportstyle {

int lineHeight(int pointSize, int dpi)
{
    // At 9 points and 300 dpi: 37.5 pixels times 1.45 is 54.4, so a line takes 54.
    return int(std::lround(pointSize * dpi / 72.0 * 1.45));
}

} // namespace reportstyle

namespace {

// Sets the canvas's font size for the scope and puts the old one back.
class FontSize {
public:
    FontSize(PageCanvas &canvas, int points) : canvas_(canvas), old_(canvas.fontSize())
    {
        canvas.setFontSize(points);
    }
    ~FontSize() { canvas_.setFontSize(old_); }
    FontSize(const FontSize &) = delete;
    FontSize &operator=(const FontSize &) = delete;

private:
    PageCanvas &canvas_;
    int old_;
};

// A line may break after these.
bool breaksAfter(QChar c)
{
    static const QString kBreaks = QStringLiteral(" +-*/×÷=,、。，）)］]・／：");
    return kBreaks.contains(c);
}

// Japanese text breaks between any two characters, but a closing mark stays
// with the character before it.
bool wide(QChar c)
{
    // Full-width Latin letters and digits are excepted, so that words and numbers written in them
    // stay whole: U+FF21 less 0xFEE0 is U+0041, the letter A.
    return c.unicode() >= 0x2E80 && !(c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E &&
                                      QChar(c.unicode() - 0xFEE0).isLetterOrNumber());
}

bool closing(QChar c)
{
    static const QString kClosing = QStringLiteral("、。，．）」』】〕・ー！？：；)]");
    return kClosing.contains(c);
}

bool breaksBetween(const QString &text, qsizetype next)
{
    // The position is that of the character after the break; both ends of the text count as
    // breaks.
    if (next <= 0 || next >= text.size())
        return true;
    const QChar before = text.at(next - 1), after = text.at(next);
    // Tested first, so it overrides the rules below: no break falls between "）" and "、", although
    // a line may break after "）".
    if (closing(after))
        return false;
    return breaksAfter(before) || wide(before) || wide(after);
}

// The text's length in whole characters (a surrogate pair is one).
qsizetype nextCharacter(const QString &text, qsizetype i)
{
    // Gives the index just past the character at i, so that no cut separates the two halves of a
    // surrogate pair.
    return text.at(i).isHighSurrogate() && i + 1 < text.size() ? i + 2 : i + 1;
}

// Fills each line as far as it goes, then cuts at the last allowed break, or at the last character
// that fits when there is none. With room for nine characters, "seismic wall" has its last break
// after the space at 8 and gives "seismic" and "wall".
QStringList wrapLine(const PageCanvas &canvas, const QString &line, int width)
{
    QStringList lines;
    QString rest = line;
    while (!rest.isEmpty()) {
        if (canvas.textWidth(rest) <= width) {
            lines << rest;
            break;
        }
        // The longest head that fits, and within it the last place to break.
        qsizetype fits = 0;
        qsizetype lastBreak = 0;
        for (qsizetype i = 0; i < rest.size();) {
            const qsizetype next = nextCharacter(rest, i);
            if (canvas.textWidth(rest.left(next)) > width)
                break;
            fits = next;
            if (breaksBetween(rest, next))
                lastBreak = next;
            i = next;
        }
        // Without this the cut would be 0, the rest would not shrink and the loop would not end.
        if (fits == 0)
            fits = nextCharacter(rest, 0); // not even one character fits: it stands alone
        const qsizetype cut = lastBreak > 0 ? lastBreak : fits;
        QString head = rest.left(cut);
        // Trailing blanks would shift right-aligned and centred text.
        while (head.endsWith(QLatin1Char(' ')))
            head.chop(1);
        lines << head;
        rest = rest.mid(cut);
        // A cut can fall just before a blank, when the word fits but the blank does not; the next
        // line must not start with it.
        while (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
    }
    // An empty line still counts as one, so blank lines in a text keep their height.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

int alignedX(CellAlign align, int left, int right, int textWidth)
{
    switch (align) {
    case CellAlign::Right: return right - textWidth;
    case CellAlign::Centre: return left + (right - left - textWidth) / 2;
    case CellAlign::Left: break;
    }
    return left;
}

} // namespace

QStringList WrapText(const PageCanvas &canvas, const QString &text, int width)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << wrapLine(canvas, line, width);
    return lines;
}

QString ElideText(const PageCanvas &canvas, const QString &text, int width)
{
    if (canvas.textWidth(text) <= width)
        return text;
    const QString ellipsis = QStringLiteral("…");
    QString kept;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype next = nextCharacter(text, i);
        // Measured together with the ellipsis, so that the two fit as a whole. If not even one
        // character does, the ellipsis stands alone, whatever its width.
        if (canvas.textWidth(text.left(next) + ellipsis) > width)
            break;
        kept = text.left(next);
        i = next;
    }
    return kept + ellipsis;
}

// TextRow

TextRow::TextRow(QString text, int pointSize, int indent, int spaceBelow)
    : text_(std::move(text)), pointSize_(pointSize), indent_(indent), spaceBelow_(spaceBelow)
{
}

int TextRow::height(PageCanvas &canvas, int width) const
{
    // Must come before wrapping, which measures with the canvas's current font.
    FontSize size(canvas, pointSize_);
    const int lines = int(WrapText(canvas, text_, width - indent_).size());
    return lines * reportstyle::lineHeight(pointSize_, canvas.pixelsPerInch()) + spaceBelow_;
}

void TextRow::draw(PageCanvas &canvas, int x, int y, int width) const
{
    FontSize size(canvas, pointSize_);
    const int line = reportstyle::lineHeight(pointSize_, canvas.pixelsPerInch());
    for (const QString &text : WrapText(canvas, text_, width - indent_)) {
        // Blank lines record nothing but still move y down.
        if (!text.isEmpty())
            canvas.textOut(x + indent_, y, text);
        y += line;
    }
}

// HeadingRow

HeadingRow::HeadingRow(QString text, int pointSize) : text_(std::move(text)), pointSize_(pointSize)
{
    // Keeps the title from standing alone at the foot of a page.
    keepWithNext = true;
}

int HeadingRow::height(PageCanvas &canvas, int width) const
{
    FontSize size(canvas, pointSize_);
    const int lines = int(WrapText(canvas, text_, width).size());
    // With a line of 54, a title of one line takes 27 + 54 + 18 = 99 pixels; draw() puts the rule
    // at 85, inside that height.
    const int line = reportstyle::lineHeight(pointSize_, canvas.pixelsPerInch());
    // Room above the title, the title, the rule under it and room below.
    return line / 2 + lines * line + line / 3;
}

void HeadingRow::draw(PageCanvas &canvas, int x, int y, int width) const
{
    FontSize size(canvas, pointSize_);
    const int line = reportstyle::lineHeight(pointSize_, canvas.pixelsPerInch());
    int top = y + line / 2;
    for (const QString &text : WrapText(canvas, text_, width)) {
        canvas.textOut(x, top, text);
        top += line;
    }
    // The canvas is shared with the rows that follow, so the pen width is put back after the
    // thicker rule.
    const int pen = canvas.penWidth();
    canvas.setPenWidth(3);
    canvas.line(x, top + 4, x + width, top + 4);
    canvas.setPenWidth(pen);
}

// TableRow

TableRow::TableRow(std::shared_ptr<const TableColumns> columns, QList<TableCell> cells,
                   int pointSize)
    : columns_(std::move(columns)), cells_(std::move(cells)), pointSize_(pointSize)
{
}

QList<std::pair<int, int>> TableRow::cellEdges(int x, int width) const
{
    int totalShare = 0;
    for (const TableColumn &column : *columns_)
        totalShare += column.share;
    // The edge of each column boundary, rounded once so cells meet exactly.
    QList<int> edges{x};
    int share = 0;
    for (const TableColumn &column : *columns_) {
        share += column.share;
        // Rounds the running sum, not each column, so errors do not add up: three equal shares of
        // 100 pixels give edges at 0, 33, 67 and 100.
        edges << x + int(std::lround(double(width) * share / qMax(1, totalShare)));
    }
    QList<std::pair<int, int>> cells;
    int column = 0;
    for (const TableCell &cell : cells_) {
        // Both edges are limited to the last column, so a span that is too long ends at the
        // table's right edge.
        const int first = qMin(column, int(columns_->size()) - 1);
        const int last = qMin(column + qMax(1, cell.span), int(columns_->size()));
        cells.append({edges.at(first), edges.at(last)});
        column += qMax(1, cell.span);
    }
    return cells;
}

QList<QStringList> TableRow::cellLines(PageCanvas &canvas, int width) const
{
    FontSize size(canvas, pointSize_);
    QList<QStringList> lines;
    // Edges counted from 0 give the same cell widths as those in draw(), because x is added after
    // rounding.
    const auto edges = cellEdges(0, width);
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        // The padding comes off on both sides; a cell narrower than its padding still gets a width
        // of 1 and wraps to single characters.
        const int room = edges.at(i).second - edges.at(i).first - 2 * reportstyle::kCellPadding;
        lines << WrapText(canvas, cells_.at(i).text, qMax(1, room));
    }
    return lines;
}

int TableRow::height(PageCanvas &canvas, int width) const
{
    // A row without cells is still one line high.
    int most = 1;
    for (const QStringList &lines : cellLines(canvas, width))
        most = qMax(most, int(lines.size()));
    const int line = reportstyle::lineHeight(pointSize_, canvas.pixelsPerInch());
    // A fifth of a line is left above and below: a line of 54 gives 54 + 2 * 10 = 74.
    return most * line + 2 * (line / 5);
}

void TableRow::draw(PageCanvas &canvas, int x, int y, int width) const
{
    const int rowHeight = height(canvas, width);
    const QList<QStringList> lines = cellLines(canvas, width);
    FontSize size(canvas, pointSize_);
    const int line = reportstyle::lineHeight(pointSize_, canvas.pixelsPerInch());
    // The text sits in the upper part of its line: room for its descent.
    const int textTop =
        y + line / 5 + (line - int(std::lround(pointSize_ * canvas.pixelsPerInch() / 72.0))) / 3;
    const auto edges = cellEdges(x, width);

    // The bottom rule lies at the y where the next row starts, so stacked rows share one rule
    // between them.
    canvas.line(x, y, x + width, y);
    canvas.line(x, y + rowHeight, x + width, y + rowHeight);
    canvas.line(x, y, x, y + rowHeight);
    int column = 0;
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        const auto [left, right] = edges.at(i);
        // Only the right edge is drawn per cell; it also serves as the left edge of the next one.
        canvas.line(right, y, right, y + rowHeight);
        const TableCell &cell = cells_.at(i);
        // A cell's own alignment wins; otherwise it takes that of the first column it covers.
        const CellAlign align =
            cell.align ? *cell.align : columns_->at(qMin(column, int(columns_->size()) - 1)).align;
        int top = textTop;
        for (const QString &text : lines.at(i)) {
            if (!text.isEmpty()) {
                const int inner = left + reportstyle::kCellPadding;
                const int outer = right - reportstyle::kCellPadding;
                canvas.textOut(alignedX(align, inner, outer, canvas.textWidth(text)), top, text);
            }
            top += line;
        }
        // Counts columns, not cells: after a cell spanning two, the next takes its alignment from
        // the column two further on.
        column += qMax(1, cell.span);
    }
}

// TableBuilder

TableBuilder::TableBuilder(TableColumns columns, int pointSize)
    : columns_(std::make_shared<const TableColumns>(std::move(columns))), pointSize_(pointSize)
{
}

namespace {

QList<TableCell> plainCells(const QStringList &texts)
{
    QList<TableCell> cells;
    for (const QString &text : texts)
        cells << TableCell(text);
    return cells;
}

} // namespace

TableBuilder &TableBuilder::head(const QStringList &cells)
{
    QList<TableCell> centred;
    for (const QString &text : cells)
        centred << TableCell(text, 1, CellAlign::Centre);
    return headCells(centred);
}

// Each call adds a line to the head, so a head can have several. Every one is kept with the row
// after it, which holds the whole head and the first body row together.
TableBuilder &TableBuilder::headCells(const QList<TableCell> &cells)
{
    auto row = std::make_shared<TableRow>(columns_, cells, pointSize_);
    row->keepWithNext = true;
    head_ << row;
    rows_ << row;
    last_ = row;
    return *this;
}

TableBuilder &TableBuilder::row(const QStringList &cells)
{
    return rowCells(plainCells(cells));
}

TableBuilder &TableBuilder::rowCells(const QList<TableCell> &cells)
{
    auto row = std::make_shared<TableRow>(columns_, cells, pointSize_);
    // Takes the head as it stands now: head lines added later do not reach this row. The row
    // objects are shared, not copied.
    row->headAbove = head_;
    rows_ << row;
    last_ = row;
    return *this;
}

TableBuilder &TableBuilder::keepWithNext()
{
    // Marks the row already in the list, through the shared pointer; before the first row the call
    // does nothing.
    if (last_)
        last_->keepWithNext = true;
    return *this;
}

} // namespace tarvik
