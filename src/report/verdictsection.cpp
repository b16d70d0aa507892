// 4. 判定
#include "report/calcreportsections.h"
#include "report/reportnumbers.h"
#include "sheet/project.h"
#include "sheet/sheetfields.h"

namespace tarvik {

namespace {

using namespace reportnumbers;

// Builds one table row per storey and direction from the sheet's required and existing wall length
// fields, then adds the note on how the verdict and the ratio are made. It computes no wall
// lengths itself, so the sheet's fields must be filled before the report is built.
class Verdict : public ReportSection {
public:
    QString title() const override { return QStringLiteral("判定"); }

    ReportRows rows(const Project &project) const override
    {
        const FieldStore &sheet = project.sheet;
        TableBuilder table({{10, CellAlign::Left},
                            {14, CellAlign::Left},
                            {18, CellAlign::Right},
                            {18, CellAlign::Right},
                            {24, CellAlign::Right},
                            {10, CellAlign::Centre}});
        table.head({QStringLiteral("階"), QStringLiteral("方向"), QStringLiteral("必要壁量(m)"),
                    QStringLiteral("存在壁量(m)"), QStringLiteral("存在 / 必要"),
                    QStringLiteral("判定")});
        for (int column : reportcolumns::storeyOrder(reportcolumns::isOneStorey(project))) {
            const QString required = sheet.text(fields::requiredField(column));
            const QString existing = sheet.text(fields::totalField(column));
            const auto r = valueOf(required), e = valueOf(existing);
            // The dash stays when either field gives no number, so a missing value is not judged.
            QString verdict = QStringLiteral("―");
            // Compares the field values, not the two-decimal texts printed beside them. Equality
            // passes: 12.50 required and 12.50 existing give ＯＫ.
            if (r && e)
                verdict = *r > *e ? QStringLiteral("ＮＧ") : QStringLiteral("ＯＫ");
            // Existing comes first, as the ratio is existing / required. An empty result prints a
            // dash in place of the whole "%1 / %2 = %3" expression.
            const QString ratio = ratioText(existing, required);
            table.row({reportcolumns::storey(column), reportcolumns::direction(column),
                       fixed2(required), fixed2(existing),
                       ratio.isEmpty() ? QStringLiteral("―")
                                       : QStringLiteral("%1 / %2 = %3")
                                             .arg(fixed2(existing), fixed2(required), ratio),
                       verdict});
        }
        ReportRows rows = table.rows();
        rows << std::make_shared<SpaceRow>(12);
        rows << std::make_shared<TextRow>(
            QStringLiteral(
                "存在壁量が必要壁量以上のとき ＯＫ。存在 / 必要 は小数第3位以下を切り捨てる。"),
            reportstyle::kNoteSize, 0, 20);
        return rows;
    }
};

} // namespace

std::unique_ptr<ReportSection> VerdictSection()
{
    return std::make_unique<Verdict>();
}

} // namespace tarvik
