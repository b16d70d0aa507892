/*
 * Turns edit numbers, wall types and grid columns into the field names by which the sheet's values
 * are looked up. The functions keep no state and build their strings and lists on each call.
 */
#include "sheet/sheetfields.h"

namespace tarvik::fields {

namespace {
QString edit(int n)
{
    return QStringLiteral("Edit%1").arg(n);
}

void addRange(QStringList &list, int from, int to)
{
    for (int n = from; n <= to; ++n)
        list << edit(n);
}
} // namespace

QStringList numberFields()
{
    QStringList list;
    addRange(list, 2, 10);
    addRange(list, 13, 39);
    addRange(list, 46, 58);
    return list;
}

QStringList resultFields()
{
    QStringList list{edit(5), edit(6)};
    addRange(list, 13, 20);
    addRange(list, 46, 54);
    return list;
}

// Names are matched without regard to case, and a name not listed here gets "00.00", known or not.
QString defaultText(const QString &name)
{
    if (name.compare(QLatin1String("Edit54"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("1.0");
    if (name.compare(kCoefficientUpper, Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.15");
    if (name.compare(kCoefficientGround, Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.29");
    return kZero;
}

QString gridCaption(int column)
{
    return (column % 2 == 0) ? QStringLiteral(" 2階") : QStringLiteral(" 1階");
}

QStringList comboItems()
{
    return {QStringLiteral("径９mmの鉄筋"), QStringLiteral("石膏ボード厚12mm以上"),
            QStringLiteral("構造用合板")};
}

// The wall type counts from 1 and the column from 0: type 2, column 1 gives row 1 of the table, so
// Edit26. Values outside the table make at() throw.
QString lengthField(int wallType, int column)
{
    static constexpr std::array<std::array<int, 4>, 6> kNumbers{{
        {4, 25, 30, 35},
        {21, 26, 31, 36},
        {22, 27, 32, 37},
        {23, 28, 33, 38},
        {24, 29, 34, 39},
        {55, 56, 57, 58},
    }};
    return edit(kNumbers.at(wallType - 1).at(column));
}

// There is no range check: column 3 gives Edit49, but column 4 would already name the first
// required length.
QString totalField(int column)
{
    return edit(46 + column);
}

QString requiredField(int column)
{
    return edit(50 + column);
}

} // namespace tarvik::fields
