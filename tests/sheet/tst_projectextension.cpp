/*
 * Checks the block that may follow the fixed-size record in a project file: a signature, a
 * little-endian length and a JSON object. The tests write a ProjectExtension to bytes and compare
 * them exactly, read bytes back into one, and feed in blocks that are foreign or damaged. A
 * foreign signature is merely counted as unreadable bytes, while a damaged block with the right
 * signature throws ProjectExtensionError. Sample grids and rules built in code stand beside JSON
 * constants of the same content, so the two must be changed together. The file tests add the
 * record and check that neither part disturbs the other.
 */
#include "core/errors.h"
#include "sheet/projectextension.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

namespace {

// The signature and the length (little-endian) before a JSON text.
QByteArray block(const QByteArray &json)
{
    // block() supplies a correct signature and length, so tests using it fail or pass on the JSON
    // alone. Tests about a wrong length type the header out by hand.
    const auto n = quint32(json.size());
    QByteArray bytes("TVX1");
    bytes.append(char(n & 0xff)).append(char(n >> 8 & 0xff));
    bytes.append(char(n >> 16 & 0xff)).append(char(n >> 24 & 0xff));
    return bytes + json;
}

// Rows of six empty cells, as JSON, separated by commas.
QByteArray emptyRows(int count)
{
    // The comma goes between rows, not after the last, so a caller can put the result straight
    // before the closing bracket. The grid has eight rows: kOneEntryJson writes two itself and
    // takes six from here.
    QByteArrayList rows;
    for (int row = 0; row < count; ++row)
        rows << R"(["","","","","",""])";
    return rows.join(',');
}

// One entry in row 1F X2, the option on.
const QByteArray kOneEntryJson =
    R"({"format":1,"sidePortions":{"option":true,"rows":[["","","","","",""],)"
    R"(["2.73*9.10","","","1.82*1.5","","×"],)" +
    emptyRows(6) + "]}}";

SidePortionGrid oneEntryGrid()
{
    // The same content as kOneEntryJson. Row index 1 is the second row; area, existing and mark
    // are the first, fourth and sixth cells.
    SidePortionGrid grid;
    grid.option = true;
    grid.cells[1][kSideArea] = QStringLiteral("2.73*9.10");
    grid.cells[1][kSideExisting] = QStringLiteral("1.82*1.5");
    grid.cells[1][kSideMark] = QStringLiteral("×");
    return grid;
}

ProjectRecord patternRecord()
{
    ProjectRecord record;
    // Neighbouring bytes differ and none is zero: the bytes run 1, 8, 15 and so on, with 246 at
    // index 35 and 2 at index 36. As 7 and 251 share no factor, the pattern repeats only after 251
    // bytes, so shifted or missing data stands out.
    for (int i = 0; i < kProjectRecordSize; ++i)
        record.bytes[i] = std::uint8_t(i * 7 % 251 + 1);
    return record;
}

QByteArray bytesOf(const ProjectRecord &record)
{
    // Copies exactly the record's size; the count must be given, since the bytes may include
    // zeros.
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failing check in this helper returns from the helper only. The calling test carries on,
    // already marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestProjectExtension : public QObject {
    Q_OBJECT

private slots:
    void writesBlock();
    void readsBlock();
    void noBlock_data();
    void noBlock();
    void damaged_data();
    void damaged();
    void unknownKeysKept();
    void fileRoundTrip();
    void fullTexts();
    void fileWithoutEntriesIsTheRecord();
    void damagedFileChangesNothing();
    void writesRule_data();
    void writesRule();
    void readsRule();
    void damagedRule_data();
    void damagedRule();
    void ruleFileRoundTrip();
};

void TestProjectExtension::writesBlock()
{
    ProjectExtension extension;
    extension.sidePortions = oneEntryGrid();
    QCOMPARE(WriteProjectExtension(extension), block(kOneEntryJson));

    // Every byte typed out: 18 bytes of JSON.
    ProjectExtension small;
    // An unknown key is enough to require a block, and the writer adds "format" itself. The keys
    // are sorted, so "a" comes first: {"a":1,"format":1} is 18 bytes, 12 in hex, and 26 with the
    // header.
    small.unknown.insert(QStringLiteral("a"), 1);
    QCOMPARE(WriteProjectExtension(small),
             QByteArray("TVX1\x12\x00\x00\x00{\"a\":1,\"format\":1}", 26));
}

void TestProjectExtension::readsBlock()
{
    const ProjectExtension extension = ReadProjectExtension(block(kOneEntryJson));
    QCOMPARE(extension.sidePortions, oneEntryGrid());
    QVERIFY(extension.unknown.isEmpty());
    QVERIFY(extension.sidePortionsUnknown.isEmpty());

    // The length field read little-endian: 300 bytes of JSON (blanks after the
    // object) are 2C 01 00 00.
    const QByteArray json = QByteArray(R"({"format":1})").leftJustified(300, ' ');
    const QByteArray bytes = QByteArray("TVX1\x2c\x01\x00\x00", 8) + json;
    // A block holding nothing but "format" counts as empty, so saving such a project again writes
    // no block.
    QVERIFY(ReadProjectExtension(bytes).isEmpty());
}

void TestProjectExtension::noBlock_data()
{
    // Bytes after the record that are no block of this version: counted, so
    // the program can say they would be lost; not kept.
    QTest::addColumn<QByteArray>("afterRecord");
    QTest::addColumn<int>("unreadable");
    QTest::newRow("nothing after the record") << QByteArray() << 0;
    // Ten bytes, as long as a header with an empty object, but without the signature.
    QTest::newRow("other bytes") << QByteArray("abcdefgh{}") << 10;
    QTest::newRow("signature of another version")
        << QByteArray("TVX2\x02\x00\x00\x00{}", 10) << 10;
    // "X" (58 hex) and "x" (78 hex) differ in one bit. The rest of the block is correct, yet
    // without the exact signature none of it is read.
    const QByteArray flipped = block(R"({"format":1,"roofing":"瓦"})").replace(2, 1, "x");
    QTest::newRow("one bit of the signature flipped") << flipped << int(flipped.size());
    // The end of the data comes before the signature is complete; this counts as unreadable bytes,
    // not as a damaged block.
    QTest::newRow("part of the signature") << QByteArray("TVX") << 3;
}

void TestProjectExtension::noBlock()
{
    QFETCH(QByteArray, afterRecord);
    QFETCH(int, unreadable);
    const ProjectExtension extension = ReadProjectExtension(afterRecord);
    // Empty although bytes were found: unreadableBytes is a count for the user's notice and takes
    // no part in isEmpty() or in what is written.
    QVERIFY(extension.isEmpty());
    QCOMPARE(extension.unreadableBytes, qsizetype(unreadable));
    QCOMPARE(WriteProjectExtension(extension), QByteArray());
}

// The signature is right in all these rows, so the reader has to refuse the data with a message
// and may not treat it as foreign bytes.
void TestProjectExtension::damaged_data()
{
    QTest::addColumn<QByteArray>("afterRecord");
    QTest::addColumn<QString>("message");

    const QString past =
        QStringLiteral("拡張ブロックが壊れています: 長さがファイルの末尾を越えています");
    // {"format":1} is 12 bytes; 0d claims 13, one more than there are.
    QTest::newRow("length past the end")
        << QByteArray("TVX1\x0d\x00\x00\x00{\"format\":1}", 20) << past;
    // Only two of the four length bytes are present. They would say 12, but no JSON follows; the
    // message is that of a length past the end.
    QTest::newRow("length field cut") << QByteArray("TVX1\x0c\x00", 6) << past;
    // 0b claims 11 of the 12 bytes. A byte left over after the block is refused as well, so the
    // length must match the rest of the file exactly.
    QTest::newRow("length short of the end")
        << QByteArray("TVX1\x0b\x00\x00\x00{\"format\":1}", 20)
        << "拡張ブロックが壊れています: 長さがファイルの末尾に届きません";
    // Valid JSON, but the outermost value has to be an object.
    QTest::newRow("JSON array") << block("[1]")
                                << "拡張ブロックが壊れています: JSONのオブジェクトではありません";
    QTest::newRow("not JSON") << block("{format:1}")
                              << "拡張ブロックが壊れています: JSONのオブジェクトではありません";
    // A missing "format" gets the same message as one of the wrong type.
    QTest::newRow("format missing")
        << block("{}") << "拡張ブロックが壊れています: \"format\"の型が違います";
    QTest::newRow("format a text")
        << block(R"({"format":"1"})") << "拡張ブロックが壊れています: \"format\"の型が違います";
    // With this signature a later format is an error, whereas the signature "TVX2" in
    // noBlock_data() leads to unread bytes and no error.
    QTest::newRow("format of a later version")
        << block(R"({"format":2})") << "拡張ブロックが壊れています: 形式 2 は読めません";
    QTest::newRow("sidePortions an array")
        << block(R"({"format":1,"sidePortions":[]})")
        << "拡張ブロックが壊れています: \"sidePortions\"の型が違います";
    QTest::newRow("option a number")
        << block(R"({"format":1,"sidePortions":{"option":1}})")
        << "拡張ブロックが壊れています: \"sidePortions.option\"の型が違います";
    // Eight rows are required; seven proper ones are refused.
    QTest::newRow("seven rows")
        << block(R"({"format":1,"sidePortions":{"rows":[)" + emptyRows(7) + "]}}")
        << "拡張ブロックが壊れています: \"sidePortions.rows\"の型が違います";
    // One row written out and seven empty ones make the right count of eight, so the number in the
    // second cell is the sole fault.
    QTest::newRow("cell a number")
        << block(R"({"format":1,"sidePortions":{"rows":[["",1,"","","",""],)" + emptyRows(7) +
                 "]}}")
        << "拡張ブロックが壊れています: \"sidePortions.rows\"の型が違います";
    QTest::newRow("fullTexts an array")
        << block(R"({"format":1,"fullTexts":["1234.5"]})")
        << "拡張ブロックが壊れています: \"fullTexts\"の型が違います";
    // The message names the inner key, so the text concerned can be found in the file.
    QTest::newRow("a full text a number")
        << block(R"({"format":1,"fullTexts":{"Edit2":1234.5}})")
        << "拡張ブロックが壊れています: \"fullTexts.Edit2\"の型が違います";
    // Again eight rows, the first with five cells where six are needed.
    QTest::newRow("row of five cells")
        << block(R"({"format":1,"sidePortions":{"rows":[["","","","",""],)" + emptyRows(7) + "]}}")
        << "拡張ブロックが壊れています: \"sidePortions.rows\"の型が違います";
}

void TestProjectExtension::damaged()
{
    QFETCH(QByteArray, afterRecord);
    QFETCH(QString, message);
    try {
        ReadProjectExtension(afterRecord);
        QFAIL("no error");
    } catch (const ProjectExtensionError &error) {
        // Other exception types are not caught here and would end the test as an unexpected
        // exception.
        QCOMPARE(error.message(), message);
    }
}

void TestProjectExtension::unknownKeysKept()
{
    // Unknown keys stand at two levels, beside "sidePortions" and inside it. Keys are sorted and
    // the text compact, which makes the byte comparison after writing possible.
    const QByteArray json =
        R"({"format":1,"projectDetails":{"物件名":"A邸"},"roofing":"瓦",)"
        R"("sidePortions":{"lw":[1.5,2],"option":false,"rows":[["10","","","3","",""],)" +
        emptyRows(7) + "]}}";
    ProjectExtension extension = ReadProjectExtension(block(json));
    QCOMPARE(extension.unknown.value("roofing").toString(), "瓦");
    QCOMPARE(extension.sidePortionsUnknown.value("lw").toArray().size(), 2);

    // Written back as read, also after the entries changed.
    QCOMPARE(WriteProjectExtension(extension), block(json));
    // Changes the known entry from 3 to 4; the unknown keys are held apart from the grid and must
    // come through unchanged.
    extension.sidePortions.cells[0][kSideExisting] = QStringLiteral("4");
    const QByteArray changed = WriteProjectExtension(extension);
    QVERIFY(changed.contains(R"("projectDetails":{"物件名":"A邸"})"));
    QVERIFY(changed.contains(R"("lw":[1.5,2])"));
    QVERIFY(changed.contains(R"(["10","","","4","",""])"));

    // Unknown keys alone still need the block.
    const QByteArray onlyUnknown = R"({"format":1,"roofing":"瓦"})";
    // "roofing" is the one thing in this block beside the format, and it keeps the extension from
    // counting as empty.
    const ProjectExtension other = ReadProjectExtension(block(onlyUnknown));
    QVERIFY(!other.isEmpty());
    QCOMPARE(WriteProjectExtension(other), block(onlyUnknown));

    // With the block written anyway, the option goes with it.
    ProjectExtension withOption = other;
    // The option by itself causes no block, as fileWithoutEntriesIsTheRecord() shows. Here
    // "roofing" requires one, so the option is written, with eight rows of empty cells.
    withOption.sidePortions.option = true;
    const QByteArray optionJson =
        R"({"format":1,"roofing":"瓦","sidePortions":{"option":true,"rows":[)" + emptyRows(8) +
        "]}}";
    QCOMPARE(WriteProjectExtension(withOption), block(optionJson));
    QCOMPARE(ReadProjectExtension(block(optionJson)), withOption);
}

void TestProjectExtension::fullTexts()
{
    // Written only when a text was cut, after the other keys' order.
    ProjectExtension extension;
    QCOMPARE(WriteProjectExtension(extension), QByteArray());
    // Inserted in the opposite order to the JSON below: the written order follows the sorted keys,
    // not the order of insertion.
    extension.fullTexts.insert(QStringLiteral("Edit47"), QStringLiteral("100.28"));
    extension.fullTexts.insert(QStringLiteral("ComboBox2.text"), QStringLiteral("構造用合板"));
    const QByteArray json =
        R"({"format":1,"fullTexts":{"ComboBox2.text":"構造用合板","Edit47":"100.28"}})";
    QCOMPARE(WriteProjectExtension(extension), block(json));
    QCOMPARE(ReadProjectExtension(block(json)), extension);
    QVERIFY(!extension.isEmpty());
}

void TestProjectExtension::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("A.TVD");
    ProjectExtension extension;
    extension.sidePortions = oneEntryGrid();
    WriteProjectFileWithExtension(path, patternRecord(), extension);
    // The block starts right after the last record byte, with nothing between them.
    QCOMPARE(fileBytes(path), bytesOf(patternRecord()) + block(kOneEntryJson));

    ProjectRecord record;
    ProjectExtension read;
    QVERIFY(ReadProjectFileWithExtension(path, record, read));
    QCOMPARE(bytesOf(record), bytesOf(patternRecord()));
    QCOMPARE(read, extension);

    // A file with only the record empties an extension read before.
    writeFile(path, bytesOf(patternRecord()));
    QVERIFY(ReadProjectFileWithExtension(path, record, read));
    QVERIFY(read.isEmpty());
}

void TestProjectExtension::fileWithoutEntriesIsTheRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("B.TVD");
    // The path starts with a longer file, a zero record and a block. The save must replace the
    // record and also remove the old block.
    writeFile(path, bytesOf(ProjectRecord()) + block(kOneEntryJson));
    ProjectExtension extension;
    extension.sidePortions.option = true; // the option alone is no entry
    // A cell holding just a blank is no entry either, so neither value here calls for a block.
    extension.sidePortions.cells[3][kSideCoefficient] = QStringLiteral(" ");
    WriteProjectFileWithExtension(path, patternRecord(), extension);
    QCOMPARE(fileBytes(path), bytesOf(patternRecord()));
}

void TestProjectExtension::damagedFileChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("C.TVD");
    ProjectRecord other;
    // Unlike patternRecord(), so a record copied out before the block was checked would show in
    // the comparison below.
    other.bytes.fill(0x41);
    // ff claims 255 bytes of JSON where two follow.
    writeFile(path, bytesOf(other) + QByteArray("TVX1\xff\x00\x00\x00{}", 10));

    ProjectRecord record = patternRecord();
    ProjectExtension extension;
    extension.sidePortions = oneEntryGrid();
    QVERIFY_THROWS_EXCEPTION(ProjectExtensionError,
                             ReadProjectFileWithExtension(path, record, extension));
    // The reader must check the whole file before it assigns either output; the caller's project
    // stays usable after an error.
    QCOMPARE(bytesOf(record), bytesOf(patternRecord()));
    QCOMPARE(extension.sidePortions, oneEntryGrid());

    // The error box's text.
    try {
        // Throws again, as the check above has shown. Catching by the base class Error gives the
        // message the way general error handling gets it, and errorBoxText() adds the full stop.
        ReadProjectFileWithExtension(path, record, extension);
    } catch (const Error &error) {
        QCOMPARE(errorBoxText(error.message()),
                 "拡張ブロックが壊れています: 長さがファイルの末尾を越えています.");
    }
}

namespace {

ExtraWall extraWall(const QString &name, const QString &multiplier, const QStringList &lengths)
{
    ExtraWall wall;
    wall.name = name;
    wall.multiplier = multiplier;
    // value() returns an empty text past the end of the list, so a shorter list leaves the
    // remaining columns empty.
    for (int column = 0; column < kLengthColumns; ++column)
        wall.lengths[std::size_t(column)] = lengths.value(column);
    return wall;
}

// A new-rule project: Lw, a raised wind value, one added type, one
// quasi-bearing wall.
ProjectExtension newRuleExtension()
{
    ProjectExtension extension;
    extension.rule = WallRule::Since2025;
    extension.rule2025.lw2 = QStringLiteral("18.34");
    extension.rule2025.lw1 = QStringLiteral("30.7");
    // Differs from the default "0.50", so losing it on the way to the file or back would be
    // noticed.
    extension.rule2025.windCoefficient = QStringLiteral("0.60");
    // Gaps in the lengths sit in different columns for the two walls, so an entry put in the wrong
    // column or list fails the comparison.
    extension.rule2025.addedTypes << extraWall("面材+筋かい", "7.5", {"1.82", "", "0.91", ""});
    extension.rule2025.quasiWalls << extraWall("腰壁", "0.6", {"", "3.64", "", "2.73"});
    return extension;
}

// The content of newRuleExtension() with keys sorted at each level; the wall's name therefore
// comes after its lengths and multiplier.
const QByteArray kNewRuleJson =
    R"({"format":1,"rule":"2025","rule2025":{)"
    R"("addedTypes":[{"lengths":["1.82","","0.91",""],"multiplier":"7.5","name":"面材+筋かい"}],)"
    R"("lw1":"30.7","lw2":"18.34",)"
    R"("quasiWalls":[{"lengths":["","3.64","","2.73"],"multiplier":"0.6","name":"腰壁"}],)"
    R"("windCoefficient":"0.60"}})";

} // namespace

void TestProjectExtension::writesRule_data()
{
    // Selects the case in writesRule() that builds the extension; a new row needs a matching case
    // there.
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("new rule with values") << 0 << block(kNewRuleJson);
    // Choosing the new rule is enough for a block. The value object is written in full, with empty
    // lists and the default coefficient.
    QTest::newRow("new rule, nothing typed yet")
        << 1
        << block(R"({"format":1,"rule":"2025","rule2025":{"addedTypes":[],"lw1":"","lw2":"",)"
                 R"("quasiWalls":[],"windCoefficient":"0.50"}})");
    // Values typed, then the older rule chosen again: the values stay, the
    // rule is the older one (no "rule" key).
    QTest::newRow("older rule keeping the new rule's values")
        << 2
        << block(R"({"format":1,"rule2025":{"addedTypes":[],"lw1":"25","lw2":"",)"
                 R"("quasiWalls":[],"windCoefficient":"0.50"}})");
    QTest::newRow("older rule without values: no block") << 3 << QByteArray();
}

void TestProjectExtension::writesRule()
{
    QFETCH(int, which);
    QFETCH(QByteArray, expected);
    ProjectExtension extension;
    switch (which) {
    case 0: extension = newRuleExtension(); break;
    case 1: extension.rule = WallRule::Since2025; break;
    // The rule itself is not set, so it keeps its default, the older one; the single typed value
    // is what requires the block.
    case 2: extension.rule2025.lw1 = QStringLiteral("25"); break;
    default: break;
    }
    QCOMPARE(WriteProjectExtension(extension), expected);
    // isEmpty() and the writer have to agree: a block is written exactly when the extension is not
    // empty.
    QCOMPARE(extension.isEmpty(), expected.isEmpty());
}

void TestProjectExtension::readsRule()
{
    const ProjectExtension extension = ReadProjectExtension(block(kNewRuleJson));
    QVERIFY(extension.rule == WallRule::Since2025);
    QCOMPARE(extension.rule2025, newRuleExtension().rule2025);
    QVERIFY(extension.unknown.isEmpty());

    // Keys of a later version inside "rule2025" are kept; missing keys take
    // their defaults.
    const QByteArray later =
        R"({"format":1,"rule":"2025","rule2025":{"lw1":"20","soil":"第三種"}})";
    ProjectExtension other = ReadProjectExtension(block(later));
    QCOMPARE(other.rule2025.lw1, "20");
    QCOMPARE(other.rule2025.windCoefficient, "0.50");
    QCOMPARE(other.rule2025Unknown.value("soil").toString(), "第三種");
    QCOMPARE(WriteProjectExtension(other),
             block(R"({"format":1,"rule":"2025","rule2025":{"addedTypes":[],"lw1":"20","lw2":"",)"
                   R"("quasiWalls":[],"soil":"第三種","windCoefficient":"0.50"}})"));

    // A block without "rule" is the older rule.
    QVERIFY(ReadProjectExtension(block(R"({"format":1,"rule2025":{"lw1":"20"}})")).rule ==
            WallRule::Before2025);
}

void TestProjectExtension::damagedRule_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("拡張ブロックが壊れています: ");
    // An unknown rule is an error rather than a fall back to the older one, which is reserved for
    // a block with no "rule" key.
    QTest::newRow("rule of another year")
        << QByteArray(R"({"format":1,"rule":"2030"})") << prefix + "\"rule\"の値が読めません";
    // The right year as a number is refused too: the value must be the text "2025".
    QTest::newRow("rule a number")
        << QByteArray(R"({"format":1,"rule":2025})") << prefix + "\"rule\"の値が読めません";
    QTest::newRow("rule2025 an array")
        << QByteArray(R"({"format":1,"rule2025":[]})") << prefix + "\"rule2025\"の型が違います";
    QTest::newRow("Lw a number") << QByteArray(R"({"format":1,"rule2025":{"lw1":20}})")
                                 << prefix + "\"rule2025.lw1\"の型が違います";
    QTest::newRow("added types an object")
        << QByteArray(R"({"format":1,"rule2025":{"addedTypes":{}}})")
        << prefix + "\"rule2025.addedTypes\"の型が違います";
    // A wall needs a length for each of the four columns, empty texts included; three are refused.
    QTest::newRow("quasi wall of three lengths")
        << QByteArray(
               R"({"format":1,"rule2025":{"quasiWalls":[{"name":"a","multiplier":"1","lengths":["","",""]}]}})")
        << prefix + "\"rule2025.quasiWalls.lengths\"の型が違います";
    // Inside a wall the keys are required, while a key missing directly under "rule2025" takes its
    // default.
    QTest::newRow("multiplier missing")
        << QByteArray(
               R"({"format":1,"rule2025":{"addedTypes":[{"name":"a","lengths":["","","",""]}]}})")
        << prefix + "\"rule2025.addedTypes.multiplier\"の型が違います";
}

void TestProjectExtension::damagedRule()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    try {
        ReadProjectExtension(block(json));
        QFAIL("no error");
    } catch (const ProjectExtensionError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestProjectExtension::ruleFileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("R.TVD");
    ProjectExtension extension = newRuleExtension();
    // Adds side portions to the rule, so both kinds of entry share one block.
    extension.sidePortions = oneEntryGrid();
    WriteProjectFileWithExtension(path, patternRecord(), extension);
    const QByteArray bytes = fileBytes(path);
    // The record first, as an older installation reads it.
    QCOMPARE(bytes.left(kProjectRecordSize), bytesOf(patternRecord()));

    ProjectRecord record;
    ProjectExtension read;
    QVERIFY(ReadProjectFileWithExtension(path, record, read));
    QCOMPARE(read, extension);
    // projectRule() hands out the rule together with its values; both must match what was read.
    QVERIFY(read.projectRule().since2025());
    QCOMPARE(read.projectRule().values.lw2, "18.34");

    // Saved again under the older rule with no values: the bare record.
    WriteProjectFileWithExtension(path, patternRecord(), ProjectExtension());
    QCOMPARE(fileBytes(path).size(), kProjectRecordSize);
}

QTEST_GUILESS_MAIN(TestProjectExtension)
#include "tst_projectextension.moc"
