/*
 * Writes one fixed set of inputs through the FieldStore interface, so the benchmarks that fill a
 * sheet all measure the same data.
 */
#pragma once
// A typical two-storey house as the benchmarks' sheet: floor areas, projected
// areas and the lengths laid of a real plan.

#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

namespace tarvik::bench {

// Enters inputs only and calculates nothing; previewPaint() runs CalcRequiredLength() and
// CalcExistingLength() on the filled sheet before drawing it.
inline void fillHouse(FieldStore &sheet)
{
    sheet.setText(QStringLiteral("Edit2"), QStringLiteral("52.17"));
    sheet.setText(QStringLiteral("Edit3"), QStringLiteral("66.24"));
    sheet.setText(QStringLiteral("Edit7"), QStringLiteral("18.5"));
    sheet.setText(QStringLiteral("Edit8"), QStringLiteral("41.25"));
    sheet.setText(QStringLiteral("Edit9"), QStringLiteral("22.75"));
    sheet.setText(QStringLiteral("Edit10"), QStringLiteral("48.6"));
    const char *laid[6][4] = {
        {"7.28", "9.1", "6.37", "8.19"},     {"3.64", "5.46", "2.73", "4.55"},
        {"1.82", "1.82", "0.91", "2.73"},    {"0.91", "00.00", "1.82", "0.91"},
        {"00.00", "0.91", "00.00", "00.00"}, {"1.82", "2.73", "1.82", "1.82"}};
    // Types count from 1 but the rows of laid from 0: type 6, column 3 takes laid[5][3], "1.82".
    // kGridColumns must not exceed the 4 entries of a row.
    for (int type = 1; type <= 6; ++type)
        for (int column = 0; column < fields::kGridColumns; ++column)
            sheet.setText(fields::lengthField(type, column),
                          QString::fromLatin1(laid[type - 1][column]));
    sheet.setComboIndex(0);
    sheet.setRoofChoice(RoofChoice::Light);
}

} // namespace tarvik::bench
