#pragma once
// The N値計算 in the tool's outputs: one line per column for the plain
// output and the "nValue" array of the JSON record.

#include "calc/nvalue.h"

#include <QString>

namespace tarvik::cli {

// "X1-Y1 1階 N=3.00 (ち) 20kN"; above 5.6:
// "X1-Y1 1階 N=5.61 5.3×N kN 個別検討 (29.74kN)".
QString nValueLine(const NColumn &column, const NValueResult &result);

// [{"name":"X1-Y1","storey":"1F","a1":"3.00","a2":"2.00","b1":"0.8","b2":"0.8",
//   "l":"1.0","n":"3.00","joint":"ち","kN":"20"}, ...]; "a2" and "b2" are ""
// where the column has none, "joint" is "" above 5.6 (designed individually).
QString nValueJson(const QList<NColumn> &columns, const QList<NValueResult> &results);

} // namespace tarvik::cli
