#pragma once
// Where the Lw of a project under the rule in force since April 2025 comes
// from, as Table 2's note of the checklist names it:
//
//   - "建物仕様から算定: スレート屋根・太陽光あり・… → W1=…, W2=…, A2=…" when
//     Lw follows the building data, or equals what it gives;
//   - "荷重から算定 (Σw2=…kN, Σw1=…kN, h=…m, Co=…)" when Lw equals what the
//     Lw assistant gives for its kept inputs;
//   - "Lw入力値" otherwise (typed by the designer).
//
// The basis is found from the values themselves, so a Lw typed over an
// adopted one is named as typed.

#include "calc/buildingload.h"
#include "calc/lwassistant.h"
#include "calc/rule2025.h"

#include <optional>

namespace tarvik {

inline const QString kLwTypedNote = QStringLiteral("Lw入力値");

// Where Lw comes from, found as the note below finds it.
enum class LwSource { Building, Assistant, Typed };

// area2Text, area1Text: the sheet's floor areas (Edit2, Edit3).
LwSource LwBasisSource(const Rule2025 &rule, const std::optional<Building> &building,
                       const std::optional<LwWeights> &weights, const QString &area2Text,
                       const QString &area1Text);

// area2Text, area1Text: the sheet's floor areas (Edit2, Edit3).
QString LwBasisNote(const Rule2025 &rule, const std::optional<Building> &building,
                    const std::optional<LwWeights> &weights, const QString &area2Text,
                    const QString &area1Text);

// The Lw the building data gives, as the rule's fields take them
// ("44", empty lw2 for one storey). Throws a GeneralError naming the field.
struct LwPair {
    QString lw2;
    QString lw1;
};
LwPair LwOfBuilding(const Building &building, const QString &area2Text, const QString &area1Text);

} // namespace tarvik
