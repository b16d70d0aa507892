// tarvik-check with the building data in the block: the working
// of Lw in the JSON for every published example, the check following it with
// "lwFollows", errors that name the field, and Table 2's note.
#include "sheet/memorysheet.h"
#include "sheet/projectrecord.h"
#include "toolrun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

namespace {

using tarvik::test::Run;
using tarvik::test::runTool;

// Makes the record part of a test file: the two floor areas, upper storey first, and the same
// length "12" in four wall fields. With 60 ㎡ these walls fall short, so a run may end with status
// 1 without anything being wrong.
QByteArray record(const QString &area2, const QString &area1)
{
    MemorySheet sheet;
    sheet.setText("Edit2", area2);
    sheet.setText("Edit3", area1);
    for (int n : {22, 27, 32, 37})
        sheet.setText(QStringLiteral("Edit%1").arg(n), "12");
    ProjectRecord r;
    StoreProjectRecord(sheet, r);
    // Copies the bytes out of the local record, so the result outlives it. The length is given
    // explicitly because the record may hold zero bytes, at which a plain C string would end.
    return QByteArray(reinterpret_cast<const char *>(r.bytes.data()), kProjectRecordSize);
}

// Frames the JSON for appending to a record: the mark "TVX1", the length as four bytes with the
// lowest first, then the text. A JSON of 300 bytes (0x012C) gets the length bytes 2C 01 00 00.
QByteArray block(const QByteArray &json)
{
    const auto n = quint32(json.size());
    // Each char() appends one raw byte, not digits. The shift binds tighter than &, so "n >> 8 &
    // 0xff" is the second byte; the last needs no mask, as only eight bits remain.
    return QByteArray("TVX1") + char(n & 0xff) + char(n >> 8 & 0xff) + char(n >> 16 & 0xff) +
           char(n >> 24) + json;
}

// The official tool's example as the block stores it.
const QByteArray kOfficial =
    R"({"roof":"slate","solar":"standard","solarMassKg":"","ceilingInsulation":"100",)"
    R"("wall":"siding","wallInsulation":"70","storeyHeight2":"3.0","storeyHeight1":"3.0",)"
    R"("roofRise":"0.5","eaves":"0.5","pitch":"4","roofLoad":"computed","c0":"0.2",)"
    R"("lwFollows":true})";

// Building data for the rows that take the roof load from the table. The upper storey's height
// comes before the lower one's, and an empty h2 is written as "", which is how the one-storey row
// states that there is no upper storey.
QByteArray quickReference(const char *roof, const char *wall, const char *solar, const char *h2,
                          const char *h1)
{
    // The leading QByteArray makes every + join bytes; two bare literals or char pointers can't be
    // added.
    return QByteArray(R"({"roof":")") + roof + R"(","solar":")" + solar + R"(","wall":")" +
           wall + R"(","storeyHeight2":")" + h2 + R"(","storeyHeight1":")" + h1 +
           R"(","roofRise":"1.8","roofLoad":"table","lwFollows":true})";
}

} // namespace

class TestCheckToolBuilding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void examples_data();
    void examples();
    void officialWorking();
    void notFollowingKeepsTypedLw();
    void optionsNameOtherLw();
    void errorsNameTheField_data();
    void errorsNameTheField();
    void checklistNote();
    void olderRuleUnchanged();

private:
    // Returns an empty string if the file can't be opened or not every byte is taken. Opening for
    // writing empties an existing file, so data rows may reuse one name.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        // The file is flushed and closed as it leaves scope here, before the caller starts the
        // tool on it.
        return path;
    }
    // Runs the tool with --json, any further options, then the path, and leaves the exit status in
    // lastStatus_. Output that isn't a JSON object gives an empty one, so comparisons with
    // expected values fail rather than crash.
    QJsonObject json(const QString &path, const QStringList &more = {})
    {
        const Run run = runTool(QStringList{"--json"} + more + QStringList{path}, dir_.path());
        lastStatus_ = run.status;
        return QJsonDocument::fromJson(run.out).object();
    }
    // One directory serves all tests of the class and goes away with it, so tests use different
    // file names.
    QTemporaryDir dir_;
    int lastStatus_ = -1;
};

void TestCheckToolBuilding::examples_data()
{
    QTest::addColumn<QByteArray>("building");
    QTest::addColumn<QString>("area2");
    QTest::addColumn<QString>("area1");
    QTest::addColumn<QString>("lw2");
    QTest::addColumn<QString>("lw1");

    QTest::newRow("official tool") << kOfficial << "60"
                                   << "60"
                                   << "25"
                                   << "44";
    QTest::newRow("quick reference tile siding")
        << quickReference("tile", "siding", "none", "2.9", "3.0") << "60"
        << "60"
        << "26"
        << "44";
    QTest::newRow("quick reference tile earth")
        << quickReference("tile", "earth", "none", "2.9", "3.0") << "60"
        << "60"
        << "29"
        << "51";
    QTest::newRow("quick reference slate earth")
        << quickReference("slate", "earth", "none", "2.9", "3.0") << "60"
        << "60"
        << "26"
        << "48";
    QTest::newRow("quick reference metal board")
        << quickReference("metal", "board", "none", "2.9", "3.0") << "60"
        << "60"
        << "16"
        << "32";
    QTest::newRow("ministry") << quickReference("tile", "siding", "standard", "2.86", "3.00")
                              << "50"
                              << "50"
                              << "28"
                              << "46";
    // Area "0" and an empty upper height go together. The lower storey then carries no storey
    // above: 20 is expected here, against 44 for the two-storey tile and siding row.
    QTest::newRow("one storey") << quickReference("tile", "siding", "none", "", "3.0") << "0"
                                << "60"
                                << ""
                                << "20";
}

void TestCheckToolBuilding::examples()
{
    QFETCH(QByteArray, building);
    QFETCH(QString, area2);
    QFETCH(QString, area1);
    QFETCH(QString, lw2);
    QFETCH(QString, lw1);
    // The row's name becomes the file name, "one storey" giving one_storey.TVD, so the rows don't
    // overwrite each other.
    const QString path =
        write(QStringLiteral("%1.TVD").arg(QTest::currentDataTag()).replace(' ', '_'),
              record(area2, area1) +
                  block(R"({"format":1,"rule":"2025","building":)" + building + "}"));
    const QJsonObject out = json(path);
    // Both verdicts are accepted, as this test is about Lw and not about the walls; status 2 would
    // mean the input was refused.
    QVERIFY2(lastStatus_ == 0 || lastStatus_ == 1, qPrintable(QString::number(lastStatus_)));
    const QJsonObject working = out.value("lwFromBuilding").toObject();
    QCOMPARE(working.value("lw1").toString(), lw1);
    // For one storey "lw2" must be written as an explicit null: a missing key reads as undefined,
    // for which isNull() is false.
    QCOMPARE(working.value("lw2").isNull(), lw2.isEmpty());
    QCOMPARE(working.value("lw2").toString(), lw2);
    // The check used them.
    const QJsonObject lw = out.value("lw").toObject();
    QCOMPARE(lw.value("1F").toString(), lw1);
    QCOMPARE(lw.value("2F").toString(), lw2);
    QVERIFY(out.value("lwBasis").toString().startsWith("建物仕様から算定: "));
}

void TestCheckToolBuilding::officialWorking()
{
    const QString path = write("official.TVD", record("60", "60") +
                                                   block(R"({"format":1,"building":)" +
                                                         kOfficial + "}"));
    const QJsonObject working = json(path).value("lwFromBuilding").toObject();
    // The numbers fit together: w2 is 1.3527 + 1.1043 / 2, alpha2 is 1.9049 / 4.2192 = 0.4515, t
    // is 0.03 x 6.75 = 0.2025, and a2 is 1 + (1/√0.4515 − 0.4515) x 0.405 / 1.6075 = 1.2612.
    const QJsonObject expected{{"z", "1.3327"},    {"roof", "1.3527"},  {"wall2", "1.1043"},
                               {"wall1", "1.1043"}, {"w2", "1.9049"},    {"w1", "4.2192"},
                               {"alpha2", "0.4515"}, {"h", "6.75"},     {"t", "0.2025"},
                               {"a2", "1.2612"},    {"lw2", "25"},       {"lw1", "44"}};
    // Compares the whole object, so an extra or missing key fails too. The values are strings: a
    // changed number of decimals or a bare number also counts as a difference.
    QCOMPARE(working, expected);
}

// With "lwFollows" false the typed 30 and 50 must win over the 25 and 44 that the building gives.
// The pairs differ so that the result shows its source.
void TestCheckToolBuilding::notFollowingKeepsTypedLw()
{
    QByteArray building = kOfficial;
    building.replace(R"("lwFollows":true)", R"("lwFollows":false)");
    const QString path =
        write("typed.TVD",
              record("60", "60") +
                  block(R"({"format":1,"rule":"2025","rule2025":{"lw2":"30","lw1":"50"},"building":)" +
                        building + "}"));
    const QJsonObject out = json(path);
    QCOMPARE(out.value("lw").toObject().value("1F").toString(), "50");
    // The working is still reported, although the check doesn't use it.
    QCOMPARE(out.value("lwFromBuilding").toObject().value("lw1").toString(), "44");
    QCOMPARE(out.value("lwBasis").toString(), "Lw入力値");
}

void TestCheckToolBuilding::optionsNameOtherLw()
{
    const QString path = write("options.TVD", record("60", "60") +
                                                  block(R"({"format":1,"building":)" +
                                                        kOfficial + "}"));
    // The block says "lwFollows":true and names no rule; the options supply the rule and override
    // the computed 25 and 44.
    const QJsonObject out = json(path, {"--rule", "2025", "--lw2", "27", "--lw1", "46"});
    QCOMPARE(out.value("lw").toObject().value("2F").toString(), "27");
    QCOMPARE(out.value("lw").toObject().value("1F").toString(), "46");
    QCOMPARE(out.value("lwBasis").toString(), "Lw入力値");
}

// Each row swaps one piece of the official example for a bad value. The message must carry both
// the label on the form and the JSON key, along with the allowed range or the refused choice.
void TestCheckToolBuilding::errorsNameTheField_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown roof") << QByteArray(R"("roof":"slate")") << QByteArray(R"("roof":"straw")")
                                  << "建物仕様「屋根」(roof): 「straw」は選べません";
    QTest::newRow("negative height")
        << QByteArray(R"("storeyHeight1":"3.0")") << QByteArray(R"("storeyHeight1":"-3.0")")
        << "建物仕様「１階の階高(m)」(storeyHeight1): 0より大きく10以下の数値にしてください";
    QTest::newRow("pitch over 20") << QByteArray(R"("pitch":"4")") << QByteArray(R"("pitch":"21")")
                                   << "建物仕様「屋根勾配(寸)」(pitch): 0から20までの数値にしてください";
}

void TestCheckToolBuilding::errorsNameTheField()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    QByteArray building = kOfficial;
    // replace() does nothing when the text isn't found, and the row would then run on valid data;
    // this catches a row that no longer matches the example.
    QVERIFY(building.contains(from));
    building.replace(from, to);
    const QString path = write("wrong.TVD", record("60", "60") +
                                                block(R"({"format":1,"rule":"2025","building":)" +
                                                      building + "}"));
    // Calls runTool directly because json() drops the error output. A refused file must leave
    // standard output empty, with the message, led by the path, on the error side.
    const Run run = runTool({"--json", path}, dir_.path());
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QVERIFY(QString::fromUtf8(run.err).startsWith(path + ": "));
}

void TestCheckToolBuilding::checklistNote()
{
    const QString path = write("note.TVD", record("60", "60") +
                                               block(R"({"format":1,"rule":"2025","building":)" +
                                                     kOfficial + "}"));
    const Run run = runTool({"--checklist", path}, dir_.path());
    QCOMPARE(run.status, 1); // 12 m of multiplier 2 against 60 ㎡ x 0.44: short
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    const qsizetype note = lines.indexOf(
        "注) Lwの根拠: 建物仕様から算定: スレート屋根・太陽光あり・サイディング・階高3.0/3.0m・C0=0.2");
    // indexOf gives -1 when no line equals the note in full, and 0 would put it before everything
    // else, so only a later line passes.
    QVERIFY2(note > 0, run.out.constData());
    QCOMPARE(lines.value(note + 1), "    → W1=4.2192, W2=1.9049, A2=1.2612");
    // value() gives an empty string past the end of the list, so this line alone would also pass
    // on cut-off output; the Table 3 heading checked next rules that out.
    QCOMPARE(lines.value(note + 2), "");
    QCOMPARE(lines.value(note + 3), "表－３（ 壁率比の計算表 ）");
}

// Building data in a block that names no rule must not alter the checklist: status and output are
// compared byte for byte with those of the bare record. The JSON of the bare record must have
// neither of the two Lw keys.
void TestCheckToolBuilding::olderRuleUnchanged()
{
    const QByteArray bare = record("60", "60");
    const QString plain = write("plain.TVD", bare);
    const QString withBuilding =
        write("older.TVD", bare + block(R"({"format":1,"building":)" + kOfficial + "}"));
    const Run a = runTool({"--checklist", plain}, dir_.path());
    const Run b = runTool({"--checklist", withBuilding}, dir_.path());
    QCOMPARE(b.status, a.status);
    QCOMPARE(b.out, a.out);
    QVERIFY(!json(plain).contains("lwFromBuilding"));
    QVERIFY(!json(plain).contains("lwBasis"));
}

QTEST_GUILESS_MAIN(TestCheckToolBuilding)
#include "tst_checktoolbuilding.moc"
