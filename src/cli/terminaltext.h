#pragma once
// Texts the tool prints for a person: field texts and file names come from
// files and folders the user may not have made, so a control character in
// them (ESC, BEL, a newline, DEL, C1 codes) is shown as a visible escape
// "\xHH" (two upper-case hex digits of its code) instead of being sent raw
// to the terminal, where it could move the cursor, change colours or forge
// lines that look like the tool's own.

#include <QString>

namespace tarvik::cli {

// The text with each control character (Unicode category Cc: U+0000..U+001F,
// U+007F, U+0080..U+009F) replaced by "\xHH"; every other character as it is.
QString escapeControls(const QString &text);

} // namespace tarvik::cli
