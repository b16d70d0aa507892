#pragma once
// Cutting a text to the room it has, never inside a character: by columns
// (code page 932 bytes, a double-byte character two) for the text checklist,
// by pixels for the page.

#include <QString>

namespace tarvik {

class PageCanvas;

// The longest start of text that takes at most width columns.
QString CutToColumns(const QString &text, int width);

// The longest start of text no wider than width pixels in the canvas's
// current font.
QString CutToPixels(const PageCanvas &canvas, const QString &text, int width);

// The text itself when it is no wider than width pixels in the canvas's
// current font; otherwise its longest start that fits with "…" after it.
QString ShortenToPixels(const PageCanvas &canvas, const QString &text, int width);

// The same by columns, for the text checklist.
QString ShortenToColumns(const QString &text, int width);

// True for the characters that steer or break text without being seen:
// format characters (Unicode category Cf: bidirectional controls such as
// U+202E, zero-width spaces and joiners, the byte-order mark, soft hyphens)
// and the line and paragraph separators U+2028 and U+2029 (Zl, Zp).
bool IsFormatCharacter(char32_t code);

// The text without its format and separator characters.
QString DropFormatCharacters(const QString &text);

} // namespace tarvik
