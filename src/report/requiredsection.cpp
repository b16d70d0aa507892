// 2. 必要壁量
#include "report/calcreportsections.h"
#include "report/reportnumbers.h"
#include "sheet/project.h"

namespace tarvik {

namespace {

using namespace reportnumbers;

// By sheet column (0 span 2F, 1 span 1F, 2 girder 2F, 3 girder 1F).
const char *const kProjectedArea[4] = {"Edit7", "Edit8", "Edit9", "Edit10"};
// One field per column here, as both direction and storey count, whereas rows() picks the
// earthquake fields by storey alone. The arrays share one column order, so a reordering has to be
// made in each of them.
const char *const kWindLength[4] = {"Edit13", "Edit14", "Edit15", "Edit16"};
const char *const kRequired[4] = {"Edit17", "Edit18", "Edit19", "Edit20"};

// Prints lengths the sheet already holds and does not multiply anything itself: the products in
// the cells are text put together from separate fields.
class RequiredLength : public ReportSection {
public:
    QString title() const override { return QStringLiteral("必要壁量"); }

    ReportRows rows(const Project &project) const override
    {
        const FieldStore &sheet = project.sheet;
        const bool since2025 = project.rule.since2025();
        const Rule2025 &values = project.rule.values;
        const QString wind = since2025 ? fixed2(values.windCoefficient) : QStringLiteral("0.50");

        // The shares add up to 100, so each reads as a percentage; head and rows give their cells
        // in this order.
        TableBuilder table({{7, CellAlign::Left},
                            {11, CellAlign::Left},
                            {33, CellAlign::Right},
                            {27, CellAlign::Right},
                            {12, CellAlign::Right},
                            {10, CellAlign::Centre}});
        table.head({QStringLiteral("階"), QStringLiteral("方向"),
                    since2025 ? QStringLiteral("地震力：床面積(㎡) × Lw/100 = (m)")
                              : QStringLiteral("地震力：床面積(㎡) × 係数 = (m)"),
                    QStringLiteral("風圧力：見付面積(㎡) × 係数 = (m)"),
                    QStringLiteral("必要壁量(m)"), QStringLiteral("採用")});
        for (int column : reportcolumns::storeyOrder(reportcolumns::isOneStorey(project))) {
            // Even columns are the upper storey: columns 0 and 2 both read Edit2 and Edit5, so the
            // two directions of a storey show the same area and earthquake length.
            const bool upper = column % 2 == 0;
            const QString area = fixed2(sheet.text(upper ? "Edit2" : "Edit3"));
            const QString earthquake = fixed2(sheet.text(upper ? "Edit5" : "Edit6"));
            QString coefficient;
            if (since2025) {
                coefficient = QStringLiteral("%1/100").arg(plain(upper ? values.lw2 : values.lw1));
            } else {
                coefficient = plain(sheet.text(upper ? "ZkeisuPl2" : "ZkeisuPl1"));
            }
            const QString windLength = fixed2(sheet.text(kWindLength[column]));
            const QString required = fixed2(sheet.text(kRequired[column]));
            QString basis = QStringLiteral("―");
            // The comparison uses the texts as printed. Equal lengths count as 地震力, so 5.00
            // against 5.00 gives that word; if either text yields no value, the dash set above
            // stays.
            const auto e = valueOf(earthquake), w = valueOf(windLength);
            if (e && w)
                basis = *e >= *w ? QStringLiteral("地震力") : QStringLiteral("風圧力");
            // One arg call fills the three places in a single pass, so a percent sign inside a
            // field's text is not taken for a place.
            table.row({reportcolumns::storey(column), reportcolumns::direction(column),
                       QStringLiteral("%1 × %2 = %3").arg(area, coefficient, earthquake),
                       QStringLiteral("%1 × %2 = %3")
                           .arg(fixed2(sheet.text(kProjectedArea[column])), wind, windLength),
                       required, basis});
        }
        ReportRows rows = table.rows();
        rows << std::make_shared<SpaceRow>(12);
        const QString rounding =
            since2025 ? QStringLiteral("いずれの積も 0.01 m 未満を切り上げる（安全側）。")
                      : QStringLiteral("いずれの積も 0.01 m 未満を切り捨てる。");
        QString earthquakeNote =
            since2025 ? QStringLiteral("地震力に対する必要壁量 = 床面積 × Lw / 100（Lw：cm/㎡）。")
                      : QStringLiteral(
                            "地震力に対する必要壁量 = 床面積 × 建物の種類と階による係数（m/㎡）。");
        // The note takes the same wind text as the cells, so the two agree on the coefficient.
        rows << std::make_shared<TextRow>(
            earthquakeNote +
                QStringLiteral("風圧力に対する必要壁量 = 見付面積 × %1（m/㎡）。").arg(wind) +
                rounding + QStringLiteral("必要壁量は両者の大きい方。"),
            reportstyle::kNoteSize, 0, 20);
        return rows;
    }
};

} // namespace

std::unique_ptr<ReportSection> RequiredLengthSection()
{
    return std::make_unique<RequiredLength>();
}

} // namespace tarvik
