// The block keys "building" (the building data) and
// "lwAssistant" (the Lw assistant's inputs): written and read back as typed,
// unknown keys inside them kept, wrong types named, and a project without
// them saved as before.
#include "core/errors.h"
#include "sheet/projectextension.h"
#include "sheet/projectrecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tarvik;

namespace {

// Builds by hand the bytes a saved project carries, so that the tests can feed the reader any
// JSON: the four letters TVX1, the JSON's size as 32 bits, then the JSON itself. The size counts
// the JSON bytes alone, not the eight before them.
QByteArray block(const QByteArray &json)
{
    const auto n = quint32(json.size());
    QByteArray bytes("TVX1");
    // Low byte first, whatever the machine's own byte order: a size of 300 (0x12c) gives the bytes
    // 2c 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char(n >> shift & 0xff));
    return bytes + json;
}

// Skips the mark and the size, 4 + 4 bytes, without checking them. A text that does not parse
// gives an empty object, in which a looked-up key reads as an empty string.
QJsonObject jsonOf(const QByteArray &written)
{
    return QJsonDocument::fromJson(written.mid(8)).object();
}

// Leaves the solar mass, both insulations, the roof load and C0 at their defaults, which
// writtenKeys() relies on. Numbers are held as text, so "0.50" and "0.5" are different values
// here.
Building officialExample()
{
    Building b;
    b.roof = QStringLiteral("slate");
    b.solar = QStringLiteral("standard");
    b.wall = QStringLiteral("siding");
    b.storeyHeight2 = QStringLiteral("3.0");
    b.storeyHeight1 = QStringLiteral("3.0");
    b.roofRise = QStringLiteral("0.5");
    b.eaves = QStringLiteral("0.50");
    b.pitch = QStringLiteral("4");
    b.lwFollows = true;
    return b;
}

} // namespace

class TestBuildingBlock : public QObject {
    Q_OBJECT

private slots:
    void roundTrip();
    void writtenKeys();
    void missingKeysKeepDefaults();
    void unknownKeysKept();
    void wrongTypes_data();
    void wrongTypes();
    void withoutKeysNoBlock();
};

// Sends both optional parts through the writer and the reader in one block and compares the whole.
// The spaces around 12 must survive, so neither side may trim or convert a field.
void TestBuildingBlock::roundTrip()
{
    ProjectExtension extension;
    extension.building = officialExample();
    extension.building->solarMassKg = QStringLiteral("  12 "); // kept as typed
    LwWeights weights;
    weights.height = QStringLiteral("6.0");
    weights.co = QStringLiteral("0.3");
    weights.weight2 = QStringLiteral("60");
    weights.weight1 = QStringLiteral("150");
    weights.area2 = QStringLiteral("50");
    weights.area1 = QStringLiteral("70");
    extension.lwAssistant = weights;
    const ProjectExtension read = ReadProjectExtension(WriteProjectExtension(extension));
    QCOMPARE(read, extension);
    // These two look at single members, so they hold even if the comparison above should pass over
    // one. The optionals can be dereferenced because a failed QCOMPARE has already left the
    // function.
    QVERIFY(read.building->lwFollows);
    QCOMPARE(read.lwAssistant->co, "0.3");
}

// Pins the names in the file, which a round trip cannot do: a key renamed in both the writer and
// the reader would still come back equal, but older projects would lose the value.
void TestBuildingBlock::writtenKeys()
{
    ProjectExtension extension;
    extension.building = officialExample();
    const QJsonObject building = jsonOf(WriteProjectExtension(extension)).value("building").toObject();
    const QStringList keys{"roof",          "solar",         "solarMassKg", "ceilingInsulation",
                           "wall",          "wallInsulation", "storeyHeight2", "storeyHeight1",
                           "roofRise",      "eaves",         "pitch",       "roofLoad",
                           "c0",            "lwFollows"};
    QStringList written = building.keys();
    QStringList expected = keys;
    // Both lists are sorted, so only the set of keys counts. A missing key and an extra one both
    // fail.
    written.sort();
    expected.sort();
    QCOMPARE(written, expected);
    // Would read "0.5" if the value passed through a number on its way out.
    QCOMPARE(building.value("eaves").toString(), "0.50");
    QCOMPARE(building.value("ceilingInsulation").toString(), "100");
    QCOMPARE(building.value("wallInsulation").toString(), "70");
    QCOMPARE(building.value("roofLoad").toString(), "computed");
    QCOMPARE(building.value("c0").toString(), "0.2");
    // Compared as a JSON value, so the text "true" would not pass for the boolean.
    QCOMPARE(building.value("lwFollows"), QJsonValue(true));
}

// A block with one building key must equal a default Building with that one member set. The other
// part, absent from the JSON, stays unset instead of being filled with defaults.
void TestBuildingBlock::missingKeysKeepDefaults()
{
    const ProjectExtension read =
        ReadProjectExtension(block(R"({"format":1,"building":{"roof":"tile"}})"));
    QVERIFY(read.building);
    Building expected;
    expected.roof = QStringLiteral("tile");
    QCOMPARE(*read.building, expected);
    QVERIFY(!read.lwAssistant);
}

// Reads and writes again without touching anything, so the keys this program does not know must be
// carried along inside each part, next to the known ones.
void TestBuildingBlock::unknownKeysKept()
{
    const QByteArray json =
        R"({"format":1,"building":{"roof":"metal","snowDepth":"1.0"},"lwAssistant":{"h":"6","note":[1]}})";
    const ProjectExtension read = ReadProjectExtension(block(json));
    const QJsonObject written = jsonOf(WriteProjectExtension(read));
    QCOMPARE(written.value("building").toObject().value("snowDepth").toString(), "1.0");
    QCOMPARE(written.value("building").toObject().value("roof").toString(), "metal");
    // toArray() gives an empty array for any other type, so a size of 1 shows that the note came
    // back as an array.
    QCOMPARE(written.value("lwAssistant").toObject().value("note").toArray().size(), 1);
    QCOMPARE(written.value("lwAssistant").toObject().value("h").toString(), "6");
}

// Each row pairs a block with its full message, which names the key by its path: the part alone
// when the part itself is wrong, part.key for a value inside it.
void TestBuildingBlock::wrongTypes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("拡張ブロックが壊れています: ");
    QTest::newRow("building an array")
        << QByteArray(R"({"format":1,"building":[]})") << prefix + "\"building\"の型が違います";
    // A plain 3 is refused and not turned into "3": the height has to be a JSON text.
    QTest::newRow("height a number") << QByteArray(R"({"format":1,"building":{"storeyHeight1":3}})")
                                     << prefix + "\"building.storeyHeight1\"の型が違います";
    QTest::newRow("lwFollows a text")
        << QByteArray(R"({"format":1,"building":{"lwFollows":"true"}})")
        << prefix + "\"building.lwFollows\"の型が違います";
    QTest::newRow("assistant weight a number")
        << QByteArray(R"({"format":1,"lwAssistant":{"w1":150}})")
        << prefix + "\"lwAssistant.w1\"の型が違います";
}

void TestBuildingBlock::wrongTypes()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    try {
        ReadProjectExtension(block(json));
        // Reached only when the read did not throw. An exception of another type is not caught
        // here and fails the test as well.
        QFAIL("no error");
    } catch (const ProjectExtensionError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestBuildingBlock::withoutKeysNoBlock()
{
    ProjectExtension extension;
    QVERIFY(extension.isEmpty());
    QCOMPARE(WriteProjectExtension(extension), QByteArray());
    // Details alone: the block holds no "building" and no "lwAssistant".
    extension.details.name = QStringLiteral("邸");
    const QJsonObject written = jsonOf(WriteProjectExtension(extension));
    QVERIFY(!written.contains("building"));
    QVERIFY(!written.contains("lwAssistant"));
    // The building data alone needs the block.
    ProjectExtension building;
    // Every member is at its default, yet the extension is not empty: what counts is that the
    // optional is set, not what it holds.
    building.building = Building();
    QVERIFY(!building.isEmpty());
}

QTEST_GUILESS_MAIN(TestBuildingBlock)
#include "tst_buildingblock.moc"
