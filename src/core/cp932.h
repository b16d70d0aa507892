#pragma once
// Code page 932 ("windows-31j"), the encoding of everything the program stores
// or exchanges as text: the project record's texts and the text files.
//
// Single bytes 00..7F are ASCII (1A, 1C and 7F included), A1..DF the
// half-width kana; a lead byte 81..9F or E0..FC with a trail byte 40..7E or
// 80..FC forms a double-byte character. Bytes that form no character (80, A0,
// FD..FF, a lead byte before a byte that cannot follow it, a pair with no
// character) are decoded as "byte characters" U+F700 + byte, a private-use
// range no character of the code page uses, and each is encoded as its byte
// again, so such bytes come back unchanged.
//
// A few characters have two codes (the NEC and IBM duplicates: "∵" is 81 E6
// and 87 9A). The encoder writes the code the system's own converter prefers;
// a decoder that reports the other codes (decodeKeepingCodes) and an encoder
// that takes them back (encode with codes) let a text keep its bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tarvik::cp932 {

// The byte characters: U+F700 + byte.
inline constexpr char16_t kByteCharacterBase = 0xF700;

// The texts of the project record: bytes that form no character come back as
// byte characters, but a lead byte at the very end is a character cut by the
// field's capacity and is left out.
QString decode(const QByteArray &bytes);

// Every character as its code; a character the code page lacks (or a lone
// surrogate) as one "?".
QByteArray encode(const QString &text);

// Display columns: a character's byte length in code page 932 (full-width
// characters take two columns, ASCII one).
int columns(const QString &text);

// The characters of text that the code page lacks, each once, in the order
// they first occur (a character outside the basic plane as its surrogate
// pair).
QStringList unmappable(const QString &text);

// A character of a text written with a code other than the one the encoder
// prefers: position in the text, code as lead byte * 256 + trail byte.
struct KeptCode {
    qsizetype position = 0;
    quint16 code = 0;
    friend bool operator==(const KeptCode &, const KeptCode &) = default;
};

struct Decoded {
    QString text;
    std::vector<KeptCode> kept; // in order of position
};

// Decodes every byte, a lead byte at the end included, and reports the
// characters read from a code the encoder does not prefer.
Decoded decodeKeepingCodes(const QByteArray &bytes);

// Encodes the text, writing each kept character with its kept code (kept in
// order of position; an entry whose position does not hold a character of
// that code is ignored). With crlf, each "\n" is written as CR LF.
QByteArray encode(QStringView text, const std::vector<KeptCode> &kept, bool crlf);

// The character a code stands for, or 0 when the pair forms none.
char16_t characterOf(quint16 code);

} // namespace tarvik::cp932
