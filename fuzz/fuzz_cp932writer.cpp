// The code page 932 writer fed with any characters, those outside the code
// page among them (any code point of any plane, lone surrogates): each
// character the code page lacks is listed once by unmappable() and written
// as one "?"; every other character is written so that it reads back as
// itself. (Byte characters U+F700..U+F7FF are left out: they stand for raw
// bytes, which may join their neighbours into another character.)

#include "fuzzsupport.h"

#include "core/cp932.h"

#include <QSet>
#include <cstdlib>

namespace {

constexpr size_t kLargestInput = 4096;

bool isByteCharacter(char32_t point)
{
    return point >= 0xF700 && point <= 0xF7FF;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvik;
    if (size > kLargestInput)
        return 0;
    FuzzedDataProvider input(data, size);
    QString text;
    while (input.remaining_bytes() > 0) {
        char32_t point = 0;
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: point = input.ConsumeIntegralInRange<char32_t>(0, 0x7F); break;
        case 1: point = input.ConsumeIntegralInRange<char32_t>(0x80, 0xFFFF); break;
        case 2: point = input.ConsumeIntegralInRange<char32_t>(0x10000, 0x10FFFF); break;
        default: {
            // A character of the code page, from a random pair of bytes.
            const uint8_t pair[2] = {input.ConsumeIntegral<uint8_t>(),
                                     input.ConsumeIntegral<uint8_t>()};
            point = cp932::characterOf(quint16(pair[0] << 8 | pair[1]));
            break;
        }
        }
        if (isByteCharacter(point))
            continue;
        if (point > 0xFFFF)
            text += QString::fromUcs4(&point, 1);
        else
            text += QChar(char16_t(point));
    }

    const QStringList unmappable = cp932::unmappable(text);
    if (QSet<QString>(unmappable.begin(), unmappable.end()).size() != unmappable.size())
        std::abort();
    // The same text with "?" for each character listed.
    QString marked;
    int listed = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString character = text.mid(i, length);
        if (unmappable.contains(character)) {
            marked += QLatin1Char('?');
            ++listed;
        } else {
            marked += character;
        }
        i += length;
    }
    const QByteArray bytes = cp932::encode(text);
    if (bytes != cp932::encode(marked))
        std::abort();
    if (bytes.count('?') != marked.count(QLatin1Char('?')))
        std::abort();
    if (!cp932::unmappable(marked).isEmpty())
        std::abort();
    // What can be stored reads back as itself.
    if (cp932::decodeKeepingCodes(bytes).text != marked)
        std::abort();
    if (listed > 0 && unmappable.isEmpty())
        std::abort();
    return 0;
}
