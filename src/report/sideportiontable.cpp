#include "report/sideportiontable.h"

#include "calc/sideportion.h"
#include "core/cp932.h"
#include "report/recordedpage.h"
#include "report/textcut.h"

namespace tarvik {

namespace {

// The text cells of a Table 3 row after the storey cell, in columns: the
// area (wide, narrow), (a) (wide, narrow), (b) (wide, narrow), b/a, ○/×,
// 判定.
constexpr int kTextWidths[] = {22, 6, 10, 5, 19, 6, 5, 6, 6};

// The page's cells, left and right edge in pixels, in the same order.
constexpr int kPageCells[][2] = {{260, 800},   {800, 925},   {925, 1200},
                                 {1200, 1325}, {1325, 1825}, {1825, 1925},
                                 {1925, 2025}, {2025, 2125}, {2125, 2300}};
constexpr int kPageMargin = 6;
constexpr int kPageRowTop = 2450; // row r (0..7) spans 100 pixels from here
constexpr int kPageRowHeight = 100;
constexpr int kPageTextDown = 34; // the text's top below the row's top
// The entries' size: a five-figure value ("11.83") fits the 100-pixel cells
// of b/a and (b) at 7 points, not at the form's 9.
constexpr int kPageEntrySize = 7;

enum class Align { Left, Right, Centre };

struct Cell {
    QString text;
    Align align;
};

// The nine cells of a row with entries.
QList<Cell> rowCells(const SidePortionResult &result, int row)
{
    const SidePortionRow &values = result.rows[row];
    const auto &typed = result.grid.cells[row];
    const SidePortionPair &pair = result.pairs[row / 2];
    QString judgement;
    Align judgementAlign = Align::Right;
    if (pair.checked) {
        if (row % 2 == 0) {
            judgement = pair.ratio;
        } else {
            judgement = pair.verdict();
            judgementAlign = Align::Centre;
        }
    }
    return {
        {typed[kSideArea].trimmed(), Align::Left},
        {values.area, Align::Right},
        // "*": a typed coefficient other than the rule's.
        {QStringLiteral("×") + values.coefficient.trimmed() +
             (values.coefficientDiffers ? QStringLiteral("*") : QString()),
         Align::Left},
        {values.required.trimmed(), Align::Right},
        {typed[kSideExisting].trimmed(), Align::Left},
        {values.existing, Align::Right},
        {values.ratio.trimmed(), Align::Right},
        {values.mark, Align::Centre},
        {judgement, judgementAlign},
    };
}

QString textCell(const Cell &cell, int width)
{
    if (cell.align == Align::Left) {
        // One blank before the text, as the other tables' values stand.
        const QString text = QLatin1Char(' ') + CutToColumns(cell.text, width - 1);
        return text + QString(width - cp932::columns(text), QLatin1Char(' '));
    }
    // A number too wide for its cell is never shown cut, which would show
    // another number: the cell is filled with "#" instead.
    const QString text = cp932::columns(cell.text) > width && cell.align == Align::Right
                             ? QString(width, QLatin1Char('#'))
                             : CutToColumns(cell.text, width);
    const int spare = width - cp932::columns(text);
    const int before = cell.align == Align::Right ? spare : spare / 2;
    return QString(before, QLatin1Char(' ')) + text + QString(spare - before, QLatin1Char(' '));
}

} // namespace

QString SidePortionTextLine(const QString &directionCell, const SidePortionResult *result, int row)
{
    QString line = directionCell + QStringLiteral("  |");
    const bool filled = result && result->rows[row].filled;
    const QList<Cell> cells = filled ? rowCells(*result, row) : QList<Cell>();
    for (int i = 0; i < int(std::size(kTextWidths)); ++i) {
        line +=
            filled ? textCell(cells[i], kTextWidths[i]) : QString(kTextWidths[i], QLatin1Char(' '));
        line += QLatin1Char('|');
    }
    return line;
}

void DrawSidePortionEntries(PageCanvas &canvas, const SidePortionResult &result)
{
    const int formSize = canvas.fontSize();
    canvas.setFontSize(kPageEntrySize);
    for (int row = 0; row < kSidePortionRows; ++row) {
        if (!result.rows[row].filled)
            continue;
        const int y = kPageRowTop + kPageRowHeight * row + kPageTextDown;
        const QList<Cell> cells = rowCells(result, row);
        for (int i = 0; i < cells.size(); ++i) {
            const int left = kPageCells[i][0] + kPageMargin;
            const int right = kPageCells[i][1] - kPageMargin;
            QString text = cells[i].text;
            if (cells[i].align == Align::Right && canvas.textWidth(text) > right - left)
                text = QStringLiteral("###"); // a number is never shown cut
            text = CutToPixels(canvas, text, right - left);
            if (text.isEmpty())
                continue;
            const int width = canvas.textWidth(text);
            int x = left;
            if (cells[i].align == Align::Right)
                x = right - width;
            else if (cells[i].align == Align::Centre)
                x = left + (right - left - width) / 2;
            canvas.textOut(x, y, text);
        }
    }
    canvas.setFontSize(formSize);
}

} // namespace tarvik
