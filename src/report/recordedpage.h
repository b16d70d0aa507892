#pragma once
// A page recorded in printer pixels: a small display list of rules and texts
// that replays on any QPainter, 1:1 on the printer or stretched into a
// rectangle on screen. Text sizes are kept in points and converted with the
// printer's vertical resolution, so text has its true printed size.
//
//   OpenPage ─> PageCanvas (records) ─> RecordedPage ─> replay(printer | screen)

#include <QFont>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

namespace tarvik {

class RecordedPage {
public:
    // A page of the printer's printable size in device pixels, at the
    // printer's vertical resolution (pixels per inch).
    RecordedPage(QSize sizeInPixels, int pixelsPerInchY);

    QSize size() const { return size_; }
    int pixelsPerInchY() const { return dpiY_; }
    bool isEmpty() const { return items_.isEmpty(); }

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

private:
    QSize size_;
    int dpiY_;
    QList<Item> items_;
};

// The canvas a page is drawn on between OpenPage and ClosePage: positions and
// pen widths in device pixels, font sizes in points.
class PageCanvas {
public:
    explicit PageCanvas(RecordedPage &page);

    int penWidth() const { return penWidth_; }
    void setPenWidth(int pixels) { penWidth_ = pixels; }
    int fontSize() const { return pointSize_; }
    void setFontSize(int points) { pointSize_ = points; }
    QString fontFamily() const { return family_; }
    // The page's vertical resolution, pixels per inch.
    int pixelsPerInch() const { return page_.pixelsPerInchY(); }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void line(int x1, int y1, int x2, int y2);
    void textOut(int x, int y, const QString &text);
    // The width in device pixels of text in the current font.
    int textWidth(const QString &text) const;

private:
    QFont deviceFont() const;

    RecordedPage &page_;
    int penWidth_ = 1;
    int pointSize_ = 9;
    QString family_;
    QPoint position_;
};

} // namespace tarvik
