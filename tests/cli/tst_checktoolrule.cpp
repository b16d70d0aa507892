// tarvik-check with the wall-quantity rule in force since April 2025: files
// under their own rule, --rule 2025 with --lw2/--lw1, the JSON of the rule.
#include "sheet/memorysheet.h"
#include "sheet/projectrecord.h"
#include "toolrun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

namespace {

using tarvik::test::Run;
using tarvik::test::runTool;

// Floor areas 40 / 60, projected areas 20, 30, 22, 33 and 12 m of wall type
// 3 (multiplier 2) in every column; the captions of the light roof.
QByteArray houseRecord()
{
    MemorySheet sheet;
    sheet.setText("ZkeisuPl2", "0.15");
    sheet.setText("ZkeisuPl1", "0.29");
    sheet.setText("Edit2", "40");
    sheet.setText("Edit3", "60");
    sheet.setText("Edit7", "20");
    sheet.setText("Edit8", "30");
    sheet.setText("Edit9", "22");
    sheet.setText("Edit10", "33");
    for (int n : {22, 27, 32, 37})
        sheet.setText(QStringLiteral("Edit%1").arg(n), "12");
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

QByteArray block(const QByteArray &json)
{
    const auto n = quint32(json.size());
    return QByteArray("TVX1") + char(n & 0xff) + char(n >> 8 & 0xff) + char(n >> 16 & 0xff) +
           char(n >> 24) + json;
}

// Lw 18.34 / 30.7, wind 0.60, an added type of 7.5 (counted 7.0) and a
// quasi-bearing wall whose 1F girder sum passes its cap.
const QByteArray kNewRuleJson =
    R"({"format":1,"rule":"2025","rule2025":{)"
    R"("addedTypes":[{"lengths":["1.82","","0.91",""],"multiplier":"7.5","name":"面材+筋かい"}],)"
    R"("lw1":"30.7","lw2":"18.34",)"
    R"("quasiWalls":[{"lengths":["","3.64","","40"],"multiplier":"0.6","name":"腰壁"}],)"
    R"("windCoefficient":"0.60"}})";

const QByteArray kFourSufficient =
    "２階張り間 ＯＫ\n１階張り間 ＯＫ\n２階けた行 ＯＫ\n１階けた行 ＯＫ\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList strings(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &v : value.toArray())
        texts << v.toString();
    return texts;
}

} // namespace

class TestCheckToolRule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void newRuleFile();
    void newRuleJson();
    void olderFileJson();
    void ruleOptionLeavesTheFile();
    void ruleOptionWrite();
    void usageErrors_data();
    void usageErrors();
    void wrongLwNamesTheField();
    void resultsLongerThanTheirFields();
    void lwOptionOutOfRange_data();
    void lwOptionOutOfRange();

private:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QTemporaryDir dir_;
};

void TestCheckToolRule::newRuleFile()
{
    write("new.TVD", houseRecord() + block(kNewRuleJson));
    const Run run = runTool({"new.TVD"}, dir_.path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, kFourSufficient);
    QCOMPARE(run.status, 0);

    // No bearing wall in the 1F girder column (Edit37 at 234 set to "0"):
    // the quasi-bearing walls count only up to their cap.
    QByteArray record = houseRecord();
    record[234] = 1;
    record[235] = '0';
    write("short.TVD", record + block(kNewRuleJson));
    const Run shortRun = runTool({"short.TVD"}, dir_.path());
    // 0 bearing + min(24.00, 9.90) = 9.90 < 19.80.
    QCOMPARE(
        shortRun.out,
        QByteArray(
            "２階張り間 ＯＫ\n１階張り間 ＯＫ\n２階けた行 ＯＫ\n１階のけた行長さが足りません\n"));
    QCOMPARE(shortRun.status, 1);
}

void TestCheckToolRule::newRuleJson()
{
    write("json.TVD", houseRecord() + block(kNewRuleJson));
    const Run run = runTool({"--json", "json.TVD"}, dir_.path());
    QCOMPARE(run.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(object.value("rule").toString(), "2025");
    QCOMPARE(object.value("lw").toObject().value("2F").toString(), "18.34");
    QCOMPARE(object.value("lw").toObject().value("1F").toString(), "30.7");
    QCOMPARE(object.value("windCoefficient").toString(), "0.60");

    // Required: earthquake 40 x 0.1834 = 7.336 -> 7.34, 60 x 0.307 = 18.42;
    // wind x 0.60: 12, 18, 13.2, 19.8.
    const QJsonObject fields = object.value("fields").toObject();
    QCOMPARE(fields.value("Edit5").toString(), " 7.34");
    QCOMPARE(fields.value("Edit6").toString(), "18.42");
    QCOMPARE(fields.value("Edit13").toString(), " 12.00");
    QCOMPARE(fields.value("Edit20").toString(), "19.80");

    const QJsonArray added = object.value("addedTypes").toArray();
    QCOMPARE(added.size(), 1);
    const QJsonObject type = added.at(0).toObject();
    QCOMPARE(type.value("name").toString(), "面材+筋かい");
    QCOMPARE(type.value("multiplier").toString(), "7.5");
    QCOMPARE(type.value("counted").toString(), "7.0");
    QCOMPARE(type.value("capped").toBool(), true);
    QCOMPARE(strings(type.value("effective")), (QStringList{"12.74", "00.00", " 6.37", "00.00"}));

    const QJsonObject quasi = object.value("quasiWalls").toArray().at(0).toObject();
    QCOMPARE(quasi.value("counted").toString(), "0.6");
    QCOMPARE(quasi.value("capped").toBool(), false);
    // 3.64 x 0.6 = 2.184 -> 2.18 (rounded down), 40 x 0.6 = 24.
    QCOMPARE(strings(quasi.value("effective")), (QStringList{"00.00", " 2.18", "00.00", " 24.00"}));

    // Per check: the quasi-bearing sum, its cap (half the required length,
    // rounded down) and what counted; below the cap and above it.
    const QJsonArray perCheck = object.value("quasiBearing").toArray();
    QCOMPARE(perCheck.size(), 4);
    const QJsonObject span1F = perCheck.at(1).toObject();
    QCOMPARE(span1F.value("storey").toString(), "1F");
    QCOMPARE(span1F.value("direction").toString(), "span");
    QCOMPARE(span1F.value("quasiSum").toString(), " 2.18");
    QCOMPARE(span1F.value("quasiCap").toString(), " 9.21");
    QCOMPARE(span1F.value("quasiCounted").toString(), " 2.18");
    const QJsonObject girder1F = perCheck.at(3).toObject();
    QCOMPARE(girder1F.value("bearing").toString(), " 24.00");
    QCOMPARE(girder1F.value("quasiSum").toString(), " 24.00");
    QCOMPARE(girder1F.value("quasiCap").toString(), " 9.90");
    QCOMPARE(girder1F.value("quasiCounted").toString(), " 9.90");

    // Totals: bearing + added types + counted quasi-bearing walls.
    const QJsonArray checks = object.value("checks").toArray();
    QCOMPARE(checks.at(0).toObject().value("existing").toString(), "36.74");
    QCOMPARE(checks.at(1).toObject().value("existing").toString(), "26.18");
    QCOMPARE(checks.at(2).toObject().value("existing").toString(), "30.37");
    QCOMPARE(checks.at(3).toObject().value("existing").toString(), "33.90");
}

void TestCheckToolRule::olderFileJson()
{
    write("older.TVD", houseRecord());
    const Run run = runTool({"--json", "older.TVD"}, dir_.path());
    const QJsonObject object = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(object.value("rule").toString(), "before2025");
    QVERIFY(object.value("lw").isNull());
    QCOMPARE(object.value("windCoefficient").toString(), "0.50");
    QCOMPARE(object.value("addedTypes").toArray().size(), 0);
    // The older rule's arithmetic: 40 x 0.15.
    QCOMPARE(object.value("fields").toObject().value("Edit5").toString(), " 6.00");
}

void TestCheckToolRule::ruleOptionLeavesTheFile()
{
    const QByteArray bytes = houseRecord();
    write("keep.TVD", bytes);
    const Run run = runTool(
        {"--json", "--rule", "2025", "--lw2", "18.34", "--lw1", "30.7", "keep.TVD"}, dir_.path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(object.value("rule").toString(), "2025");
    QCOMPARE(object.value("windCoefficient").toString(), "0.50");
    QCOMPARE(object.value("fields").toObject().value("Edit6").toString(), "18.42");
    QCOMPARE(object.value("fields").toObject().value("Edit5").toString(), " 7.34");
    QCOMPARE(readAll(dir_.filePath("keep.TVD")), bytes);
}

void TestCheckToolRule::ruleOptionWrite()
{
    write("store.TVD", houseRecord());
    const Run run = runTool(
        {"--write", "--rule", "2025", "--lw2", "18.34", "--lw1", "30.7", "store.TVD"}, dir_.path());
    QCOMPARE(run.status, 0);
    const QByteArray bytes = readAll(dir_.filePath("store.TVD"));
    QCOMPARE(bytes.mid(kProjectRecordSize),
             block(R"({"format":1,"rule":"2025","rule2025":{"addedTypes":[],"lw1":"30.7",)"
                   R"("lw2":"18.34","quasiWalls":[],"windCoefficient":"0.50"}})"));
    // The record holds the new rule's results: Edit5 at 22, Edit6 at 28, the
    // captions at 12 and 17 as they were.
    QCOMPARE(bytes.mid(22, 6), QByteArray("\x05 7.34", 6));
    QCOMPARE(bytes.mid(28, 6), QByteArray("\x05"
                                          "18.42",
                                          6));
    QCOMPARE(bytes.mid(12, 5), QByteArray("\x04"
                                          "0.15",
                                          5));
    QCOMPARE(bytes.mid(17, 5), QByteArray("\x04"
                                          "0.29",
                                          5));

    // An older installation reads the first 486 bytes: the areas and the new
    // rule's results.
    ProjectRecord record;
    std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.constData()), kProjectRecordSize,
                record.bytes.begin());
    MemorySheet older;
    ShowProjectRecord(record, older);
    QCOMPARE(older.text("Edit3"), "60");
    QCOMPARE(older.text("Edit6"), "18.42");
    QCOMPARE(older.text("Edit51"), "18.42");
    QCOMPARE(older.text("ZkeisuPl1"), "0.29");

    // Checked again without options: under its own, the new, rule.
    const Run again = runTool({"--json", "store.TVD"}, dir_.path());
    QCOMPARE(QJsonDocument::fromJson(again.out).object().value("rule").toString(), "2025");
}

void TestCheckToolRule::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("another rule") << QStringList{"--rule", "2030", "a.TVD"}
                                  << "tarvik-check: unknown rule '2030' (use 2025)";
    QTest::newRow("Lw without the rule")
        << QStringList{"--lw1", "20", "a.TVD"} << "tarvik-check: --lw2 and --lw1 need --rule 2025";
    // A second value is never silently taken over the first.
    QTest::newRow("--lw1 twice") << QStringList{"--rule", "2025", "--lw1", "20",
                                                "--lw1",  "30",   "a.TVD"}
                                 << "tarvik-check: --lw1 given more than once";
    QTest::newRow("--lw2 twice, the same value")
        << QStringList{"--rule", "2025", "--lw2=20", "--lw2=20", "--lw1", "30", "a.TVD"}
        << "tarvik-check: --lw2 given more than once";
    QTest::newRow("--rule twice") << QStringList{"--rule", "2025", "--rule", "2025", "a.TVD"}
                                  << "tarvik-check: --rule given more than once";
}

void TestCheckToolRule::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runTool(arguments, dir_.path());
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err.split('\n').at(0)), message);
    QCOMPARE(run.out, QByteArray());
}

void TestCheckToolRule::wrongLwNamesTheField()
{
    write("nolw.TVD", houseRecord());
    write("other.TVD", houseRecord());
    // Lw of the 1F from the file's block.
    write(
        "haslw.TVD",
        houseRecord() +
            block(
                R"({"format":1,"rule2025":{)"
                R"("addedTypes":[],"lw1":"30.7","lw2":"","quasiWalls":[],"windCoefficient":"0.50"}})"));
    const Run run = runTool(
        {"--rule", "2025", "--lw2", "18.34", "nolw.TVD", "haslw.TVD", "other.TVD"}, dir_.path());
    QCOMPARE(run.status, 2);
    // Both files without an Lw of the 1F fail, each named, with the option
    // to give; the file that holds one is checked.
    const QString missing =
        ": １階のLwがファイルにありません。--rule 2025 では --lw1 で指定してください.\n";
    QCOMPARE(QString::fromUtf8(run.err), "nolw.TVD" + missing + "other.TVD" + missing);
    QCOMPARE(run.out, QByteArray("haslw.TVD: ２階張り間 ＯＫ\nhaslw.TVD: １階張り間 ＯＫ\n"
                                 "haslw.TVD: ２階けた行 ＯＫ\nhaslw.TVD: １階けた行 ＯＫ\n"));

    // A 2F floor area and no Lw of the 2F anywhere: --lw2 is named.
    const Run upper = runTool({"--rule", "2025", "--lw1", "30.7", "nolw.TVD"}, dir_.path());
    QCOMPARE(upper.status, 2);
    QCOMPARE(QString::fromUtf8(upper.err),
             "nolw.TVD: ２階の床面積があり、２階のLwがファイルにありません。--rule 2025 では "
             "--lw2 で指定してください.\n");
}

void TestCheckToolRule::lwOptionOutOfRange_data()
{
    QTest::addColumn<QString>("lw2");
    QTest::addColumn<QString>("lw1");
    QTest::addColumn<QString>("message");
    const QString lw2Range = "tarvik-check: --lw2は0より大きく200以下の数値を入力してください";
    const QString lw1Range = "tarvik-check: --lw1は0より大きく200以下の数値を入力してください";
    // Once stored as "5.217" for 5.217E19, and read back as a different
    // verdict.
    QTest::newRow("twenty digits") << "99999999999999999999"
                                   << "30" << lw2Range;
    QTest::newRow("just above 200") << "200.01"
                                    << "30" << lw2Range;
    QTest::newRow("1e300 is out of range") << "18.34"
                                           << "1e300" << lw1Range;
    QTest::newRow("zero") << "18.34"
                          << "0" << lw1Range;
    QTest::newRow("three decimals") << "18.345"
                                    << "30"
                                    << "tarvik-check: --lw2は小数2桁までの数値を入力してください";
    QTest::newRow("no number") << "18.34"
                               << "３０"
                               << "tarvik-check: --lw1に数値を入力してください";
}

void TestCheckToolRule::lwOptionOutOfRange()
{
    QFETCH(QString, lw2);
    QFETCH(QString, lw1);
    QFETCH(QString, message);
    const QByteArray bytes = houseRecord();
    write("range.TVD", bytes);
    const Run run = runTool({"--rule", "2025", "--lw2", lw2, "--lw1", lw1, "--write", "range.TVD"},
                            dir_.path());
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err.split('\n').at(0)), message);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(readAll(dir_.filePath("range.TVD")), bytes);

    // The largest Lw is taken and stored as typed.
    const Run largest = runTool(
        {"--rule", "2025", "--lw2", "200", "--lw1", "200.00", "--write", "range.TVD"}, dir_.path());
    QCOMPARE(largest.err, QByteArray());
    const QJsonObject object =
        QJsonDocument::fromJson(runTool({"--json", "range.TVD"}, dir_.path()).out).object();
    QCOMPARE(object.value("lw").toObject().value("2F").toString(), "200");
    QCOMPARE(object.value("lw").toObject().value("1F").toString(), "200.00");
    // 60 x 200 / 100
    QCOMPARE(object.value("fields").toObject().value("Edit6").toString(), "120.00");
}

void TestCheckToolRule::resultsLongerThanTheirFields()
{
    // 1F of 120 m² at Lw 83.57: 100.29 m required; 25.07 m of wall type 5
    // (4.0) give 100.28 m, short by 0.01 m. Both are six characters: the
    // record holds "100.2" for each, which alone would judge the check
    // ＯＫ. The block keeps the whole texts, so the stored results read back
    // give the verdict of the calculation.
    MemorySheet sheet;
    sheet.setText("Edit2", "40");
    sheet.setText("Edit3", "120");
    sheet.setText("Edit7", "20");
    sheet.setText("Edit8", "30");
    sheet.setText("Edit9", "22");
    sheet.setText("Edit10", "33");
    sheet.setText("Edit22", "12");
    sheet.setText("Edit32", "12");
    sheet.setText("Edit29", "25.07");
    sheet.setText("Edit39", "26");
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    const QByteArray json =
        R"({"format":1,"rule":"2025","rule2025":{"lw1":"83.57","lw2":"18.34"}})";
    write("long.TVD",
          QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize) +
              block(json));

    const QByteArray verdicts =
        "２階張り間 ＯＫ\n1階の張り間長さが足りません\n２階けた行 ＯＫ\n１階けた行 ＯＫ\n";
    const Run calculated = runTool({"--write", "long.TVD"}, dir_.path());
    QCOMPARE(QString::fromUtf8(calculated.err), QString());
    QCOMPARE(QString::fromUtf8(calculated.out), QString::fromUtf8(verdicts));
    QCOMPARE(calculated.status, 1);

    // Older installations read the cut texts (Edit51 at 408, Edit47 at 432).
    const QByteArray file = readAll(dir_.filePath("long.TVD"));
    QCOMPARE(file.mid(408, 6), QByteArray("\x05" "100.2"));
    QCOMPARE(file.mid(432, 6), QByteArray("\x05" "100.2"));

    const Run stored = runTool({"--no-calc", "long.TVD"}, dir_.path());
    QCOMPARE(QString::fromUtf8(stored.err), QString());
    QCOMPARE(QString::fromUtf8(stored.out), QString::fromUtf8(verdicts));
    QCOMPARE(stored.status, 1);
    const Run json1 = runTool({"--no-calc", "--json", "long.TVD"}, dir_.path());
    const QJsonObject object = QJsonDocument::fromJson(json1.out).object();
    const QJsonObject check = object.value("checks").toArray().at(1).toObject();
    QCOMPARE(check.value("required").toString(), "100.29");
    QCOMPARE(check.value("existing").toString(), "100.28");

    // Stored again without a calculation, the file stays byte for byte.
    QCOMPARE(runTool({"--no-calc", "--write", "long.TVD"}, dir_.path()).status, 1);
    QCOMPARE(readAll(dir_.filePath("long.TVD")), file);
}

QTEST_MAIN(TestCheckToolRule)
#include "tst_checktoolrule.moc"
