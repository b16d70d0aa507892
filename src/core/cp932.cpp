/*
 * Converts text between UTF-16 and code page 932 through two lookup tables, built once on first
 * use by asking the platform's converter about each possible double-byte pair. After that the
 * converter is not used again: decoding walks the bytes and looks pairs up in one table, encoding
 * walks the characters and looks codes up in the other. Both directions share the byte-character
 * range and the list of kept codes, which is how undecodable bytes and duplicate codes survive a
 * round trip. Column counts are taken from the encoder, so they agree with the bytes it writes.
 */
#include "core/cp932.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <memory>

#ifdef Q_OS_WIN
#include "core/winapi.h"
#endif

namespace tarvik::cp932 {

namespace {

#ifndef Q_OS_WIN
constexpr const char *kCodec = "windows-31j";
#endif

// The gap A0..DF between the two ranges holds the half-width kana, which are complete in one byte.
bool isLead(uchar byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrail(uchar byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

bool isHalfWidthKana(uchar byte)
{
    return byte >= 0xA1 && byte <= 0xDF;
}

// The range covers all 256 values, not just 80..FF, because the trail byte of a pair with no
// character is also kept this way and can be as low as 40.
bool isByteCharacter(char16_t c)
{
    return c >= kByteCharacterBase && c <= kByteCharacterBase + 0xFF;
}

#ifdef Q_OS_WIN

// The system's own converter for code page 932.
class Converter {
public:
    QString decode(QByteArrayView bytes)
    {
        wchar_t wide[4];
        // With MB_ERR_INVALID_CHARS an unassigned pair makes the call return 0, so the result is
        // empty and the table builder skips the pair.
        const int n = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                            int(bytes.size()), wide, 4);
        return n > 0 ? QString::fromWCharArray(wide, n) : QString();
    }
    QByteArray encode(QStringView text)
    {
        char bytes[8];
        BOOL usedDefault = FALSE;
        const int n = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS,
                                            reinterpret_cast<const wchar_t *>(text.utf16()),
                                            int(text.size()), bytes, int(sizeof bytes), nullptr,
                                            &usedDefault);
        return n > 0 && !usedDefault ? QByteArray(bytes, n) : QByteArray();
    }

private:
    static constexpr UINT kCodePage = 932;
};

#else

// Qt's converter, on ICU.
class Converter {
public:
    QString decode(QByteArrayView bytes)
    {
        // Each pair is converted on its own; without the reset, state left by an incomplete or
        // invalid pair could spill into the next one.
        decoder_.resetState();
        return decoder_.decode(bytes);
    }
    QByteArray encode(QStringView text)
    {
        encoder_.resetState();
        return encoder_.encode(text);
    }

private:
    QStringDecoder decoder_{kCodec};
    QStringEncoder encoder_{kCodec};
};

#endif

// The two tables, taken once from the system's converter: the character of
// each double-byte code, and the preferred code of each character. Single
// bytes are not taken from it (its table swaps 1A, 1C and 7F about and maps
// invalid bytes to control characters).
struct Tables {
    std::array<char16_t, 0x10000> character{}; // code -> character, 0 for none
    // U+0000 also has code 0, the mark for none, so users of this table must test for that
    // character separately.
    std::array<quint16, 0x10000> code{};       // character -> code, 0 for none

    Tables()
    {
        Converter converter;
        for (uint byte = 0; byte < 0x80; ++byte)
            code[byte] = quint16(byte);
        // Byte B1, for example, belongs to U+FF61 + 10 hex = U+FF71.
        for (uint byte = 0xA1; byte <= 0xDF; ++byte)
            code[0xFF61 + byte - 0xA1] = quint16(byte);
        for (uint lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLead(uchar(lead)))
                continue;
            for (uint trail = 0x40; trail <= 0xFC; ++trail) {
                if (!isTrail(uchar(trail)))
                    continue;
                const char pair[2] = {char(lead), char(trail)};
                const QString text = converter.decode(QByteArrayView(pair, 2));
                if (text.size() != 1)
                    continue;
                const char16_t c = text.front().unicode();
                // U+FFFD is the converter's replacement for invalid input. Byte characters are
                // kept out of the table so that each stands for one raw byte and nothing else.
                if (c < 0x80 || c == 0xFFFD || text.front().isSurrogate() || isByteCharacter(c))
                    continue;
                character[lead << 8 | trail] = c;
            }
        }
        // The preferred code of a character with two codes is the one the
        // converter writes.
        for (uint index = 0; index < 0x10000; ++index) {
            // Characters that already have a code are passed over: those with a single-byte code
            // keep it, and the second code of a duplicate changes nothing, since the first one met
            // has settled the preference.
            const char16_t c = character[index];
            if (c == 0 || code[c] != 0)
                continue;
            const QByteArray bytes = converter.encode(QStringView(&c, 1));
            quint16 preferred = quint16(index);
            if (bytes.size() == 2) {
                const quint16 written = quint16(uchar(bytes[0]) << 8 | uchar(bytes[1]));
                // The converter's choice is accepted only if this table reads it back as the same
                // character; otherwise the code at hand stays, so what the encoder writes can be
                // decoded again.
                if (character[written] == c)
                    preferred = written;
            }
            code[c] = preferred;
        }
    }
};

// The tables take 256 KiB, so they are built directly on the heap rather than on the stack.
const Tables &tables()
{
    static const std::unique_ptr<const Tables> instance = std::make_unique<const Tables>();
    return *instance;
}

QChar byteCharacter(uchar byte)
{
    return QChar(char16_t(kByteCharacterBase + byte));
}

// Decodes bytes, reporting non-preferred codes into kept when given.
QString decodeBytes(const QByteArray &bytes, bool keepCutLead, std::vector<KeptCode> *kept)
{
    const Tables &table = tables();
    QString text;
    text.reserve(bytes.size());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const uchar byte = uchar(bytes[i]);
        if (byte < 0x80) {
            text += QChar(byte);
        } else if (isHalfWidthKana(byte)) {
            text += QChar(char16_t(0xFF61 + byte - 0xA1));
        } else if (!isLead(byte)) {
            text += byteCharacter(byte);
        } else if (i + 1 == size) {
            if (keepCutLead)
                text += byteCharacter(byte);
        } else if (const uchar trail = uchar(bytes[i + 1]); !isTrail(trail)) {
            // Only the lead is consumed here; the following byte is read afresh in the next round,
            // so 81 20 gives U+F781 and a space.
            text += byteCharacter(byte);
        } else {
            const quint16 code = quint16(byte << 8 | trail);
            const char16_t c = table.character[code];
            if (c == 0) {
                text += byteCharacter(byte);
                text += byteCharacter(trail);
            } else {
                // The position is taken before the character is appended, so it is that
                // character's own index.
                if (kept && table.code[c] != code)
                    kept->push_back({text.size(), code});
                text += QChar(c);
            }
            ++i;
        }
    }
    return text;
}

void appendCode(QByteArray &bytes, quint16 code)
{
    if (code > 0xFF)
        bytes += char(code >> 8);
    bytes += char(code & 0xFF);
}

} // namespace

QString decode(const QByteArray &bytes)
{
    return decodeBytes(bytes, false, nullptr);
}

// Encoding the text with its kept codes and without crlf gives the input bytes again.
Decoded decodeKeepingCodes(const QByteArray &bytes)
{
    Decoded decoded;
    decoded.text = decodeBytes(bytes, true, &decoded.kept);
    return decoded;
}

// Only double-byte codes are in this table; a single-byte code such as 41 gives 0.
char16_t characterOf(quint16 code)
{
    return tables().character[code];
}

// The kept list is walked once alongside the text, which is why it must be in order of position.
QByteArray encode(QStringView text, const std::vector<KeptCode> &kept, bool crlf)
{
    const Tables &table = tables();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    auto next = kept.begin();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        while (next != kept.end() && next->position < i)
            ++next;
        if (c == u'\n' && crlf) {
            bytes += "\r\n";
        } else if (isByteCharacter(c)) {
            bytes += char(c - kByteCharacterBase);
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            bytes += '?';
            // Skips the low surrogate, so the pair yields one "?" and not two.
            ++i;
        } else if (next != kept.end() && next->position == i && table.character[next->code] == c) {
            appendCode(bytes, next->code);
        } else if (table.code[c] != 0 || c == 0) {
            appendCode(bytes, table.code[c]);
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

QByteArray encode(const QString &text)
{
    return encode(QStringView(text), {}, false);
}

// "Aあ" gives 1 + 2 = 3; a character the code page lacks counts as one column, the width of its
// "?".
int columns(const QString &text)
{
    return int(encode(text).size());
}

QStringList unmappable(const QString &text)
{
    const Tables &table = tables();
    QStringList found;
    QSet<char32_t> seen;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        // Byte characters are not reported, because the encoder can write them as their bytes.
        if (c == 0 || table.code[c] != 0 || isByteCharacter(c))
            continue;
        qsizetype length = 1;
        char32_t point = c;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            length = 2;
        }
        if (!seen.contains(point)) {
            seen.insert(point);
            found << text.mid(i, length);
        }
        // The loop's own step covers the first unit, so a surrogate pair adds one more.
        i += length - 1;
    }
    return found;
}

} // namespace tarvik::cp932
