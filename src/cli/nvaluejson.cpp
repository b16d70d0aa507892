/*
 * Formats calculated N values, as one plain line for a column or as one JSON array for all of
 * them. A column supplies its name and storey and the matching result supplies the figures, so the
 * two must always belong together. N and kN go through the same text functions in both outputs.
 */
#include "cli/nvaluejson.h"

#include "cli/jsonwriter.h"

#include <QStringList>

namespace tarvik::cli {

QString nValueLine(const NColumn &column, const NValueResult &result)
{
    const QString head = QStringLiteral("%1 %2 N=%3 ")
                             .arg(column.name, StoreyLabel(column.storey), NValueText(result.n));
    // An individually designed joint is split off first, because its force stands in parentheses
    // after the text instead of following a joint symbol.
    if (result.joint == Joint::Individual)
        return head + QStringLiteral("%1 (%2kN)").arg(IndividualText(), KNText(result));
    return head + QStringLiteral("%1 %2kN").arg(JointSymbolText(result.joint), KNText(result));
}

QString nValueJson(const QList<NColumn> &columns, const QList<NValueResult> &results)
{
    QStringList items;
    // Columns and results are matched by index alone, so columns needs at least as many entries as
    // results, in the same order.
    for (qsizetype i = 0; i < results.size(); ++i) {
        const NValueResult &r = results.at(i);
        JsonObject object;
        object.addString(QStringLiteral("name"), columns.at(i).name);
        object.addString(QStringLiteral("storey"), StoreyCode(columns.at(i).storey));
        object.addString(QStringLiteral("a1"), NValueText(r.a1));
        // A missing a2 or b2 passes an empty string, so its key is present in every object.
        object.addString(QStringLiteral("a2"), r.a2 ? NValueText(*r.a2) : QString());
        object.addString(QStringLiteral("b1"), FactorText(r.b1));
        object.addString(QStringLiteral("b2"), r.b2 ? FactorText(*r.b2) : QString());
        object.addString(QStringLiteral("l"), FactorText(r.l));
        object.addString(QStringLiteral("n"), NValueText(r.n));
        object.addString(QStringLiteral("joint"),
                         r.joint == Joint::Individual ? QString()
                                                      : QString::fromUtf16(RowOf(r.joint).symbol));
        object.addString(QStringLiteral("kN"), KNText(r));
        items << object.text();
    }
    return jsonArray(items);
}

} // namespace tarvik::cli
