/*
 * Prints the text page the way the editor shows it. Print1Click collects the shown lines, converts
 * the font and passes both to printLines, which lays them out with the printer's own metrics and
 * draws the runs page by page. Lines can break twice: at the editor's word wrap in shownLines and
 * again at the paper's edge in plaintext::layout.
 */
#include "docwin/textprint.h"

#include "app/dialogs.h"
#include "core/errors.h"
#include "docwin/plaintextlayout.h"
#include "docwin/textpage.h"
#include "preview/appprinter.h"
#include "sheet/form2.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace tarvik::docwin {

QStringList shownLines(const QTextEdit &memo)
{
    QTextDocument *document = memo.document();
    // Lay the text out as shown (the wrapping follows the page's width).
    document->documentLayout()->documentSize();
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout *layout = block.layout();
        if (!wordWrap(memo) || !layout || layout->lineCount() <= 1) {
            lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Blanks are cut from every piece but the last, whose trailing blanks belong to the
            // text itself.
            QString piece = text.mid(line.textStart(), line.textLength());
            // The blank a line is wrapped at stays at the end of its piece.
            while (piece.endsWith(QLatin1Char(' ')) && i + 1 < layout->lineCount())
                piece.chop(1);
            lines << piece;
        }
    }
    // Removes one empty line at most: "a\n\n" gives "a" and one empty line, and an empty text
    // gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QFont printFont(const QFont &screenFont)
{
    QFont font = screenFont;
    // pixelSize() is -1 for a font set in points, which then stays as it is; 12 pixels become 9
    // points.
    if (screenFont.pixelSize() > 0)
        font.setPointSizeF(screenFont.pixelSize() * 72.0 / 96.0);
    return font;
}

void printLines(QPrinter &printer, const QStringList &lines, const QFont &font,
                const QColor &colour)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrinterError();
    // The job is ended however the writing goes.
    struct EndJob {
        QPainter &painter;
        ~EndJob() { painter.end(); }
    } endJob{painter};

    painter.setFont(font);
    painter.setPen(colour);
    // Measured on the painter's device, so that text widths and pageSize are in the same units.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QSizeF pageSize(painter.device()->width(), painter.device()->height());
    const QList<plaintext::Page> pages = plaintext::layout(lines, metrics, pageSize);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // begin has already opened the first page, so newPage runs only between pages, and a job
        // without lines still has one blank page.
        if (i > 0 && !printer.newPage())
            throw PrinterError();
        // drawText expects the baseline while a run's position is its top-left corner, hence the
        // added ascent.
        for (const plaintext::Run &run : pages.at(i))
            painter.drawText(run.position + QPointF(0, metrics.ascent()), run.text);
    }
}

void Print1Click(Form2 &form)
{
    if (!printerInstalled())
        throw PrinterError();
    QPrinter &printer = appPrinter();
    if (!Dialogs::instance().print(&form, printer))
        return;
    // The whole text from the printable area's corner, whatever page range
    // the dialog was given.
    keepProgramSettings(printer);
    const QTextEdit &memo = *form.memo();
    printLines(printer, shownLines(memo), printFont(memo.font()), textColour(memo));
}

void PrintSetup1Click(Form2 &form)
{
    QPrinter &printer = appPrinter();
    Dialogs::instance().printerSetup(&form, printer);
    keepProgramSettings(printer);
}

} // namespace tarvik::docwin
