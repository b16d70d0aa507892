/*
 * Adds the building data's working and the note on its basis to a project's JSON record. Each
 * member is left out when it does not apply, while inside the working the keys stay the same and
 * missing values become null.
 */
#include "cli/buildingjson.h"

#include "cli/jsonwriter.h"

#include <QHash>

namespace tarvik::cli {

namespace {

// Every key in this order, null unless the working shows it.
constexpr const char *kKeys[] = {"z",  "roof", "wall2", "wall1", "w2",  "w1",
                                 "alpha2", "h", "t",     "a2",    "lw2", "lw1"};

QString workingJson(const BuildingWorking &working)
{
    // Collected by key first, because the output follows kKeys and not the order of the lines; a
    // key not listed there is dropped.
    QHash<QString, QString> values;
    for (const WorkingLine &line : LwFromBuildingWorking(working.values, working.result))
        values.insert(line.key, line.value);
    JsonObject object;
    for (const char *key : kKeys) {
        const QString k = QLatin1String(key);
        if (values.contains(k))
            object.addString(k, values.value(k));
        else
            object.add(k, QStringLiteral("null"));
    }
    return object.text();
}

} // namespace

void addBuildingJson(JsonObject &object, const std::optional<BuildingWorking> &working,
                     const ProjectRule &rule)
{
    if (working)
        object.add(QStringLiteral("lwFromBuilding"), workingJson(*working));
    if (rule.since2025())
        object.addString(QStringLiteral("lwBasis"), rule.lwBasis);
}

} // namespace tarvik::cli
