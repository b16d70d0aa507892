#pragma once
// The rows a report is built of. A row is the unit a page never splits: it
// says how high it is for a given width and draws itself there, on the
// canvas of a recorded page (device pixels, font sizes in points).
//
//   section ─> rows ─> height(width) ─> the page breaks ─> draw(x, y, width)
//
// TextRow is a paragraph wrapped to the width; TableRow is one row of a ruled
// table whose cells wrap within their columns, so a long text makes the row
// higher, never wider. A table's head row may be named as the head of the
// rows below it: a page that opens with such a row draws the head again.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tarvik {

class PageCanvas;
class ReportRow;

using ReportRowPointer = std::shared_ptr<const ReportRow>;
using ReportRows = QList<ReportRowPointer>;

// Sizes shared by the report's rows, in points and device pixels at the
// canvas's resolution.
namespace reportstyle {
inline constexpr int kTextSize = 9;
inline constexpr int kNoteSize = 8;
inline constexpr int kHeadingSize = 11;
// The room between a cell's rule and its text.
inline constexpr int kCellPadding = 14;
// A line of text at pointSize points, in pixels at dpi.
int lineHeight(int pointSize, int dpi);
} // namespace reportstyle

class ReportRow {
public:
    virtual ~ReportRow() = default;
    // The height in device pixels when drawn width pixels wide.
    virtual int height(PageCanvas &canvas, int width) const = 0;
    // Draws the row with its top-left corner at (x, y). Leaves the canvas's
    // pen and font size as they were.
    virtual void draw(PageCanvas &canvas, int x, int y, int width) const = 0;

    // A row that must stand on the same page as the row after it (a title).
    bool keepWithNext = false;
    // Drawn again above this row when it opens a page (the table's head).
    ReportRows headAbove;
};

// The lines text takes at the canvas's current font within width pixels:
// broken after blanks, operators and punctuation, and between Japanese
// characters (not before closing punctuation), where it can; between any two
// characters where it must; explicit line breaks kept.
QStringList WrapText(const PageCanvas &canvas, const QString &text, int width);

// A text cut to width pixels, ended by "…" when it was cut.
QString ElideText(const PageCanvas &canvas, const QString &text, int width);

// A paragraph: wrapped text, indented, with room below it.
class TextRow : public ReportRow {
public:
    explicit TextRow(QString text, int pointSize = reportstyle::kTextSize, int indent = 0,
                     int spaceBelow = 0);
    int height(PageCanvas &canvas, int width) const override;
    void draw(PageCanvas &canvas, int x, int y, int width) const override;

private:
    QString text_;
    int pointSize_;
    int indent_;
    int spaceBelow_;
};

// A section's title: larger text over a rule, kept with the row after it.
class HeadingRow : public ReportRow {
public:
    explicit HeadingRow(QString text, int pointSize = reportstyle::kHeadingSize);
    int height(PageCanvas &canvas, int width) const override;
    void draw(PageCanvas &canvas, int x, int y, int width) const override;

private:
    QString text_;
    int pointSize_;
};

// Empty room.
class SpaceRow : public ReportRow {
public:
    explicit SpaceRow(int pixels) : pixels_(pixels) {}
    int height(PageCanvas &, int) const override { return pixels_; }
    void draw(PageCanvas &, int, int, int) const override {}

private:
    int pixels_;
};

// The columns of a table: each a share of the table's width (the shares need
// not add up to anything) and how its cells align.
enum class CellAlign { Left, Right, Centre };
struct TableColumn {
    int share = 1;
    CellAlign align = CellAlign::Left;
};
using TableColumns = QList<TableColumn>;

// One cell: its text, how many columns it spans and, when it differs from
// its first column's, its alignment.
struct TableCell {
    QString text;
    int span = 1;
    std::optional<CellAlign> align;
    TableCell(QString t = {}, int s = 1, std::optional<CellAlign> a = std::nullopt)
        : text(std::move(t)), span(s), align(a)
    {
    }
};

// A ruled row: a rule above and below, rules between the cells.
class TableRow : public ReportRow {
public:
    TableRow(std::shared_ptr<const TableColumns> columns, QList<TableCell> cells,
             int pointSize = reportstyle::kTextSize);
    int height(PageCanvas &canvas, int width) const override;
    void draw(PageCanvas &canvas, int x, int y, int width) const override;

private:
    // The left and right edge of each cell, from x.
    QList<std::pair<int, int>> cellEdges(int x, int width) const;
    QList<QStringList> cellLines(PageCanvas &canvas, int width) const;

    std::shared_ptr<const TableColumns> columns_;
    QList<TableCell> cells_;
    int pointSize_;
};

// A table built row by row: the head rows (repeated on a page the table
// continues on), then the body rows.
class TableBuilder {
public:
    explicit TableBuilder(TableColumns columns, int pointSize = reportstyle::kTextSize);
    // Cells of plain text, one column each.
    TableBuilder &head(const QStringList &cells);
    TableBuilder &headCells(const QList<TableCell> &cells);
    TableBuilder &row(const QStringList &cells);
    TableBuilder &rowCells(const QList<TableCell> &cells);
    // The last row stands on the same page as the row after it.
    TableBuilder &keepWithNext();
    ReportRows rows() const { return rows_; }

private:
    std::shared_ptr<const TableColumns> columns_;
    int pointSize_;
    ReportRows head_;
    ReportRows rows_;
    std::shared_ptr<TableRow> last_;
};

} // namespace tarvik
