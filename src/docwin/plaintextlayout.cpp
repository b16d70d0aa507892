/*
 * Breaks text lines into rows of tab-free runs and stacks the rows into pages. layout walks each
 * line character by character and tracks x; every finished row goes to PageBuilder, which alone
 * keeps y and stamps it into the runs. Runs therefore carry y 0 until addRow places them.
 */
#include "docwin/plaintextlayout.h"

#include <QtMath>

namespace tarvik::plaintext {

namespace {

class PageBuilder {
public:
    PageBuilder(const QFontMetricsF &metrics, const QSizeF &pageSize)
        : lineHeight_(metrics.lineSpacing()), pageHeight_(pageSize.height())
    {
    }

    void addRow(QList<Run> runs)
    {
        // A row is placed even when it is taller than the page, so each such row gets a page of
        // its own. With a line height of 20 and a page height of 50, rows land at 0 and 20; the
        // third would end at 60 and opens a new page.
        if (pages_.isEmpty() || (y_ > 0 && y_ + lineHeight_ > pageHeight_)) {
            pages_.append(Page{});
            y_ = 0;
        }
        for (Run &run : runs) {
            run.position.setY(y_);
            pages_.last().append(run);
        }
        y_ += lineHeight_;
    }

    QList<Page> pages() const { return pages_; }

private:
    qreal lineHeight_;
    qreal pageHeight_;
    qreal y_ = 0;
    QList<Page> pages_;
};

} // namespace

QList<Page> layout(const QStringList &lines, const QFontMetricsF &metrics, const QSizeF &pageSize)
{
    const qreal tabWidth = 8 * metrics.averageCharWidth();
    const qreal right = pageSize.width();
    PageBuilder pages(metrics, pageSize);

    for (const QString &line : lines) {
        QList<Run> row;
        Run run;
        qreal x = 0;
        bool rowEmpty = true; // nothing placed on this row yet
        // Stores the run only if it has text, so tabs in succession leave no empty runs; the next
        // run starts at the current x.
        auto endRun = [&] {
            if (!run.text.isEmpty())
                row.append(run);
            run = Run{QPointF(x, 0), QString()};
        };
        auto newRow = [&] {
            endRun();
            pages.addRow(row);
            row.clear();
            x = 0;
            run = Run{QPointF(0, 0), QString()};
            rowEmpty = true;
        };

        run = Run{QPointF(0, 0), QString()};
        qsizetype i = 0;
        while (i < line.size()) {
            // One character: a surrogate pair stays together.
            qsizetype length = 1;
            if (line.at(i).isHighSurrogate() && i + 1 < line.size() &&
                line.at(i + 1).isLowSurrogate())
                length = 2;
            const QString character = line.mid(i, length);
            if (character == QLatin1String("\t")) {
                endRun();
                // Always moves on, even from a tab stop: with a tabWidth of 48, both x 48 and x 50
                // give 96.
                qreal next = (qFloor(x / tabWidth) + 1) * tabWidth;
                if (next > right && !rowEmpty) {
                    // The tab that passes the right edge ends the row.
                    newRow();
                    next = 0;
                }
                x = next;
                run.position.setX(x);
                rowEmpty = false;
                i += length;
                continue;
            }
            const qreal advance = metrics.horizontalAdvance(character);
            // Without the rowEmpty test, a character wider than the page would put out a blank row
            // before itself.
            if (x + advance > right && !rowEmpty)
                newRow();
            run.text += character;
            x += advance;
            rowEmpty = false;
            i += length;
        }
        endRun();
        pages.addRow(row);
    }
    return pages.pages();
}

} // namespace tarvik::plaintext
