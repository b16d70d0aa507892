#pragma once
// The N値計算 table as CSV, for exchange with spreadsheets.
//
//   name,storey,corner,left,right,leftBrace,rightBrace,above
//   X1-Y1,1F,yes,3.0,,,30-single-top,X1-Y1 2F
//
// storey "1F", "2F" or "1" (one storey); corner "yes" or "no"; left and
// right a multiplier or empty (no wall); a brace "" or its code
// (BraceCode); above the name of a 2F row or empty. Fields may be quoted
// ("..." with "" for a quote). Files are read as UTF-8 with or without a
// byte order mark, or as code page 932 when they are not UTF-8; they are
// written as UTF-8 with a byte order mark and CR LF line ends, which
// spreadsheet programs open as Unicode.

#include "calc/nvalue.h"
#include "core/errors.h"

#include <QByteArray>
#include <QList>

namespace tarvik {

// A CSV that cannot be read: "CSVの3行目: ...", naming the line and field.
class NValueCsvError : public Error {
public:
    NValueCsvError(int line, const QString &reason);
    int line() const { return line_; } // 1-based, the header is line 1

private:
    int line_;
};

// The header line's field names, in order.
const QStringList &NValueCsvHeader();

// Reads the columns of a CSV file's bytes. Blank lines are skipped; every
// other line has the eight fields. Throws NValueCsvError for a wrong header,
// a wrong number of fields, an unclosed quote or a field that is not one of
// its values (a multiplier that is no number or below zero included).
QList<NColumn> ReadNValueCsv(const QByteArray &bytes);

// The CSV of the columns (see above).
QByteArray WriteNValueCsv(const QList<NColumn> &columns);

} // namespace tarvik
