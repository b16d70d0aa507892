#pragma once
// The input sheet: the only store of a project's values.
//
// Every calculation, the project record and the reports read and write the
// sheet through this interface, by the fields' names. The GUI implements it on
// the document window's widgets (WidgetSheet); MemorySheet implements it in
// memory with the same defaults, for the command-line tool and the tests.
//
//   typing / file ──> FieldStore ──> calculations ──> FieldStore ──> reports
//
// Field names are the widgets' objectNames: the edits "Edit2".."Edit58" and
// the value boxes "ZkeisuPl1", "ZkeisuPl2" are reached by text()/setText();
// the result grid StrGrid1, the list ComboBox2, the radio choice and the
// totals' colour have calls of their own.

#include <QString>

namespace tarvik {

enum class RoofChoice {
    Light, // RadioButton1 "屋根の軽い建築物"
    Heavy, // RadioButton2 "壁重量の重い建築物"
};

class FieldStore {
public:
    virtual ~FieldStore() = default;

    // True when an edit or value box of that name exists (case-insensitive).
    virtual bool hasField(const QString &name) const = 0;
    // The text of an edit or the caption of a value box. Names are matched
    // case-insensitively; an unknown name reads as empty and ignores writes.
    virtual QString text(const QString &name) const = 0;
    virtual void setText(const QString &name, const QString &text) = 0;

    // StrGrid1, 4 columns x 7 rows, column first; row 0 is the caption row.
    virtual QString cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const QString &text) = 0;

    // ComboBox2, a pick-only list: the selected item index (-1 for none) and
    // the shown text. Setting the index runs no change handler; an index
    // outside 0..2 leaves no selection. Setting the text selects the item
    // with that text, or nothing when no item has it.
    virtual int comboIndex() const = 0;
    virtual void setComboIndex(int index) = 0;
    virtual QString comboText() const = 0;
    virtual void setComboText(const QString &text) = 0;

    // The building kind chosen with RadioButton1 / RadioButton2.
    virtual RoofChoice roofChoice() const = 0;
    virtual void setRoofChoice(RoofChoice choice) = 0;

    // The totals' colour: column 0..3 (Edit46..Edit49) shown short (red) or
    // normal (the window colour).
    virtual bool isShort(int column) const = 0;
    virtual void setShort(int column, bool isShort) = 0;
};

} // namespace tarvik
