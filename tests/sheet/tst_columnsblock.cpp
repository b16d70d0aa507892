// The block key "columns" (the column-size check's inputs): written as the
// five texts and read back as typed, missing keys empty (their defaults),
// unknown keys inside kept, wrong types named, and a project without the key
// saved byte for byte as before.
#include "core/errors.h"
#include "sheet/projectextension.h"

#include <QJsonDocument>
#include <QTest>

using namespace tarvik;

namespace {

// Wraps JSON in the frame the reader expects: the four-byte marker, then the length as four bytes,
// lowest first, then the text. A 300-byte text (0x012C) gets the length bytes 2C 01 00 00. The
// shift binds tighter than the mask, so a single byte is cut out per turn.
QByteArray block(const QByteArray &json)
{
    const auto n = quint32(json.size());
    QByteArray bytes("TVX1");
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char(n >> shift & 0xff));
    return bytes + json;
}

// Skips the eight bytes of marker and length. Bytes that do not parse give an empty object, so a
// bad block shows up as a missing key in the caller's comparison.
QJsonObject jsonOf(const QByteArray &written)
{
    return QJsonDocument::fromJson(written.mid(8)).object();
}

} // namespace

class TestColumnsBlock : public QObject {
    Q_OBJECT

private slots:
    void writtenAndReadBack();
    void missingKeysAreDefaults();
    void unknownKeysKept();
    void wrongTypes_data();
    void wrongTypes();
    void withoutTheKeyByteForByte();
};

void TestColumnsBlock::writtenAndReadBack()
{
    ProjectExtension extension;
    Columns columns;
    columns.fc = QStringLiteral("17.7");
    columns.size2 = QStringLiteral("105");
    columns.size1 = QStringLiteral(" 120 "); // kept as typed
    extension.columns = columns;
    const QByteArray bytes = WriteProjectExtension(extension);
    const QJsonObject written = jsonOf(bytes).value("columns").toObject();
    const QJsonObject expected = QJsonDocument::fromJson(
                                     R"({"fc": "17.7", "size2": "105", "size1": " 120 ",
                                         "clearHeight2": "", "clearHeight1": ""})")
                                     .object();
    // Objects compare by keys and values, whatever the key order or the line break in the raw text
    // above. An extra key would fail here too, so blank texts must be written as "" and not left
    // out.
    QCOMPARE(written, expected);
    const ProjectExtension read = ReadProjectExtension(bytes);
    QCOMPARE(read, extension);
    QCOMPARE(read.columns->size1, " 120 ");
}

void TestColumnsBlock::missingKeysAreDefaults()
{
    const ProjectExtension read =
        ReadProjectExtension(block(R"({"format":1,"columns":{"fc":"26"}})"));
    // Checked before the dereference below, since the columns are optional.
    QVERIFY(read.columns);
    Columns expected;
    expected.fc = QStringLiteral("26");
    QCOMPARE(*read.columns, expected);
    // An empty object is still the page in use: written back, not dropped.
    const ProjectExtension empty = ReadProjectExtension(block(R"({"format":1,"columns":{}})"));
    QVERIFY(empty.columns && empty.columns->isEmpty());
    QVERIFY(jsonOf(WriteProjectExtension(empty)).contains("columns"));
}

void TestColumnsBlock::unknownKeysKept()
{
    const ProjectExtension read = ReadProjectExtension(
        block(R"({"format":1,"columns":{"size2":"120","species":"hinoki","grade":[1]}})"));
    // Goes through a full read and write: the foreign keys have to survive inside the extension
    // between the two calls, next to a known key that is still understood.
    const QJsonObject written = jsonOf(WriteProjectExtension(read)).value("columns").toObject();
    QCOMPARE(written.value("species").toString(), "hinoki");
    QVERIFY(written.value("grade").isArray());
    QCOMPARE(written.value("size2").toString(), "120");
}

void TestColumnsBlock::wrongTypes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("拡張ブロックが壊れています: ");
    QTest::newRow("columns a text")
        << QByteArray(R"({"format":1,"columns":"105"})") << prefix + "\"columns\"の型が違います";
    QTest::newRow("size a number") << QByteArray(R"({"format":1,"columns":{"size1":105}})")
                                   << prefix + "\"columns.size1\"の型が違います";
    QTest::newRow("clear height null")
        << QByteArray(R"({"format":1,"columns":{"clearHeight2":null}})")
        << prefix + "\"columns.clearHeight2\"の型が違います";
}

void TestColumnsBlock::wrongTypes()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    try {
        // The result is dropped because just the exception counts. If nothing is thrown, QFAIL
        // ends the row as failed.
        ReadProjectExtension(block(json));
        QFAIL("no error");
    } catch (const ProjectExtensionError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestColumnsBlock::withoutTheKeyByteForByte()
{
    ProjectExtension none;
    QVERIFY(none.isEmpty());
    QCOMPARE(WriteProjectExtension(none), QByteArray());
    // A block of another version's keys, without "columns", reads and writes
    // back the same bytes.
    const QByteArray other = block(
        R"({"building":{"c0":"0.2","ceilingInsulation":"100","eaves":"0.5","lwFollows":false,"pitch":"4","roof":"slate","roofLoad":"computed","roofRise":"0.5","solar":"none","solarMassKg":"","storeyHeight1":"3.0","storeyHeight2":"2.9","wall":"siding","wallInsulation":"70"},"format":1})");
    // The sample has its keys sorted and no spaces, as Qt's compact JSON output has them. That is
    // what makes a comparison of bytes, not just of objects, possible below.
    const ProjectExtension read = ReadProjectExtension(other);
    QVERIFY(!read.columns);
    QCOMPARE(WriteProjectExtension(read), other);
    // The key alone needs the block.
    ProjectExtension columns;
    // A default Columns has blank texts throughout, yet its presence alone must make the extension
    // count as not empty.
    columns.columns = Columns();
    QVERIFY(!columns.isEmpty());
}

// No widget is used here, so the core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestColumnsBlock)
#include "tst_columnsblock.moc"
