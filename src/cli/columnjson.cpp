/*
 * Writes the column checks as one JSON array, one object per check in list order, "[]" for an
 * empty list. Measurements go in as strings too, so a reader gets the exact digits of their text
 * forms.
 */
#include "cli/columnjson.h"

#include "cli/jsonwriter.h"

namespace tarvik::cli {

QString columnSizeJson(const QList<ColumnCheck> &checks)
{
    QStringList objects;
    for (const ColumnCheck &c : checks) {
        JsonObject object;
        // Members appear in the order of these calls, so moving one changes the output.
        object.addString(QStringLiteral("storey"), ColumnStoreyKey(c.storey));
        object.addString(QStringLiteral("position"), ColumnPositionKey(c.position));
        object.addString(QStringLiteral("w"), ColumnLoadText(c.w));
        object.addString(QStringLiteral("l"), c.l.toString());
        object.addString(QStringLiteral("a"), ColumnAText(c.sizing.a));
        object.addString(QStringLiteral("branch"), ColumnBranchKey(c.sizing.branch));
        object.addString(QStringLiteral("slender"), c.sizing.slender.toString());
        object.addString(QStringLiteral("de"), c.sizing.de.toString());
        object.addString(QStringLiteral("ratio"), ColumnRatioText(c.sizing.ratio));
        object.addString(QStringLiteral("size"), c.size.toString());
        object.addString(QStringLiteral("verdict"),
                         c.ok ? QStringLiteral("OK") : QStringLiteral("NG"));
        // text() closes the braces around what has been added so far, so it comes last.
        objects << object.text();
    }
    return jsonArray(objects);
}

} // namespace tarvik::cli
