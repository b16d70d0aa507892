#include "report/textcut.h"

#include "core/cp932.h"
#include "report/recordedpage.h"

namespace tarvik {

QString CutToColumns(const QString &text, int width)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype next = end + (text.at(end).isHighSurrogate() ? 2 : 1);
        const int columns = cp932::columns(text.mid(end, next - end));
        if (used + columns > width)
            break;
        used += columns;
        end = next;
    }
    return text.left(end);
}

QString CutToPixels(const PageCanvas &canvas, const QString &text, int width)
{
    QString cut = text;
    while (!cut.isEmpty() && canvas.textWidth(cut) > width)
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    return cut;
}

} // namespace tarvik
