#pragma once
// Plain-text printing of the text page on the program's printer: the page's
// font (face, point size, style, colour), every line as the page shows it (a
// wrapped piece is a line of its own; an empty last line is not printed),
// from the top-left corner of the printable area, long lines broken at the
// right edge, tabs at multiples of eight average character widths, a new
// page when one is full. An empty text still makes a print job.

#include <QStringList>

class QColor;
class QFont;
class QPrinter;
class QTextEdit;

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

// The lines the text page shows, in order.
QStringList shownLines(const QTextEdit &memo);

// The font as it prints: a size given in screen pixels becomes the same size
// in points at the screen's 96 pixels per inch.
QFont printFont(const QFont &screenFont);

// One print job with the lines. Throws PrinterError when no job can be begun.
void printLines(QPrinter &printer, const QStringList &lines, const QFont &font,
                const QColor &colour);

void Print1Click(Form2 &form);
void PrintSetup1Click(Form2 &form);

} // namespace tarvik::docwin
