#pragma once
// The sections of the 計算書, each a unit of its own file. A new check adds
// its section here and in CalcReportSections (report/calcreport.cpp).

#include "report/calcreport.h"

namespace tarvik {

// 建物概要: the details, storeys, floor and projected areas, the rule, the
// coefficients, Lw and its basis.
std::unique_ptr<ReportSection> OverviewSection();
// 必要壁量: per storey and direction the earthquake and wind lengths and the
// larger of the two.
std::unique_ptr<ReportSection> RequiredLengthSection();
// 存在壁量: per wall type the multipliers, lengths and effective lengths; the
// quasi-bearing walls with their cap; the totals.
std::unique_ptr<ReportSection> ExistingLengthSection();
// 判定: required against existing, per storey and direction.
std::unique_ptr<ReportSection> VerdictSection();
// 壁の配置 (4分割法): the side portions and the wall ratios.
std::unique_ptr<ReportSection> WallBalanceSection();
// 柱の小径: per storey and position the load, the buckling and slenderness
// sizes against the column's side; "記入なし" without columns or a building.
std::unique_ptr<ReportSection> ColumnSizeSection();
// N値計算: the columns as typed, N with its terms and the joint per column;
// "記入なし" without columns.
std::unique_ptr<ReportSection> NValueSection();

// Shared by the sections: storeys and directions of the sheet's columns
// (0 span 2F, 1 span 1F, 2 girder 2F, 3 girder 1F).
namespace reportcolumns {
// The columns in the report's order: 2F span, 2F girder, 1F span, 1F girder;
// a one-storey house has only the 1F ones.
QList<int> storeyOrder(bool oneStorey);
QString storey(int column);    // "2階", "1階"
QString direction(int column); // "張り間方向", "けた行方向"
// A house of one storey: no 2F floor area and no 2F projected area.
bool isOneStorey(const Project &project);
} // namespace reportcolumns

} // namespace tarvik
