/*
 * Makes control and format characters visible before text reaches a terminal. The text is walked
 * by code point, and what needs no escape is copied unchanged.
 */
#include "cli/terminaltext.h"

#include "report/textcut.h"

namespace tarvik::cli {

QString escapeControls(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Both halves must be present to form a pair; a lone surrogate is handled as a single
        // unit. DB40 DC01 is read as U+E0001 and shown as \U000E0001.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() &&
                          text.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text.at(i + 1)) : c.unicode();
        const qsizetype length = pair ? 2 : 1;
        // Control characters all lie below U+00A0, so testing the single unit is enough.
        if (c.category() == QChar::Other_Control)
            shown += QLatin1String("\\x") +
                     QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else if (IsFormatCharacter(code))
            shown += (code > 0xFFFF ? QLatin1String("\\U") : QLatin1String("\\u")) +
                     QString::number(uint(code), 16)
                         .rightJustified(code > 0xFFFF ? 8 : 4, QLatin1Char('0'))
                         .toUpper();
        else
            shown += text.mid(i, length);
        i += length;
    }
    return shown;
}

} // namespace tarvik::cli
