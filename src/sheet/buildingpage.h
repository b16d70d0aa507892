#pragma once
// The page 建物仕様 of the document window, shown while the rule in force
// since April 2025 is chosen: the building data (roof, solar
// panels, insulation, exterior wall, storey heights, roof shape, the roof
// load's basis, C0), beside it the working of Lw as the inputs change, the
// button "Lwに採用" that writes Lw into the rule's fields, and the check box
// "Lwを建物仕様から求める" that keeps them following the building data (the
// Lw fields then read-only). The floor areas are the sheet's Edit2, Edit3.
//
//   page inputs, Edit2, Edit3 ──> ComputeLwFromBuilding ──> WorkingGrid
//   AdoptLwButton, LwFollowsCheck ──> LwEdit2, LwEdit1 (setLw)
//   Open / New ──setBuildingInputs──> page;  Save <──buildingInputs── page
//
// The page also keeps the Lw assistant's inputs for the project, and names
// the basis of Lw for the reports.

#include "calc/buildingload.h"
#include "calc/lwassistant.h"
#include "calc/rule2025.h"

#include <optional>

namespace tarvik {

class Form2;

// Builds the page after the input pages; called once.
void setupBuildingPage(Form2 &form);

// The building data as the page holds it; none while the project has not
// used the page (a project without it is saved as before).
std::optional<Building> buildingInputs(Form2 &form);
// Shows a project's building data (none: the defaults, unused). With
// "lwFollows" the Lw fields take its Lw at once.
void setBuildingInputs(Form2 &form, const std::optional<Building> &building);

// The Lw assistant's inputs kept for the project.
std::optional<LwWeights> lwAssistantInputs(Form2 &form);
void setLwAssistantInputs(Form2 &form, const std::optional<LwWeights> &weights);

// Table 2's note on the basis of the given Lw values.
QString lwBasisOf(Form2 &form, const Rule2025 &values);

// "Lwに採用": writes the building data's Lw into the rule's fields. Throws a
// GeneralError naming the field when the building data gives none.
void AdoptBuildingLw(Form2 &form);

} // namespace tarvik
