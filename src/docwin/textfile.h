#pragma once
// The text page's file: the text as code page 932 bytes with CR LF line
// breaks, no header, no byte-order mark and nothing appended (a line break
// follows the last line only when the text ends with one).
//
// In memory the text uses "\n" between lines. On reading, every CR LF, every
// lone CR and every lone LF becomes one line break; the second byte of a
// double-byte character is never a CR or an LF, so such characters stay whole.

#include <QByteArray>
#include <QString>

namespace tarvik::textfile {

// The most the text page holds: 64 MiB of file bytes. A larger file is
// refused before anything is read.
inline constexpr qint64 kCapacity = qint64(64) * 1024 * 1024;

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

// Reads the whole file. Throws GeneralError "ﾌｧｲﾙ %s は開けません" when it
// cannot be opened or read, and "文字列の大きさが ﾒﾓ の制限を越えました" when it
// is larger than kCapacity.
QString read(const QString &path);

// Writes the text to a temporary file beside the target and renames it over
// the target, so a failed write leaves the old file whole. A device or pipe
// is written in place. Throws GeneralError
// "ﾌｧｲﾙ %s を作成できません" when the file cannot be created or written.
void write(const QString &path, const QString &text);

} // namespace tarvik::textfile
