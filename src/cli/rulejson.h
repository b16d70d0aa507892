#pragma once
// The JSON members of tarvik-check that describe the rule a file was checked
// by: "rule", "lw", "windCoefficient", "addedTypes", "quasiWalls" and
// "quasiBearing" (per check: bearing sum, quasi-bearing sum, cap, counted).

#include "calc/rule2025.h"

#include <optional>

namespace tarvik::cli {

class JsonObject;

// Adds the members to object. existing holds what the new rule's
// calculation counted; without it (the older rule, or --no-calc) the
// products and the per-check figures are null / empty.
void addRuleJson(JsonObject &object, const ProjectRule &rule,
                 const std::optional<Existing2025> &existing);

} // namespace tarvik::cli
