#pragma once
// The page 追加の壁・準耐力壁等 of the document window, after 軸組長さ and
// shown while the rule in force since April 2025 is chosen:
//
//   追加の壁          AddedWallGrid   the user's own wall types
//   準耐力壁等        QuasiWallGrid   the quasi-bearing walls
//                     QuasiResultGrid what they count: the sum, the cap (half
//                                     the required length) and the value
//                                     counted, per storey and direction,
//                                     under the lengths they come from
//
// Each wall grid has four rows at least (more when a file holds more walls)
// and the columns 名称, 倍率, 採用倍率 (the counted multiplier beside one above
// 7.0) and the four lengths. The rule panel (sheet/rulepanel.h) reads and
// fills the grids by these names; the page lays them out and keeps the
// results' columns under the lengths.

#include "calc/rule2025.h"

namespace tarvik {

class Form2;

namespace wallgrid {
inline constexpr int kRows = 4;
inline constexpr int kNameColumn = 0;
inline constexpr int kMultiplierColumn = 1;
inline constexpr int kCountedColumn = 2;
inline constexpr int kFirstLengthColumn = 3;
inline constexpr int kColumns = kFirstLengthColumn + kLengthColumns;
// Rows of QuasiResultGrid: sum, cap, counted. Its columns are the wall
// grids': the row's heading in the first (spanning the name and the
// multipliers), the values in the length columns.
inline constexpr int kQuasiResultRows = 3;
} // namespace wallgrid

// Builds the page with its grids; called once, after the input pages.
void setupWallsPage(Form2 &form);

} // namespace tarvik
