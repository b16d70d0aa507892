/*
 * Tests the details for content and formats their date.
 */
#include "sheet/projectdetails.h"

namespace tarvik {

bool ProjectDetails::isEmpty() const
{
    return name.trimmed().isEmpty() && site.trimmed().isEmpty() && designer.trimmed().isEmpty() &&
           date.trimmed().isEmpty();
}

QString DetailsDateText(int year, int month, int day)
{
    // 2026, 3, 5 gives "2026/03/05"; the widths are minimums, so longer numbers are not cut.
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace tarvik
