#pragma once
// A page recorded in printer pixels: a small display list of rules and texts
// that replays on any QPainter, 1:1 on the printer or stretched into a
// rectangle on screen. Text sizes are kept in points and converted with the
// printer's vertical resolution, so text has its true printed size.
//
//   OpenPage ─> PageCanvas (records) ─> RecordedPage ─> replay(printer | screen)
//                    └─ newPage() ─> the next RecordedPage of the document
//
// Each page knows its mark area: the part of it where marks may stand, at
// least 5 mm inside the paper and within what the printer can print. A
// drawing that has more to show than a page holds goes on to another page.

#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QRectF;

namespace tarvik {

// The least distance of every mark from the paper's edges.
inline constexpr double kPaperRimMm = 5.0;

// The rectangle of a page where marks may stand, in the page's pixels: the
// printable area (sheet and printable given in the same device pixels, the
// page's origin at the printable area's top-left corner) less whatever of it
// lies within kPaperRimMm of the paper's edges.
QRect MarkArea(const QRect &sheet, const QRect &printable, int pixelsPerInch);

class RecordedPage {
public:
    // A page of the printer's printable size in device pixels, at the
    // printer's vertical resolution (pixels per inch). Until it is told
    // otherwise the page is taken for the whole sheet: its mark area lies
    // kPaperRimMm inside its edges.
    RecordedPage(QSize sizeInPixels, int pixelsPerInchY);

    QSize size() const { return size_; }
    int pixelsPerInchY() const { return dpiY_; }
    bool isEmpty() const { return items_.isEmpty(); }
    QRect markArea() const { return markArea_; }
    void setMarkArea(const QRect &area) { markArea_ = area; }

    // Draws the page so that its full size covers target (in the painter's
    // coordinates): QRectF(QPointF(0, 0), size()) replays it 1:1.
    void replay(QPainter &painter, const QRectF &target) const;

    struct Item {
        enum class Kind { Line, Text } kind = Kind::Line;
        QPoint from; // a line's start, or a text's top-left corner
        QPoint to;   // a line's end
        int penWidth = 1;
        QString text;
        int pointSize = 9;
        QString family;
    };
    const QList<Item> &items() const { return items_; }
    void append(const Item &item) { items_.append(item); }
    // The rectangle an item covers when replayed 1:1: a text's advance and
    // its font's full height from its top-left corner, a rule with its pen's
    // width.
    QRect bounds(const Item &item) const;

private:
    QSize size_;
    int dpiY_;
    QRect markArea_;
    QList<Item> items_;
};

// The canvas a page is drawn on between OpenPage and ClosePage: positions and
// pen widths in device pixels, font sizes in points.
class PageCanvas {
public:
    // Gives the next page of the document, made like the first.
    using PageMaker = std::function<RecordedPage &()>;

    // A canvas of the one page.
    explicit PageCanvas(RecordedPage &page);
    // A canvas of a document that grows a page at each newPage().
    PageCanvas(RecordedPage &page, PageMaker nextPage);

    // The page drawn on now, its number (1 for the first) and how many pages
    // the canvas has.
    const RecordedPage &page() const { return *pages_.at(pageNumber_ - 1); }
    int pageNumber() const { return pageNumber_; }
    int pageCount() const { return int(pages_.size()); }
    bool canAddPages() const { return bool(nextPage_); }
    // Goes on to a new page after the last: what is drawn from now on lands
    // there. The pen and font stay. Throws GeneralError on a canvas of one
    // page.
    void newPage();
    // Goes back (or on) to a page already made, 1..pageCount(), to draw more
    // on it.
    void turnTo(int number);

    int penWidth() const { return penWidth_; }
    void setPenWidth(int pixels) { penWidth_ = pixels; }
    int fontSize() const { return pointSize_; }
    void setFontSize(int points) { pointSize_ = points; }
    QString fontFamily() const { return family_; }
    // The page's vertical resolution, pixels per inch.
    int pixelsPerInch() const { return page().pixelsPerInchY(); }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void line(int x1, int y1, int x2, int y2);
    // Draws text with its top-left corner at (x, y). Format and separator
    // characters (bidirectional controls, zero-width characters, line and
    // paragraph separators) are left out: on a page they would reorder or
    // break the text around them.
    void textOut(int x, int y, const QString &text);
    // The width in device pixels of text in the current font.
    int textWidth(const QString &text) const;
    // The height in device pixels of a line in the current font.
    int textHeight() const;

private:
    QFont deviceFont() const;

    RecordedPage &current() { return *pages_.at(pageNumber_ - 1); }

    QList<RecordedPage *> pages_;
    PageMaker nextPage_;
    int pageNumber_ = 1;
    int penWidth_ = 1;
    int pointSize_ = 9;
    QString family_;
    QPoint position_;
};

} // namespace tarvik
