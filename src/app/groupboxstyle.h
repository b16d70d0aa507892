#pragma once
// The program's look: the platform's widget style, except that a group box is
// drawn as the input pages are laid out for: an etched frame whose top line
// runs through the middle of the caption, the caption 8 pixels in from the
// left on the window's colour. Controls placed 16 pixels below a group box's
// top then sit clear of the frame line.

#include <QProxyStyle>

namespace tarvik {

class GroupBoxStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Takes ownership of base.
    explicit GroupBoxStyle(QStyle *base);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
};

// Makes the running application draw with GroupBoxStyle over its current style.
void installGroupBoxStyle();

} // namespace tarvik
