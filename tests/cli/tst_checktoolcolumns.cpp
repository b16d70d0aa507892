// tarvik-check with the column-size inputs in the block: the official
// example for three species in "columnSize" and in the plain lines, an NG
// counted as short, errors naming the field, and files without the inputs
// or without the building data unchanged.
#include "sheet/memorysheet.h"
#include "sheet/projectrecord.h"
#include "toolrun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

namespace {

using tarvik::test::Run;
using tarvik::test::runTool;

// Floor areas 60 / 60 ㎡ and walls long enough for every wall check.
QByteArray record(const QString &area2)
{
    MemorySheet sheet;
    sheet.setText("Edit2", area2);
    sheet.setText("Edit3", "60");
    // These walls are long enough that status 1 can come only from the column check.
    for (int n : {22, 27, 32, 37})
        sheet.setText(QStringLiteral("Edit%1").arg(n), "60");
    ProjectRecord r;
    StoreProjectRecord(sheet, r);
    return QByteArray(reinterpret_cast<const char *>(r.bytes.data()), kProjectRecordSize);
}

QByteArray block(const QByteArray &json)
{
    // The length counts bytes, not characters, and goes out lowest byte first: 258 bytes give 02
    // 01 00 00.
    const auto n = quint32(json.size());
    return QByteArray("TVX1") + char(n & 0xff) + char(n >> 8 & 0xff) + char(n >> 16 & 0xff) +
           char(n >> 24) + json;
}

// The official tool's input example.
const QByteArray kOfficial =
    R"({"roof":"slate","solar":"standard","wall":"siding","storeyHeight2":"3.0",)"
    R"("storeyHeight1":"3.0","roofRise":"0.5","eaves":"0.5","pitch":"4","roofLoad":"computed"})";

// Puts a whole file together from a record and a block. An empty argument leaves its key out
// altogether, while "{}" writes the key with an empty object, which means the inputs are there and
// all take their defaults.
QByteArray project(const QByteArray &columns, const QByteArray &building = kOfficial,
                   const QString &area2 = QStringLiteral("60"))
{
    // Left open on purpose: each key adds its own leading comma, and the closing brace comes only
    // when the block is made.
    QByteArray json = R"({"format":1)";
    if (!building.isEmpty())
        json += R"(,"building":)" + building;
    if (!columns.isEmpty())
        json += R"(,"columns":)" + columns;
    return record(area2) + block(json + "}");
}

} // namespace

class TestCheckToolColumns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void officialExample_data();
    void officialExample();
    void plainLines_data();
    void plainLines();
    void errorsNameTheField_data();
    void errorsNameTheField();
    void withoutInputsOrBuilding_data();
    void withoutInputsOrBuilding();

private:
    // Gives an empty string when opening fails or fewer bytes than asked are written.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        // Leaving scope closes the file, so the tool finds all the bytes.
        return path;
    }
    QTemporaryDir dir_;
};

void TestCheckToolColumns::officialExample_data()
{
    QTest::addColumn<QByteArray>("fc");
    QTest::addColumn<QString>("de2");
    QTest::addColumn<QString>("ratio2");
    QTest::addColumn<QString>("de1");
    QTest::addColumn<QString>("ratio1");

    QTest::newRow("すぎ無等級 (default Fc)") << QByteArray("") << "84"
                                             << "1/34.4"
                                             << "105"
                                             << "1/27.4";
    QTest::newRow("すぎ二級") << QByteArray("20.4") << "81"
                              << "1/35.7"
                              << "102"
                              << "1/28.2";
    QTest::newRow("集成材 E95-F315") << QByteArray("26") << "77"
                                     << "1/37.5"
                                     << "97"
                                     << "1/29.6";
}

void TestCheckToolColumns::officialExample()
{
    QFETCH(QByteArray, fc);
    QFETCH(QString, de2);
    QFETCH(QString, ratio2);
    QFETCH(QString, de1);
    QFETCH(QString, ratio1);
    // Both clear heights are left empty, so l comes from the 3.0 m storeys: 2895 is 3000 − 105
    // upstairs, 2880 is 3000 − 120 downstairs.
    const QString path =
        write("official.TVD",
              project(R"({"fc":")" + fc +
                      R"(","size2":"105","size1":"105","clearHeight2":"","clearHeight1":""})"));
    const Run run = runTool({"--json", path}, dir_.path());
    // In the first row the lower column needs exactly the 105 mm it has, so status 0 also shows
    // that an equal size passes.
    QCOMPARE(run.status, 0);
    const QJsonArray columns =
        QJsonDocument::fromJson(run.out).object().value("columnSize").toArray();
    // Two storeys with two positions each, in a fixed order: 2F perimeter, 2F inner, 1F perimeter,
    // 1F inner. The indexes used further down rely on it.
    QCOMPARE(columns.size(), 4);
    const QStringList keys{"storey",  "position", "w",     "l",    "a",      "branch",
                           "slender", "de",       "ratio", "size", "verdict"};
    // Sorting both lists makes this a check of the names alone, not of their order; a key too many
    // or too few in any of the four entries fails.
    QStringList expectedKeys = keys;
    expectedKeys.sort();
    for (const QJsonValue &c : columns) {
        QStringList written = c.toObject().keys();
        written.sort();
        QCOMPARE(written, expectedKeys);
    }
    // The w, l and slender values are the same for every row, since fc doesn't enter into them;
    // only de and ratio come from the row's data.
    const QJsonObject p2 = columns.at(0).toObject();
    QCOMPARE(p2.value("storey").toString(), "2F");
    QCOMPARE(p2.value("position").toString(), "perimeter");
    QCOMPARE(p2.value("w").toString(), "1.905");
    QCOMPARE(p2.value("l").toString(), "2895");
    QCOMPARE(p2.value("slender").toString(), "67");
    QCOMPARE(p2.value("de").toString(), de2);
    QCOMPARE(p2.value("ratio").toString(), ratio2);
    QCOMPARE(p2.value("size").toString(), "105");
    QCOMPARE(p2.value("verdict").toString(), "OK");
    QCOMPARE(columns.at(1).toObject().value("position").toString(), "inner");
    const QJsonObject p1 = columns.at(2).toObject();
    QCOMPARE(p1.value("storey").toString(), "1F");
    QCOMPARE(p1.value("position").toString(), "perimeter");
    QCOMPARE(p1.value("w").toString(), "4.919");
    QCOMPARE(p1.value("l").toString(), "2880");
    QCOMPARE(p1.value("de").toString(), de1);
    QCOMPARE(p1.value("ratio").toString(), ratio1);
    QCOMPARE(columns.at(3).toObject().value("storey").toString(), "1F");
    QCOMPARE(columns.at(3).toObject().value("position").toString(), "inner");
}

// Each row gives the inputs, the upper floor area, the exit status and the lines that must end the
// output. An upper area of "0" turns the example into one storey, though its building data still
// holds an upper height.
void TestCheckToolColumns::plainLines_data()
{
    QTest::addColumn<QByteArray>("columns");
    QTest::addColumn<QString>("area2");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");

    // Without "fc" the default applies, so the needed sizes are those of the first species, 84 and
    // 105. A size left out counts as 105 mm, which is why the next row still shows that figure for
    // the upper storey.
    QTest::newRow("the official example passes")
        << QByteArray(R"({"size2":"105","size1":"105"})") << "60" << 0
        << QStringList{"2階 柱の小径 105mm ≥ 84mm ＯＫ", "1階 柱の小径 105mm ≥ 105mm ＯＫ"};
    // 1F needs 105 mm: 104.9 is short, and the file counts as short.
    QTest::newRow("1F one tenth short")
        << QByteArray(R"({"size1":"104.9"})") << "60" << 1
        << QStringList{"2階 柱の小径 105mm ≥ 84mm ＯＫ", "1階 柱の小径 104.9mm < 105mm ＮＧ"};
    // One storey of the same building: the 2F column of the example.
    QTest::newRow("one storey") << QByteArray(R"({"size1":"120"})") << "0" << 0
                                << QStringList{"1階 柱の小径 120mm ≥ 84mm ＯＫ"};
}

void TestCheckToolColumns::plainLines()
{
    QFETCH(QByteArray, columns);
    QFETCH(QString, area2);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    const QString path = write("plain.TVD", project(columns, kOfficial, area2));
    const Run run = runTool({path}, dir_.path());
    QCOMPARE(run.status, status);
    // Dropping empty pieces removes the one after the final newline, so that the last element is
    // the last printed line.
    QStringList out = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    // Strictly more lines than expected, since the wall verdicts must come first; it also keeps
    // the start index below from going negative.
    QVERIFY(out.size() > lines.size());
    // After the wall verdicts, as the last lines.
    QCOMPARE(out.mid(out.size() - lines.size()), lines);
    // A column that is too thin is a verdict and not an error, so nothing goes to the error output
    // even with status 1.
    QVERIFY(run.err.isEmpty());
}

// The columns and the building vary by row, because a default can fail through the building data:
// the last row has no bad column input at all.
void TestCheckToolColumns::errorsNameTheField_data()
{
    QTest::addColumn<QByteArray>("columns");
    QTest::addColumn<QByteArray>("building");
    QTest::addColumn<QString>("message");

    QTest::newRow("Fc not a number") << QByteArray(R"({"fc":"abc"})") << kOfficial
                                     << "柱の小径「Fc(N/mm²)」(fc): 「abc」は数値ではありません";
    QTest::newRow("2F size zero")
        << QByteArray(R"({"size2":"0"})") << kOfficial
        << "柱の小径「２階の柱の小径(mm)」(size2): 0より大きく1000以下の数値にしてください";
    // 0.1 m is 100 mm, and 100 − 105 = −5 leaves no length. The message names clearHeight2 and not
    // the storey height, as entering that field settles it.
    QByteArray low = kOfficial;
    low.replace(R"("storeyHeight2":"3.0")", R"("storeyHeight2":"0.1")");
    QTest::newRow("default l below zero") << QByteArray("{}") << low
                                          << "柱の小径「２階の横架材間距離(mm)」(clearHeight2): "
                                             "階高−105mmが0以下です。入力してください";
}

void TestCheckToolColumns::errorsNameTheField()
{
    QFETCH(QByteArray, columns);
    QFETCH(QByteArray, building);
    QFETCH(QString, message);
    const QString path = write("wrong.TVD", project(columns, building));
    // The JSON and the plain output must refuse the same file in the same way: status 2, nothing
    // on standard output, and the path before the message.
    for (const QStringList &options : {QStringList{"--json"}, QStringList{}}) {
        const Run run = runTool(options + QStringList{path}, dir_.path());
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.startsWith(path + ": ") && err.contains(message), run.err.constData());
    }
}

void TestCheckToolColumns::withoutInputsOrBuilding_data()
{
    QTest::addColumn<QByteArray>("columns");
    QTest::addColumn<QByteArray>("building");

    QTest::newRow("no columns key") << QByteArray() << kOfficial;
    // A 10 mm column would be far too thin if it were checked, so status 0 shows that without
    // building data the inputs are passed over.
    QTest::newRow("no building") << QByteArray(R"({"size1":"10"})") << QByteArray();
}

void TestCheckToolColumns::withoutInputsOrBuilding()
{
    QFETCH(QByteArray, columns);
    QFETCH(QByteArray, building);
    const QString path = write("without.TVD", project(columns, building));
    const Run json = runTool({"--json", path}, dir_.path());
    QCOMPARE(json.status, 0);
    // The key must be absent, not an empty array, so that such files give the same JSON as before
    // the inputs existed.
    QVERIFY(!QJsonDocument::fromJson(json.out).object().contains("columnSize"));
    const Run plain = runTool({path}, dir_.path());
    QCOMPARE(plain.status, 0);
    QVERIFY(!QString::fromUtf8(plain.out).contains("柱の小径"));
}

// Needs no GUI application: the tests only start the tool and read what it prints. The .moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCheckToolColumns)
#include "tst_checktoolcolumns.moc"
