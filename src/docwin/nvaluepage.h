#pragma once
// The page N値計算: a table of the columns at the ends of bearing walls, one
// row each, with the joint each column needs at its top and foot.
//
//   typing ──> the table's inputs ──> nValueColumns() ──> CalcNValue per row
//              ──> the row's results (A1, A2, B1, B2, L, N, joint, kN) or
//              the reason a row is refused
//   project file (Open / New) ──> setNValueColumns() ──> the table
//   the table ──> nValueColumns() ──> Save
//   CSV file <──> 読込... / 書出... (through the dialogs)
//
// Inputs per row: 名前, 階 (1F / 2F / 平屋), 出隅, the wall multiplier and
// the brace on each side, and for a 1F column the 2F column above. A
// multiplier is typed or chosen from the project's wall types.

#include "calc/nvalue.h"

#include <functional>

class QTableWidget;

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

// The table's columns.
enum NValueColumn {
    kNName,
    kNStorey,
    kNCorner,
    kNLeft,
    kNLeftBrace,
    kNRight,
    kNRightBrace,
    kNAbove,
    kNA1,
    kNA2,
    kNB1,
    kNB2,
    kNL,
    kNN,
    kNJoint,
    kNDescription,
    kNKN,
    kNColumnCount
};

// Builds the page's table and buttons.
void setupNValuePage(Form2 &form);
QTableWidget *nValueTable(Form2 &form);

// The columns as they stand on the page.
NValueData nValueColumns(Form2 &form);
// Puts a project's columns on the page (New, Open) and computes them. The
// storey heights are those of the page 建物仕様 as it stands; the results
// follow it each time the page N値計算 is shown.
void setNValueColumns(Form2 &form, const NValueData &data);
// Runs when the user changes the table (not when the program fills it).
void setNValueEditHandler(Form2 &form, std::function<void()> handler);

// The buttons: a row after the current one (a copy of it), the selected rows
// removed, the table replaced by a CSV file's columns or written to one.
void NValueAddRowClick(Form2 &form);
void NValueCopyRowClick(Form2 &form);
void NValueRemoveRowsClick(Form2 &form);
void NValueImportClick(Form2 &form);
void NValueExportClick(Form2 &form);

} // namespace tarvik::docwin
