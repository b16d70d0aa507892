#pragma once
// The text page's file: the text as code page 932 bytes with CR LF line
// breaks, no header, no byte-order mark and nothing appended (a line break
// follows the last line only when the text ends with one).
//
// In memory the text uses "\n" between lines. On reading, every CR LF, every
// lone CR and every lone LF becomes one line break; the second byte of a
// double-byte character is never a CR or an LF, so such characters stay whole.
//
// Reading loses no byte: bytes that form no character come back as the byte
// characters of core/cp932.h, and the characters read from a second code
// (the NEC and IBM duplicates) are remembered in an Original, so that a save
// writes every character the user did not touch with the bytes it was read
// from. Characters the code page lacks are written as "?".

#include "core/cp932.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace tarvik::textfile {

// The most the text page holds: 64 MiB of file bytes. A larger file is
// refused before anything is read.
inline constexpr qint64 kCapacity = qint64(64) * 1024 * 1024;

// A text as read from or last written to a file, with the characters whose
// bytes the encoder would not choose by itself.
struct Original {
    QString text;
    std::vector<cp932::KeptCode> kept;
};

QString decode(const QByteArray &bytes);
Original decodeOriginal(const QByteArray &bytes);
QByteArray encode(const QString &text);

// The bytes of text, with the codes of the original's characters kept where
// the text still holds them: characters before and after the edited stretch
// keep their place, and a line of the edited stretch that is the same as a
// line of the original (the lines taken in order) keeps that line's codes.
struct Encoded {
    QByteArray bytes;
    Original saved; // the text with the codes written
};
Encoded encode(const QString &text, const Original &original);

// Reads the whole file. Throws GeneralError "ﾌｧｲﾙ %s は開けません" when it
// cannot be opened or read (a named pipe, a socket: anything that is neither
// a regular file nor a device, at once and without waiting), and
// "文字列の大きさが ﾒﾓ の制限を越えました" when it is larger than kCapacity (a
// device too, after kCapacity + 1 bytes).
QString read(const QString &path);
Original load(const QString &path);

// Writes the text to a temporary file beside the target and renames it over
// the target, so a failed write leaves the old file whole; the file keeps its
// owner, group, mode and links (core/fileaccess.h). A device is written in
// place. Throws GeneralError "ﾌｧｲﾙ %s を作成できません" when the file cannot be
// created or written (a named pipe or socket among them).
void write(const QString &path, const QString &text);
// The same, keeping the original's codes; returns what was written.
Original write(const QString &path, const QString &text, const Original &original);

} // namespace tarvik::textfile
