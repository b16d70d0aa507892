#pragma once
// Panel counts: how many wall panels of one kind give each required length.
//
//   n = trunc((x / w) / c)    w: panel width by grid module (450 -> 0.9, 455 -> 0.91)
//                             c: the kind's coefficient (1.5, 2.0, 3.0, 4.0)
//
// The quotient is formed exactly from the decimal text of x, so a length of
// exactly n panels counts n (4.05 / 0.9 / 1.5 is 3, not 2.999...), and any
// other quotient is truncated toward zero.
//
// The four required lengths are taken in the order span 2F, girder 2F,
// span 1F, girder 1F, each reported in a message "<opening><n> 本です。".

#include "calc/numbers.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tarvik {

// trunc((x / w) / c) for the number text x, computed exactly. A text that is
// not a number throws as StrToFloat does (ConvertError, OverflowError); a
// count that does not fit a 32-bit signed integer throws InvalidOpError.
qint32 PanelCount(const QString &text, int gridIndex, int coefficientIndex);

// The message of the value in position order (0..3) with count n.
QString PanelCountMessage(int order, qint32 count, int gridIndex, int coefficientIndex);

// Reads the four value texts in order and reports each count through notify
// before reading the next. A text that is not a number stops it there.
void ReportPanelCounts(const QStringList &valueTexts, int gridIndex, int coefficientIndex,
                       const std::function<void(const QString &)> &notify);

} // namespace tarvik
