#pragma once
// Three projects for the 計算書, typed in and calculated by the program as a
// user would: the older rule; the new rule with four added wall types, three
// quasi-bearing walls, side portions and long details; a one-storey house.
// The numbers each report must show were worked out by hand and are listed
// beside them.

#include "calc/allcalculations.h"
#include "calc/lwbasis.h"
#include "sheet/project.h"
#include "sheet/sheetfields.h"

#include <QStringList>

namespace tarvik::test {

struct ReportFixture {
    Project project;
    QStringList numbers; // every one must appear in the report
};

inline void typeLengths(FieldStore &sheet, int type, const QStringList &lengths)
{
    for (int column = 0; column < 4; ++column)
        sheet.setText(fields::lengthField(type, column), lengths.at(column));
}

inline ExtraWall wall(const QString &name, const QString &multiplier, const QStringList &lengths)
{
    return {name, multiplier, {lengths.at(0), lengths.at(1), lengths.at(2), lengths.at(3)}};
}

inline void calculate(Project &project)
{
    RunAllCalculations(project.sheet, project.rule, [](const QString &) {});
    project.sidePortions =
        RunSidePortionCheck(project.sidePortionGrid, project.sheet, project.rule);
}

// The older rule, light roof, two storeys; the 1F girder direction is short.
inline ReportFixture olderRuleHouse()
{
    ReportFixture f;
    FieldStore &sheet = f.project.sheet;
    sheet.setText("Edit2", "41.25");
    sheet.setText("Edit3", "68.75");
    sheet.setText("Edit7", "28.40");
    sheet.setText("Edit8", "39.80");
    sheet.setText("Edit9", "30.05");
    sheet.setText("Edit10", "44.95");
    typeLengths(sheet, 1, {"4.00", "4.00", "2.00", "3.00"});
    typeLengths(sheet, 2, {"3.50", "3.50", "3.50", "3.50"});
    typeLengths(sheet, 3, {"2.75", "2.75", "2.75", "2.75"});
    typeLengths(sheet, 5, {"0", "1.75", "0", "0"});
    sheet.setComboIndex(1); // 石膏ボード厚12mm以上, 1.5
    sheet.setText("Edit54", "1.5");
    typeLengths(sheet, 6, {"5.50", "5.50", "5.50", "5.50"});
    f.project.details = {"山田邸", "東京都練馬区", "佐藤一級建築士事務所", "2026/12/16"};
    calculate(f.project);
    f.numbers = {// earthquake: 41.25 x 0.15, 68.75 x 0.29, cut
                 "41.25", "0.15", "6.18", "68.75", "0.29", "19.93",
                 // wind: x 0.50, cut in binary arithmetic (39.80 x 0.5 lies just below
                 // 19.90)
                 "28.40", "14.20", "30.05", "15.02", "39.80", "19.89", "44.95", "22.47",
                 // effective lengths
                 "2.00", "1.00", "1.50", "5.25", "5.50", "7.00", "8.25",
                 // totals per column: span 2F, span 1F, girder 2F, girder 1F
                 "21.00", "28.00", "20.00", "20.50",
                 // existing / required, cut
                 "1.47", "1.33", "1.40", "0.91", "ＮＧ", "ＯＫ", "記入なし", "令和7年改正前",
                 "屋根の軽い建築物"};
    return f;
}

// The new rule with everything it adds, and details longer than a line.
inline ReportFixture newRuleHouse()
{
    ReportFixture f;
    Project &p = f.project;
    FieldStore &sheet = p.sheet;
    p.rule.rule = WallRule::Since2025;
    p.rule.values.lw2 = "25";
    p.rule.values.lw1 = "44";
    p.rule.values.windCoefficient = "0.60";
    sheet.setText("Edit2", "60.00");
    sheet.setText("Edit3", "60.00");
    sheet.setText("Edit7", "30.00");
    sheet.setText("Edit8", "50.25");
    sheet.setText("Edit9", "25.50");
    sheet.setText("Edit10", "41.10");
    typeLengths(sheet, 2, {"4.55", "4.55", "4.55", "4.55"});
    typeLengths(sheet, 3, {"3.64", "3.64", "3.64", "3.64"});
    sheet.setComboIndex(2); // 構造用合板, 2.5
    sheet.setText("Edit54", "2.5");
    typeLengths(sheet, 6, {"2.73", "2.73", "2.73", "2.73"});
    p.rule.values.addedTypes = {
        wall("構造用合板 9mm 大壁 N50 @150 くぎ打ち", "3.7", {"1.82", "2.73", "1.82", "2.73"}),
        wall("筋かい45×90たすき掛け＋構造用合板", "7.5", {"0.91", "0.91", "0", "0.91"}),
        wall("せっこうボード両面張り", "2.0", {"1.00", "1.00", "1.00", "1.00"}),
        wall("木ずり両面", "1.0", {"0", "1.50", "0", "1.50"}),
    };
    p.rule.values.quasiWalls = {
        wall("腰壁 構造用合板", "1.6", {"2.00", "2.00", "2.00", "2.00"}),
        wall("垂れ壁 せっこうボード", "0.9", {"3.00", "3.00", "3.00", "3.00"}),
        wall("構造用パーティクルボード", "2.3", {"1.00", "4.00", "1.00", "4.00"}),
    };
    auto &cells = p.sidePortionGrid.cells;
    cells[0][kSideArea] = "2.73*9.10";
    cells[0][kSideExisting] = "1.82*1.5+0.91*2.0+3.64*2.5+2.73*3.7";
    cells[1][kSideArea] = "2.73*9.10";
    cells[1][kSideExisting] = "3.64*1.5";
    cells[2][kSideArea] = "1.82*9.10";
    cells[2][kSideExisting] = "7.28";
    cells[3][kSideArea] = "1.82*9.10";
    cells[3][kSideExisting] = "4.55*1.5";
    p.sidePortionGrid.option = true;
    p.details = {
        QStringLiteral("株式会社サンプル工務店 新築工事 山田太郎様邸（木造軸組工法 2階建て "
                       "専用住宅）第2期計画 A棟 設計変更後の再計算"),
        QStringLiteral("東京都世田谷区上用賀一丁目二十三番地の四 ほか二筆 第一種低層住居専用"
                       "地域 準防火地域 建築基準法第22条区域"),
        QStringLiteral("株式会社サンプル設計 一級建築士事務所 東京都知事登録第12345号 "
                       "一級建築士 第678901号 佐藤花子"),
        "2026/12/16"};
    calculate(p);
    f.numbers = {// Lw / 100 and the wind value
                 "0.25", "0.44", "0.60",
                 // earthquake 60 x 0.25, 60 x 0.44; wind rounded up
                 "15.00", "26.40", "18.00", "15.30", "30.15", "24.66",
                 // the sheet's types: 4.55 x 1.5, 3.64 x 2.0, 2.73 x 2.5, cut
                 "6.82", "7.28",
                 // added types: 3.7 x 1.82 / 2.73; 7.5 counted 7.0; 2.0; 1.0
                 "6.73", "10.10", "6.37", "7.0（上限）",
                 // bearing sums
                 "36.02", "40.89", "29.65",
                 // quasi-bearing: products, sums, caps (half the required, cut), counted
                 "3.20", "2.70", "2.30", "9.20", "8.20", "15.10", "9.00", "15.07", "7.65", "13.20",
                 // totals: span 2F, span 1F, girder 2F, girder 1F
                 "44.22", "55.96", "37.30", "54.09",
                 // existing / required
                 "2.45", "2.43", "1.85", "2.04",
                 // side portions: areas, (a) rounded up, (b), b/a, wall ratios
                 "24.84", "10.93", "23.75", "2.17", "5.46", "0.49", "0.22", "16.56", "4.14", "1.75",
                 "6.82", "1.64", "令和7年4月施行"};
    return f;
}

// The new-rule house with the building data Lw follows (the
// official tool's example: Lw 44 / 25), the column-size check at its
// defaults and two columns of the N値計算: a corner 1F column under a corner
// 2F column with a 30×90 brace's top.
inline ReportFixture buildingHouse()
{
    ReportFixture f = newRuleHouse();
    Project &p = f.project;
    Building building;
    building.roof = "slate";
    building.solar = "standard";
    building.wall = "siding";
    building.storeyHeight2 = "3.0";
    building.storeyHeight1 = "3.0";
    building.roofRise = "0.5";
    building.eaves = "0.5";
    building.pitch = "4";
    building.lwFollows = true;
    p.building = building;
    p.columns = Columns{};
    NColumn upper;
    upper.name = "X1Y1上";
    upper.storey = NStorey::Upper;
    upper.corner = true;
    upper.left = "1.5";
    upper.leftBrace = {BraceSize::S30, BraceForm::Single, BraceEnd::Top};
    NColumn ground;
    ground.name = "X1Y1";
    ground.storey = NStorey::Ground;
    ground.corner = true;
    ground.left = "3.0";
    ground.above = "X1Y1上";
    p.nValue.columns = {upper, ground};
    p.rule.lwBasis = LwBasisNote(p.rule.values, p.building, p.lwAssistant,
                                 p.sheet.text("Edit2"), p.sheet.text("Edit3"));
    // h = 0.5/2 + 3.0 + 3.0 + 0.5, T = 0.03 h; W2', W1, α2, A2 by hand from the
    // unit loads (Z = 17.5×7×√116/990); the 2F column: N = 2.00×0.8 − 0.4.
    f.numbers << "6.75" << "0.2025" << "1.9049" << "4.2192" << "0.4515" << "1.2612"
              << "1/34.4" << "1/27.4" << "84" << "1.20" << "(に)" << "3.00" << "(ち)";
    return f;
}

// One storey under the new rule (Lw of the 1F only).
inline ReportFixture oneStoreyHouse()
{
    ReportFixture f;
    Project &p = f.project;
    FieldStore &sheet = p.sheet;
    p.rule.rule = WallRule::Since2025;
    p.rule.values.lw1 = "20";
    sheet.setText("Edit3", "80.00");
    sheet.setText("Edit8", "24.00");
    sheet.setText("Edit10", "30.00");
    typeLengths(sheet, 3, {"0", "5.00", "0", "4.00"});
    sheet.setComboIndex(2);
    sheet.setText("Edit54", "2.5");
    typeLengths(sheet, 6, {"0", "3.00", "0", "4.00"});
    p.details = {"平屋の家", "", "", "2026/12/16"};
    calculate(p);
    f.numbers = {"80.00", "0.20", "16.00", "24.00", "12.00", "30.00", "15.00",   "10.00",
                 "8.00",  "7.50", "17.50", "18.00", "1.09",  "1.12",  "平家建て"};
    return f;
}

} // namespace tarvik::test
