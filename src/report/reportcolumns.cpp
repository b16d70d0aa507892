/*
 * Labels the table columns 0 to 3: even and odd numbers give the storey, the lower and upper pair
 * the direction, so storeyOrder() can group columns by storey.
 */
#include "report/calcreportsections.h"
#include "report/reportnumbers.h"
#include "sheet/project.h"

namespace tarvik::reportcolumns {

QList<int> storeyOrder(bool oneStorey)
{
    return oneStorey ? QList<int>{1, 3} : QList<int>{0, 2, 1, 3};
}

QString storey(int column)
{
    return column % 2 == 0 ? QStringLiteral("2階") : QStringLiteral("1階");
}

QString direction(int column)
{
    return column < 2 ? QStringLiteral("張り間方向") : QStringLiteral("けた行方向");
}

bool isOneStorey(const Project &project)
{
    for (const char *field : {"Edit2", "Edit7", "Edit9"}) {
        const auto value = reportnumbers::valueOf(project.sheet.text(QLatin1String(field)));
        // An empty or unreadable field does not count as zero.
        if (!value || !value->isZero())
            return false;
    }
    return true;
}

} // namespace tarvik::reportcolumns
