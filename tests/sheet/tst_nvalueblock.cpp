/*
 * Checks how a project's column list is written as JSON in an extension block, read back, and
 * stored behind the fixed-size record in a project file. The helpers supply the same two columns
 * both as values and as expected bytes, framed without using the writer being tested. The tests
 * compare exact bytes first, then cover missing, unknown and damaged keys, and finally write and
 * read whole files in a temporary directory.
 */
#include "core/errors.h"
#include "sheet/projectextension.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

namespace {

// Frames JSON as a block: the mark "TVX1", the size in four bytes with the lowest first, then the
// text. A size of 300 (0x012C) becomes 2C 01 00 00. The size counts UTF-8 bytes, not characters,
// so Japanese names add more than their length.
QByteArray block(const QByteArray &json)
{
    const auto n = quint32(json.size());
    QByteArray bytes("TVX1");
    bytes.append(char(n & 0xff)).append(char(n >> 8 & 0xff));
    bytes.append(char(n >> 16 & 0xff)).append(char(n >> 24 & 0xff));
    return bytes + json;
}

// Two columns as the block holds them (keys in the order JSON writes them).
const QByteArray kTwoColumnsJson =
    R"({"format":1,"nValue":{"columns":[)"
    R"({"above":"","corner":true,"left":"1.5","leftBrace":"30-single-top","name":"X1-Y1 2F",)"
    R"("right":"","rightBrace":"","storey":"2F"},)"
    R"({"above":"X1-Y1 2F","corner":false,"left":"3.0","leftBrace":"90-single-foot",)"
    R"("name":"通り い-1","right":"0.5","rightBrace":"45-cross","storey":"1F"}]}})";

// The same columns as kTwoColumnsJson, so the two have to be changed together. Members left unset
// here appear there as "" or false, such as the right side of the upper column.
NValueData twoColumns()
{
    NColumn upper;
    upper.name = QStringLiteral("X1-Y1 2F");
    upper.storey = NStorey::Upper;
    upper.corner = true;
    upper.left = QStringLiteral("1.5");
    upper.leftBrace = {BraceSize::S30, BraceForm::Single, BraceEnd::Top};
    NColumn ground;
    ground.name = QStringLiteral("通り い-1");
    ground.storey = NStorey::Ground;
    ground.left = QStringLiteral("3.0");
    ground.right = QStringLiteral("0.5");
    ground.leftBrace = {BraceSize::S90, BraceForm::Single, BraceEnd::Foot};
    // The text "45-cross" names no end, unlike "30-single-top", so Top here is not visible in the
    // JSON.
    ground.rightBrace = {BraceSize::S45, BraceForm::Cross, BraceEnd::Top};
    // The link to the column above is that column's name, so it repeats the text given to
    // upper.name.
    ground.above = QStringLiteral("X1-Y1 2F");
    return {{upper, ground}};
}

// A file that cannot be opened yields a marker text, so a comparison fails with a visible reason
// instead of matching an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Fills the record with values from 1 to 253: index 0 gives 1, index 1 gives 6, and index 51 gives
// 255 % 253 + 1 = 3. No byte is zero and neighbours differ, so a lost, cleared or shifted byte
// shows up.
QByteArray recordBytes()
{
    ProjectRecord record;
    for (int i = 0; i < kProjectRecordSize; ++i)
        record.bytes[i] = std::uint8_t(i * 5 % 253 + 1);
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

} // namespace

class TestNValueBlock : public QObject {
    Q_OBJECT

private slots:
    void writesColumns();
    void readsColumns();
    void missingKeysAndUnknownKeys();
    void damaged_data();
    void damaged();
    void projectsWithoutColumnsKeepTheirBytes_data();
    void projectsWithoutColumnsKeepTheirBytes();
    void fileRoundTrip();
};

void TestNValueBlock::writesColumns()
{
    ProjectExtension extension;
    extension.nValue = twoColumns();
    QVERIFY(!extension.isEmpty());
    // The comparison is byte for byte, so key order and spacing count, and parts left at their
    // defaults, such as the details, must not appear.
    QCOMPARE(WriteProjectExtension(extension), block(kTwoColumnsJson));
}

void TestNValueBlock::readsColumns()
{
    const ProjectExtension extension = ReadProjectExtension(block(kTwoColumnsJson));
    QCOMPARE(extension.nValue, twoColumns());
    // Keys that the reader understands must not also land among the unknown ones, or they would be
    // kept twice.
    QVERIFY(extension.nValueUnknown.isEmpty());
    QVERIFY(extension.unknown.isEmpty());
}

void TestNValueBlock::missingKeysAndUnknownKeys()
{
    // A column holding only its storey; keys of later versions beside
    // "columns" are kept and written back.
    const QByteArray json =
        R"({"format":1,"nValue":{"columns":[{"storey":"1"}],"heightFactor":{"a":2}}})";
    const ProjectExtension extension = ReadProjectExtension(block(json));
    NColumn expected;
    // "1" stands for a single storey and is distinct from "1F" and "2F". Storey is the one key a
    // column cannot omit.
    expected.storey = NStorey::Single;
    QCOMPARE(extension.nValue.columns, QList<NColumn>{expected});
    QCOMPARE(extension.nValueUnknown.value("heightFactor").toObject().value("a").toInt(), 2);
    const QByteArray written = WriteProjectExtension(extension);
    // Keys absent from the input come back with their defaults, so the written column is longer
    // than the one read.
    QCOMPARE(written,
             block(R"({"format":1,"nValue":{"columns":[{"above":"","corner":false,"left":"",)"
                   R"("leftBrace":"","name":"","right":"","rightBrace":"","storey":"1"}],)"
                   R"("heightFactor":{"a":2}}})"));

    // The unknown keys alone keep the key, with no columns.
    ProjectExtension emptied = extension;
    emptied.nValue.columns.clear();
    QCOMPARE(WriteProjectExtension(emptied),
             block(R"({"format":1,"nValue":{"columns":[],"heightFactor":{"a":2}}})"));
}

void TestNValueBlock::damaged_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    // The first message is for a value of the wrong JSON type, the second for one whose type is no
    // obstacle but whose content is not known. Both take the dotted path of the key, without the
    // position of the column in the list.
    const QString wrong = QStringLiteral("拡張ブロックが壊れています: \"%1\"の型が違います");
    const QString unreadable = QStringLiteral("拡張ブロックが壊れています: \"%1\"の値が読めません");

    QTest::newRow("nValue an array") << QByteArray(R"({"format":1,"nValue":[]})")
                                     << wrong.arg("nValue");
    QTest::newRow("columns an object") << QByteArray(R"({"format":1,"nValue":{"columns":{}}})")
                                       << wrong.arg("nValue.columns");
    // An element of the list has no key of its own, so the error names the list.
    QTest::newRow("column a text") << QByteArray(R"({"format":1,"nValue":{"columns":["X1"]}})")
                                   << wrong.arg("nValue.columns");
    QTest::newRow("name a number")
        << QByteArray(R"({"format":1,"nValue":{"columns":[{"name":1,"storey":"1F"}]}})")
        << wrong.arg("nValue.columns.name");
    QTest::newRow("corner a text")
        << QByteArray(R"({"format":1,"nValue":{"columns":[{"corner":"yes","storey":"1F"}]}})")
        << wrong.arg("nValue.columns.corner");
    // A missing storey is reported as an unreadable value, while other missing keys silently take
    // their defaults.
    QTest::newRow("storey missing") << QByteArray(R"({"format":1,"nValue":{"columns":[{}]}})")
                                    << unreadable.arg("nValue.columns.storey");
    QTest::newRow("storey 3F")
        << QByteArray(R"({"format":1,"nValue":{"columns":[{"storey":"3F"}]}})")
        << unreadable.arg("nValue.columns.storey");
    // The storey is valid here, so the brace is the only thing left to reject.
    QTest::newRow("brace of another size")
        << QByteArray(R"({"format":1,"nValue":{"columns":[{"storey":"2F","rightBrace":"60-cross"}]}})")
        << unreadable.arg("nValue.columns.rightBrace");
}

void TestNValueBlock::damaged()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    // QFAIL ends the test function when nothing is thrown. Only ProjectExtensionError is caught,
    // so an exception of an unrelated type does not count as a match.
    try {
        ReadProjectExtension(block(json));
        QFAIL("no error");
    } catch (const ProjectExtensionError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestNValueBlock::projectsWithoutColumnsKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("afterRecord");
    // Empty bytes mean that the file ends with the record and has no block at all.
    QTest::newRow("the bare record") << QByteArray();
    QTest::newRow("details only")
        << block(R"({"details":{"date":"","designer":"","name":"A邸","site":""},"format":1})");
    // These texts have to be exactly what the writer produces, empty lists and key order included,
    // because the file is compared as bytes after being rewritten.
    QTest::newRow("the new rule")
        << block(R"({"format":1,"rule":"2025","rule2025":{"addedTypes":[],"lw1":"30.7",)"
                 R"("lw2":"18.34","quasiWalls":[],"windCoefficient":"0.50"}})");
}

void TestNValueBlock::projectsWithoutColumnsKeepTheirBytes()
{
    QFETCH(QByteArray, afterRecord);
    QTemporaryDir dir;
    const QString path = dir.filePath("A.TVD");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(recordBytes() + afterRecord);
    // Closing flushes the buffered bytes, so the read below sees the complete file.
    file.close();

    ProjectRecord record;
    ProjectExtension extension;
    QVERIFY(ReadProjectFileWithExtension(path, record, extension));
    QVERIFY(extension.nValue.isEmpty());
    // Writing to the same path has to replace the old contents. For the bare record the result
    // must again be the record alone, with no empty block added.
    WriteProjectFileWithExtension(path, record, extension);
    QCOMPARE(fileBytes(path), recordBytes() + afterRecord);
}

void TestNValueBlock::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("B.TVD");
    ProjectRecord record;
    ProjectExtension extension;
    extension.nValue = twoColumns();
    // A detail beside the columns shows that both parts travel in one block.
    extension.details.name = QStringLiteral("B邸");
    WriteProjectFileWithExtension(path, record, extension);
    // Fresh objects, so that equality can only come from what was read.
    ProjectRecord readRecord;
    ProjectExtension read;
    QVERIFY(ReadProjectFileWithExtension(path, readRecord, read));
    QCOMPARE(read, extension);
    // The file is the record followed directly by one block, with nothing between or after them.
    QCOMPARE(fileBytes(path).size(), qsizetype(kProjectRecordSize) +
                                         WriteProjectExtension(extension).size());
}

// Runs the slots without a GUI application. The include below is needed because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNValueBlock)
#include "tst_nvalueblock.moc"
