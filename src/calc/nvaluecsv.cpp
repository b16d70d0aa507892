/*
 * Converts between the bytes of a CSV file and NColumn rows. Reading decodes the bytes, splits
 * them into records, compares the first record with the fixed header and turns each further record
 * into a column; the first wrong one throws an NValueCsvError with its line. Fields are checked
 * one by one, while links between rows, such as the column above, are left to CalcNValue. Writing
 * produces the same header and field order.
 */
#include "calc/nvaluecsv.h"

#include "core/cp932.h"

#include <QStringDecoder>

namespace tarvik {

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// The values index Record::fields and the header list, so their order must match NValueCsvHeader
// and the fields in WriteNValueCsv. FieldCount has to stay last, as it gives the number of fields.
enum Field { Name, Storey, Corner, Left, Right, LeftBrace, RightBrace, Above, FieldCount };

// A byte order mark settles the encoding. Without one UTF-8 is tried first, because its strict
// byte patterns show an error for most CP932 Japanese text, which is then decoded as such; plain
// ASCII passes as UTF-8.
QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(bytes.mid(kBom.size()));
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing into a QString runs the decoding, which has to happen before hasError is asked.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return cp932::decode(bytes);
}

struct Record {
    // The line the record starts on, counted from 1; a quoted field can carry the record over
    // several lines.
    int line = 0;
    QStringList fields;
};

// Splits the text into records of fields; a quoted field may hold commas,
// quotes ("") and line ends. Lines with nothing on them are skipped.
QList<Record> splitRecords(const QString &text)
{
    QList<Record> records;
    Record record;
    QString field;
    bool quoted = false;     // inside quotes
    bool hadContent = false; // the record has any character
    int line = 1;
    record.line = 1;
    const auto endRecord = [&] {
        // The last field has no comma after it and is added here, so "a," gives two fields, the
        // second empty. A line of blanks does count as a record and later fails the field count.
        if (hadContent || !record.fields.isEmpty()) {
            record.fields.append(field);
            records.append(record);
        }
        // This clears the line number too, so it must be set again after each line end.
        record = Record();
        field.clear();
        hadContent = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line ends inside quotes are kept in the field but still counted, with CR LF
                // counted once at its LF, so later records report the right line.
                if (c == QLatin1Char('\n') ||
                    (c == QLatin1Char('\r') &&
                     !(i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            record.line = line;
            continue;
        }
        hadContent = true;
        // A quote opens a quoted field only when nothing but blanks precede it, and those blanks
        // are dropped. In a"b the quote is an ordinary character.
        if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record.fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // An open quote swallows the rest of the text, so the line where the record began is reported.
    if (quoted)
        throw NValueCsvError(record.line, QStringLiteral("引用符が閉じていません"));
    // Takes in a last record without a line end; after a final line end it adds nothing.
    endRecord();
    return records;
}

// The noreturn mark tells the compiler that callers do not go on to use a value that failed its
// check.
[[noreturn]] void wrongValue(int line, Field field, const QString &text, const QString &what)
{
    throw NValueCsvError(line, QStringLiteral("%1「%2」は%3")
                                   .arg(NValueCsvHeader().at(field), text, what));
}

QString readMultiplier(const Record &record, Field field)
{
    const QString text = record.fields.at(field).trimmed();
    if (text.isEmpty())
        return text;
    // The number serves the check alone. The trimmed text is returned, so "2.50" stays as typed.
    Decimal value;
    try {
        value = Decimal::fromText(text);
    } catch (const Error &) {
        wrongValue(record.line, field, text, QStringLiteral("数値ではありません"));
    }
    if (value.sign() < 0)
        wrongValue(record.line, field, text, QStringLiteral("0以上の数値にしてください"));
    return text;
}

Brace readBrace(const Record &record, Field field)
{
    const QString text = record.fields.at(field).trimmed();
    const std::optional<Brace> brace = BraceFromCode(text);
    if (!brace)
        wrongValue(record.line, field, text,
                   QStringLiteral("筋かいではありません（空、15/30/45/90-single-top、"
                                  "-single-foot、-cross）"));
    return *brace;
}

NColumn readColumn(const Record &record)
{
    NColumn column;
    column.name = record.fields.at(Name).trimmed();
    const QString storey = record.fields.at(Storey).trimmed();
    const std::optional<NStorey> s = StoreyFromCode(storey);
    if (!s)
        wrongValue(record.line, Storey, storey, QStringLiteral("1F、2F、1 のどれかにしてください"));
    column.storey = *s;
    // An empty field is refused rather than read as "no".
    const QString corner = record.fields.at(Corner).trimmed();
    if (corner.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        column.corner = true;
    else if (corner.compare(QLatin1String("no"), Qt::CaseInsensitive) != 0)
        wrongValue(record.line, Corner, corner, QStringLiteral("yes か no にしてください"));
    column.left = readMultiplier(record, Left);
    column.right = readMultiplier(record, Right);
    column.leftBrace = readBrace(record, LeftBrace);
    column.rightBrace = readBrace(record, RightBrace);
    column.above = record.fields.at(Above).trimmed();
    return column;
}

// Undone by splitRecords: a"b is written as "a""b".
QString quoted(const QString &field)
{
    static const QString special = QStringLiteral(",\"\r\n");
    bool needs = field != field.trimmed();
    for (QChar c : field)
        needs = needs || special.contains(c);
    if (!needs)
        return field;
    QString text = field;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

NValueCsvError::NValueCsvError(int line, const QString &reason)
    : Error(QStringLiteral("CSVの%1行目: %2").arg(line).arg(reason)), line_(line)
{
}

const QStringList &NValueCsvHeader()
{
    static const QStringList header{
        QStringLiteral("name"),      QStringLiteral("storey"),    QStringLiteral("corner"),
        QStringLiteral("left"),      QStringLiteral("right"),     QStringLiteral("leftBrace"),
        QStringLiteral("rightBrace"), QStringLiteral("above"),
    };
    return header;
}

QList<NColumn> ReadNValueCsv(const QByteArray &bytes)
{
    const QList<Record> records = splitRecords(decodeText(bytes));
    if (records.isEmpty())
        throw NValueCsvError(1, QStringLiteral("見出しの行がありません"));
    QStringList header;
    for (const QString &name : records.first().fields)
        header.append(name.trimmed());
    // Names must agree in order and case; blanks around them are ignored.
    if (header != NValueCsvHeader())
        throw NValueCsvError(records.first().line,
                             QStringLiteral("見出しは %1 にしてください")
                                 .arg(NValueCsvHeader().join(QLatin1Char(','))));
    QList<NColumn> columns;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const Record &record = records.at(i);
        // This must come before readColumn, which reads fields by index up to Above.
        if (record.fields.size() != FieldCount)
            throw NValueCsvError(record.line,
                                 QStringLiteral("項目が%1個あります（%2個にしてください）")
                                     .arg(record.fields.size())
                                     .arg(int(FieldCount)));
        columns.append(readColumn(record));
    }
    return columns;
}

QByteArray WriteNValueCsv(const QList<NColumn> &columns)
{
    QString text = NValueCsvHeader().join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const NColumn &column : columns) {
        const QStringList fields{
            column.name,
            StoreyCode(column.storey),
            column.corner ? QStringLiteral("yes") : QStringLiteral("no"),
            column.left,
            column.right,
            BraceCode(column.leftBrace),
            BraceCode(column.rightBrace),
            column.above,
        };
        QStringList written;
        for (const QString &field : fields)
            written.append(quoted(field));
        text += written.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // The leading mark makes decodeText read the file back as UTF-8 without trying encodings.
    return kBom + text.toUtf8();
}

} // namespace tarvik
