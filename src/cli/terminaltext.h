#pragma once
// Texts the tool prints for a person: field texts and file names come from
// files and folders the user may not have made, so a control character in
// them (ESC, BEL, a newline, DEL, C1 codes) is shown as a visible escape
// "\xHH" (two upper-case hex digits of its code) instead of being sent raw
// to the terminal, where it could move the cursor, change colours or forge
// lines that look like the tool's own. Format and separator characters
// (bidirectional controls such as U+202E, zero-width characters, U+2028,
// U+2029), which would reorder or break the line around them, show as
// "\u202E" (four upper-case hex digits; "\U000E0001" beyond U+FFFF).

#include "sheet/fieldstore.h"

#include <QString>

namespace tarvik::cli {

// The text with each control character (Unicode category Cc: U+0000..U+001F,
// U+007F, U+0080..U+009F) replaced by "\xHH" and each format or separator
// character (Cf, Zl, Zp) by "\uHHHH"; every other character as it is.
QString escapeControls(const QString &text);

// A sheet seen through escapeControls: its field and grid texts show their
// control characters escaped, for a checklist printed to a terminal (the
// checklist's own layout, its tab included, stays as it is). A view for
// reading: writes are ignored.
class EscapedSheet : public FieldStore {
public:
    explicit EscapedSheet(const FieldStore &sheet) : sheet_(sheet) {}

    bool hasField(const QString &name) const override { return sheet_.hasField(name); }
    QString text(const QString &name) const override { return escapeControls(sheet_.text(name)); }
    void setText(const QString &, const QString &) override {}
    QString cell(int column, int row) const override
    {
        return escapeControls(sheet_.cell(column, row));
    }
    void setCell(int, int, const QString &) override {}
    int comboIndex() const override { return sheet_.comboIndex(); }
    void setComboIndex(int) override {}
    QString comboText() const override { return escapeControls(sheet_.comboText()); }
    void setComboText(const QString &) override {}
    RoofChoice roofChoice() const override { return sheet_.roofChoice(); }
    void setRoofChoice(RoofChoice) override {}
    bool isShort(int column) const override { return sheet_.isShort(column); }
    void setShort(int, bool) override {}

private:
    const FieldStore &sheet_;
};

} // namespace tarvik::cli
