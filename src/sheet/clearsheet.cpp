/*
 * Writes the zero text to fixed runs of edits and to the result grid, going through FieldStore
 * alone, so it works on whichever implementation of the sheet it is handed.
 */
#include "sheet/clearsheet.h"

#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

namespace tarvik {

void ClearSheet(FieldStore &sheet)
{
    sheet.setText(QStringLiteral("Edit2"), fields::kZero);
    sheet.setText(QStringLiteral("Edit3"), fields::kZero);
    const int ranges[][2] = {{4, 10}, {13, 20}, {21, 39}, {46, 53}, {55, 58}};
    for (const auto &range : ranges) {
        // Both bounds are inclusive: {4, 10} resets Edit4 to Edit10, seven fields.
        for (int n = range[0]; n <= range[1]; ++n)
            sheet.setText(QStringLiteral("Edit%1").arg(n), fields::kZero);
    }
    for (int row = 1; row < fields::kGridRows; ++row) {
        for (int column = 0; column < fields::kGridColumns; ++column)
            sheet.setCell(column, row, fields::kZero);
    }
}

} // namespace tarvik
