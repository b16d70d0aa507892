#pragma once
// The side-portion check in the tool's JSON: "sidePortions", the rows with
// entries and every value, and "sidePortionChecks", one object per checked
// storey and direction.

#include <QString>

namespace tarvik {
struct SidePortionResult;
}

namespace tarvik::cli {

// [{"row":"1F X1","area":"2.73*9.10","areaValue":"24.84","coefficient":"0.29",
//   "required":" 7.20","existing":"1.82*1.5","existingValue":"2.73",
//   "ratio":"0.37","mark":"×"}, ...]
QString sidePortionsJson(const SidePortionResult &result);

// [{"storey":"1F","direction":"span","ratio":"0.86","verdict":"ＯＫ",
//   "short":false}, ...]; "ratio" is null when both b/a are zero.
QString sidePortionChecksJson(const SidePortionResult &result);

} // namespace tarvik::cli
