#pragma once
// The existing wall length and the verdict of the frame-length page.
//
//   lengths laid (6 types x 4 columns) x multiplier -> StrGrid1 rows 1..6
//   column sums                                       -> Edit46..Edit49
//   Edit50..Edit53 (required) against the sums        -> colour + one message each
//
// Columns: 0 span 2F, 1 span 1F, 2 girder 2F, 3 girder 1F.

#include <QString>
#include <functional>

namespace tarvik {

class FieldStore;

// Fills the grid and the totals, colours each short total and reports each
// column's verdict through notify, in column order. A field that is not a
// number stops it there: what was written before keeps its new text; nothing
// after it changes, and no colour is set and no message shown.
void CalcExistingLength(FieldStore &sheet, const std::function<void(const QString &)> &notify);

// The same four checks on the results as they stand in the fields: the
// required lengths Edit50..Edit53 against the totals Edit46..Edit49, both
// read from their texts; colours and messages as above. A text that is not a
// number stops it before any colour is set or message shown.
void CheckStoredLengths(FieldStore &sheet, const std::function<void(const QString &)> &notify);

// Writes "00.00" into every number of both pages and the grid's cells; the
// type 6 multiplier, the list, the coefficients, the captions and the totals'
// colours stay as they are.
void Button4Click(FieldStore &sheet);

// Sets the type 6 multiplier Edit54 from the chosen kind of wall.
void ComboBox2Change(FieldStore &sheet);

// A column is short only when its required length exceeds the existing one
// by more than half the last shown digit's step (0.0005): equal lengths, and
// lengths that differ only by the sum's binary rounding, are sufficient.
bool IsShort(double required, double existing);

// The verdict message of a column (0..3): the shortage or the sufficiency text.
const QString &VerdictMessage(int column, bool isShort);

// Sets a column's colour and shows its verdict in the order the checks use:
// the last column shows its sufficiency message before it clears the colour.
void ReportVerdict(FieldStore &sheet, int column, bool isShort,
                   const std::function<void(const QString &)> &notify);

} // namespace tarvik
