// 1. 建物概要
#include "calc/lwbasis.h"
#include "calc/lwfrombuilding.h"
#include "core/errors.h"
#include "calc/rule2025.h"
#include "report/calcreportsections.h"
#include "report/reportnumbers.h"
#include "sheet/project.h"

namespace tarvik {

namespace {

using namespace reportnumbers;

const QString kLightRoof = QStringLiteral("屋根の軽い建築物");
const QString kHeavyWalls = QStringLiteral("壁重量の重い建築物");

// Blanks are cut first, so an entry of spaces alone is treated like an empty one.
QString detailText(const QString &text)
{
    return orDash(text.trimmed());
}

// The building kind the older rule's coefficients belong to.
QString buildingKind(const QString &upper, const QString &ground)
{
    // The pair is compared as text after plain(), and both values must match one kind. 0.15 with
    // 0.29 gives the light roof; 0.15 with 0.33 matches neither pair and is shown as directly
    // specified.
    const QString u = plain(upper), g = plain(ground);
    if (u == QLatin1String("0.15") && g == QLatin1String("0.29"))
        return kLightRoof;
    if (u == QLatin1String("0.21") && g == QLatin1String("0.33"))
        return kHeavyWalls;
    return QStringLiteral("係数を直接指定");
}

QString solarText(const BuildingValues &v)
{
    // Mass leaves the switch and takes the return below with its own figure in kg; the other two
    // kinds return at once.
    switch (v.solar) {
    case SolarKind::None:
        return QStringLiteral("なし");
    case SolarKind::Standard:
        return QStringLiteral("あり（%1 N/㎡）").arg(load::kSolar.toString());
    case SolarKind::Mass:
        break;
    }
    return QStringLiteral("%1 kg").arg(v.solarMassKg.toString());
}

// The building data's inputs as read, one row each, and the working of Lw
// line by line with its formula.
void addBuildingWorking(TableBuilder &table, const Building &building, const QString &area2,
                        const QString &area1)
{
    // The computation comes first because its twoStoreys is passed to ReadBuilding(), and below it
    // decides whether the upper storey's height gets a row.
    const LwFromBuilding result = ComputeLwFromBuilding(building, area2, area1);
    const BuildingValues v = ReadBuilding(building, result.twoStoreys);
    // Numbers as typed ("3.0"), once they have been read and checked.
    const auto input = [&table](const char *key, const QString &text) {
        // The key only selects the label; the text is passed separately, so a call must pair the
        // key with the value of the same field.
        table.row({QStringLiteral("建物仕様 ") + BuildingFieldLabel(QLatin1String(key)), text});
    };
    input("roof", RoofKindName(v.roof));
    input("solar", solarText(v));
    input("ceilingInsulation", building.ceilingInsulation.trimmed());
    input("wall", WallKindName(v.wall));
    input("wallInsulation", building.wallInsulation.trimmed());
    if (result.twoStoreys)
        input("storeyHeight2", building.storeyHeight2.trimmed());
    input("storeyHeight1", building.storeyHeight1.trimmed());
    input("roofRise", building.roofRise.trimmed());
    input("eaves", building.eaves.trimmed());
    input("pitch", building.pitch.trimmed());
    input("roofLoad", v.roofLoad == RoofLoadBasis::Computed
                          ? QStringLiteral("屋根面積×Z（軒の出・勾配から）")
                          : QStringLiteral("早見表の荷重（床面積あたり）"));
    input("c0", v.c0.toString());
    for (const WorkingLine &line : LwFromBuildingWorking(v, result)) {
        // The unit follows the value after a space, and a line without a unit gets no trailing
        // blank.
        QString value = line.value;
        if (!line.unit.isEmpty())
            value += QLatin1Char(' ') + line.unit;
        table.row({QStringLiteral("算定 ") + line.name,
                   QStringLiteral("%1 = %2").arg(line.formula, value)});
    }
}

// The Lw assistant's inputs as kept with the project.
void addAssistantInputs(TableBuilder &table, const LwWeights &w)
{
    const auto input = [&table](const QString &label, const QString &text, const QString &unit) {
        table.row({QStringLiteral("荷重から ") + label,
                   QStringLiteral("%1 %2").arg(orDash(text.trimmed()), unit).trimmed()});
    };
    input(QStringLiteral("h"), w.height, QStringLiteral("m（建物の高さ）"));
    input(QStringLiteral("Co"), w.co, QStringLiteral("（標準せん断力係数）"));
    // Lw is computed here only to learn whether an upper storey was adopted: when adopted2 is
    // zero, the rows for Σw2 and Af2 are left out.
    const LwResult r = ComputeLw(w);
    if (!r.adopted2.isZero()) {
        input(QStringLiteral("Σw2"), w.weight2, QStringLiteral("kN（2階が支える重さ）"));
        input(QStringLiteral("Af2"), w.area2, QStringLiteral("㎡（2階の床面積）"));
    }
    input(QStringLiteral("Σw1"), w.weight1, QStringLiteral("kN（1階が支える重さ）"));
    input(QStringLiteral("Af1"), w.area1, QStringLiteral("㎡（1階の床面積）"));
}

// Lw and where it comes from: the rule's basis note (calc/lwbasis.h), which
// names the building data with its working, the Lw assistant's
// weights, or the designer's typed value.
void addLwBasis(TableBuilder &table, const Project &project, bool oneStorey)
{
    const Rule2025 &values = project.rule.values;
    QStringList lw;
    // Upper storey first, then ground, joined into one cell by a line break. shifted(2) moves the
    // decimal point two places for the Lw/100 figure, so 29 cm/㎡ prints as 0.29 m/㎡; a value that
    // cannot be read hands orDash() an empty text.
    if (!oneStorey)
        lw << QStringLiteral("2階 Lw = %1 cm/㎡（Lw/100 = %2 m/㎡）")
                  .arg(orDash(plain(values.lw2)),
                       orDash(valueOf(values.lw2) ? fixed2(valueOf(values.lw2)->shifted(2))
                                                  : QString()));
    lw << QStringLiteral("1階 Lw = %1 cm/㎡（Lw/100 = %2 m/㎡）")
              .arg(orDash(plain(values.lw1)),
                   orDash(valueOf(values.lw1) ? fixed2(valueOf(values.lw1)->shifted(2))
                                              : QString()));
    table.row({QStringLiteral("必要壁量の係数 Lw"), lw.join(QLatin1Char('\n'))});
    const QString basis = project.rule.lwBasis.trimmed();
    // An empty basis and the note kept for typed values get the same wording, so the reader is
    // told a source even when none was recorded.
    table.row({QStringLiteral("Lw の根拠"), basis.isEmpty() || basis == kLwTypedNote
                                                ? QStringLiteral("Lw入力値（設計者が入力した値）")
                                                : basis});
    const QString area2 = project.sheet.text(QStringLiteral("Edit2"));
    const QString area1 = project.sheet.text(QStringLiteral("Edit3"));
    // The source is judged from the values and the kept inputs, not from the basis text above. The
    // Building and Assistant cases dereference the project's matching data, which relies on
    // LwBasisSource() naming them only when that data is present.
    switch (LwBasisSource(values, project.building, project.lwAssistant, area2, area1)) {
    case LwSource::Building:
        addBuildingWorking(table, *project.building, area2, area1);
        break;
    case LwSource::Assistant:
        addAssistantInputs(table, *project.lwAssistant);
        break;
    case LwSource::Typed:
        break;
    }
    table.row({QStringLiteral("標準せん断力係数 C0"), QStringLiteral("Lw の算定に含む")});
}

// Fills a two-column table of item and content. The number of storeys decides whether upper-storey
// figures appear, and the project's rule decides whether Lw with its working or the older
// coefficients follow the areas.
class Overview : public ReportSection {
public:
    QString title() const override { return QStringLiteral("建物概要"); }

    ReportRows rows(const Project &project) const override
    {
        const FieldStore &sheet = project.sheet;
        const bool oneStorey = reportcolumns::isOneStorey(project);
        const bool since2025 = project.rule.since2025();
        TableBuilder table({{26, CellAlign::Left}, {74, CellAlign::Left}});
        table.head({QStringLiteral("項目"), QStringLiteral("内容")});
        table.row({QStringLiteral("物件名"), detailText(project.details.name)});
        table.row({QStringLiteral("建築場所"), detailText(project.details.site)});
        table.row({QStringLiteral("設計者"), detailText(project.details.designer)});
        table.row({QStringLiteral("作成日"), detailText(project.details.date)});
        table.row({QStringLiteral("階数"),
                   oneStorey ? QStringLiteral("平家建て") : QStringLiteral("2階建て")});
        QString floors;
        // The upper storey's line ends with a line break, so both storeys share one cell; a
        // one-storey building shows the ground line alone.
        if (!oneStorey)
            floors = QStringLiteral("2階 %1 ㎡\n").arg(fixed2(sheet.text("Edit2")));
        floors += QStringLiteral("1階 %1 ㎡").arg(fixed2(sheet.text("Edit3")));
        table.row({QStringLiteral("床面積"), floors});
        QString projected;
        // Edit7 and Edit9 hold the upper storey, Edit8 and Edit10 the ground storey, each pair in
        // the order span, girder.
        if (!oneStorey)
            projected = QStringLiteral("2階 張り間方向 %1 ㎡、けた行方向 %2 ㎡\n")
                            .arg(fixed2(sheet.text("Edit7")), fixed2(sheet.text("Edit9")));
        projected += QStringLiteral("1階 張り間方向 %1 ㎡、けた行方向 %2 ㎡")
                         .arg(fixed2(sheet.text("Edit8")), fixed2(sheet.text("Edit10")));
        table.row({QStringLiteral("見付面積"), projected});
        table.row({QStringLiteral("壁量基準"),
                   since2025 ? QStringLiteral("令和7年4月施行") : QStringLiteral("令和7年改正前")});
        if (since2025) {
            addLwBasis(table, project, oneStorey);
            const QString wind = fixed2(project.rule.values.windCoefficient);
            // The test uses the two-decimal text that is printed, read back as a number.
            // fromUnits(50, 2) is 0.50 and the comparison is strict, so 0.50 gets no remark and
            // 0.51 is marked as set by the authority. A text that cannot be read gets no remark
            // either.
            const bool designated = valueOf(wind) && *valueOf(wind) > Decimal::fromUnits(50, 2);
            table.row({QStringLiteral("風圧力の係数"),
                       QStringLiteral("%1 m/㎡%2")
                           .arg(wind, designated ? QStringLiteral("（特定行政庁の指定による）")
                                                 : QString())});
        } else {
            const QString upper = sheet.text(QStringLiteral("ZkeisuPl2"));
            const QString ground = sheet.text(QStringLiteral("ZkeisuPl1"));
            table.row({QStringLiteral("建物の種類"), buildingKind(upper, ground)});
            QString coefficients;
            // Unlike the areas above, both coefficients stay on one line, parted by a comma.
            if (!oneStorey)
                coefficients = QStringLiteral("2階 %1 m/㎡、").arg(plain(upper));
            coefficients += QStringLiteral("1階 %1 m/㎡").arg(plain(ground));
            table.row({QStringLiteral("地震力の係数"), coefficients});
            table.row(
                {QStringLiteral("標準せん断力係数 C0"), QStringLiteral("地震力の係数に含む")});
            // Under the older rule this figure is fixed text, not read from the project.
            table.row({QStringLiteral("風圧力の係数"), QStringLiteral("0.50 m/㎡")});
        }
        return table.rows();
    }
};

} // namespace

std::unique_ptr<ReportSection> OverviewSection()
{
    return std::make_unique<Overview>();
}

} // namespace tarvik
