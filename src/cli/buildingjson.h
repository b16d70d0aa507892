#pragma once
// The JSON members of tarvik-check for the building data:
// "lwFromBuilding" (the working of Lw, decimal texts: z, roof, wall2, wall1,
// w2, w1, alpha2, h, t, a2, lw2, lw1; null where the value does not apply,
// such as lw2 of a one-storey house or z with the tables' roof loads) when
// the project holds a building data, and "lwBasis" (Table 2's note on where
// Lw comes from) under the rule in force since April 2025.

#include "calc/lwfrombuilding.h"
#include "calc/rule2025.h"

#include <optional>

namespace tarvik::cli {

class JsonObject;

// The working of a building data, for "lwFromBuilding".
struct BuildingWorking {
    BuildingValues values;
    LwFromBuilding result;
};

void addBuildingJson(JsonObject &object, const std::optional<BuildingWorking> &working,
                     const ProjectRule &rule);

} // namespace tarvik::cli
