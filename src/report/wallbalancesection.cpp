// 5. 壁の配置 (4分割法)
#include "calc/sideportion.h"
#include "report/calcreportsections.h"
#include "report/reportnumbers.h"
#include "sheet/project.h"

namespace tarvik {

namespace {

using namespace reportnumbers;

// An expression as typed, shown with "×" for "*", and its value when the
// two differ: "2.73×9.10 = 24.84".
QString expressionCell(const QString &typed, const QString &value)
{
    QString expression = typed.trimmed();
    expression.replace(QLatin1Char('*'), QStringLiteral("×"));
    const QString shown = fixed2(value);
    if (expression.isEmpty())
        return shown;
    if (valueOf(expression) && fixed2(expression) == shown)
        return shown;
    return expression + QStringLiteral(" = ") + shown;
}

QString pairTitle(const SidePortionPair &pair)
{
    return QStringLiteral("%1階 %2方向")
        .arg(pair.storey)
        .arg(pair.span ? QStringLiteral("張り間") : QStringLiteral("けた行"));
}

// Prints the outcome of a side-portion check that was already made: areas, ratios, marks and
// verdicts are read from project.sidePortions and not judged again here. For each pair with an
// entry there is a title row, a row for each of its two sides and a verdict row.
class WallBalance : public ReportSection {
public:
    QString title() const override { return QStringLiteral("壁の配置（4分割法）"); }

    ReportRows rows(const Project &project) const override
    {
        const SidePortionResult &result = project.sidePortions;
        bool any = false;
        for (const SidePortionRow &row : result.rows)
            any |= row.filled;
        // With no side filled in, the section is this one line, without table or closing note.
        if (!any)
            return {std::make_shared<TextRow>(QStringLiteral("記入なし"), reportstyle::kTextSize, 0,
                                              20)};

        // Changes just the closing note: the default coefficient it names and whether (a) is
        // rounded up or cut. The table has the same columns under both rules.
        const bool since2025 = project.rule.since2025();
        TableBuilder table({{9, CellAlign::Left},
                            {27, CellAlign::Left},
                            {8, CellAlign::Right},
                            {17, CellAlign::Right},
                            {27, CellAlign::Left},
                            {8, CellAlign::Right},
                            {6, CellAlign::Centre}},
                           reportstyle::kNoteSize);
        table.head(
            {QStringLiteral("側端部分"), QStringLiteral("側端部分の床面積(㎡)"),
             QStringLiteral("係数\n(m/㎡)"), QStringLiteral("(a) 必要壁量(m)\n= 床面積 × 係数"),
             QStringLiteral("(b) 存在壁量(m)"), QStringLiteral("b/a"), QStringLiteral("b/a>1")});
        for (int p = 0; p < kSidePortionPairs; ++p) {
            const SidePortionPair &pair = result.pairs[std::size_t(p)];
            // Pair p owns rows 2p and 2p + 1, so pair 1 reads rows 2 and 3. The result's rows, its
            // grid and the row labels all share this numbering.
            const int first = 2 * p;
            if (!result.rows[first].filled && !result.rows[first + 1].filled)
                continue;
            // The title spans all seven columns. The spans of the other merged rows also add up to
            // seven (1 + 6 and 2 + 5), so a new column means changing these numbers too.
            table.rowCells(QList<TableCell>{{pairTitle(pair), 7}}).keepWithNext();
            for (int row = first; row < first + 2; ++row) {
                const SidePortionRow &values = result.rows[std::size_t(row)];
                // The typed text comes from the grid inside the result, so each expression stands
                // beside the value the check holds for it.
                const auto &typed = result.grid.cells[std::size_t(row)];
                if (!values.filled) {
                    table.rowCells(QList<TableCell>{{SidePortionRowLabel(row)},
                                                    {QStringLiteral("記入なし"), 6}});
                    continue;
                }
                const QString area = fixed2(values.area);
                const QString coefficient = plain(values.coefficient);
                // For an area of 24.84 and a coefficient of 0.15 the product is 3.726; by the
                // closing note, (a) is then 3.73 under the 2025 rule and 3.72 before it.
                table.row(
                    {SidePortionRowLabel(row), expressionCell(typed[kSideArea], values.area),
                     coefficient,
                     QStringLiteral("%1 × %2 = %3").arg(area, coefficient, fixed2(values.required)),
                     expressionCell(typed[kSideExisting], values.existing),
                     orDash(values.ratio.trimmed()), orDash(values.mark)});
            }
            QString verdict;
            if (!pair.checked) {
                verdict = QStringLiteral("判定なし");
            } else {
                const QString a = result.rows[first].ratio.trimmed();
                const QString b = result.rows[first + 1].ratio.trimmed();
                // Uses the marks set by the check, not the printed b/a, which the note says is cut
                // to two decimals: a ratio slightly above 1 can print as 1.00.
                const bool bothOver = result.rows[first].mark == QStringLiteral("○") &&
                                      result.rows[first + 1].mark == QStringLiteral("○");
                if (bothOver) {
                    verdict = QStringLiteral("両側とも b/a > 1");
                } else if (pair.hasRatio) {
                    const auto va = valueOf(a), vb = valueOf(b);
                    // Puts the smaller b/a on top: 0.80 and 1.60 print as 0.80 / 1.60, whichever
                    // side comes first. The quotient itself is pair.ratio from the check, so this
                    // choice must agree with the way the check divides.
                    const bool aSmaller = va && vb && *va <= *vb;
                    verdict = QStringLiteral("壁率比 = %1 / %2 = %3")
                                  .arg(aSmaller ? a : b, aSmaller ? b : a, pair.ratio);
                } else {
                    verdict = QStringLiteral("壁率比なし（b/a がともに 0）");
                }
                // Each of the three checked cases gets the verdict appended; an unchecked pair
                // ends at 判定なし.
                verdict += QStringLiteral("　判定 ") + pair.verdict();
            }
            table.rowCells(QList<TableCell>{{pairTitle(pair) + QStringLiteral("の判定"), 2},
                                            {verdict, 5, CellAlign::Left}});
        }
        ReportRows rows = table.rows();
        rows << std::make_shared<SpaceRow>(12);
        rows << std::make_shared<TextRow>(
            QStringLiteral("側端部分の床面積・存在壁量は 0.01 未満を切り捨てる。係数を記入しない"
                           "側端部分は、その階の%1を用いる。(a) は 0.01 m 未満を%2。"
                           "b/a は小数第3位以下を切り捨てる。壁率比 = 小さい方の b/a ÷ 大きい方の "
                           "b/a（小数第3位以下を切り捨て）。両側とも b/a が 1 を超えるとき、又は"
                           "壁率比が 0.5 以上のとき ＯＫ。")
                .arg(since2025 ? QStringLiteral("Lw / 100") : QStringLiteral("地震力の係数"),
                     since2025 ? QStringLiteral("切り上げる") : QStringLiteral("切り捨てる")),
            reportstyle::kNoteSize, 0, 20);
        return rows;
    }
};

} // namespace

std::unique_ptr<ReportSection> WallBalanceSection()
{
    return std::make_unique<WallBalance>();
}

} // namespace tarvik
