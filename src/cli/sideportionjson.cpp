/*
 * Writes a finished side-portion result as two JSON arrays, one for the rows and one for the
 * checked pairs of storey and direction. Nothing is calculated here; the figures are taken over as
 * the result holds them. Rows without entries and unchecked pairs are skipped, so an element's
 * position in the array does not tell which row or pair it is.
 */
#include "cli/sideportionjson.h"

#include "calc/sideportion.h"
#include "cli/jsonwriter.h"

#include <QStringList>

namespace tarvik::cli {

QString sidePortionsJson(const SidePortionResult &result)
{
    QStringList rows;
    for (int row = 0; row < kSidePortionRows; ++row) {
        const SidePortionRow &values = result.rows[row];
        if (!values.filled)
            continue;
        // The cells as entered go beside the values read from them: an area typed as 2.73*9.10
        // appears with "areaValue" 24.84.
        const auto &typed = result.grid.cells[row];
        JsonObject object;
        object.addString(QStringLiteral("row"), SidePortionRowLabel(row));
        object.addString(QStringLiteral("area"), typed[kSideArea]);
        object.addString(QStringLiteral("areaValue"), values.area);
        object.addString(QStringLiteral("coefficient"), values.coefficient);
        // This flag is kept in the grid, by row, while the "differs" flag below belongs to the
        // row's calculated values.
        object.addBool(QStringLiteral("coefficientFilled"), result.grid.coefficientFilled[row]);
        object.addBool(QStringLiteral("coefficientDiffers"), values.coefficientDiffers);
        object.addString(QStringLiteral("required"), values.required);
        object.addString(QStringLiteral("existing"), typed[kSideExisting]);
        object.addString(QStringLiteral("existingValue"), values.existing);
        object.addString(QStringLiteral("ratio"), values.ratio);
        object.addString(QStringLiteral("mark"), values.mark);
        rows << object.text();
    }
    return jsonArray(rows);
}

QString sidePortionChecksJson(const SidePortionResult &result)
{
    QStringList checks;
    for (const SidePortionPair &pair : result.pairs) {
        if (!pair.checked)
            continue;
        JsonObject object;
        object.addString(QStringLiteral("storey"), QStringLiteral("%1F").arg(pair.storey));
        object.addString(QStringLiteral("direction"),
                         pair.span ? QStringLiteral("span") : QStringLiteral("girder"));
        // The null must go through add(), since addString() would make it a quoted text.
        if (pair.hasRatio)
            object.addString(QStringLiteral("ratio"), pair.ratio);
        else
            object.add(QStringLiteral("ratio"), QStringLiteral("null"));
        object.addString(QStringLiteral("verdict"), pair.verdict());
        // The flag is the inverse of ok, so a pair that passes gives false.
        object.addBool(QStringLiteral("short"), !pair.ok);
        checks << object.text();
    }
    return jsonArray(checks);
}

} // namespace tarvik::cli
