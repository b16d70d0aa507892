/*
 * Turns the extra walls and Lw values of the 2025 rule into display strings, and lays those out as
 * fixed-width checklist lines or as text on a page canvas. MakeRule2025Report comes first: it
 * counts the walls, applies the cap and stores finished text in a Rule2025Report, which the Table
 * 4 functions then place without calculating. An entry that raises Error while being counted does
 * not stop the report; the strings that depend on it stay empty or keep the typed text. Widths in
 * the text form are columns of code page 932, not characters.
 */
#include "report/rule2025report.h"

#include "calc/lwbasis.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "report/recordedpage.h"
#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

namespace tarvik {

namespace {

// A text cut or filled with spaces to exactly `width` columns.
QString toColumns(const QString &text, int width)
{
    // Walks by whole characters, keeping a surrogate pair together, and stops at the first one
    // that would overstep the width. Two double-width characters cut to 3 columns give the first
    // one and a space, so the bars after the cell stay in line.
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
    // The typed values go in first, so that when CountExtraWall throws, the row still shows the
    // typed multiplier and lengths, with empty products and capped false.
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
    // Blanks alone do not count as typed, but a single filled field is enough, so a half-entered
    // wall still gets its row.
    if (!wall.name.trimmed().isEmpty() || !wall.multiplier.trimmed().isEmpty())
        return true;
    for (const QString &length : wall.lengths)
        if (!length.trimmed().isEmpty())
            return true;
    return false;
}

QString coefficientOf(const QString &lw)
{
    // Moves the decimal point two places instead of dividing, so the digits stay as they are:
    // 18.34 becomes 0.1834. Text that cannot be read gives an empty cell.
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
    QString name = wall.name;
    // The mark with the typed multiplier shares the label's 39 columns with the kind and the name.
    if (wall.capped)
        name += QStringLiteral("（倍率%1）").arg(wall.typedMultiplier);
    QStringList values;
    for (const QString &length : wall.lengths)
        values << length.trimmed().rightJustified(5);
    // Padding to 5 never cuts, so a longer value widens the line. With values of up to 5 columns
    // the line is 1 + 39 + 1 + 3 + 2 + 8 × 5 + 7 × 2 + 1 = 101 columns.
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
    // The first value starts after 1 + 71 + 2 = 74 columns, exactly where wallLine's first product
    // starts (46 + 4 × 7), so the sums stand under the products.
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

    // Only quasi-bearing walls are added up here. One that cannot be counted clears sumsReadable,
    // which blanks the sum and the counted value in all four columns, as a partial total would
    // look complete.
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
            // Counted again because the report row holds only formatted text, while the sum needs
            // the Decimal values. The index passed is the wall's place in the rule's list, which
            // differs from its place in the report when empty walls are skipped.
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
        // The try is inside the loop, so an unreadable required length empties the cap and counted
        // value of its own column only. The smaller of sum and cap counts: a sum of 6.00 against a
        // cap of 4.50 gives 4.50.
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
    // rightJustified pads short text and toColumns cuts long text, so the cells stay 10 and 9
    // columns wide around the bar whatever was typed.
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
    // The heading ends with a row border and each wall line brings its own after it, so the
    // summary lines follow a border even when there are no walls.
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

void DrawRule2025Table(PageCanvas &canvas, const Rule2025Report &report)
{
    // Below Table 3 (which ends at 3250): the title, then one line per row at
    // the effective-length columns of Table 1.
    constexpr int kTitleY = 3265;
    constexpr int kFirstRowY = 3305;
    constexpr int kRowStep = 36;
    constexpr int kRows = 5;
    constexpr int kProductX[kLengthColumns] = {1750, 1900, 2050, 2200};
    canvas.textOut(150, kTitleY, QStringLiteral("表－４（ 追加の壁・準耐力壁等 ）"));
    int row = 0;
    const auto wallRow = [&](const QString &kind, const Rule2025ReportWall &wall) {
        if (row >= kRows - 1)
            return;
        const int y = kFirstRowY + row++ * kRowStep;
        QString name = kind + wall.name;
        if (wall.capped)
            name += QStringLiteral("（倍率%1）").arg(wall.typedMultiplier);
        canvas.textOut(150, y, name);
        canvas.textOut(950, y, wall.multiplier);
        for (int column = 0; column < kLengthColumns; ++column)
            canvas.textOut(kProductX[column], y, wall.products[std::size_t(column)]);
    };
    for (int i = 0; i < report.added.size() && i < 2; ++i)
        wallRow(QStringLiteral("追加）"), report.added.at(i));
    for (int i = 0; i < report.quasi.size() && i < 2; ++i)
        wallRow(QStringLiteral("準耐）"), report.quasi.at(i));
    // The summary line takes the next free row: after two walls it stands at 3305 + 2 × 36 = 3377.
    const int y = kFirstRowY + row * kRowStep;
    canvas.textOut(150, y, QStringLiteral("準耐力壁等の算入 (計 / 上限 = 必要の1/2)"));
    for (int column = 0; column < kLengthColumns; ++column)
        canvas.textOut(kProductX[column], y, report.quasiCounted[std::size_t(column)]);
}

QStringList Rule2025LwBasisLines(const QString &basis)
{
    constexpr int kColumns = 101;
    const QString note =
        QStringLiteral("注) Lwの根拠: ") + (basis.isEmpty() ? kLwTypedNote : basis);
    // Only the first arrow counts. A note that fits in 101 columns, or has no arrow, stays one
    // line whatever its length.
    const qsizetype arrow = note.indexOf(QStringLiteral(" → "));
    if (cp932::columns(note) <= kColumns || arrow < 0)
        return {note};
    // Starting at arrow + 1 drops the blank before the arrow but keeps the arrow itself, so the
    // second line opens with four blanks and "→".
    return {note.left(arrow), QStringLiteral("    ") + note.mid(arrow + 1)};
}

void DrawRule2025LwBasis(PageCanvas &canvas, const QString &basis)
{
    constexpr int kLeft = 150;
    constexpr int kFirstLine = 2130;
    constexpr int kLineStep = 60;
    int y = kFirstLine;
    // Takes its lines from the same split as the text form; a second line stands at 2130 + 60 =
    // 2190.
    for (const QString &line : Rule2025LwBasisLines(basis)) {
        canvas.textOut(kLeft, y, line);
        y += kLineStep;
    }
}

} // namespace tarvik
