#pragma once
// File names as the system gives them: bytes. Names in UTF-8 become their
// text; a byte that is no part of a UTF-8 character (a name in Shift-JIS
// from a Windows share or a USB stick) is carried as the lone surrogate
// U+DC00 + byte, so that the name turns back into the very bytes it came
// from and the file can be opened, checked and saved under it.
//
//   argv bytes ─> fileNameFromBytes ─> QString ─> fileNameToBytes ─> open()

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvik {

// The name as text; bytes that form no UTF-8 character as U+DC80..U+DCFF.
QString fileNameFromBytes(const QByteArray &bytes);

// The bytes of a name made by fileNameFromBytes (or typed: UTF-8). On Windows
// always UTF-8, which the file layer turns into the system's wide names.
QByteArray fileNameToBytes(const QString &name);

// Whether the name carries bytes that are no UTF-8 character.
bool hasRawBytes(const QString &name);

// The name as a person reads it: unchanged when it is UTF-8; read as code
// page 932 when its bytes are such text (the usual case); otherwise each
// byte that is no character as "\xHH".
QString displayFileName(const QString &name);

// The program's arguments (the program path first) from the bytes the
// system passed, each by fileNameFromBytes: a file named in any encoding
// can be opened under its own bytes.
QStringList commandLineArguments(int argc, char **argv);

} // namespace tarvik
