#pragma once
// How the result grid StrGrid1 paints its cells (StrGrid1DrawCell): every
// cell in the grid's own font and colours, the caption row (row 0) like a
// fixed row in the button colours with a highlight edge at its top and left.
// The grid is disabled, yet its texts stay black, and it never shows a
// selection.

#include <QStyledItemDelegate>

namespace tarvik {

class ResultGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tarvik
