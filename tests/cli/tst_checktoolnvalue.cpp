// tarvik-check --n-value: the columns of a CSV checked for their joints,
// shown one line per column or as the JSON record's "nValue", stored with
// --write; a refused row or a wrong CSV stops with an error naming it.
#include "core/cp932.h"
#include "sheet/memorysheet.h"
#include "sheet/projectextension.h"
#include "sheet/projectrecord.h"
#include "toolrun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using tarvik::test::Run;
using tarvik::test::runTool;

namespace {

// Required lengths and totals as texts, every check sufficient.
QByteArray record()
{
    // The first eight entries pair a required length with the total that has to reach it: Edit50
    // asks 10.00 and Edit46 gives 15.00, and so on to Edit53 with 1.00 against 12.00. The tests
    // run with --no-calc, so these stored texts are what gets judged. Lengths below ten carry a
    // leading space to keep five characters.
    MemorySheet sheet;
    const char *texts[][2] = {{"Edit50", "10.00"}, {"Edit46", "15.00"}, {"Edit51", "10.00"},
                              {"Edit47", "15.00"}, {"Edit52", " 7.50"}, {"Edit48", " 7.50"},
                              {"Edit53", " 1.00"}, {"Edit49", "12.00"}, {"Edit2", "50.00"},
                              {"Edit3", "60.00"}};
    for (const auto &[name, text] : texts)
        sheet.setText(QLatin1String(name), QString::fromUtf8(text));
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    // The sized constructor copies the bytes, zeros included, so the result outlives the local
    // record.
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

// Replaces what the file held. The QFile closes on return, which flushes the bytes before a tool
// run reads them. A failed check in here marks the test as failed but returns from this helper
// only, not from the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Eight fields, so a row needs seven commas even when its last fields are empty. Rows that leave
// one out would shift the brace and "above" values.
const char kHeader[] = "name,storey,corner,left,right,leftBrace,rightBrace,above\n";

// The rule's three examples: 1F columns under 2F columns with 30×90 braces.
const QByteArray kExamplesCsv = QByteArray(kHeader) +
                                "X1-Y1 2F,2F,yes,1.5,,30-single-top,,\n"
                                "X1-Y1,1F,yes,3.0,,,,X1-Y1 2F\n"
                                "X3-Y1 2F,2F,no,,1.5,,30-single-foot,\n"
                                "X3-Y1,1F,no,3.0,,,,X3-Y1 2F\n"
                                "X2-Y1,1F,no,4.0,1.0,,,X1-Y1 2F\n";

// Dropping empty parts removes the piece after the final newline, so the last entry is the last
// printed line. The tests count columns from that end.
QStringList lines(const QByteArray &out)
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestCheckToolNValue : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no run sees
    // files left by another. A slot ending in _data supplies the rows for the slot of the same
    // name without the suffix.
    void init();
    void plainLinesPerColumn();
    void jsonCarriesTheValues();
    void thresholdsThroughTheTool_data();
    void thresholdsThroughTheTool();
    void refusedRowStopsTheFile_data();
    void refusedRowStopsTheFile();
    void wrongCsvNamesTheFile_data();
    void wrongCsvNamesTheFile();
    void writeStoresTheColumns();
    void projectWithoutColumnsPrintsNone();
    void storeyHeightOfTheBuilding();

private:
    // Held by pointer because a QTemporaryDir cannot be reassigned. Replacing the pointer deletes
    // the previous folder with its files.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestCheckToolNValue::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    writeFile(dir_->filePath("house.TVD"), record());
    writeFile(dir_->filePath("examples.csv"), kExamplesCsv);
}

void TestCheckToolNValue::plainLinesPerColumn()
{
    const Run run = runTool({"--no-calc", "--n-value", "examples.csv", "house.TVD"}, dir_->path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const QStringList out = lines(run.out);
    // More than five lines means that something is printed before the column lines, and it keeps
    // the start index below positive.
    QVERIFY(out.size() > 5);
    // Worked values: X1-Y1 2F is a corner with 1.5 raised to 2.00 by the brace's top, so 2.00 ×
    // 0.8 − 0.4 = 1.20. X3-Y1 2F has the brace's foot, which lowers 1.5 to 1.00, so 1.00 × 0.5 −
    // 0.6 = −0.10. A negative N is shown as it is and takes the lowest joint.
    QCOMPARE(out.mid(out.size() - 5), (QStringList{
                                          "X1-Y1 2F 2階 N=1.20 (に) 7.5kN",
                                          "X1-Y1 1階 N=3.00 (ち) 20kN",
                                          "X3-Y1 2F 2階 N=-0.10 (い) 0kN",
                                          "X3-Y1 1階 N=0.40 (ろ) 3.4kN",
                                          "X2-Y1 1階 N=1.50 (ほ) 8.5kN",
                                      }));
}

void TestCheckToolNValue::jsonCarriesTheValues()
{
    const Run run =
        runTool({"--no-calc", "--json", "--n-value", "examples.csv", "house.TVD"}, dir_->path());
    QCOMPARE(run.err, QByteArray());
    // Matched as raw text because a parsed object would not show the order of the keys. A column
    // with nothing above has empty a2 and b2. The 1F column takes both from the column it names:
    // 3.00 × 0.8 + 2.00 × 0.8 − 1.0 = 3.00.
    QVERIFY(run.out.contains(
        R"("nValue":[{"name":"X1-Y1 2F","storey":"2F","a1":"2.00","a2":"","b1":"0.8","b2":"",)"
        R"("l":"0.4","n":"1.20","joint":"に","kN":"7.5"},)"
        R"({"name":"X1-Y1","storey":"1F","a1":"3.00","a2":"2.00","b1":"0.8","b2":"0.8",)"
        R"("l":"1.0","n":"3.00","joint":"ち","kN":"20"},)"));
    const QJsonObject object = QJsonDocument::fromJson(run.out).object();
    const QJsonArray columns = object.value("nValue").toArray();
    QCOMPARE(columns.size(), 5);
    // Index 3 is X3-Y1 on the 1F: 3.0 × 0.5 + 1.00 × 0.5 − 1.6 = 0.40.
    const QJsonObject third = columns.at(3).toObject();
    QCOMPARE(third.value("a2").toString(), "1.00");
    QCOMPARE(third.value("b2").toString(), "0.5");
    QCOMPARE(third.value("l").toString(), "1.6");
    QCOMPARE(third.value("n").toString(), "0.40");
    QCOMPARE(third.value("joint").toString(), QStringLiteral("ろ"));
    QCOMPARE(third.value("kN").toString(), "3.4");
    // X2-Y1 has walls on both sides, and their difference counts: 4.0 − 1.0 = 3.0. It is not a
    // corner but stands under one, so b1 and b2 differ: 3.0 × 0.5 + 2.00 × 0.8 − 1.6 = 1.50.
    const QJsonObject fifth = columns.at(4).toObject();
    QCOMPARE(fifth.value("b1").toString(), "0.5");
    QCOMPARE(fifth.value("b2").toString(), "0.8");
    QCOMPARE(fifth.value("joint").toString(), QStringLiteral("ほ"));
    // The details stay last.
    QVERIFY(run.out.endsWith(R"("details":{"name":"","site":"","designer":"","date":""}})"
                             "\n"));
}

// One-storey columns not at a corner: N = m·0.5 − 0.6.
void TestCheckToolNValue::thresholdsThroughTheTool_data()
{
    // Each limit still belongs to the lower joint, so the rows come in pairs: the limit itself and
    // a multiplier just above it. For instance 1.2 gives 0.00 and (い), while 1.21 gives 0.005,
    // shown as 0.01, and (ろ).
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("line");
    QTest::newRow("exactly 0") << "1.2" << "C 平屋 N=0.00 (い) 0kN";
    QTest::newRow("just above 0") << "1.21" << "C 平屋 N=0.01 (ろ) 3.4kN";
    QTest::newRow("exactly 0.65") << "2.5" << "C 平屋 N=0.65 (ろ) 3.4kN";
    // The joint is chosen from the unrounded N: 2.505 × 0.5 − 0.6 = 0.6525 is above 0.65 although
    // both print alike.
    QTest::newRow("0.6525 shows 0.65, takes (は)") << "2.505" << "C 平屋 N=0.65 (は) 5.1kN";
    QTest::newRow("exactly 1.0") << "3.2" << "C 平屋 N=1.00 (は) 5.1kN";
    QTest::newRow("just above 1.0") << "3.21" << "C 平屋 N=1.01 (に) 7.5kN";
    QTest::newRow("exactly 1.4") << "4.0" << "C 平屋 N=1.40 (に) 7.5kN";
    QTest::newRow("just above 1.4") << "4.01" << "C 平屋 N=1.41 (ほ) 8.5kN";
    QTest::newRow("exactly 1.6") << "4.4" << "C 平屋 N=1.60 (ほ) 8.5kN";
    QTest::newRow("just above 1.6") << "4.41" << "C 平屋 N=1.61 (へ) 10kN";
    QTest::newRow("exactly 1.8") << "4.8" << "C 平屋 N=1.80 (へ) 10kN";
    QTest::newRow("just above 1.8") << "4.81" << "C 平屋 N=1.81 (と) 15kN";
    QTest::newRow("exactly 2.8") << "6.8" << "C 平屋 N=2.80 (と) 15kN";
    QTest::newRow("just above 2.8") << "6.81" << "C 平屋 N=2.81 (ち) 20kN";
    QTest::newRow("exactly 3.7") << "8.6" << "C 平屋 N=3.70 (ち) 20kN";
    QTest::newRow("just above 3.7") << "8.61" << "C 平屋 N=3.71 (り) 25kN";
    QTest::newRow("exactly 4.7") << "10.6" << "C 平屋 N=4.70 (り) 25kN";
    QTest::newRow("just above 4.7") << "10.61" << "C 平屋 N=4.71 (ぬ) 30kN";
    QTest::newRow("exactly 5.6") << "12.4" << "C 平屋 N=5.60 (ぬ) 30kN";
    // Past the last limit a force is printed instead of a joint letter. It also uses the unrounded
    // N: 5.3 × 5.605 = 29.7065, shown as 29.71, where the printed 5.61 would give 29.73.
    QTest::newRow("just above 5.6")
        << "12.41" << "C 平屋 N=5.61 5.3×N kN 個別検討 (29.71kN)";
}

void TestCheckToolNValue::thresholdsThroughTheTool()
{
    QFETCH(QString, multiplier);
    QFETCH(QString, line);
    // Storey "1" is a one-storey building, printed as 平屋, unlike "1F", printed as 1階. The
    // multiplier stands on the left with nothing on the right, so it is the whole difference.
    writeFile(dir_->filePath("one.csv"),
              QByteArray(kHeader) + "C,1,no," + multiplier.toLatin1() + ",,,,\n");
    const Run run = runTool({"--no-calc", "--n-value", "one.csv", "house.TVD"}, dir_->path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(lines(run.out).constLast(), line);
}

void TestCheckToolNValue::refusedRowStopsTheFile_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    // The row number in this message counts data rows without the header, so X2-Y1 is row 2. The
    // valid row A before it must not be printed either.
    QTest::newRow("one brace's top, another's foot")
        << QByteArray(kHeader) + "A,1,yes,2,,,,\nX2-Y1,1,no,1.5,1.5,30-single-top,45-single-foot,\n"
        << "house.TVD: N値計算 2行目「X2-Y1」: 一方の筋かいの上端と他方の筋かいの下端が取り付く"
           "柱の補正は定まっていないため計算できません.";
    QTest::newRow("column above missing")
        << QByteArray(kHeader) + "X1,1F,no,2,,,,X1 2F\n"
        << "house.TVD: N値計算 1行目「X1」: 上階の柱「X1 2F」が表にありません.";
}

void TestCheckToolNValue::refusedRowStopsTheFile()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    writeFile(dir_->filePath("refused.csv"), csv);
    const QByteArray before = readFile(dir_->filePath("house.TVD"));
    // The plain, JSON and writing modes have to refuse alike: status 2, nothing on standard output
    // and the same message. The comparison after the loop shows that --write left the project's
    // bytes as they were.
    for (const QStringList &mode : {QStringList{}, QStringList{"--json"}, QStringList{"--write"}}) {
        const Run run = runTool(QStringList{"--no-calc"} + mode +
                                    QStringList{"--n-value", "refused.csv", "house.TVD"},
                                dir_->path());
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err), error + "\n");
    }
    QCOMPARE(readFile(dir_->filePath("house.TVD")), before);
}

void TestCheckToolNValue::wrongCsvNamesTheFile_data()
{
    QTest::addColumn<QByteArray>("csv"); // empty: no file
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << QByteArray() << "cols.csv: ﾌｧｲﾙが見つかりません.";
    QTest::newRow("wrong brace on line 3")
        << QByteArray(kHeader) + "A,1,no,1,,,,\nB,1,no,1,,30-double,,\n"
        << "cols.csv: CSVの3行目: leftBrace「30-double」は筋かいではありません（空、"
           "15/30/45/90-single-top、-single-foot、-cross）.";
}

void TestCheckToolNValue::wrongCsvNamesTheFile()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    // The folder is new for each row, so skipping the write leaves cols.csv truly absent.
    if (!csv.isEmpty())
        writeFile(dir_->filePath("cols.csv"), csv);
    const Run run = runTool({"--no-calc", "--n-value", "cols.csv", "house.TVD"}, dir_->path());
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), error + "\n");
}

void TestCheckToolNValue::writeStoresTheColumns()
{
    // The CSV in code page 932 with Japanese names.
    const QString text = QString::fromUtf8(kHeader) +
                         QStringLiteral("通り1 2F,2F,yes,1.5,,30-single-top,,\n"
                                        "通り1,1F,yes,3.0,,,,通り1 2F\n");
    // The header and numbers are the same bytes in code page 932 and UTF-8; only the Japanese
    // names show whether the tool decoded the file correctly.
    writeFile(dir_->filePath("sjis.csv"), cp932::encode(text));
    const Run written =
        runTool({"--no-calc", "--write", "--n-value", "sjis.csv", "house.TVD"}, dir_->path());
    QCOMPARE(written.err, QByteArray());
    QCOMPARE(written.status, 0);

    const QByteArray bytes = readFile(dir_->filePath("house.TVD"));
    // The columns go into the block after the fixed-size record, whose own bytes must not change.
    QCOMPARE(bytes.left(kProjectRecordSize), record());
    const ProjectExtension extension = ReadProjectExtension(bytes.mid(kProjectRecordSize));
    QCOMPARE(extension.nValue.columns.size(), 2);
    QCOMPARE(extension.nValue.columns.at(1).name, QStringLiteral("通り1"));
    // The link to the upper column is stored as its name.
    QCOMPARE(extension.nValue.columns.at(1).above, QStringLiteral("通り1 2F"));

    // Later runs show the stored columns.
    const Run stored = runTool({"--no-calc", "house.TVD"}, dir_->path());
    QCOMPARE(stored.err, QByteArray());
    QCOMPARE(lines(stored.out).mid(lines(stored.out).size() - 2),
             (QStringList{"通り1 2F 2階 N=1.20 (に) 7.5kN", "通り1 1階 N=3.00 (ち) 20kN"}));
    // Apart from the two column lines, the later run must print what the writing run printed.
    QCOMPARE(lines(stored.out).mid(0, lines(stored.out).size() - 2),
             lines(written.out).mid(0, lines(written.out).size() - 2));
}

void TestCheckToolNValue::projectWithoutColumnsPrintsNone()
{
    const Run run = runTool({"--no-calc", "--json", "house.TVD"}, dir_->path());
    QCOMPARE(run.status, 0);
    QVERIFY(!run.out.contains("nValue"));
    const Run plain = runTool({"--no-calc", "house.TVD"}, dir_->path());
    QVERIFY(!plain.out.contains("N="));
}

// The building data gives the storey heights: a 2F above 3.2 m
// refuses the 2F columns and the 1F columns under them.
void TestCheckToolNValue::storeyHeightOfTheBuilding()
{
    const QByteArray json =
        R"({"building":{"storeyHeight2":"3.3","storeyHeight1":"2.9"},"format":1})";
    // The block's header is TVX1 and a four-byte length, lowest byte first. This JSON has 69
    // bytes, so one byte holds the length and three zeros fill the rest; a JSON of 256 bytes or
    // more would need the others too.
    const auto n = char(json.size());
    writeFile(dir_->filePath("high.TVD"), record() + QByteArray("TVX1") + n + QByteArray(3, 0) + json);
    writeFile(dir_->filePath("ground.csv"), QByteArray(kHeader) + "G,1F,no,3.0,,,,\n");
    const Run alone = runTool({"--no-calc", "--n-value", "ground.csv", "high.TVD"}, dir_->path());
    QCOMPARE(alone.err, QByteArray());
    // The column names none above it, so the high 2F does not matter: 3.0 × 0.5 − 1.6 = −0.10. The
    // 1.6 is that of a 1F column; a one-storey column would subtract 0.6.
    QCOMPARE(lines(alone.out).constLast(), "G 1階 N=-0.10 (い) 0kN");

    const Run refused = runTool({"--no-calc", "--n-value", "examples.csv", "high.TVD"}, dir_->path());
    QCOMPARE(refused.status, 2);
    QCOMPARE(QString::fromUtf8(refused.err),
             "high.TVD: N値計算 1行目「X1-Y1 2F」: 2階の階高 3.3 m は3.2 mを超えます。階高3.2 m超の"
             "補正は定まっていないため計算できません.\n");
}

// A QCoreApplication is enough here, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCheckToolNValue)
#include "tst_checktoolnvalue.moc"

