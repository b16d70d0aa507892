#include "app/groupboxstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace tarvik {

namespace {

// The caption's left edge, and the frame's top line: one pixel above the
// middle of the caption's line.
constexpr int kCaptionLeft = 8;

int frameTop(const QFontMetrics &metrics)
{
    return metrics.height() / 2 - 1;
}

// A group box this style draws: one without a check box of its own.
const QStyleOptionGroupBox *plainGroupBox(const QStyleOptionComplex *option)
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!box || (box->subControls & QStyle::SC_GroupBoxCheckBox))
        return nullptr;
    return box;
}

// The caption as shown: an "&" marks the access key, "&&" shows one "&".
QString plainCaption(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

} // namespace

GroupBoxStyle::GroupBoxStyle(QStyle *base) : QProxyStyle(base)
{
}

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                    SubControl subControl, const QWidget *widget) const
{
    const QStyleOptionGroupBox *box = control == CC_GroupBox ? plainGroupBox(option) : nullptr;
    if (!box)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QFontMetrics &metrics = box->fontMetrics;
    const QRect &rect = box->rect;
    switch (subControl) {
    case SC_GroupBoxFrame: return rect.adjusted(0, frameTop(metrics), 0, 0);
    case SC_GroupBoxLabel:
        if (box->text.isEmpty())
            return {};
        return QRect(rect.left() + kCaptionLeft, rect.top(),
                     metrics.horizontalAdvance(plainCaption(box->text)), metrics.height());
    case SC_GroupBoxContents: return rect.adjusted(2, metrics.height(), -2, -2);
    default: break;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    const QStyleOptionGroupBox *box = control == CC_GroupBox ? plainGroupBox(option) : nullptr;
    if (!box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // The etched frame: a shadow line with a light line one pixel inside it,
    // below and to the right.
    if (box->subControls & SC_GroupBoxFrame) {
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->setPen(QPen(box->palette.color(QPalette::Light), 0));
        painter->drawRect(frame.adjusted(1, 1, -1, -1));
        painter->setPen(QPen(box->palette.color(QPalette::Dark), 0));
        painter->drawRect(frame.adjusted(0, 0, -2, -2));
    }
    // The caption over the line, on the window's colour.
    if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty()) {
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->fillRect(label, box->palette.window());
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
        if (!styleHint(SH_UnderlineShortcut, option, widget))
            flags |= Qt::TextHideMnemonic;
        drawItemText(painter, label, flags, box->palette, box->state & State_Enabled, box->text,
                     QPalette::WindowText);
    }
    painter->restore();
}

void installGroupBoxStyle()
{
    if (qobject_cast<GroupBoxStyle *>(QApplication::style()))
        return;
    QStyle *base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new GroupBoxStyle(base));
}

} // namespace tarvik
