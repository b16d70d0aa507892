#pragma once
// A sheet whose every value is different, so a value in the wrong place shows:
// lengths laid "1t.0c" and effective lengths "2t.0c" (t the wall type 1..6, c
// the column 1..4: span 2F, span 1F, girder 2F, girder 1F), totals "30.0c",
// the second table's fields "40.nn" after their edit's number (Edit2 "40.02"),
// the type-6 multiplier "2.5" and name "径９mmの鉄筋". The roof type and the
// coefficient boxes hold what the reports must not print.

#include "sheet/memorysheet.h"
#include "sheet/sheetfields.h"

namespace tarvik::test {

inline void fillDistinct(FieldStore &sheet)
{
    for (int type = 1; type <= 6; ++type) {
        for (int column = 0; column < fields::kGridColumns; ++column) {
            sheet.setText(fields::lengthField(type, column),
                          QStringLiteral("1%1.0%2").arg(type).arg(column + 1));
            sheet.setCell(column, type, QStringLiteral("2%1.0%2").arg(type).arg(column + 1));
        }
    }
    for (int column = 0; column < fields::kGridColumns; ++column)
        sheet.setText(fields::totalField(column), QStringLiteral("30.0%1").arg(column + 1));
    for (int n : {2, 3, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20})
        sheet.setText(QStringLiteral("Edit%1").arg(n),
                      QStringLiteral("40.%1").arg(n, 2, 10, QLatin1Char('0')));
    sheet.setText(QStringLiteral("Edit54"), QStringLiteral("2.5"));
    sheet.setComboIndex(0);
    sheet.setRoofChoice(RoofChoice::Heavy);
    sheet.setText(fields::kCoefficientUpper, QStringLiteral("0.99"));
    sheet.setText(fields::kCoefficientGround, QStringLiteral("0.88"));
}

} // namespace tarvik::test
