#pragma once
// The JSON member "columnSize" of tarvik-check: one object per column of the
// column-size check, 2F then 1F, each 外周 then 内部, decimal texts:
// {"storey": "2F", "position": "perimeter", "w": "1.905", "l": "2895",
//  "a": "38.3", "branch": "long", "slender": "67", "de": "84",
//  "ratio": "1/34.4", "size": "105", "verdict": "OK"}.

#include "calc/columnsize.h"

namespace tarvik::cli {

QString columnSizeJson(const QList<ColumnCheck> &checks);

} // namespace tarvik::cli
