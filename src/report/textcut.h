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

} // namespace tarvik
