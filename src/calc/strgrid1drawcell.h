#pragma once
// How the result grid StrGrid1 paints its cells. The grid only displays:
//   1. every cell in the grid's font on the grid's colour (its enabled
//      colours, although the grid is disabled);
//   2. the fixed caption row (row 0) on the button colour in the button text
//      colour;
//   3. the text 2 pixels right of and 2 pixels below the cell's top-left
//      corner, clipped to the cell;
//   4. on a fixed cell, a highlight line from the left edge one pixel above
//      the bottom up to the top-left corner and along the top;
//   5. a focus rectangle on the focused cell.
// A selected cell looks like any other.

#include <QStyledItemDelegate>

namespace tarvik {

class StrGrid1DrawCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tarvik
