/*
 * Checks the CSV form of a column list in both directions: WriteNValueCsv must give exact bytes,
 * and ReadNValueCsv must give back equal columns. The small house exists twice, as NColumn values
 * and as CSV text, and the write and encoding checks compare one against the other. The _data
 * slots fill the rows that QtTest passes to the slot of the same name without the suffix. Input
 * that breaks the format must raise NValueCsvError, whose line and Japanese message are both
 * compared.
 */
#include "calc/nvaluecsv.h"
#include "core/cp932.h"

#include <QTest>

using namespace tarvik;

class TestNValueCsv : public QObject {
    Q_OBJECT

private slots:
    void writesTheTable();
    void roundTrip_data();
    void roundTrip();
    void readsEachEncoding_data();
    void readsEachEncoding();
    void readsQuotesAndLineEnds();
    void wrongFilesNameLineAndField_data();
    void wrongFilesNameLineAndField();
};

namespace {

// The brace codes must be ones that BraceFromCode knows, because its result is dereferenced
// directly; an empty code is used for a side without a brace.
NColumn column(const QString &name, NStorey storey, bool corner, const QString &left,
               const QString &right, const QString &leftBrace, const QString &rightBrace,
               const QString &above)
{
    NColumn c;
    c.name = name;
    c.storey = storey;
    c.corner = corner;
    c.left = left;
    c.right = right;
    c.leftBrace = *BraceFromCode(leftBrace);
    c.rightBrace = *BraceFromCode(rightBrace);
    c.above = above;
    return c;
}

// The ground-floor X1-Y1 refers to the upper column through above by name, not by position. left
// and right are given as text, so 3.0 must be written as 3.0 and not as 3.
QList<NColumn> smallHouse()
{
    return {
        column("X1-Y1 2F", NStorey::Upper, true, "1.5", "", "30-single-top", "", ""),
        column("X1-Y1", NStorey::Ground, true, "3.0", "", "", "", "X1-Y1 2F"),
        column("通り芯 い-1", NStorey::Ground, false, "2.5", "1.0", "90-single-foot", "45-cross", ""),
        column("S1", NStorey::Single, false, "", "12.5", "", "15-single-top", ""),
    };
}

// Row for row the same data as smallHouse(); a change in one needs the same change in the other.
// It carries no byte order mark, so callers add one where they need it.
const char kSmallHouseCsv[] =
    "name,storey,corner,left,right,leftBrace,rightBrace,above\r\n"
    "X1-Y1 2F,2F,yes,1.5,,30-single-top,,\r\n"
    "X1-Y1,1F,yes,3.0,,,,X1-Y1 2F\r\n"
    "通り芯 い-1,1F,no,2.5,1.0,90-single-foot,45-cross,\r\n"
    "S1,1,no,,12.5,,15-single-top,\r\n";

} // namespace

void TestNValueCsv::writesTheTable()
{
    const QByteArray bytes = WriteNValueCsv(smallHouse());
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + QByteArray(kSmallHouseCsv));
    // An empty list still gives the mark and the heading line, because the reader rejects a file
    // without a heading.
    QCOMPARE(WriteNValueCsv({}),
             QByteArray("\xEF\xBB\xBFname,storey,corner,left,right,leftBrace,rightBrace,above\r\n"));
}

void TestNValueCsv::roundTrip_data()
{
    QTest::addColumn<QList<NColumn>>("columns");
    QTest::newRow("no columns") << QList<NColumn>{};
    QTest::newRow("a small house") << smallHouse();
    // The comma and the quotes force the writer to quote the name, and the ground column repeats
    // it in above, so quoting must work in the first and in the last field.
    QTest::newRow("names with commas, quotes and half-width kana")
        << QList<NColumn>{column("A,\"1\"", NStorey::Upper, false, "1", "2", "", "", ""),
                          column("ﾘｰﾄﾞ 1", NStorey::Ground, true, "", "", "", "", "A,\"1\"")};
    QList<NColumn> braces;
    for (const char *code : {"15-single-top", "15-single-foot", "30-single-top", "30-single-foot",
                             "45-single-top", "45-single-foot", "90-single-top",
                             "90-single-foot", "15-cross", "30-cross", "45-cross", "90-cross"})
        braces.append(column(code, NStorey::Single, true, "1", "", code, code, ""));
    QTest::newRow("every brace") << braces;
}

void TestNValueCsv::roundTrip()
{
    QFETCH(QList<NColumn>, columns);
    const QByteArray bytes = WriteNValueCsv(columns);
    QCOMPARE(ReadNValueCsv(bytes), columns);
    QCOMPARE(WriteNValueCsv(ReadNValueCsv(bytes)), bytes);
}

void TestNValueCsv::readsEachEncoding_data()
{
    const QString text = QString::fromUtf8(kSmallHouseCsv);
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // The reader gets nothing but the bytes, so without a mark it has to tell UTF-8 and code page
    // 932 apart by their content.
    QTest::newRow("UTF-8 without BOM") << text.toUtf8();
    QTest::newRow("code page 932") << cp932::encode(text);
    QTest::newRow("code page 932, LF only") << cp932::encode(QString(text).remove(QLatin1Char('\r')));
}

void TestNValueCsv::readsEachEncoding()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(ReadNValueCsv(bytes), smallHouse());
}

void TestNValueCsv::readsQuotesAndLineEnds()
{
    // Mixes LF, a lone CR, blank lines and a line end inside quotes. Blank lines give no column,
    // YES counts as yes, and blanks around unquoted fields are dropped, so " c " becomes c. Inside
    // quotes the comma and the line end belong to the name.
    const QByteArray bytes = "name,storey,corner,left,right,leftBrace,rightBrace,above\n"
                             "\n"
                             "\"a,b\",2F,YES,\"1.5\",,,,\r"
                             " c , 1F ,no, 2 ,,,30-single-top,\"a,b\"\n"
                             "\"two\nlines\",1,no,,,,,\n\n";
    const QList<NColumn> expected{
        column("a,b", NStorey::Upper, true, "1.5", "", "", "", ""),
        column("c", NStorey::Ground, false, "2", "", "", "30-single-top", "a,b"),
        column("two\nlines", NStorey::Single, false, "", "", "", "", ""),
    };
    QCOMPARE(ReadNValueCsv(bytes), expected);
}

void TestNValueCsv::wrongFilesNameLineAndField_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    const QByteArray header = "name,storey,corner,left,right,leftBrace,rightBrace,above\n";

    QTest::newRow("empty file") << QByteArray() << 1 << "CSVの1行目: 見出しの行がありません";
    QTest::newRow("wrong header")
        << QByteArray("name,storey,corner,left,right,leftBrace,rightBrace\nA,1,no,,,,\n") << 1
        << "CSVの1行目: 見出しは name,storey,corner,left,right,leftBrace,rightBrace,above "
           "にしてください";
    QTest::newRow("too few fields after a blank line")
        << header + "\nA,1,no,,,\n" << 3 << "CSVの3行目: 項目が6個あります（8個にしてください）";
    QTest::newRow("storey") << header + "A,3F,no,,,,,\n" << 2
                            << "CSVの2行目: storey「3F」は1F、2F、1 のどれかにしてください";
    QTest::newRow("corner") << header + "A,1,true,,,,,\n" << 2
                            << "CSVの2行目: corner「true」はyes か no にしてください";
    QTest::newRow("left multiplier") << header + "A,1,no,1..5,,,,\n" << 2
                                     << "CSVの2行目: left「1..5」は数値ではありません";
    QTest::newRow("right multiplier below zero") << header + "A,1,no,,-1,,,\n" << 2
                                                 << "CSVの2行目: right「-1」は0以上の数値にしてください";
    QTest::newRow("brace")
        << header + "A,1,no,,,,60-cross,\n" << 2
        << "CSVの2行目: rightBrace「60-cross」は筋かいではありません（空、15/30/45/90-single-top、"
           "-single-foot、-cross）";
    QTest::newRow("unclosed quote, line of its start")
        << header + "A,1,no,,,,,\n\"B,1,no,,,,,\nC\n" << 3 << "CSVの3行目: 引用符が閉じていません";
    QTest::newRow("line after a quoted line end")
        << header + "\"A\nB\",1,no,,,,,\nC,1,maybe,,,,,\n" << 4
        << "CSVの4行目: corner「maybe」はyes か no にしてください";
}

void TestNValueCsv::wrongFilesNameLineAndField()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, message);
    try {
        ReadNValueCsv(bytes);
        QFAIL("the file was read");
    } catch (const NValueCsvError &error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(error.line(), line);
    }
}

QTEST_GUILESS_MAIN(TestNValueCsv)
#include "tst_nvaluecsv.moc"
