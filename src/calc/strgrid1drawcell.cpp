/*
 * Paints one cell of a display-only grid directly with QPainter, without the base delegate's
 * drawing. The background goes down first, then the clipped text, then the edge lines of a fixed
 * cell and last the focus rectangle, so later parts lie on top.
 */
#include "calc/strgrid1drawcell.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace tarvik {

namespace {
constexpr int kFixedRows = 1;
constexpr int kTextOffset = 2;
} // namespace

void StrGrid1DrawCell::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // Without a widget the colours and font come from the option, and no focus rectangle is drawn.
    const QWidget *grid = option.widget;
    const QPalette palette = grid ? grid->palette() : option.palette;
    const bool fixed = index.row() < kFixedRows;
    const QRect cell = option.rect;

    painter->save();
    painter->setFont(grid ? grid->font() : option.font);
    QColor brush = palette.color(QPalette::Active, QPalette::Base);
    QColor ink = palette.color(QPalette::Active, QPalette::Text);
    if (fixed) {
        brush = palette.color(QPalette::Active, QPalette::Button);
        ink = palette.color(QPalette::Active, QPalette::ButtonText);
    }
    painter->fillRect(cell, brush);

    painter->setClipRect(cell);
    painter->setPen(ink);
    // Only the left and top edges move in, so long text runs on to the cell's right edge, where
    // the clip cuts it.
    painter->drawText(cell.adjusted(kTextOffset, kTextOffset, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());

    if (fixed) {
        painter->setPen(palette.color(QPalette::Active, QPalette::Light));
        painter->drawLine(cell.left(), cell.bottom() - 1, cell.left(), cell.top());
        painter->drawLine(cell.left(), cell.top(), cell.right(), cell.top());
    }
    painter->restore();

    // Drawn after restore, so the cell's clip, pen and font no longer apply.
    if (option.state.testFlag(QStyle::State_HasFocus) && grid) {
        QStyleOptionFocusRect focus;
        focus.initFrom(grid);
        focus.rect = cell;
        focus.backgroundColor = brush;
        grid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, grid);
    }
}

} // namespace tarvik
