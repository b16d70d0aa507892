/*
 * Records rules and texts as items in device pixels and replays them on a painter, scaled so that
 * the page fills a target rectangle. The canvas holds the pen, font and position and appends items
 * to the page its page number selects. It keeps only pointers to pages, so these must stay at
 * their addresses while it is in use. Measuring, item bounds and replay all get their font from
 * one helper, so a layout and its drawing use the same pixel size.
 */
#include "report/recordedpage.h"

#include "core/errors.h"
#include "core/fonts.h"
#include "report/textcut.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <cmath>

namespace tarvik {

namespace {

// A font of the given size in points, as pixels of a device with dpiY pixels
// per inch.
QFont fontAt(const QString &family, int pointSize, int dpiY)
{
    // A point is 1/72 inch: 9 points at 300 dpi are 37.5, rounded to 38 pixels. The lower limit of
    // 1 keeps a tiny size from becoming 0 pixels.
    return fonts::pageFont(family, qMax(1, int(std::lround(pointSize * dpiY / 72.0))));
}

} // namespace

QRect MarkArea(const QRect &sheet, const QRect &printable, int pixelsPerInch)
{
    // Rounded up so that the rim is not thinner than asked: 5 mm at 300 dpi are 59.06 pixels,
    // taken as 60.
    const int rim = int(std::ceil(kPaperRimMm / 25.4 * pixelsPerInch));
    const QRect inside = sheet.adjusted(rim, rim, -rim, -rim) & printable;
    // From sheet to page coordinates: with a printable area starting at 40 and a rim of 60, the
    // mark area starts at 20.
    return inside.translated(-printable.topLeft());
}

RecordedPage::RecordedPage(QSize sizeInPixels, int pixelsPerInchY)
    : size_(sizeInPixels), dpiY_(pixelsPerInchY > 0 ? pixelsPerInchY : 300)
{
    const QRect sheet(QPoint(0, 0), size_);
    markArea_ = MarkArea(sheet, sheet, dpiY_);
}

QRect RecordedPage::bounds(const Item &item) const
{
    if (item.kind == Item::Kind::Line) {
        // A flat-capped rule: its width spreads across the line's direction.
        const QRect span = QRect(item.from, item.to).normalized();
        // QRect includes its last pixel, hence the 1 taken off below: a level rule of width 4 at y
        // = 10 covers rows 8 to 11.
        const int before = item.penWidth / 2;
        const int after = item.penWidth - before - 1;
        if (item.from.y() == item.to.y())
            return span.adjusted(0, -before, 0, after);
        if (item.from.x() == item.to.x())
            return span.adjusted(-before, 0, after, 0);
        return span.adjusted(-before, -before, after, after);
    }
    const QFontMetrics metrics(fontAt(item.family, item.pointSize, dpiY_));
    return QRect(item.from, QSize(metrics.horizontalAdvance(item.text), metrics.height()));
}

void RecordedPage::replay(QPainter &painter, const QRectF &target) const
{
    // An empty size would make the scale below divide by zero.
    if (size_.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / size_.width(), target.height() / size_.height());
    painter.setBrush(Qt::NoBrush);
    for (const Item &item : items_) {
        if (item.kind == Item::Kind::Line) {
            QPen pen(Qt::black);
            pen.setWidth(item.penWidth);
            // Flat caps end the rule at its end points; Qt's default square cap would lengthen it
            // past what bounds() reports.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(item.from, item.to);
        } else {
            painter.setPen(Qt::black);
            const QFont font = fontAt(item.family, item.pointSize, dpiY_);
            painter.setFont(font);
            // drawText places the baseline, while an item stores the top-left corner, so the
            // ascent is added.
            painter.drawText(item.from + QPoint(0, QFontMetrics(font).ascent()), item.text);
        }
    }
    painter.restore();
}

PageCanvas::PageCanvas(RecordedPage &page) : pages_{&page}, family_(fonts::kPGothic)
{
}

PageCanvas::PageCanvas(RecordedPage &page, PageMaker nextPage)
    : pages_{&page}, nextPage_(std::move(nextPage)), family_(fonts::kPGothic)
{
}

void PageCanvas::newPage()
{
    if (!nextPage_)
        throw GeneralError(QStringLiteral("ページが足りません"));
    pages_.append(&nextPage_());
    // New pages go at the end: after turnTo(1) on a canvas of three pages, this moves on to page
    // 4, not 2.
    pageNumber_ = int(pages_.size());
    position_ = QPoint();
}

void PageCanvas::turnTo(int number)
{
    if (number < 1 || number > pageCount())
        throw GeneralError(QStringLiteral("ページが足りません"));
    pageNumber_ = number;
    position_ = QPoint();
}

void PageCanvas::moveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void PageCanvas::lineTo(int x, int y)
{
    line(position_.x(), position_.y(), x, y);
}

void PageCanvas::line(int x1, int y1, int x2, int y2)
{
    RecordedPage::Item item;
    item.kind = RecordedPage::Item::Kind::Line;
    item.from = QPoint(x1, y1);
    item.to = QPoint(x2, y2);
    item.penWidth = penWidth_;
    current().append(item);
    position_ = QPoint(x2, y2);
}

void PageCanvas::textOut(int x, int y, const QString &text)
{
    RecordedPage::Item item;
    item.kind = RecordedPage::Item::Kind::Text;
    item.from = QPoint(x, y);
    // Dropped here as in textWidth(), so the recorded text has the width that was measured.
    item.text = DropFormatCharacters(text);
    item.pointSize = pointSize_;
    item.family = family_;
    current().append(item);
}

QFont PageCanvas::deviceFont() const
{
    return fontAt(family_, pointSize_, page().pixelsPerInchY());
}

int PageCanvas::textWidth(const QString &text) const
{
    return QFontMetrics(deviceFont()).horizontalAdvance(DropFormatCharacters(text));
}

int PageCanvas::textHeight() const
{
    return QFontMetrics(deviceFont()).height();
}

} // namespace tarvik
