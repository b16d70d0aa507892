// 6. 柱の小径
#include "calc/columnsize.h"
#include "calc/lwfrombuilding.h"
#include "core/errors.h"
#include "report/calcreportsections.h"
#include "sheet/project.h"

namespace tarvik {

namespace {

QString shown4(double value)
{
    return ShownValue(value, 4);
}

QString mm(const Decimal &value)
{
    return value.toString();
}

// Each position but the perimeter is marked （参考）, which the note under the table explains.
QString positionLabel(ColumnPosition position)
{
    return position == ColumnPosition::Perimeter
               ? ColumnPositionName(position)
               : ColumnPositionName(position) + QStringLiteral("（参考）");
}

// w of the check with the loads it adds up, as the check adds them.
QString loadFormula(const ColumnCheck &check, const BuildingValues &b, const LwFromBuilding &r)
{
    // The total is the check's own w, not a sum made here; if the check adds its loads
    // differently, the texts below have to follow.
    const QString w = ColumnLoadText(check.w);
    const QString roof = shown4(r.roof);
    const QString floorAndLive = QStringLiteral("(%1+%2)/%3").arg(
        load::kFloor.toString(), load::kLiveColumn.toString(), load::kNewtonsPerKilo.toString());
    // An inner column's wall load is worked out from the storey height, while the perimeter takes
    // the wall loads already in r.
    const bool inner = check.position == ColumnPosition::Inner;
    const QString wall2 = inner ? shown4(InnerWallLoad(b.storeyHeight2)) : shown4(r.wall2);
    const QString wall1 = inner ? shown4(InnerWallLoad(b.storeyHeight1)) : shown4(r.wall1);
    const QString wallName = inner ? QStringLiteral("内壁") : QStringLiteral("Wwall");
    // With no storey above, a column carries the roof and half of its own storey's wall: roof 1.0
    // and wall 0.8 give 1.0 + 0.5×0.8 = 1.4. Storey 1 of a one-storey building comes here too,
    // with h1.
    if (check.storey == 2 || !r.twoStoreys) {
        const QString wall = check.storey == 2 ? wall2 : wall1;
        const QString h = check.storey == 2 ? QStringLiteral("h2") : QStringLiteral("h1");
        return QStringLiteral("w = 屋根 + 0.5×%1(%2) = %3 + 0.5×%4 = %5 kN/㎡")
            .arg(wallName, h, roof, wall, w);
    }
    // Under an upper storey, its whole wall and its floor with live load are added: 1.0 + 0.8 +
    // 1.5 + 0.5×0.6 = 3.6. The wall's name, %1, is filled in at both places.
    return QStringLiteral("w = 屋根 + %1(h2) + (床+積載) + 0.5×%1(h1) = %2 + %3 + %4 + 0.5×%5 "
                          "= %6 kN/㎡")
        .arg(wallName, roof, wall2, floorAndLive, wall1, w);
}

// The buckling branch's formula with l and a put in.
QString bucklingFormula(const ColumnCheck &check)
{
    const QString l = mm(check.l);
    const QString a = ColumnAText(check.sizing.a);
    const QString value = QStringLiteral("%1 → %2 mm")
                              .arg(ShownValue(check.sizing.buckling, 1),
                                   mm(check.sizing.bucklingSize));
    // The check has already chosen the branch; this only picks its text. As the texts put it, l/a
    // equal to either limit counts as middle.
    switch (check.sizing.branch) {
    case ColumnBranch::Short:
        return QStringLiteral("短柱（l/a < %1）: de = a = %2")
            .arg(column::kShortRatio.toString(), value);
    case ColumnBranch::Middle:
        return QStringLiteral("中間（%1 ≦ l/a ≦ %2）: de = l/%3 + √((l/%3)² + a²/%4) = %5/%3 + "
                              "√((%5/%3)² + %6²/%4) = %7")
            .arg(column::kShortRatio.toString(), column::kLongRatio.toString(),
                 column::kMiddleRatio.toString(), column::kMiddleDivisor.toString(), l, a, value);
    // Long leaves the switch for the return below it, so every path returns a text.
    case ColumnBranch::Long:
        break;
    }
    return QStringLiteral("長柱（l/a > %1）: de = (%2 l² a² / %3)^(1/4) = (%2×%4²×%5²/%3)^(1/4) = %6")
        .arg(column::kLongRatio.toString(), column::kLongFactor.toString(),
             column::kLongDivisor.toString(), l, a, value);
}

QString storeyLabel(int storey)
{
    return QStringLiteral("%1階").arg(storey);
}

// Turns the column check into report rows. It keeps no state: rows() reads and checks the project
// anew on each call, and the sizing itself is left to the calc functions.
class ColumnSize : public ReportSection {
public:
    QString title() const override { return QStringLiteral("柱の小径"); }

    ReportRows rows(const Project &project) const override
    {
        // Both parts are dereferenced below, so this test has to come first.
        if (!project.columns || !project.building)
            return {std::make_shared<TextRow>(QStringLiteral("記入なし"), reportstyle::kTextSize,
                                              0, 20)};
        // Edit2 and Edit3 are the upper and ground floor areas, the same fields the text checklist
        // prints in Table 2.
        const QString area2 = project.sheet.text(QStringLiteral("Edit2"));
        const QString area1 = project.sheet.text(QStringLiteral("Edit3"));
        LwFromBuilding loads;
        BuildingValues building;
        ColumnValues values;
        QList<ColumnCheck> checks;
        // Each step needs the ones before it: the loads tell whether there are two storeys, both
        // readers take that flag, and the check takes all three results. They are declared outside
        // the try because the tables below use them.
        try {
            loads = ComputeLwFromBuilding(*project.building, area2, area1);
            building = ReadBuilding(*project.building, loads.twoStoreys);
            values = ReadColumns(*project.columns, building, loads.twoStoreys);
            checks = CheckColumns(building, loads, values);
        } catch (const Error &error) {
            // An Error from any of the four steps leaves one row with its message in place of the
            // section; other exception types pass through.
            return {std::make_shared<TextRow>(
                QStringLiteral("検討できません: %1").arg(error.message()), reportstyle::kTextSize,
                0, 20)};
        }

        ReportRows rows;
        // The inputs per storey.
        TableBuilder inputs({{16, CellAlign::Left},
                             {28, CellAlign::Right},
                             {28, CellAlign::Right},
                             {28, CellAlign::Right}});
        inputs.head({QStringLiteral("階"), QStringLiteral("柱の小径 (mm)"),
                     QStringLiteral("Fc (N/mm²)"), QStringLiteral("横架材間距離 l (mm)")});
        // The upper storey comes first, and only when there is one. Both rows repeat the same Fc.
        if (loads.twoStoreys)
            inputs.row({storeyLabel(2), mm(values.size2), values.fc.toString(), mm(values.l2)});
        inputs.row({storeyLabel(1), mm(values.size1), values.fc.toString(), mm(values.l1)});
        rows << inputs.rows() << std::make_shared<SpaceRow>(10);

        // The check per storey and position.
        TableBuilder table({{7, CellAlign::Left},
                            {12, CellAlign::Left},
                            {10, CellAlign::Right},
                            {8, CellAlign::Right},
                            {7, CellAlign::Centre},
                            {9, CellAlign::Right},
                            {10, CellAlign::Right},
                            {9, CellAlign::Right},
                            {9, CellAlign::Right},
                            {9, CellAlign::Right},
                            {8, CellAlign::Centre}});
        table.head({QStringLiteral("階"), QStringLiteral("位置"), QStringLiteral("w (kN/㎡)"),
                    QStringLiteral("a (mm)"), QStringLiteral("式"), QStringLiteral("de (mm)"),
                    QStringLiteral("細長比 (mm)"), QStringLiteral("必要 (mm)"),
                    QStringLiteral("l/de"), QStringLiteral("小径 (mm)"), QStringLiteral("判定")});
        // The cells follow the head one for one. The column headed de holds bucklingSize, while
        // sizing.de is the required size: with 88 for buckling and 65 for slenderness it is 88,
        // and a column of 105 passes.
        for (const ColumnCheck &check : checks)
            table.row({storeyLabel(check.storey), positionLabel(check.position),
                       ColumnLoadText(check.w), ColumnAText(check.sizing.a),
                       ColumnBranchName(check.sizing.branch), mm(check.sizing.bucklingSize),
                       mm(check.sizing.slender), mm(check.sizing.de),
                       ColumnRatioText(check.sizing.ratio), mm(check.size),
                       check.ok ? QStringLiteral("ＯＫ") : QStringLiteral("ＮＧ")});
        rows << table.rows() << std::make_shared<SpaceRow>(10);

        // The formulas, then each check's working.
        const int note = reportstyle::kNoteSize;
        // kNewtonsPerKilo turns kN into N, so the root comes out in mm: 2 kN/㎡ on 5 ㎡ is 10000 N,
        // over 5 N/mm² that is 2000 mm², and a is about 44.7 mm.
        rows << std::make_shared<TextRow>(
            QStringLiteral("a = √(w × Ae / ((%1/%2) × Fc) × %3)、Ae = %4 ㎡（柱1本の負担面積）")
                .arg(column::kLongTermFactor.toString(), column::kLongTermDivisor.toString(),
                     load::kNewtonsPerKilo.toString(), column::kLoadArea.toString()),
            note);
        rows << std::make_shared<TextRow>(
            QStringLiteral("必要な小径 = max(ROUNDUP(de), ROUNDUP(√%1 × l / %2))（有効細長比 %2 "
                           "以下）、小径 ≧ 必要な小径でＯＫ、l/de は小数1位切り捨て")
                .arg(column::kSlendernessSquare.toString(),
                     column::kSlendernessLimit.toString()),
            note);
        rows << std::make_shared<TextRow>(
            QStringLiteral("内部の柱は内壁をせっこうボードのみ（%1 × h / %2）とした参考値です。")
                .arg(load::kInnerWall.toString(), load::kInnerWallHeight.toString()),
            note, 0, 10);
        // A second pass over the checks in the table's order, giving each one text row of five
        // lines.
        for (const ColumnCheck &check : checks) {
            QStringList lines;
            lines << QStringLiteral("%1 %2").arg(storeyLabel(check.storey),
                                                 positionLabel(check.position));
            lines << QStringLiteral("  ") + loadFormula(check, building, loads);
            lines << QStringLiteral("  a = √(%1 × %2 / ((%3/%4) × %5) × %6) = %7 mm")
                         .arg(ColumnLoadText(check.w), column::kLoadArea.toString(),
                              column::kLongTermFactor.toString(),
                              column::kLongTermDivisor.toString(), values.fc.toString(),
                              load::kNewtonsPerKilo.toString(), ColumnAText(check.sizing.a));
            lines << QStringLiteral("  ") + bucklingFormula(check);
            // Here l/de divides by the required size, %5, not by the buckling size. The sign and
            // the verdict both follow check.ok, so they agree.
            lines << QStringLiteral("  細長比: √%1 × %2 / %3 → %4 mm、必要な小径 %5 mm、"
                                    "l/de = %2/%5 → %6、小径 %7 mm %8 %5 mm %9")
                         .arg(column::kSlendernessSquare.toString(), mm(check.l),
                              column::kSlendernessLimit.toString(), mm(check.sizing.slender),
                              mm(check.sizing.de), ColumnRatioText(check.sizing.ratio),
                              mm(check.size), check.ok ? QStringLiteral("≧") : QStringLiteral("<"),
                              check.ok ? QStringLiteral("ＯＫ") : QStringLiteral("ＮＧ"));
            rows << std::make_shared<TextRow>(lines.join(QLatin1Char('\n')), note, 0, 6);
        }
        return rows;
    }
};

} // namespace

// ColumnSize is in the unnamed namespace, so other files get the section only through this
// function, and the caller owns it.
std::unique_ptr<ReportSection> ColumnSizeSection()
{
    return std::make_unique<ColumnSize>();
}

} // namespace tarvik
