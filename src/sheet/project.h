#pragma once
// A project as one value: everything the reports, the writers and the tool
// need to know of it, taken at one moment.
//
//   the document window's widgets ─┐
//   a project file (record, block) ─┼─> Project ─> checklist text, page, PDF,
//   tarvik-check's sheet ───────────┘              the 計算書
//
// The sheet is a copy held in memory (MemorySheet::copyOf), so a report
// drawn from a Project never reaches back into the widgets. A report that
// needs one more thing of the project reads it from here.

#include "calc/buildingload.h"
#include "calc/columnsize.h"
#include "calc/lwassistant.h"
#include "calc/nvalue.h"
#include "calc/rule2025.h"
#include "calc/sideportion.h"
#include "sheet/memorysheet.h"
#include "sheet/projectdetails.h"

#include <optional>

namespace tarvik {

struct Project {
    // The record's fields: inputs, results and the verdict colours.
    MemorySheet sheet{};
    // The rule the project is checked by, with the new rule's own values.
    ProjectRule rule{};
    // The side-portion entries as typed and the check's result (a result
    // without entries leaves Table 3 of the checklists blank).
    SidePortionGrid sidePortionGrid{};
    SidePortionResult sidePortions{};
    // 物件名, 建築場所, 設計者, 作成日.
    ProjectDetails details{};
    // The building data Lw can be computed from; absent until
    // it is used.
    std::optional<Building> building{};
    // The Lw assistant's inputs; absent until the assistant adopted Lw.
    std::optional<LwWeights> lwAssistant{};
    // The column-size check's inputs; absent until the check is used.
    std::optional<Columns> columns{};
    // The columns of the N値計算.
    NValueData nValue{};
};

} // namespace tarvik
