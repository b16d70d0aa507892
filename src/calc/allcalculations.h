#pragma once
// All the calculations of a sheet under the project's rule: the one entry
// point that the command window's 全ての計算を実行, its two single
// calculations and tarvik-check call.
//
//   older rule:  CalcRequiredLength, CalcExistingLength (the captions'
//                coefficients, binary arithmetic cut to 0.01)
//   new rule:    CalcRequiredLength2025, CalcExistingLength2025 (Lw, exact
//                decimals, the caps), the counted values returned
//   side portions: the captions' coefficients cut to 0.01, or Lw / 100 with
//                (a) rounded up

#include "calc/rule2025.h"
#include "calc/sideportion.h"

#include <functional>
#include <optional>

namespace tarvik {

class FieldStore;

using VerdictSink = std::function<void(const QString &)>;

// The required lengths (必要軸組長さ計算).
void RunRequiredLength(FieldStore &sheet, const ProjectRule &rule);

// The existing lengths and the verdicts (軸組長さ計算); under the new rule
// also what was counted beyond the sheet's fields.
std::optional<Existing2025> RunExistingLength(FieldStore &sheet, const ProjectRule &rule,
                                              const VerdictSink &notify);

// Both, the required lengths first (全ての計算を実行). afterRequired, when
// given, runs between the two.
std::optional<Existing2025> RunAllCalculations(FieldStore &sheet, const ProjectRule &rule,
                                               const VerdictSink &notify,
                                               const std::function<void()> &afterRequired = {});

// The coefficient a side-portion row of a storey (1 or 2) takes when its
// own is empty: the caption under the older rule, Lw / 100 ("0.205" for an
// Lw of 20.5) under the new one (empty for a storey without Lw).
QString SideCoefficient(const FieldStore &sheet, const ProjectRule &rule, int storey);

// The side-portion check under the rule. Under the new rule the rule's
// values are checked first when the grid has entries (an error names the
// field).
SidePortionResult RunSidePortionCheck(const SidePortionGrid &grid, const FieldStore &sheet,
                                      const ProjectRule &rule);

} // namespace tarvik
