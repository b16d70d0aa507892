/*
 * Breaks a list of rows into pages and then records each page. The first pass only measures rows
 * and assigns them a page and a y; the second draws, because the frame needs the final page count.
 */
#include "report/reportpages.h"

#include <QHash>

namespace tarvik {

namespace {

// Borrows the row; the caller's list, or a row's own list of heads, keeps it alive.
struct Placed {
    const ReportRow *row;
    int y;
};

} // namespace

QList<RecordedPage> LayOutPages(const ReportRows &rows, const PageBody &body,
                                const PageFrame &frame)
{
    // Every row measured once, on a page of the same kind.
    RecordedPage scratch(body.size, body.dpi);
    PageCanvas measure(scratch);
    // Keyed by row object, so a head repeated on several pages is measured once.
    QHash<const ReportRow *, int> heights;
    const auto heightOf = [&](const ReportRow *row) {
        auto it = heights.find(row);
        if (it == heights.end())
            it = heights.insert(row, row->height(measure, body.width));
        return *it;
    };

    QList<QList<Placed>> pages{{}};
    int y = body.top;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ReportRow *row = rows.at(i).get();
        // The room this row needs here: its own, and that of the rows it is
        // kept with.
        int need = heightOf(row);
        // Follows the chain of kept rows: a title of 99 before a head of 74 and a row of 74 needs
        // 247 pixels, or all three move on.
        for (qsizetype j = i; j + 1 < rows.size() && rows.at(j)->keepWithNext; ++j)
            need += heightOf(rows.at(j + 1).get());
        // The check for an empty page keeps a row higher than the body from leaving a blank page
        // before it.
        if (y + need > body.bottom && !pages.last().isEmpty()) {
            pages.append(QList<Placed>());
            y = body.top;
            for (const ReportRowPointer &head : row->headAbove) {
                pages.last().append({head.get(), y});
                y += heightOf(head.get());
            }
        }
        pages.last().append({row, y});
        y += heightOf(row);
    }

    QList<RecordedPage> recorded;
    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        RecordedPage page(body.size, body.dpi);
        PageCanvas canvas(page);
        if (frame)
            frame(canvas, p + 1, count);
        // The frame may have changed size and pen on this canvas, so rows start from known
        // settings.
        canvas.setFontSize(reportstyle::kTextSize);
        canvas.setPenWidth(1);
        for (const Placed &placed : pages.at(p))
            placed.row->draw(canvas, body.left, placed.y, body.width);
        recorded << page;
    }
    return recorded;
}

} // namespace tarvik
