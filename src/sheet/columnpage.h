#pragma once
// The page 柱の小径 of the document window, shown while the rule in force
// since April 2025 is chosen: per storey the column's smaller side (105, 120
// or typed), the distance l between horizontal members (empty: the storey
// height less 105 or 120 mm) and Fc (empty: 17.7, すぎ 無等級); below, per
// storey and position (外周, 内部) the working and the verdict. The loads
// come from the page 建物仕様; until that page is used this page says so.
//
//   page inputs, 建物仕様, Edit2, Edit3 ──> CheckColumns ──> ColumnResultGrid
//   Open / New ──setColumnInputs──> page;  Save <──columnInputs── page

#include "calc/columnsize.h"

#include <optional>

namespace tarvik {

class Form2;

// Builds the page after the page 建物仕様; called once.
void setupColumnPage(Form2 &form);

// The inputs as the page holds them; none while the project has not used the
// page (a project without them is saved as before).
std::optional<Columns> columnInputs(Form2 &form);
// Shows a project's inputs (none: every value at its default, unused).
void setColumnInputs(Form2 &form, const std::optional<Columns> &columns);

} // namespace tarvik
