#pragma once
// The wall-quantity rule on the two input pages.
//
// Page 必要軸組長さ: the group "壁量基準" chooses "令和7年改正前" (the
// default) or "令和7年4月施行". Under the new rule the edits LwEdit2 and
// LwEdit1 take the place of the coefficient captions, the group "Lw(cm/㎡)"
// with the button LwButton (the Lw assistant) the place of the building-kind
// choice, and the edit WindEdit the place of the first "0.50" label.
// The grids AddedWallGrid and QuasiWallGrid (name, multiplier, counted
// multiplier, four lengths; four rows each) and QuasiResultGrid (the
// quasi-bearing sum, its cap and what counted) are on a page of their own,
// shown under the new rule (sheet/wallspage.h).
//
//   widgets --projectRule--> ProjectRule --> the calculations, Save
//   Open / New --setProjectRule--> widgets
//   the new rule's calculation --showExisting2025--> the counted values
//
// Under the older rule both pages are as they always were.

#include "calc/rule2025.h"

#include <functional>

namespace tarvik {

class Form2;

// Builds the widgets; called once when the pages are set up.
void setupRulePanel(Form2 &form);
// Shows the counted multiplier as a multiplier is typed into the wall grids;
// called once the grids exist.
void bindWallGrids(Form2 &form);

// The rule and its values as the pages hold them. Grid rows with nothing
// typed are left out.
ProjectRule projectRule(Form2 &form);

// Shows the rule and its values (the counted values cleared).
void setProjectRule(Form2 &form, const ProjectRule &rule);

// Writes Lw as the Lw assistant adopted it.
void setLw(Form2 &form, const QString &lw2, const QString &lw1);

// Shows what the new rule's calculation counted: the counted multiplier of
// each added or quasi-bearing wall that was capped, the quasi-bearing sums,
// caps and counted values.
void showExisting2025(Form2 &form, const Existing2025 &existing);

// Run when the user changes the rule, Lw or the wind value (inputs of the
// required lengths), or a cell of the added or quasi-bearing walls (inputs
// of the existing lengths).
void setRuleEditHandlers(Form2 &form, std::function<void()> requiredInput,
                         std::function<void()> existingInput);

} // namespace tarvik
