#pragma once
// Code page 932 ("windows-31j"), the encoding of everything the program stores
// or exchanges as text: the project record's texts and the text files.

#include <QByteArray>
#include <QString>

namespace tarvik::cp932 {

QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
// Display columns: a character's byte length in code page 932 (full-width
// characters take two columns, ASCII one).
int columns(const QString &text);

} // namespace tarvik::cp932
