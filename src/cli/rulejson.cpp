/*
 * Describes in JSON the rule a file was checked by and what was counted under it. addRuleJson()
 * writes the same six keys for either rule, so a reader can rely on their presence and needs to
 * test only the values. Typed texts come from the rule, calculated figures from existing; where
 * the latter is absent, the wall entries fall back to what the typed text alone yields.
 */
#include "cli/rulejson.h"

#include "cli/jsonwriter.h"
#include "core/errors.h"

#include <QStringList>

namespace tarvik::cli {

namespace {

// A text of blanks only counts as not entered and becomes a bare null. Any other text is written
// as typed, its surrounding blanks included.
QString stringOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("null") : jsonString(text);
}

QString stringArray(const std::array<QString, kLengthColumns> &texts)
{
    QStringList values;
    for (const QString &text : texts)
        values << jsonString(text);
    return jsonArray(values);
}

// The counted multiplier from the typed one; null when it is no number.
QString countedJson(const QString &multiplier)
{
    // A multiplier that cannot be read throws an Error; catching it here confines the problem to
    // this one value, so the rest of the record is still written. Exceptions of other types pass
    // through.
    try {
        return jsonString(MultiplierText(CountedMultiplier(Decimal::fromText(multiplier))));
    } catch (const Error &) {
        return QStringLiteral("null");
    }
}

// Walls and results are matched by index. results may be null or shorter than walls; a wall
// without a result takes the second branch below.
QString wallsJson(const QList<ExtraWall> &walls, const QList<ExtraWallResult> *results)
{
    QStringList items;
    for (int i = 0; i < walls.size(); ++i) {
        const ExtraWall &wall = walls.at(i);
        JsonObject object;
        object.addString(QStringLiteral("name"), wall.name);
        object.addString(QStringLiteral("multiplier"), wall.multiplier);
        if (results && i < results->size()) {
            const ExtraWallResult &result = results->at(i);
            object.addString(QStringLiteral("counted"), MultiplierText(result.counted));
            object.addBool(QStringLiteral("capped"), result.capped);
            object.add(QStringLiteral("lengths"), stringArray(wall.lengths));
            QStringList products;
            for (const Decimal &product : result.products)
                products << jsonString(LengthText(product));
            // add() is given finished JSON such as an array or null, while addString() is given
            // plain text.
            object.add(QStringLiteral("effective"), jsonArray(products));
        } else {
            // Without a result the counted multiplier is worked out from the typed text, and no
            // "capped" key is written. The products need the calculation, so "effective" is null
            // rather than an empty array.
            object.add(QStringLiteral("counted"), countedJson(wall.multiplier));
            object.add(QStringLiteral("lengths"), stringArray(wall.lengths));
            object.add(QStringLiteral("effective"), QStringLiteral("null"));
        }
        items << object.text();
    }
    return jsonArray(items);
}

} // namespace

void addRuleJson(JsonObject &object, const ProjectRule &rule,
                 const std::optional<Existing2025> &existing)
{
    // The older rule leaves early with fixed values: "lw" is null as a whole, the wind coefficient
    // is "0.50" and the lists are empty. A key added for the new rule below needs its counterpart
    // here, or the two records differ in shape.
    if (!rule.since2025()) {
        object.addString(QStringLiteral("rule"), QStringLiteral("before2025"));
        object.add(QStringLiteral("lw"), QStringLiteral("null"));
        object.addString(QStringLiteral("windCoefficient"), QStringLiteral("0.50"));
        object.add(QStringLiteral("addedTypes"), QStringLiteral("[]"));
        object.add(QStringLiteral("quasiWalls"), QStringLiteral("[]"));
        object.add(QStringLiteral("quasiBearing"), QStringLiteral("[]"));
        return;
    }
    object.addString(QStringLiteral("rule"), QStringLiteral("2025"));
    JsonObject lw;
    // Here "lw" is an object holding both storeys, and each is null on its own when left blank.
    lw.add(QStringLiteral("2F"), stringOrNull(rule.values.lw2));
    lw.add(QStringLiteral("1F"), stringOrNull(rule.values.lw1));
    object.add(QStringLiteral("lw"), lw.text());
    object.addString(QStringLiteral("windCoefficient"), rule.values.windCoefficient);
    // The pointer refers into existing, which outlives the call; nullptr tells wallsJson() that
    // nothing was calculated.
    object.add(QStringLiteral("addedTypes"),
               wallsJson(rule.values.addedTypes, existing ? &existing->addedTypes : nullptr));
    object.add(QStringLiteral("quasiWalls"),
               wallsJson(rule.values.quasiWalls, existing ? &existing->quasiWalls : nullptr));
    QStringList checks;
    // Without a calculation checks stays empty and "quasiBearing" becomes an empty array.
    if (existing) {
        // In verdict order: span 2F, span 1F, girder 2F, girder 1F.
        for (int column = 0; column < kLengthColumns; ++column) {
            const auto c = std::size_t(column);
            JsonObject check;
            // The storey comes from the column's parity and the direction from its half: column 2
            // is even and not below 2, which gives 2F girder, and column 3 gives 1F girder.
            check.addString(QStringLiteral("storey"),
                            column % 2 == 0 ? QStringLiteral("2F") : QStringLiteral("1F"));
            check.addString(QStringLiteral("direction"),
                            column < 2 ? QStringLiteral("span") : QStringLiteral("girder"));
            check.addString(QStringLiteral("bearing"), LengthText(existing->bearing[c]));
            check.addString(QStringLiteral("quasiSum"), LengthText(existing->quasiSum[c]));
            check.addString(QStringLiteral("quasiCap"), LengthText(existing->quasiCap[c]));
            check.addString(QStringLiteral("quasiCounted"), LengthText(existing->quasiCounted[c]));
            checks << check.text();
        }
    }
    object.add(QStringLiteral("quasiBearing"), jsonArray(checks));
}

} // namespace tarvik::cli
