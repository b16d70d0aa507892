#include "report/rule2025report.h"

#include "calc/lwbasis.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "report/recordedpage.h"
#include "report/textcut.h"
#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

#include <tuple>

namespace tarvik {

namespace {

// A text cut or filled with spaces to exactly `width` columns.
QString toColumns(const QString &text, int width)
{
    QString out;
    int used = 0;
    for (int i = 0; i < text.size();) {
        const int next = text.at(i).isHighSurrogate() && i + 1 < text.size() ? i + 2 : i + 1;
        const int columns = cp932::columns(text.mid(i, next - i));
        if (used + columns > width)
            break;
        out += text.mid(i, next - i);
        used += columns;
        i = next;
    }
    return out + QString(width - used, QLatin1Char(' '));
}

Rule2025ReportWall reportWall(const ExtraWall &wall, const QString &kind, int index)
{
    Rule2025ReportWall row;
    row.name = wall.name.trimmed();
    row.typedMultiplier = wall.multiplier.trimmed();
    row.multiplier = row.typedMultiplier;
    row.lengths = wall.lengths;
    try {
        const ExtraWallResult counted = CountExtraWall(wall, kind, index);
        row.multiplier = MultiplierText(counted.counted);
        row.capped = counted.capped;
        for (int column = 0; column < kLengthColumns; ++column)
            row.products[std::size_t(column)] = LengthText(counted.products[std::size_t(column)]);
    } catch (const Error &) {
    }
    return row;
}

bool typed(const ExtraWall &wall)
{
    if (!wall.name.trimmed().isEmpty() || !wall.multiplier.trimmed().isEmpty())
        return true;
    for (const QString &length : wall.lengths)
        if (!length.trimmed().isEmpty())
            return true;
    return false;
}

QString coefficientOf(const QString &lw)
{
    try {
        return Decimal::fromText(lw).shifted(2).toString();
    } catch (const Error &) {
        return {};
    }
}

// A wall's value line after the Table 1 layout: the label (39 columns),
// the counted multiplier (3), the four lengths and the four products.
QString wallLine(const QString &kind, const Rule2025ReportWall &wall)
{
    // A long name gives way ("…") to the typed multiplier's note.
    const QString note =
        wall.capped ? QStringLiteral("（倍率%1）").arg(wall.typedMultiplier) : QString();
    const QString name =
        ShortenToColumns(wall.name, 39 - cp932::columns(kind) - cp932::columns(note)) + note;
    QStringList values;
    for (const QString &length : wall.lengths)
        values << length.trimmed().rightJustified(5);
    for (const QString &product : wall.products)
        values << product.trimmed().rightJustified(5);
    return QLatin1Char('|') + toColumns(kind + name, 39) + QLatin1Char('|') +
           toColumns(wall.multiplier, 3) + QStringLiteral("| ") +
           values.join(QStringLiteral("| ")) + QLatin1Char('|');
}

// A summary line: the label over 72 columns, the four values under the
// effective lengths.
QString summaryLine(const QString &label, const std::array<QString, kLengthColumns> &values)
{
    QStringList cells;
    for (const QString &value : values)
        cells << value.trimmed().rightJustified(5);
    return QLatin1Char('|') + toColumns(label, 71) + QStringLiteral("| ") +
           cells.join(QStringLiteral("| ")) + QLatin1Char('|');
}

} // namespace

Rule2025Report MakeRule2025Report(const FieldStore &sheet, const Rule2025 &rule)
{
    Rule2025Report report;
    report.lw2 = rule.lw2.trimmed();
    report.lw1 = rule.lw1.trimmed();
    report.coefficient2 = coefficientOf(rule.lw2);
    report.coefficient1 = coefficientOf(rule.lw1);
    report.wind = rule.windCoefficient.trimmed();

    std::array<Decimal, kLengthColumns> sums;
    bool sumsReadable = true;
    for (int i = 0; i < rule.addedTypes.size(); ++i)
        if (typed(rule.addedTypes.at(i)))
            report.added << reportWall(rule.addedTypes.at(i), QStringLiteral("追加の壁"), i);
    for (int i = 0; i < rule.quasiWalls.size(); ++i) {
        if (!typed(rule.quasiWalls.at(i)))
            continue;
        report.quasi << reportWall(rule.quasiWalls.at(i), QStringLiteral("準耐力壁等"), i);
        try {
            const ExtraWallResult counted =
                CountExtraWall(rule.quasiWalls.at(i), QStringLiteral("準耐力壁等"), i);
            for (int column = 0; column < kLengthColumns; ++column)
                sums[std::size_t(column)] =
                    sums[std::size_t(column)] + counted.products[std::size_t(column)];
        } catch (const Error &) {
            sumsReadable = false;
        }
    }
    for (int column = 0; column < kLengthColumns; ++column) {
        const auto c = std::size_t(column);
        if (sumsReadable)
            report.quasiSum[c] = LengthText(sums[c]);
        try {
            const Decimal cap =
                QuasiCap(Decimal::fromText(sheet.text(fields::requiredField(column))));
            report.quasiCap[c] = LengthText(cap);
            if (sumsReadable)
                report.quasiCounted[c] = LengthText(smaller(sums[c], cap));
        } catch (const Error &) {
        }
    }
    return report;
}

QString Rule2025CoefficientCells(const QString &lw, const QString &coefficient)
{
    return toColumns(lw.rightJustified(8), 8) + QStringLiteral("  |") +
           toColumns(coefficient.rightJustified(7), 7) + QStringLiteral("  ");
}

QString Rule2025WindCell(const QString &wind)
{
    return QLatin1Char(' ') + toColumns(wind.rightJustified(4), 4) + QLatin1Char(' ');
}

QStringList Rule2025TextLines(const Rule2025Report &report)
{
    // clang-format off
    const QString rowBorder = QStringLiteral("+---------------------------------------+---+------+------+------+------+------+------+------+------+");
    QStringList lines{
        QString(),
        QStringLiteral("表－４（ 追加の壁・準耐力壁等 ）"),
        QStringLiteral("+---------------------------------------+---+---------------------------+---------------------------+"),
        QStringLiteral("|                                       | 倍|  当 該 軸 組 長 さ (ｍ)   |      軸 組 長 さ（ｍ）    |"),
        QStringLiteral("|                                       |   +-------------+-------------+-------------+-------------+"),
        QStringLiteral("|                                       |   |   張り間    |   けた行    |   張り間    |    けた行   |"),
        QStringLiteral("|                                       |   +------+------+------+------+------+------+------+------+"),
        QStringLiteral("|   軸 組 の 種 類                      | 率| ２階 | １階 | ２階 |  1階 | ２階 | １階 | ２階 | １階 |"),
        rowBorder,
    };
    // clang-format on
    for (const Rule2025ReportWall &wall : report.added)
        lines << wallLine(QStringLiteral("追加）"), wall) << rowBorder;
    for (const Rule2025ReportWall &wall : report.quasi)
        lines << wallLine(QStringLiteral("準耐）"), wall) << rowBorder;
    lines << summaryLine(QStringLiteral("  準耐力壁等の計"), report.quasiSum)
          << summaryLine(QStringLiteral("  算入の上限（必要軸組長さの１／２、切り捨て）"),
                         report.quasiCap)
          << summaryLine(QStringLiteral("  準耐力壁等の算入（表－１の合計に含む）"),
                         report.quasiCounted)
          // clang-format off
          << QStringLiteral("+----------------------------------------------------------------+------+------+------+------+------+");
    // clang-format on
    return lines;
}

namespace {

// Table 4 on the page, in the columns of Table 1: the name, the multiplier as
// typed and as counted, the four lengths and the four effective lengths.
constexpr int kTableLeft = 100;
constexpr int kTableRight = 2300;
constexpr int kNameRight = 750;
constexpr int kTypedRight = 900;
constexpr int kCountedRight = 1100;
constexpr int kLengthLeft[kLengthColumns] = {1100, 1250, 1400, 1550};
constexpr int kProductLeft[kLengthColumns] = {1700, 1850, 2000, 2150};
constexpr int kColumnWidth = 150;
constexpr int kTitleHeight = 50;   // the title's line above the frame
constexpr int kHeadingRow = 50;    // each of the three heading rows
constexpr int kRowHeight = 50;     // each wall and summary row
constexpr int kTextDown = 6;       // a text's top below its row's top
constexpr int kCellMargin = 8;     // between a text and its cell's rules
constexpr int kSummaryRows = 3;

const QString kTable4Title = QStringLiteral("表－４（ 追加の壁・準耐力壁等 ）");

// A text at the right of its cell; a number too wide for it shows as "###",
// never cut.
void drawNumber(PageCanvas &canvas, int left, int right, int y, const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return;
    const int room = right - left - 2 * kCellMargin;
    const QString shown = canvas.textWidth(value) > room ? QStringLiteral("###") : value;
    canvas.textOut(right - kCellMargin - canvas.textWidth(shown), y, shown);
}

// The title and the three heading rows from top; returns the top of the
// first row.
int drawHeading(PageCanvas &canvas, int top, bool continued)
{
    canvas.textOut(150, top, continued ? kTable4Title + QStringLiteral("（続き）") : kTable4Title);
    const int frame = top + kTitleHeight;
    const int body = frame + 3 * kHeadingRow;
    canvas.line(kTableLeft, frame, kTableRight, frame);
    canvas.line(kLengthLeft[0], frame + kHeadingRow, kTableRight, frame + kHeadingRow);
    canvas.line(kLengthLeft[0], frame + 2 * kHeadingRow, kTableRight, frame + 2 * kHeadingRow);
    canvas.line(kTableLeft, body, kTableRight, body);
    for (const int x : {kTableLeft, kNameRight, kTypedRight, kCountedRight, kProductLeft[0],
                        kTableRight})
        canvas.line(x, frame, x, body);
    for (const int x : {kLengthLeft[2], kProductLeft[2]})
        canvas.line(x, frame + kHeadingRow, x, body);
    for (const int x : {kLengthLeft[1], kLengthLeft[3], kProductLeft[1], kProductLeft[3]})
        canvas.line(x, frame + 2 * kHeadingRow, x, body);

    const int middle = frame + kHeadingRow + kTextDown;
    canvas.textOut(kTableLeft + 2 * kCellMargin, middle, QStringLiteral("名称"));
    canvas.textOut(kNameRight + kCellMargin, middle, QStringLiteral("倍率"));
    canvas.textOut(kTypedRight + kCellMargin, middle, QStringLiteral("採用倍率"));
    const QString groups[2] = {QStringLiteral("当 該 軸 組 長 さ (ｍ)"),
                               QStringLiteral("軸 組 長 さ（ｍ）")};
    for (int group = 0; group < 2; ++group)
        canvas.textOut((group == 0 ? kLengthLeft[0] : kProductLeft[0]) +
                           (4 * kColumnWidth - canvas.textWidth(groups[group])) / 2,
                       frame + kTextDown, groups[group]);
    const QString directions[2] = {QStringLiteral("張り間"), QStringLiteral("けた行")};
    const QString storeys[2] = {QStringLiteral("２階"), QStringLiteral("１階")};
    for (int group = 0; group < 2; ++group) {
        const int *lefts = group == 0 ? kLengthLeft : kProductLeft;
        for (int d = 0; d < 2; ++d) {
            const int left = lefts[2 * d];
            canvas.textOut(left + (2 * kColumnWidth - canvas.textWidth(directions[d])) / 2,
                           middle, directions[d]);
            for (int st = 0; st < 2; ++st) {
                const int cell = left + st * kColumnWidth;
                canvas.textOut(cell + (kColumnWidth - canvas.textWidth(storeys[st])) / 2,
                               frame + 2 * kHeadingRow + kTextDown, storeys[st]);
            }
        }
    }
    return body;
}

struct TableRow {
    QString name;
    const Rule2025ReportWall *wall = nullptr;         // a wall's row
    const std::array<QString, kLengthColumns> *values = nullptr; // a summary row
};

// One row from top, closed by the rule below it.
void drawRow(PageCanvas &canvas, int top, const TableRow &row)
{
    const int bottom = top + kRowHeight;
    const int y = top + kTextDown;
    canvas.line(kTableLeft, bottom, kTableRight, bottom);
    canvas.line(kTableLeft, top, kTableLeft, bottom);
    canvas.line(kTableRight, top, kTableRight, bottom);
    for (int column = 0; column < kLengthColumns; ++column)
        canvas.line(kProductLeft[column], top, kProductLeft[column], bottom);
    if (row.wall) {
        for (const int x : {kNameRight, kTypedRight, kCountedRight, kLengthLeft[1], kLengthLeft[2],
                            kLengthLeft[3]})
            canvas.line(x, top, x, bottom);
        const int nameLeft = kTableLeft + kCellMargin;
        canvas.textOut(nameLeft, y,
                       ShortenToPixels(canvas, row.name, kNameRight - kCellMargin - nameLeft));
        drawNumber(canvas, kNameRight, kTypedRight, y, row.wall->typedMultiplier);
        drawNumber(canvas, kTypedRight, kCountedRight, y, row.wall->multiplier);
        for (int column = 0; column < kLengthColumns; ++column) {
            const auto c = std::size_t(column);
            drawNumber(canvas, kLengthLeft[column], kLengthLeft[column] + kColumnWidth, y,
                       row.wall->lengths[c]);
            drawNumber(canvas, kProductLeft[column], kProductLeft[column] + kColumnWidth, y,
                       row.wall->products[c]);
        }
    } else {
        const int labelLeft = kTableLeft + 2 * kCellMargin;
        canvas.textOut(labelLeft, y,
                       ShortenToPixels(canvas, row.name, kProductLeft[0] - kCellMargin - labelLeft));
        for (int column = 0; column < kLengthColumns; ++column)
            drawNumber(canvas, kProductLeft[column], kProductLeft[column] + kColumnWidth, y,
                       (*row.values)[std::size_t(column)]);
    }
}

} // namespace

int Rule2025TableHeight(const Rule2025Report &report)
{
    const auto rows = int(report.added.size() + report.quasi.size()) + kSummaryRows;
    return kTitleHeight + 3 * kHeadingRow + rows * kRowHeight;
}

int DrawRule2025Table(PageCanvas &canvas, const Rule2025Report &report, int top, int bottom,
                      const std::function<std::pair<int, int>()> &nextPage)
{
    QList<TableRow> rows;
    for (const Rule2025ReportWall &wall : report.added)
        rows.append({QStringLiteral("追加）") + wall.name, &wall, nullptr});
    for (const Rule2025ReportWall &wall : report.quasi)
        rows.append({QStringLiteral("準耐）") + wall.name, &wall, nullptr});
    rows.append({QStringLiteral("準耐力壁等の計"), nullptr, &report.quasiSum});
    rows.append({QStringLiteral("算入の上限（必要軸組長さの１／２、切り捨て）"), nullptr,
                 &report.quasiCap});
    rows.append({QStringLiteral("準耐力壁等の算入（表－１の合計に含む）"), nullptr,
                 &report.quasiCounted});

    int y = drawHeading(canvas, top, false);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (y + kRowHeight > bottom) {
            // Not one more row here: the table goes on on the next page,
            // under its title and headings again.
            std::tie(top, bottom) = nextPage();
            y = drawHeading(canvas, top, true);
        }
        drawRow(canvas, y, rows.at(i));
        y += kRowHeight;
    }
    return y;
}

QStringList Rule2025LwBasisLines(const QString &basis)
{
    constexpr int kColumns = 101;
    const QString note =
        QStringLiteral("注) Lwの根拠: ") + (basis.isEmpty() ? kLwTypedNote : basis);
    const qsizetype arrow = note.indexOf(QStringLiteral(" → "));
    if (cp932::columns(note) <= kColumns || arrow < 0)
        return {note};
    return {note.left(arrow), QStringLiteral("    ") + note.mid(arrow + 1)};
}

void DrawRule2025LwBasis(PageCanvas &canvas, const QString &basis)
{
    constexpr int kLeft = 150;
    constexpr int kFirstLine = 2130;
    constexpr int kLineStep = 60;
    int y = kFirstLine;
    for (const QString &line : Rule2025LwBasisLines(basis)) {
        canvas.textOut(kLeft, y, line);
        y += kLineStep;
    }
}

} // namespace tarvik
