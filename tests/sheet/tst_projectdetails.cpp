// The project's details in the extension block: the bytes written, read back,
// kept with unknown keys, refused with a value of the wrong type.
#include "core/errors.h"
#include "sheet/projectdetails.h"
#include "sheet/projectextension.h"
#include "sheet/projectrecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

namespace {

// The signature and the length (little-endian) before a JSON text.
QByteArray block(const QByteArray &json)
{
    // A fixed 32-bit count, cut into bytes from the lowest up: 12 bytes of JSON give 0c 00 00 00.
    // In n >> 8 & 0xff the shift comes first.
    const auto n = quint32(json.size());
    QByteArray bytes("TVX1");
    bytes.append(char(n & 0xff)).append(char(n >> 8 & 0xff));
    bytes.append(char(n >> 16 & 0xff)).append(char(n >> 24 & 0xff));
    return bytes + json;
}

ProjectDetails fullDetails()
{
    // The order is name, site, designer, date, as the struct is initialised; the JSON below has
    // the keys sorted instead.
    return {QStringLiteral("山田邸新築工事"), QStringLiteral("東京都世田谷区1-2-3"),
            QStringLiteral("佐藤 一郎"), QStringLiteral("2026/12/16")};
}

// The JSON of fullDetails(), keys in the order the block writes them.
const QByteArray kFullJson = R"({"details":{"date":"2026/12/16","designer":"佐藤 一郎",)"
                             R"("name":"山田邸新築工事","site":"東京都世田谷区1-2-3"},"format":1})";

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestProjectDetails : public QObject {
    Q_OBJECT

private slots:
    void isEmpty_data();
    void isEmpty();
    void writesDetails();
    void writesOnlyWhenFilled();
    void readsDetails();
    void missingKeysReadEmpty();
    void unknownKeysKept();
    void wrongType_data();
    void wrongType();
    void fileRoundTrip();
    void dateText();
};

void TestProjectDetails::isEmpty_data()
{
    QTest::addColumn<ProjectDetails>("details");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing") << ProjectDetails() << true;
    // The second text is a full-width space; it counts as blank just like the plain spaces and the
    // tab.
    QTest::newRow("blanks only") << ProjectDetails{QStringLiteral("  "), QStringLiteral("　"),
                                                   QString(), QStringLiteral("\t")}
                                 << true;
    QTest::newRow("name") << ProjectDetails{QStringLiteral("A邸"), {}, {}, {}} << false;
    QTest::newRow("site") << ProjectDetails{{}, QStringLiteral("横浜"), {}, {}} << false;
    QTest::newRow("designer") << ProjectDetails{{}, {}, QStringLiteral("鈴木"), {}} << false;
    QTest::newRow("date") << ProjectDetails{{}, {}, {}, QStringLiteral("2026/01/05")} << false;
}

void TestProjectDetails::isEmpty()
{
    QFETCH(ProjectDetails, details);
    QFETCH(bool, empty);
    QCOMPARE(details.isEmpty(), empty);
    // The details are the extension's sole content here, so both must agree: blank texts do not
    // make an extension worth writing.
    ProjectExtension extension;
    extension.details = details;
    QCOMPARE(extension.isEmpty(), empty);
}

void TestProjectDetails::writesDetails()
{
    ProjectExtension extension;
    extension.details = fullDetails();
    QCOMPARE(WriteProjectExtension(extension), block(kFullJson));

    // One text filled: every key is written, the others empty.
    ProjectExtension one;
    one.details.designer = QStringLiteral("設計室");
    QCOMPARE(WriteProjectExtension(one),
             block(R"({"details":{"date":"","designer":"設計室","name":"","site":""},)"
                   R"("format":1})"));
}

// Filled means more than spaces: three blanks in the name neither add the key to a block needed
// for other entries nor cause a block by themselves.
void TestProjectDetails::writesOnlyWhenFilled()
{
    // Blank details with side-portion entries: the block has no "details".
    ProjectExtension extension;
    extension.details.name = QStringLiteral("   ");
    extension.sidePortions.cells[0][kSideArea] = QStringLiteral("5");
    const QByteArray written = WriteProjectExtension(extension);
    QVERIFY(written.startsWith("TVX1"));
    QVERIFY(!written.contains("details"));
    // Blank details alone: no block at all.
    extension.sidePortions = SidePortionGrid();
    QCOMPARE(WriteProjectExtension(extension), QByteArray());
}

void TestProjectDetails::readsDetails()
{
    const ProjectExtension extension = ReadProjectExtension(block(kFullJson));
    QCOMPARE(extension.details, fullDetails());
    QVERIFY(extension.detailsUnknown.isEmpty());
    QVERIFY(extension.unknown.isEmpty());
}

void TestProjectDetails::missingKeysReadEmpty()
{
    const ProjectExtension extension =
        ReadProjectExtension(block(R"({"format":1,"details":{"site":"大阪市"}})"));
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    QCOMPARE(extension.details, (ProjectDetails{{}, QStringLiteral("大阪市"), {}, {}}));
    // Without "details" the project has none.
    QCOMPARE(ReadProjectExtension(block(R"({"format":1})")).details, ProjectDetails());
}

void TestProjectDetails::unknownKeysKept()
{
    // Compact and with sorted keys, as the writer produces it; otherwise the byte-for-byte
    // comparison after reading and writing would fail.
    const QByteArray json = R"({"details":{"date":"","designer":"","name":"B邸",)"
                            R"("site":"","structure":{"kind":"木造"}},"format":1})";
    ProjectExtension extension = ReadProjectExtension(block(json));
    QCOMPARE(extension.details.name, QStringLiteral("B邸"));
    QCOMPARE(extension.detailsUnknown.value(QStringLiteral("structure"))
                 .toObject()
                 .value(QStringLiteral("kind"))
                 .toString(),
             QStringLiteral("木造"));
    QCOMPARE(WriteProjectExtension(extension), block(json));

    // An unknown key alone keeps "details" in the block after the texts are
    // emptied.
    extension.details = ProjectDetails();
    QCOMPARE(WriteProjectExtension(extension),
             block(R"({"details":{"date":"","designer":"","name":"","site":"",)"
                   R"("structure":{"kind":"木造"}},"format":1})"));
}

void TestProjectDetails::wrongType_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    QTest::newRow("details not an object")
        << QByteArray(R"({"format":1,"details":"A邸"})")
        << QStringLiteral("拡張ブロックが壊れています: \"details\"の型が違います");
    QTest::newRow("name a number")
        << QByteArray(R"({"format":1,"details":{"name":12}})")
        << QStringLiteral("拡張ブロックが壊れています: \"details.name\"の型が違います");
    // Null is refused although a missing key reads as empty, so a key that is present must hold a
    // text.
    QTest::newRow("date null") << QByteArray(R"({"format":1,"details":{"date":null}})")
                               << QStringLiteral(
                                      "拡張ブロックが壊れています: \"details.date\"の型が違います");
}

void TestProjectDetails::wrongType()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    try {
        ReadProjectExtension(block(json));
        // Reached when nothing was thrown; it marks the failure and returns.
        QFAIL("no error");
    } catch (const ProjectExtensionError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestProjectDetails::fileRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.TVD"));
    ProjectRecord record;
    // First and last of the record's 486 bytes, so a record shifted or cut by the writer would
    // show.
    record.bytes[0] = 5;
    record.bytes[485] = 0x7f;
    ProjectExtension extension;
    extension.details = fullDetails();
    WriteProjectFileWithExtension(path, record, extension);

    const QByteArray json = kFullJson;
    QByteArray expected(486, '\0');
    expected[0] = 5;
    expected[485] = 0x7f;
    expected += "TVX1";
    // Puts the size in the lowest length byte and leaves three zeros. That holds below 256 bytes;
    // longer sample texts in fullDetails() would need the full split done in block().
    expected += char(json.size()); // under 256 bytes
    expected += QByteArray(3, '\0');
    expected += json;
    QCOMPARE(fileBytes(path), expected);

    // Fresh objects, so what is compared can come only from the file.
    ProjectRecord readRecord;
    ProjectExtension readBack;
    QVERIFY(ReadProjectFileWithExtension(path, readRecord, readBack));
    QCOMPARE(readBack.details, fullDetails());
    QCOMPARE(readRecord.bytes, record.bytes);
}

void TestProjectDetails::dateText()
{
    QCOMPARE(DetailsDateText(2026, 12, 16), QStringLiteral("2026/12/16"));
    // Month and day are padded to two digits: 1 and 5 become "01" and "05".
    QCOMPARE(DetailsDateText(2027, 1, 5), QStringLiteral("2027/01/05"));
}

// No widgets are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestProjectDetails)
#include "tst_projectdetails.moc"
