/*
 * Draws each cell by itself without calling the base class, so the selection, focus and disabled
 * states in the option have no effect on the picture.
 */
#include "sheet/resultgriddelegate.h"

#include <QPainter>
#include <QWidget>

namespace tarvik {

void ResultGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // The colours of an enabled grid: a disabled one would draw grey text.
    const QPalette &palette = option.widget ? option.widget->palette() : option.palette;
    const bool captionRow = index.row() == 0;
    const QColor fill =
        palette.color(QPalette::Active, captionRow ? QPalette::Button : QPalette::Base);
    const QColor ink =
        palette.color(QPalette::Active, captionRow ? QPalette::ButtonText : QPalette::Text);
    const QRect cell = option.rect;

    // Paired with restore below, so that the clip, font and pen set here do not carry over to the
    // next cell.
    painter->save();
    painter->setClipRect(cell);
    painter->fillRect(cell, fill);
    painter->setFont(option.widget ? option.widget->font() : option.font);
    painter->setPen(ink);
    // The text starts 2 pixels in from the left and top; what is too long is clipped at the cell's
    // edge, not wrapped or shortened.
    painter->drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (captionRow) {
        painter->setPen(palette.color(QPalette::Active, QPalette::Light));
        painter->drawLine(cell.left(), cell.bottom() - 1, cell.left(), cell.top());
        painter->drawLine(cell.left(), cell.top(), cell.right(), cell.top());
    }
    painter->restore();
}

} // namespace tarvik
