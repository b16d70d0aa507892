/*
 * Finds which basis explains the Lw values of a rule and words it for the checklist. LwBasisSource
 * recomputes Lw from the building data first and then from the kept assistant inputs, compares the
 * outcome with the rule's fields, and falls back to typed. LwBasisNote takes that answer and
 * computes the chosen basis once more to fill in its numbers.
 */
#include "calc/lwbasis.h"

#include "calc/lwfrombuilding.h"
#include "core/errors.h"

namespace tarvik {

namespace {

// The same value, or both empty.
bool sameLw(const QString &field, const QString &computed)
{
    // An empty text matches only another empty text, so a one-storey result does not pass for a
    // rule that holds an Lw2.
    if (field.trimmed().isEmpty() || computed.isEmpty())
        return field.trimmed().isEmpty() && computed.isEmpty();
    try {
        return Decimal::fromText(field) == Decimal::fromText(computed);
    } catch (const Error &) {
        // A field that is no number counts as different, which lets the search go on to the next
        // basis.
        return false;
    }
}

QString weightsNote(const LwWeights &w, bool twoStoreys)
{
    QStringList parts;
    if (twoStoreys)
        parts << QStringLiteral("Σw2=%1kN").arg(w.weight2.trimmed());
    parts << QStringLiteral("Σw1=%1kN").arg(w.weight1.trimmed());
    parts << QStringLiteral("h=%1m").arg(w.height.trimmed());
    parts << QStringLiteral("Co=%1").arg(w.co.trimmed());
    return QStringLiteral("荷重から算定 (%1)").arg(parts.join(QStringLiteral(", ")));
}

} // namespace

LwPair LwOfBuilding(const Building &building, const QString &area2Text, const QString &area1Text)
{
    const LwFromBuilding r = ComputeLwFromBuilding(building, area2Text, area1Text);
    return {r.twoStoreys ? r.lw2.toString() : QString(), r.lw1.toString()};
}

LwSource LwBasisSource(const Rule2025 &rule, const std::optional<Building> &building,
                       const std::optional<LwWeights> &weights, const QString &area2Text,
                       const QString &area1Text)
{
    if (building) {
        try {
            const LwFromBuilding r = ComputeLwFromBuilding(*building, area2Text, area1Text);
            const QString lw2 = r.twoStoreys ? r.lw2.toString() : QString();
            // With lwFollows set the fields are not compared; it is enough that the data gives an
            // Lw.
            if (building->lwFollows ||
                (sameLw(rule.lw2, lw2) && sameLw(rule.lw1, r.lw1.toString()))) {
                ReadBuilding(*building, r.twoStoreys);
                return LwSource::Building;
            }
        } catch (const Error &) {
            // A building data that gives no Lw is no basis.
        }
    }
    if (weights) {
        const LwResult r = ComputeLw(*weights);
        if (r.error.isEmpty()) {
            // The result has no storey flag. A zero adopted2 stands for one storey and becomes the
            // empty text sameLw expects.
            const bool two = !r.adopted2.isZero();
            const QString lw2 = two ? LwFieldText(r.adopted2) : QString();
            if (sameLw(rule.lw2, lw2) && sameLw(rule.lw1, LwFieldText(r.adopted1)))
                return LwSource::Assistant;
        }
    }
    return LwSource::Typed;
}

QString LwBasisNote(const Rule2025 &rule, const std::optional<Building> &building,
                    const std::optional<LwWeights> &weights, const QString &area2Text,
                    const QString &area1Text)
{
    switch (LwBasisSource(rule, building, weights, area2Text, area1Text)) {
    case LwSource::Building: {
        // The building is present here, and this same computation has already succeeded in
        // LwBasisSource.
        const LwFromBuilding r = ComputeLwFromBuilding(*building, area2Text, area1Text);
        return LwFromBuildingNote(ReadBuilding(*building, r.twoStoreys), r);
    }
    case LwSource::Assistant: {
        const LwResult r = ComputeLw(*weights);
        return weightsNote(*weights, !r.adopted2.isZero());
    }
    case LwSource::Typed:
        break;
    }
    return kLwTypedNote;
}

} // namespace tarvik
