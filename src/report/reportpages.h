#pragma once
// Rows laid out on pages: the rows go down the body of a page one after the
// other and a page ends before the row that no longer fits, so a row is never
// split. A row that opens a page under a table's head gets the head again;
// a row kept with the next (a title, a table's head) moves to the next page
// with it. A row higher than the body stands alone on its page.
//
//   ReportRows ─> the page breaks ─> each page: frame (head, foot) + rows

#include "report/recordedpage.h"
#include "report/reportrows.h"

#include <QList>
#include <functional>

namespace tarvik {

// The sheet the pages are recorded on and the body the rows fill.
struct PageBody {
    QSize size; // the page in device pixels
    int dpi = 300;
    int left = 0; // the body, in device pixels
    int top = 0;
    int width = 0;
    int bottom = 0; // no row reaches below it
};

// Draws what every page carries besides its rows: number of the page (from
// 1) and the count of pages.
using PageFrame = std::function<void(PageCanvas &canvas, int number, int count)>;

QList<RecordedPage> LayOutPages(const ReportRows &rows, const PageBody &body,
                                const PageFrame &frame);

} // namespace tarvik
