#pragma once
// Places plain text lines on printed pages: from the top-left corner of the
// printable area, one line below the other; a line too wide for the page
// continues on the next printed line, broken before the first character that
// would pass the right edge (a character is never split); a tab advances to
// the next multiple of eight average character widths; a new page starts
// when the next line would pass the bottom edge.

#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tarvik::plaintext {

// A piece of text without tabs, drawn with its top-left corner at position.
struct Run {
    QPointF position;
    QString text;
    friend bool operator==(const Run &, const Run &) = default;
};

using Page = QList<Run>;

// The pages for the lines on a page of the given size (in the device units of
// metrics). Every line takes one row at least, an empty one too; no lines
// give no pages.
QList<Page> layout(const QStringList &lines, const QFontMetricsF &metrics, const QSizeF &pageSize);

} // namespace tarvik::plaintext
