#pragma once

namespace tarvik {

class FieldStore;

// Resets the number fields and the grid to "00.00": Edit2 and Edit3, then the
// edits 4..10, 13..20, 21..39, 46..53 and 55..58 looked up by name, then
// StrGrid1 rows 1..6. Leaves the coefficients, Edit54, ComboBox2, the radio
// buttons, the grid's caption row and the totals' colours alone.
void ClearSheet(FieldStore &sheet);

} // namespace tarvik
