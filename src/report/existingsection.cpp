// 3. 存在壁量
#include "report/calcreportsections.h"
#include "report/reportnumbers.h"
#include "report/rule2025report.h"
#include "sheet/project.h"
#include "sheet/sheetfields.h"

#include <array>
#include <optional>

namespace tarvik {

namespace {

using namespace reportnumbers;

// The sheet's wall types 1..5: name and multiplier.
struct FixedType {
    const char16_t *name;
    const char *multiplier;
};
// Indexed by type − 1, so the order must follow the sheet's type numbers. The multipliers are
// text, as they take the same path through valueOf() as the typed multiplier of type 6.
constexpr FixedType kFixedTypes[5] = {
    {u"(1) 土塗り壁又は木ずりを柱及び間柱の片側に打ち付けたもの", "0.5"},
    {u"(2) 3.0cm×9.0cmの筋かい", "1.5"},
    {u"(3) 4.5cm×9.0cmの筋かい", "2.0"},
    {u"(4) (2)の筋かいをたすき掛けに入れたもの", "3.0"},
    {u"(5) (3)の筋かいをたすき掛けに入れたもの", "4.0"},
};

// Sheet columns in the table's order: span 2F, span 1F, girder 2F, girder 1F.
constexpr int kColumns[4] = {0, 1, 2, 3};

using Sums = std::array<std::optional<Decimal>, 4>;

// Adds one product to a column's running sum. An empty optional marks a lost sum: the first
// product valueOf() cannot read clears it, and later products do not bring it back. With 1.50, an
// unreadable text and 2.00, the column ends empty, not at 3.50.
void addTo(Sums &sums, int column, const QString &product)
{
    auto &sum = sums[std::size_t(column)];
    const std::optional<Decimal> value = valueOf(product);
    if (!sum)
        return;
    if (!value) {
        sum.reset();
        return;
    }
    *sum = *sum + *value;
}

// A lost sum prints as a dash, so a partial total does not appear as if it were complete.
QString sumText(const Sums &sums, int column)
{
    const auto &sum = sums[std::size_t(column)];
    return sum ? fixed2(*sum) : QStringLiteral("―");
}

// The counted multiplier's cell: the value, and the cap where it applied.
QString countedCell(const QString &typed, bool since2025)
{
    const std::optional<Decimal> value = valueOf(typed);
    if (!value)
        return typed.trimmed();
    if (!since2025)
        return MultiplierText(*value);
    // The mark depends on values, not texts. With the cap of 7.0 that the table's note states, a
    // typed 8 shows the capped figure with （上限）, while exactly 7 gets no mark because the
    // comparison is strict.
    const Decimal counted = CountedMultiplier(*value);
    return counted < *value ? MultiplierText(counted) + QStringLiteral("（上限）")
                            : MultiplierText(counted);
}

QString multiplierCell(const QString &typed)
{
    const std::optional<Decimal> value = valueOf(typed);
    return value ? MultiplierText(*value) : typed.trimmed();
}

// Builds one table with a note under it. Both rules share the rows of types 1 to 6; then the older
// rule closes with the sheet's total, while the 2025 rule goes on with added walls, quasi walls
// and their cap before its total.
class ExistingLength : public ReportSection {
public:
    QString title() const override { return QStringLiteral("存在壁量"); }

    ReportRows rows(const Project &project) const override
    {
        const FieldStore &sheet = project.sheet;
        const bool since2025 = project.rule.since2025();
        // Three descriptive columns, four lengths and four effective lengths. The head spans
        // 1+1+1+4+4 and the sum rows 7+1+1+1+1 both come to eleven, so a change in the columns has
        // to be carried through all of these.
        TableColumns columns{{34, CellAlign::Left}, {8, CellAlign::Right}, {10, CellAlign::Right}};
        for (int i = 0; i < 8; ++i)
            columns << TableColumn{9, CellAlign::Right};
        TableBuilder table(columns, reportstyle::kNoteSize);
        table.headCells(
            QList<TableCell>{{QStringLiteral("軸組の種類"), 1, CellAlign::Centre},
                             {QStringLiteral("倍率"), 1, CellAlign::Centre},
                             {QStringLiteral("算入倍率"), 1, CellAlign::Centre},
                             {QStringLiteral("軸組の長さ L (m)"), 4, CellAlign::Centre},
                             {QStringLiteral("有効長さ L × 算入倍率 (m)"), 4, CellAlign::Centre}});
        QList<TableCell> second{{}, {}, {}};
        // The outer loop repeats the four captions, once under the lengths and once under the
        // effective lengths. Column 0 gives 張り間 and 2階, column 3 gives けた行 and 1階.
        for (int i = 0; i < 2; ++i)
            for (int column : kColumns)
                second << TableCell(
                    QStringLiteral("%1\n%2").arg(
                        column < 2 ? QStringLiteral("張り間") : QStringLiteral("けた行"),
                        column % 2 == 0 ? QStringLiteral("2階") : QStringLiteral("1階")),
                    1, CellAlign::Centre);
        table.headCells(second);

        Sums bearing;
        // A fresh optional is empty, which addTo() takes as a lost sum, so the columns have to
        // start from an explicit zero.
        for (auto &sum : bearing)
            sum = Decimal();
        // Types 1..6 of the sheet.
        for (int type = 1; type <= 6; ++type) {
            QString name, multiplier;
            if (type <= 5) {
                name = QString::fromUtf16(kFixedTypes[type - 1].name);
                multiplier = QLatin1String(kFixedTypes[type - 1].multiplier);
            } else {
                const QString kind = sheet.comboText();
                name = QStringLiteral("(6) ") +
                       (kind.isEmpty() ? QStringLiteral("その他の軸組") : kind);
                multiplier = sheet.text(QStringLiteral("Edit54"));
            }
            QStringList cells{name, multiplierCell(multiplier), countedCell(multiplier, since2025)};
            for (int column : kColumns)
                cells << fixed2(sheet.text(fields::lengthField(type, column)));
            for (int column : kColumns) {
                // The product is taken from the sheet, not multiplied here. The sum receives this
                // raw text, not the text fixed2() makes for the cell.
                const QString product = sheet.cell(column, type);
                cells << fixed2(product);
                addTo(bearing, column, product);
            }
            table.row(cells);
        }

        // The total is the sheet's own field; bearing is not printed on this path, and the early
        // return means the 2025 report is not made for an older-rule project.
        if (!since2025) {
            QList<TableCell> total{{QStringLiteral("存在壁量（合計）"), 7}};
            for (int column : kColumns)
                total << TableCell(fixed2(sheet.text(fields::totalField(column))));
            table.rowCells(total);
            ReportRows rows = table.rows();
            rows << std::make_shared<SpaceRow>(12);
            rows << std::make_shared<TextRow>(
                QStringLiteral("有効長さ = 軸組の長さ × 倍率（0.01 m 未満を切り捨て）。"
                               "存在壁量 = 有効長さの合計。"),
                reportstyle::kNoteSize, 0, 20);
            return rows;
        }

        const Rule2025Report report = MakeRule2025Report(sheet, project.rule.values);
        // Writes one wall of the 2025 report in the same eleven cells as the rows above. A null
        // sums prints the products without counting them.
        const auto wallRow = [&](const QString &prefix, const Rule2025ReportWall &wall,
                                 Sums *sums) {
            QStringList cells{prefix + orDash(wall.name), multiplierCell(wall.typedMultiplier),
                              countedCell(wall.typedMultiplier, true)};
            for (const QString &length : wall.lengths)
                cells << fixed2(length);
            for (int column : kColumns) {
                const QString product = wall.products[std::size_t(column)];
                cells << orDash(fixed2(product));
                if (sums)
                    addTo(*sums, column, product);
            }
            table.row(cells);
        };
        // Added walls go into the same bearing sum as types 1 to 6, so ① covers both and must be
        // written after this loop.
        for (const Rule2025ReportWall &wall : report.added)
            wallRow(QStringLiteral("(追加) "), wall, &bearing);
        QList<TableCell> bearingRow{{QStringLiteral("耐力壁の計 ①"), 7}};
        for (int column : kColumns)
            bearingRow << TableCell(sumText(bearing, column));
        table.rowCells(bearingRow);

        // These lengths stay out of ①, because they count only up to the cap shown in the rows
        // below.
        for (const Rule2025ReportWall &wall : report.quasi)
            wallRow(QStringLiteral("(準耐力壁等) "), wall, nullptr);
        const auto summary = [&](const QString &label,
                                 const std::array<QString, kLengthColumns> &values) {
            QList<TableCell> cells{{label, 7}};
            for (int column : kColumns)
                cells << TableCell(orDash(fixed2(values[std::size_t(column)])));
            table.rowCells(cells);
        };
        summary(QStringLiteral("準耐力壁等の計"), report.quasiSum);
        summary(QStringLiteral("準耐力壁等の上限 = 必要壁量 × 1/2（0.01 m 未満切り捨て）"),
                report.quasiCap);
        summary(QStringLiteral("準耐力壁等の算入値 ② = 計と上限の小さい方"), report.quasiCounted);
        QList<TableCell> total{{QStringLiteral("存在壁量（合計） = ① + ②"), 7}};
        // Read from the sheet's total field, not added up from the ① and ② printed above.
        for (int column : kColumns)
            total << TableCell(fixed2(sheet.text(fields::totalField(column))));
        table.rowCells(total);

        ReportRows rows = table.rows();
        rows << std::make_shared<SpaceRow>(12);
        rows << std::make_shared<TextRow>(
            QStringLiteral("算入倍率 = 倍率（7.0 を上限とする）。有効長さ = 軸組の長さ × 算入倍率"
                           "（0.01 m 未満を切り捨て）。準耐力壁等は同じ方法で求めた有効長さの計を、"
                           "その階・方向の必要壁量の 1/2（0.01 m 未満を切り捨て）まで算入する。"),
            reportstyle::kNoteSize, 0, 20);
        return rows;
    }
};

} // namespace

std::unique_ptr<ReportSection> ExistingLengthSection()
{
    return std::make_unique<ExistingLength>();
}

} // namespace tarvik
