#include "report/recordedpage.h"

#include "core/fonts.h"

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
    return fonts::pageFont(family, qMax(1, int(std::lround(pointSize * dpiY / 72.0))));
}

} // namespace

RecordedPage::RecordedPage(QSize sizeInPixels, int pixelsPerInchY)
    : size_(sizeInPixels), dpiY_(pixelsPerInchY > 0 ? pixelsPerInchY : 300)
{
}

void RecordedPage::replay(QPainter &painter, const QRectF &target) const
{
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
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(item.from, item.to);
        } else {
            painter.setPen(Qt::black);
            const QFont font = fontAt(item.family, item.pointSize, dpiY_);
            painter.setFont(font);
            painter.drawText(item.from + QPoint(0, QFontMetrics(font).ascent()), item.text);
        }
    }
    painter.restore();
}

PageCanvas::PageCanvas(RecordedPage &page) : page_(page), family_(fonts::kPGothic)
{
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
    page_.append(item);
    position_ = QPoint(x2, y2);
}

void PageCanvas::textOut(int x, int y, const QString &text)
{
    RecordedPage::Item item;
    item.kind = RecordedPage::Item::Kind::Text;
    item.from = QPoint(x, y);
    item.text = text;
    item.pointSize = pointSize_;
    item.family = family_;
    page_.append(item);
}

QFont PageCanvas::deviceFont() const
{
    return fontAt(family_, pointSize_, page_.pixelsPerInchY());
}

int PageCanvas::textWidth(const QString &text) const
{
    return QFontMetrics(deviceFont()).horizontalAdvance(text);
}

} // namespace tarvik
