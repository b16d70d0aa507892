#include "app/application.h"
#include "app/form1.h"
#include "faultplaces.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetfields.h"
#include "toolrun.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvik;

namespace {

using tarvik::test::Run;
using tarvik::test::runTool;

using tarvik::test::utf8Lines;

// A project whose every check is sufficient: areas and lengths typed, results
// not yet calculated.
void fillSufficient(FieldStore &sheet)
{
    // Only inputs are set; the results keep the text of an untouched sheet until something
    // calculates them. For the upper storey, 40 x 0.15 = 6.00 and 20 x 0.50 = 10.00, so 10.00 is
    // required in the span direction. Many tests call this first and then change a single field to
    // get one known deviation.
    sheet.setText("Edit2", "40");
    sheet.setText("Edit3", "60");
    sheet.setText("Edit7", "20");
    sheet.setText("Edit8", "30");
    sheet.setText("Edit9", "22");
    sheet.setText("Edit10", "33");
    // The fields lie five numbers apart, one for each check. Lowering one of them makes just its
    // own check short: Edit27 for the lower storey's span, Edit32 for the upper storey's girder
    // direction.
    for (int column = 0; column < 4; ++column)
        sheet.setText(QStringLiteral("Edit%1").arg(QList<int>{22, 27, 32, 37}.at(column)), "12");
}

// Builds the file without a window: fill works on a MemorySheet, StoreProjectRecord turns the
// sheet into a record, and writeProjectFile puts that at folder/name. Returned is the full path,
// while most tests hand the tool the bare name and rely on its working folder. Data rows reuse
// names such as stored.TVD with other contents, so a second call must replace the first file.
QString writeProject(const QString &folder, const QString &name,
                     const std::function<void(FieldStore &)> &fill)
{
    MemorySheet sheet;
    fill(sheet);
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    const QString path = folder + QLatin1Char('/') + name;
    writeProjectFile(path, record);
    return path;
}

// A file that cannot be opened reads as empty bytes instead of failing the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order is fixed: upper span, lower span, upper girder, lower girder, the same as in the JSON
// array of checks. The digits here are full-width. In the shortfall texts they are full-width for
// upper span and lower girder but ASCII for the other two, and since the comparisons are exact,
// that difference has to be kept in new rows.
const QStringList kAllSufficient{"２階張り間 ＯＫ", "１階張り間 ＯＫ", "２階けた行 ＯＫ",
                                 "１階けた行 ＯＫ"};

// A fresh folder in dir for one test's files.
QString makeFolder(const QTemporaryDir &dir, const QString &name)
{
    // mkpath also succeeds when the folder is already there, so a data-driven test starts its next
    // row clean only because it removes the folder at its end.
    QDir(dir.path()).mkpath(name);
    return dir.filePath(name);
}

using Fill = std::function<void(FieldStore &)>;

} // namespace

class TestCheckTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void verdicts_data();
    void verdicts();
    void errorsGoToStandardError_data();
    void errorsGoToStandardError();
    void severalFiles();
    void checklist();
    void checklistInCodePage932();
    void json();
    void noCalc_data();
    void noCalc();
    void noCalcWithAStoredResultThatIsNoNumber();
    void usageErrors_data();
    void usageErrors();
    void pdf();
    void writeMatchesTheProgramsSave();
    void outputOntoAProjectFile_data();
    void outputOntoAProjectFile();
    void pdfReplacesTheFileWhole();
    void pdfOverAFileTheUserMayNotWrite();
    void projectOfAnotherUser();
    void shiftJisFileNames();
    void unreadableBlockNamesTheFile_data();
    void unreadableBlockNamesTheFile();
    void unreadableDataAfterTheRecord_data();
    void unreadableDataAfterTheRecord();
    void pdfFailures_data();
    void pdfFailures();
    void fullStandardOutput_data();
    void fullStandardOutput();
    void closedStandardOutput();
    void pdfToStandardOutput();
    void controlCharactersShownEscaped_data();
    void controlCharactersShownEscaped();
    void jsonEscapesControlCharacters();

private:
    // Removed with its contents when the test object is destroyed, which needs the folders in it
    // to be writable again by then.
    QTemporaryDir dir_;
    std::unique_ptr<test::FaultPlaces> places_; // full and read-only mounts
};

void TestCheckTool::initTestCase()
{
    // Has to stay the first statement, ahead of initApplication. Child processes inherit the mount
    // namespace, so the tool started later sees the mounts made through this object.
    places_ = std::make_unique<test::FaultPlaces>(); // its mount namespace, before any thread
    QVERIFY(dir_.isValid());
    QVERIFY(QFile::exists(QStringLiteral(TARVIK_CHECK_PATH)));
    initApplication();
}

void TestCheckTool::verdicts_data()
{
    // The column's type must match the streamed value exactly, which is why a lambda is wrapped in
    // std::function before it goes into a row. A plain string literal is stored as a QString, so
    // it fits the name column as it is.
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<void(FieldStore &)>>("fill");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("status");

    // Nothing is filled in, so nothing is required and nothing is laid; equal lengths count as
    // sufficient.
    QTest::newRow("all zero") << "zero.TVD"
                              << std::function<void(FieldStore &)>([](FieldStore &) {})
                              << kAllSufficient << 0;
    QTest::newRow("sufficient") << "ok.TVD" << std::function<void(FieldStore &)>(fillSufficient)
                                << kAllSufficient << 0;
    // 1F span: 60 x 0.29 = 17.39 required, 12 x 2.0 = 24 laid... make it short
    // by laying less in that one column.
    QTest::newRow("one short storey")
        << "short1F.TVD" << std::function<void(FieldStore &)>([](FieldStore &sheet) {
               // Lowering Edit27 from 12 to 5 leaves 5 x 2.0 = 10 against the 17.39 required. The
               // other three checks keep their lengths, so the status is 1 with a single shortfall
               // among four lines.
               fillSufficient(sheet);
               sheet.setText("Edit27", "5");
           })
        << QStringList{"２階張り間 ＯＫ", "1階の張り間長さが足りません", "２階けた行 ＯＫ",
                       "１階けた行 ＯＫ"}
        << 1;
}

void TestCheckTool::verdicts()
{
    QFETCH(QString, name);
    QFETCH(std::function<void(FieldStore &)>, fill);
    QFETCH(QStringList, messages);
    QFETCH(int, status);
    const QString path = writeProject(dir_.path(), name, fill);
    const QByteArray before = readAll(path);
    // The tool gets the bare name with dir_ as its working folder. With one file the lines carry
    // no file name in front, unlike the runs with several.
    const Run run = runTool({name}, dir_.path());
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, utf8Lines(messages));
    QCOMPARE(run.err, QByteArray());
    // Without --write the file is only read.
    QCOMPARE(readAll(path), before);
}

void TestCheckTool::errorsGoToStandardError_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    MemorySheet sheet;
    sheet.setText("Edit9", "abc");
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    // This constructor copies the bytes, so the rows stay valid after the local record is gone.
    // The size is passed because a record is binary and may hold zero bytes.
    const QByteArray notANumber(reinterpret_cast<const char *>(record.bytes.data()),
                                kProjectRecordSize);

    QTest::newRow("a field that is not a number")
        << "abc.TVD" << notANumber << "abc.TVD: 'abc' は浮動小数点数ではありません.";
    // A record file has 486 bytes; 485 is the longest file that is still too short.
    QTest::newRow("a short file") << "cut.TVD" << notANumber.left(485)
                                  << "cut.TVD: ﾌｧｲﾙの末尾以降を読み込みました.";
    QTest::newRow("a missing file")
        << "missing.TVD" << QByteArray() << "missing.TVD: ﾌｧｲﾙが見つかりません.";
}

void TestCheckTool::errorsGoToStandardError()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // A row without content leaves its file unmade, which is the case of the missing file. The
    // inner block matters as well: its end closes the QFile and so flushes the bytes before the
    // tool reads them.
    if (!content.isEmpty()) {
        QFile file(dir_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const Run run = runTool({name}, dir_.path());
    QCOMPARE(run.status, 2);
    // No verdict may precede the error: with one unusable file, standard output stays empty.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), message + QLatin1Char('\n'));
}

void TestCheckTool::severalFiles()
{
    // The four files cover the outcomes side by side: sufficient, an input that is no number, a
    // name that does not exist, and one shortfall. The two bad ones stand in the middle, so the
    // result for c.TVD shows that the run goes on after them.
    writeProject(dir_.path(), "a.TVD", fillSufficient);
    writeProject(dir_.path(), "b.TVD", [](FieldStore &sheet) {
        fillSufficient(sheet);
        sheet.setText("Edit4", "x");
    });
    writeProject(dir_.path(), "c.TVD", [](FieldStore &sheet) {
        fillSufficient(sheet);
        sheet.setText("Edit32", "1");
    });
    const Run run = runTool({"a.TVD", "b.TVD", "nothere.TVD", "c.TVD"}, dir_.path());
    // An error anywhere makes the status 2; the other files are still checked.
    QCOMPARE(run.status, 2);
    // Several files were given, so each verdict line starts with its file name. b.TVD and
    // nothere.TVD add nothing here; their lines go to standard error, in the order of the
    // arguments.
    QStringList expected;
    for (const QString &message : kAllSufficient)
        expected << "a.TVD: " + message;
    expected << "c.TVD: ２階張り間 ＯＫ"
             << "c.TVD: １階張り間 ＯＫ"
             << "c.TVD: 2階のけた行長さが足りません"
             << "c.TVD: １階けた行 ＯＫ";
    QCOMPARE(run.out, utf8Lines(expected));
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("b.TVD: 'x' は浮動小数点数ではありません.\n"
                                                        "nothere.TVD: ﾌｧｲﾙが見つかりません.\n"));

    // Without the two bad files the shortfall in c.TVD decides the status, although a.TVD before
    // it is sufficient.
    const Run shortOnly = runTool({"a.TVD", "c.TVD"}, dir_.path());
    QCOMPARE(shortOnly.status, 1);
}

void TestCheckTool::checklist()
{
    writeProject(dir_.path(), "list.TVD", fillSufficient);
    const Run run = runTool({"--checklist", "list.TVD"}, dir_.path());
    QCOMPARE(run.status, 0);
    // Splitting at LF leaves an empty last piece when the text ends in LF, hence 63 pieces for 62
    // lines.
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 63); // 62 lines, each ended by LF
    QCOMPARE(lines.last(), QString());
    QCOMPARE(lines.at(1), "************ 構 造 チ ェ ッ ク リ ス ト ***********");
    // The calculated results stand in the checklist: 40 x 0.15 = 6.
    QCOMPARE(lines.at(37), "| ２階 |    40  |    0.21  |   0.15  |   6.00 |20 |22 | 0.50 | 10.00 | "
                           "11.00 |  10.00 |  11.00 |");

    writeProject(dir_.path(), "list2.TVD", fillSufficient);
    const Run two = runTool({"--checklist", "list.TVD", "list2.TVD"}, dir_.path());
    const QStringList both = QString::fromUtf8(two.out).split(QLatin1Char('\n'));
    QCOMPARE(both.size(), 2 * 63 + 1);
    QCOMPARE(both.at(0), "==> list.TVD <==");
    QCOMPARE(both.at(63), "==> list2.TVD <==");
    QCOMPARE(both.mid(1, 62), lines.mid(0, 62));
}

void TestCheckTool::checklistInCodePage932()
{
    writeProject(dir_.path(), "sjis.TVD", fillSufficient);
    const Run utf8 = runTool({"--checklist", "sjis.TVD"}, dir_.path());
    const Run sjis = runTool({"--checklist", "--encoding", "cp932", "sjis.TVD"}, dir_.path());
    QCOMPARE(sjis.status, 0);
    QList<QByteArray> lines = sjis.out.split('\n');
    // Takes off the empty piece after the final LF, so that the loop below meets lines only.
    QCOMPARE(lines.takeLast(), QByteArray());
    // From here to the end of the method this local hides the helper function of the same name.
    const QList<QByteArray> utf8Lines = utf8.out.split('\n');
    QCOMPARE(lines.size(), 62);
    // Every line ends in CR LF; a line of ASCII only has the same bytes in both.
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(lines.at(i).endsWith('\r'), qPrintable(QString::number(i)));
        const QByteArray &utf8Line = utf8Lines.at(i);
        if (std::all_of(utf8Line.begin(), utf8Line.end(), [](char c) { return c > 0; }))
            QCOMPARE(lines.at(i), utf8Line + '\r');
    }
    // "************ 構 造 チ ェ ッ ク リ ス ト ***********"
    QCOMPARE(lines.at(1), "************ " +
                              QByteArray::fromHex("8d5c 20 91a2 20 8360 20 8346 20 8362 20 834e 20 "
                                                  "838a 20 8358 20 8367") +
                              " ***********\r");
    // "| ２階 |    40  |..." with the calculated results.
    QCOMPARE(lines.at(37), QByteArray::fromHex("7c20 8251 8a4b 207c") +
                               "    40  |    0.21  |   0.15  |   6.00 |20 |22 | 0.50 | 10.00 | "
                               "11.00 |  10.00 |  11.00 |\r");

    // The value is joined to the option with an equals sign here and is a separate argument above;
    // both spellings must work. The verdict lines end in CR LF too, the 0d0a of each row.
    const Run verdicts = runTool({"--encoding=cp932", "sjis.TVD"}, dir_.path());
    QCOMPARE(verdicts.status, 0);
    QCOMPARE(verdicts.out,
             QByteArray::fromHex("8251 8a4b 92a3 82e8 8ad4 20 826e 826a 0d0a" // ２階張り間 ＯＫ
                                 "8250 8a4b 92a3 82e8 8ad4 20 826e 826a 0d0a" // １階張り間 ＯＫ
                                 "8251 8a4b 82af 82bd 8d73 20 826e 826a 0d0a" // ２階けた行 ＯＫ
                                 "8250 8a4b 82af 82bd 8d73 20 826e 826a 0d0a" // １階けた行 ＯＫ
                                 ));
}

void TestCheckTool::json()
{
    // The first file has the shortfall and the second has none, so status 1 shows that a later
    // sufficient file does not reset it. The second also gets a combo index and values for the
    // grid, whose products are checked below.
    writeProject(dir_.path(), "j1.TVD", [](FieldStore &sheet) {
        fillSufficient(sheet);
        sheet.setText("Edit27", "5");
    });
    writeProject(dir_.path(), "j2.TVD", [](FieldStore &sheet) {
        fillSufficient(sheet);
        sheet.setComboIndex(2);
        sheet.setText("Edit54", "2.5");
        sheet.setText("Edit55", "1");
        sheet.setText("Edit4", "10");
    });
    const Run run = runTool({"--json", "j1.TVD", "j2.TVD"}, dir_.path());
    QCOMPARE(run.status, 1);
    const QList<QByteArray> lines = run.out.split('\n');
    // One JSON object a line, so two files give two lines and the empty piece after the last LF.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last(), QByteArray());

    const QJsonObject second = QJsonDocument::fromJson(lines.at(1)).object();
    QCOMPARE(second.value("file").toString(), "j2.TVD");
    const QJsonObject fieldsObject = second.value("fields").toObject();
    // Every field of the record, and nothing else.
    QStringList names = fields::numberFields();
    names << "ZkeisuPl2"
          << "ZkeisuPl1"
          << "ComboBox2.index"
          << "ComboBox2.text";
    // Adds 4 x 6 = 24 grid names. Row numbers start at 1; a name with row 0 in the output would
    // make the lists differ.
    for (int c = 0; c < 4; ++c) {
        for (int r = 1; r < 7; ++r)
            names << QStringLiteral("StrGrid1[%1,%2]").arg(c).arg(r);
    }
    QStringList keys = fieldsObject.keys();
    // Both lists are sorted, so the comparison covers names and number of fields but not their
    // order in the output.
    keys.sort();
    names.sort();
    QCOMPARE(keys, names);
    QCOMPARE(fieldsObject.value("Edit2").toString(), "40");
    // Results are JSON strings holding the field's text, with its leading blank. A JSON number
    // would fail here, since toString gives an empty string for it.
    QCOMPARE(fieldsObject.value("Edit5").toString(), " 6.00");
    QCOMPARE(fieldsObject.value("StrGrid1[0,1]").toString(), " 5.00"); // 10 x 0.5
    QCOMPARE(fieldsObject.value("StrGrid1[0,6]").toString(), " 2.50"); // 1 x 2.5
    QCOMPARE(fieldsObject.value("ComboBox2.index").toInt(), 2);
    QCOMPARE(fieldsObject.value("ComboBox2.text").toString(), "構造用合板");
    const QJsonArray checks = second.value("checks").toArray();
    QCOMPARE(checks.size(), 4);
    const QJsonObject first = checks.at(0).toObject();
    QCOMPARE(first.value("storey").toString(), "2F");
    QCOMPARE(first.value("direction").toString(), "span");
    // The larger of two figures counts: 20 x 0.50 = 10.00 against 40 x 0.15 = 6.00.
    QCOMPARE(first.value("required").toString(), " 10.00");
    // The check repeats the text of a result field instead of formatting the length anew.
    QCOMPARE(first.value("existing").toString(), fieldsObject.value("Edit46").toString());
    QCOMPARE(first.value("short").toBool(), false);
    QCOMPARE(checks.at(3).toObject().value("direction").toString(), "girder");
    QCOMPARE(checks.at(3).toObject().value("storey").toString(), "1F");
    QCOMPARE(second.value("messages").toArray().size(), 4);
    QCOMPARE(second.value("messages").toArray().at(0).toString(), "２階張り間 ＯＫ");

    // A short check shows as short, with its message.
    const QJsonObject firstFile = QJsonDocument::fromJson(lines.at(0)).object();
    const QJsonArray firstChecks = firstFile.value("checks").toArray();
    QCOMPARE(firstChecks.at(0).toObject().value("short").toBool(), false);
    QCOMPARE(firstChecks.at(1).toObject().value("short").toBool(), true);
    // 5 x 2.0 = 10.00, from the lowered Edit27. Index 1 is the lower storey's span in both arrays,
    // so the flag here and the message below belong together.
    QCOMPARE(firstChecks.at(1).toObject().value("existing").toString(), " 10.00");
    QCOMPARE(firstFile.value("messages").toArray().at(1).toString(), "1階の張り間長さが足りません");
}

// The rows store results directly, as required and existing length of one check: Edit50 with
// Edit46, Edit51 with Edit47, Edit52 with Edit48, Edit53 with Edit49, in the order of the
// verdicts. Pairs that a row leaves alone keep the start text and compare as equal.
void TestCheckTool::noCalc_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QStringList>("messages");
    // Each check in --json: "required|existing|short or sufficient".
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<int>("status");
    const QString zero = "00.00|00.00|sufficient";

    QTest::newRow("required above the total")
        << Fill([](FieldStore &sheet) {
               sheet.setText("Edit50", " 20.0");
               sheet.setText("Edit46", " 15.0");
           })
        << QStringList{"２階の張り間長さが足りません", "１階張り間 ＯＫ", "２階けた行 ＯＫ",
                       "１階けた行 ＯＫ"}
        << QStringList{" 20.0| 15.0|short", zero, zero, zero} << 1;
    // 15.00 and 15 are equal as numbers, though not as texts, and the output keeps both spellings
    // as stored.
    QTest::newRow("equal lengths") << Fill([](FieldStore &sheet) {
        sheet.setText("Edit51", "15.00");
        sheet.setText("Edit47", "15");
    }) << kAllSufficient << QStringList{zero, "15.00|15|sufficient", zero, zero}
                                   << 0;
    // This row and the next enclose the tolerance: a required length 0.0004 above the existing one
    // still passes, 0.0006 above it is short.
    QTest::newRow("above by less than the tolerance") << Fill([](FieldStore &sheet) {
        sheet.setText("Edit52", ".0004");
        sheet.setText("Edit48", "0");
    }) << kAllSufficient << QStringList{zero, zero, ".0004|0|sufficient", zero}
                                                      << 0;
    QTest::newRow("above by more than the tolerance")
        << Fill([](FieldStore &sheet) {
               sheet.setText("Edit53", ".0006");
               sheet.setText("Edit49", "0");
           })
        << QStringList{"２階張り間 ＯＫ", "１階張り間 ＯＫ", "２階けた行 ＯＫ",
                       "１階のけた行長さが足りません"}
        << QStringList{zero, zero, zero, ".0006|0|short"} << 1;
    // Inputs are not read: a floor area that would stop a calculation does
    // not matter.
    QTest::newRow("inputs that are no numbers, two short")
        << Fill([](FieldStore &sheet) {
               sheet.setText("Edit2", "abc");
               sheet.setText("Edit51", "12.34");
               sheet.setText("Edit47", "12.33");
               sheet.setText("Edit52", "1");
           })
        << QStringList{"２階張り間 ＯＫ", "1階の張り間長さが足りません",
                       "2階のけた行長さが足りません", "１階けた行 ＯＫ"}
        << QStringList{zero, "12.34|12.33|short", "1|00.00|short", zero} << 1;
}

void TestCheckTool::noCalc()
{
    QFETCH(Fill, fill);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, checks);
    QFETCH(int, status);
    const QString path = writeProject(dir_.path(), "stored.TVD", fill);
    // Taken before the three runs and compared after the last, so one comparison shows that none
    // of the output modes wrote to the file.
    const QByteArray before = readAll(path);

    const Run plain = runTool({"--no-calc", "stored.TVD"}, dir_.path());
    QCOMPARE(plain.status, status);
    QCOMPARE(plain.out, utf8Lines(messages));
    QCOMPARE(plain.err, QByteArray());

    const Run json = runTool({"--no-calc", "--json", "stored.TVD"}, dir_.path());
    QCOMPARE(json.status, status);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QStringList jsonMessages;
    for (const QJsonValue &message : object.value("messages").toArray())
        jsonMessages << message.toString();
    QCOMPARE(jsonMessages, messages);
    // Joins each check into one string, so that a mismatch shows both lengths and the flag
    // together and a missing or extra check shows as a different list size.
    QStringList jsonChecks;
    for (const QJsonValue &value : object.value("checks").toArray()) {
        const QJsonObject check = value.toObject();
        jsonChecks << check.value("required").toString() + "|" +
                          check.value("existing").toString() + "|" +
                          (check.value("short").toBool() ? "short" : "sufficient");
    }
    QCOMPARE(jsonChecks, checks);
    // Nothing was calculated: every field keeps its stored text.
    QCOMPARE(object.value("fields").toObject().value("Edit5").toString(), "00.00");

    // The checklist exits by the same verdicts.
    const Run checklist = runTool({"--no-calc", "--checklist", "stored.TVD"}, dir_.path());
    QCOMPARE(checklist.status, status);
    QCOMPARE(readAll(path), before);
}

void TestCheckTool::noCalcWithAStoredResultThatIsNoNumber()
{
    // The first pair alone would be short, 20 against the start text of zero, while the text that
    // is no number stands in the last pair. Empty output with status 2 means that no verdict is
    // printed before the stored results have been read.
    writeProject(dir_.path(), "nonumber.TVD", [](FieldStore &sheet) {
        sheet.setText("Edit50", "20");
        sheet.setText("Edit49", "x");
    });
    const Run run = runTool({"--no-calc", "nonumber.TVD"}, dir_.path());
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), "nonumber.TVD: 'x' は浮動小数点数ではありません.\n");
}

void TestCheckTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file") << QStringList{} << "no project file given";
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate", "a.TVD"} << "Unknown option 'frobnicate'.";
    QTest::newRow("unknown encoding") << QStringList{"--encoding", "latin1", "a.TVD"}
                                      << "unknown encoding 'latin1' (use utf-8 or cp932)";
    // One PDF holds one project, so a second file is refused instead of being left out or
    // overwriting the first page.
    QTest::newRow("pdf with two files") << QStringList{"--pdf", "x.pdf", "a.TVD", "b.TVD"}
                                        << "--pdf takes exactly one project file";
    QTest::newRow("checklist and json") << QStringList{"--json", "--checklist", "a.TVD"}
                                        << "--checklist and --json cannot be used together";
    // Standard output can carry one kind of content. The two rows differ in the other option and
    // in the spelling, --pdf with a separate value and --pdf=- joined.
    QTest::newRow("pdf to standard output with json")
        << QStringList{"--pdf", "-", "--json", "a.TVD"}
        << "--pdf - writes the PDF to standard output; it cannot be used with --checklist or "
           "--json";
    QTest::newRow("pdf to standard output with checklist")
        << QStringList{"--checklist", "--pdf=-", "a.TVD"}
        << "--pdf - writes the PDF to standard output; it cannot be used with --checklist or "
           "--json";
}

void TestCheckTool::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runTool(arguments, dir_.path());
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    // Only the start is compared, because a hint about --help may follow the message. The tool's
    // own name in front sets usage errors apart from file errors, which start with the file's
    // name; the status is 2 for both.
    QVERIFY2(QString::fromUtf8(run.err).startsWith("tarvik-check: " + message + "\n"),
             run.err.constData());
}

void TestCheckTool::pdf()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    QVERIFY2(!pdftotext.isEmpty() && !pdfinfo.isEmpty(), "poppler-utils is missing");
    writeProject(dir_.path(), "page.TVD", [](FieldStore &sheet) {
        fillSufficient(sheet);
        sheet.setText("Edit2", "47.11");
    });
    const QString out = dir_.filePath("page.pdf");
    const Run run = runTool({"--pdf", out, "page.TVD"}, dir_.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, utf8Lines(kAllSufficient));

    QProcess info;
    info.start(pdfinfo, {out});
    QVERIFY(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(infoText.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(infoText));
    QVERIFY2(infoText.contains("(A4)"), qPrintable(infoText));
    // Titled as the program titles its PDFs: the project has no name, so
    // the file's.
    QVERIFY2(infoText.contains(QRegularExpression("Title:\\s+page\\n")), qPrintable(infoText));
    QVERIFY2(infoText.contains(QRegularExpression("Creator:\\s+tarvik-check\\n")),
             qPrintable(infoText));

    QProcess text;
    text.start(pdftotext, {out, "-"});
    QVERIFY(text.waitForFinished());
    const QString pageText =
        QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    QVERIFY2(pageText.contains("構造チェックリスト"), qPrintable(pageText));
    QVERIFY2(pageText.contains("47.11"), qPrintable(pageText));
    QVERIFY2(pageText.contains("7.06"), qPrintable(pageText)); // 47.11 x 0.15 = 7.0665
}

void TestCheckTool::writeMatchesTheProgramsSave()
{
    // A file as another program may have left it: a result longer than its
    // field and texts that the calculation then shortens, so stale bytes
    // after a text count as well.
    const QString original = writeProject(dir_.path(), "given.TVD", [](FieldStore &sheet) {
        fillSufficient(sheet);
        sheet.setText("Edit5", "xyzzy");
        sheet.setText("Edit17", "1");
        sheet.setText("Edit46", "987654");
        sheet.setComboIndex(1);
        sheet.setText("Edit54", "1.5");
        sheet.setText("Edit56", "2");
    });
    const QString copy = dir_.filePath("copy.TVD");
    // Copied before either side runs, so that program and tool start from identical bytes, stale
    // ones included.
    QVERIFY(QFile::copy(original, copy));

    // The program: open the file, calculate everything, save it elsewhere.
    Windows windows = createWindows("tarvik");
    test::ScriptedDialogs dialogs;
    // The answer must be queued before the action is triggered, since the dialog opens within
    // trigger; the same holds for the save name below. Saving under another name leaves the
    // original as the reference for the last comparison.
    dialogs.openAnswers.enqueue(original);
    windows.form1->findChild<QAction *>("Open1")->trigger();
    windows.form1->findChild<QAction *>("A1")->trigger();
    const QString saved = dir_.filePath("gui.TVD");
    dialogs.saveAnswers.enqueue(saved);
    windows.form1->findChild<QAction *>("Save1")->trigger();
    QVERIFY(dialogs.errors().isEmpty());

    // The tool on the same file, written back in place.
    const Run run = runTool({"--write", "copy.TVD"}, dir_.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(readAll(copy).size(), 486);
    QCOMPARE(readAll(copy), readAll(saved));
    // Guards against a hollow match: two files left as they were would also be equal to each
    // other.
    QVERIFY(readAll(copy) != readAll(original));
}

void TestCheckTool::outputOntoAProjectFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Seven ways to name one file. Comparing the texts of the paths finds the first alone;
    // spelling, symbolic links and a linked folder need the path resolved, and a hard link has a
    // different resolved path and shares just the inode with the project.
    QTest::newRow("the same name")
        << QStringList{"--pdf", "p.TVD", "p.TVD"} << "--pdf p.TVD is the project file p.TVD";
    QTest::newRow("another spelling") << QStringList{"--pdf", "./sub/../p.TVD", "p.TVD"}
                                      << "--pdf ./sub/../p.TVD is the project file p.TVD";
    QTest::newRow("a symbolic link to it")
        << QStringList{"--pdf", "soft.pdf", "p.TVD"} << "--pdf soft.pdf is the project file p.TVD";
    QTest::newRow("the project through a link")
        << QStringList{"--pdf", "p.TVD", "soft.pdf"} << "--pdf p.TVD is the project file soft.pdf";
    QTest::newRow("a hard link to it")
        << QStringList{"--pdf", "hard.pdf", "p.TVD"} << "--pdf hard.pdf is the project file p.TVD";
    QTest::newRow("through a linked folder") << QStringList{"--pdf", "linked/p.TVD", "p.TVD"}
                                             << "--pdf linked/p.TVD is the project file p.TVD";
    QTest::newRow("with --write") << QStringList{"--write", "--pdf", "hard.pdf", "p.TVD"}
                                  << "--pdf hard.pdf is the project file p.TVD";
}

void TestCheckTool::outputOntoAProjectFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString folder = makeFolder(dir_, QStringLiteral("onto"));
    const QString project = writeProject(folder, "p.TVD", fillSufficient);
    // The folder has to exist for ./sub/../p.TVD to resolve.
    QDir(folder).mkdir("sub");
    // The target is relative, so the system looks it up from the link's own folder.
    QFile::link("p.TVD", folder + "/soft.pdf");
    // QFile::link makes symbolic links on Unix, so the hard link takes the POSIX call.
    QCOMPARE(::link(QFile::encodeName(project).constData(),
                    QFile::encodeName(folder + "/hard.pdf").constData()),
             0);
    QFile::link(".", folder + "/linked");
    const QByteArray before = readAll(project);

    const Run run = runTool(arguments, folder);
    QCOMPARE(run.status, 2);
    // Empty output shows that the refusal comes before the project is checked, not after the
    // verdicts.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err),
             "tarvik-check: " + message + "\nTry 'tarvik-check --help' for more information.\n");
    QCOMPARE(readAll(project), before);
    QCOMPARE(test::entries(folder),
             (QStringList{"hard.pdf", "linked", "p.TVD", "soft.pdf", "sub"}));
    // The next row builds the same names again, and ::link fails on a name that exists.
    QDir(folder).removeRecursively();
}

void TestCheckTool::pdfReplacesTheFileWhole()
{
    const QString folder = makeFolder(dir_, QStringLiteral("replace"));
    writeProject(folder, "p.TVD", fillSufficient);
    test::writeBytes(folder + "/old.pdf", "not a PDF yet");
    QVERIFY(QFile::setPermissions(folder + "/old.pdf",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Output goes through this link, so writing by rename has to act on old.pdf; a rename onto
    // link.pdf itself would turn the link into a plain file.
    QFile::link("old.pdf", folder + "/link.pdf");

    const Run run = runTool({"--pdf", "link.pdf", "p.TVD"}, folder);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, utf8Lines(kAllSufficient));
    QCOMPARE(run.err, QByteArray());
    // The link stays a link; the file it points to is the new PDF, with the
    // old file's permissions; no temporary file is left.
    QCOMPARE(QFileInfo(folder + "/link.pdf").symLinkTarget(), folder + "/old.pdf");
    const QByteArray pdf = readAll(folder + "/old.pdf");
    QVERIFY(pdf.startsWith("%PDF-1.4\n"));
    QVERIFY(pdf.endsWith("%%EOF\n"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(folder + "/old.pdf").constData(), &info), 0);
    // The mask drops the file type bits. 0640 is owner read and write plus group read, as set
    // above.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(test::entries(folder), (QStringList{"link.pdf", "old.pdf", "p.TVD"}));
}

void TestCheckTool::pdfOverAFileTheUserMayNotWrite()
{
    const QString folder = makeFolder(dir_, QStringLiteral("readonly"));
    const QString project = writeProject(folder, "p.TVD", fillSufficient);
    const QString pdf = folder + "/old.pdf";
    test::writeBytes(pdf, "the PDF that was there");
    // Anyone may read and write the project and make files in the folder;
    // the PDF is its owner's to write. Root writes anything: the tool runs
    // as nobody then.
    const bool root = ::geteuid() == 0;
    // QTemporaryDir makes its folder accessible to the owner alone, and another user must pass
    // through it to reach the files below.
    QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0);
    // Anyone may create and rename here, so replacing the PDF through a new file would succeed.
    // The refusal must therefore come from the mode of the PDF itself.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(project).constData(), 0666) == 0);
    QVERIFY(::chmod(QFile::encodeName(pdf).constData(), root ? 0644 : 0444) == 0);
    const Run run = runTool({"--pdf", "old.pdf", "p.TVD"}, folder, [&](QProcess &process) {
        if (root)
            process.setChildProcessModifier([] {
                // The group goes first, because after setuid the process no longer has the right
                // to change it. If either call fails, the child ends with 99, which matches no
                // expected status, and the tool is not run as root. The code runs between fork and
                // exec, where nothing but async-signal-safe calls is allowed.
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(99);
            });
    });
    QCOMPARE(run.status, 2);
    // The verdicts come out although the PDF fails afterwards; the error adds its line and raises
    // the status to 2.
    QCOMPARE(run.out, utf8Lines(kAllSufficient));
    QCOMPARE(QString::fromUtf8(run.err), "old.pdf: ﾌｧｲﾙへのｱｸｾｽが拒否されました.\n");
    QCOMPARE(readAll(pdf), QByteArray("the PDF that was there"));
    QCOMPARE(test::entries(folder), (QStringList{"old.pdf", "p.TVD"}));
    QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0700) == 0);
}

void TestCheckTool::projectOfAnotherUser()
{
    // A project the user may read but not write (the packaged example, a
    // colleague's file): it is checked; --write is refused and changes
    // nothing. Root writes anything: the tool runs as nobody then.
    const QString folder = makeFolder(dir_, QStringLiteral("others"));
    const QString project = writeProject(folder, "p.TVD", fillSufficient);
    const QByteArray before = readAll(project);
    const bool root = ::geteuid() == 0;
    QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0);
    // The folder is closed to the running user too, so neither writing in place nor a new file
    // with a rename can succeed. As root, 0755 is enough, since the tool then runs as another
    // user.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), root ? 0755 : 0555) == 0);
    QVERIFY(::chmod(QFile::encodeName(project).constData(), 0444) == 0);
    const auto asNobody = [root](QProcess &process) {
        if (root)
            process.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(99);
            });
    };

    const Run checked = runTool({"p.TVD"}, folder, asNobody);
    const Run written = runTool({"--write", "p.TVD"}, folder, asNobody);
    // Modes are restored before the comparisons, because a failed QCOMPARE leaves the method at
    // once and the temporary directory could then not be removed.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0700) == 0);

    QCOMPARE(QString::fromUtf8(checked.err), QString());
    QCOMPARE(checked.status, 0);
    QCOMPARE(checked.out, utf8Lines(kAllSufficient));
    QCOMPARE(written.status, 2);
    QCOMPARE(QString::fromUtf8(written.err), "p.TVD: ﾌｧｲﾙへのｱｸｾｽが拒否されました.\n");
    QCOMPARE(readAll(project), before);
    QCOMPARE(test::entries(folder), QStringList{"p.TVD"});
}

void TestCheckTool::shiftJisFileNames()
{
    // Names in Shift-JIS, as on a Windows share: 設計.TVD (90 DD 8C 76) and
    // 設計2.TVD, the second too short to be a project. Both are opened under
    // their own bytes and named as a person reads them.
    const QString folder = makeFolder(dir_, QStringLiteral("sjis"));
    MemorySheet sheet;
    fillSufficient(sheet);
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    const QByteArray recordBytes(reinterpret_cast<const char *>(record.bytes.data()),
                                 kProjectRecordSize);
    const QByteArray good = QFile::encodeName(folder) + "/\x90\xdd\x8c\x76.TVD";
    const QByteArray cut = QFile::encodeName(folder) + "/\x90\xdd\x8c\x76\x32.TVD";
    for (const auto &[name, bytes] :
         {std::pair{good, recordBytes}, std::pair{cut, recordBytes.left(100)}}) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }

    // The shell hands the tool the bytes as they are.
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start("/bin/sh", {"-c",
                              R"sh(exec "$0" --write "$(printf '\220\335\214v.TVD')" )sh"
                              R"sh("$(printf '\220\335\214v2.TVD')")sh",
                              QStringLiteral(TARVIK_CHECK_PATH)});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             "設計2.TVD: ﾌｧｲﾙの末尾以降を読み込みました.\n");
    QStringList named;
    for (const QString &line : kAllSufficient)
        named << "設計.TVD: " + line;
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QString::fromUtf8(utf8Lines(named)));
    QCOMPARE(process.exitCode(), 2);
    // --write stored the results under the same name.
    const QByteArray now = [&] {
        const int fd = ::open(good.constData(), O_RDONLY);
        QByteArray bytes(1000, '\0');
        const ssize_t n = fd < 0 ? -1 : ::read(fd, bytes.data(), 1000);
        if (fd >= 0)
            ::close(fd);
        bytes.truncate(n < 0 ? 0 : n);
        return bytes;
    }();
    QCOMPARE(now.size(), qsizetype(kProjectRecordSize));
    QVERIFY(now != recordBytes);
    QVERIFY(::access(cut.constData(), F_OK) == 0);
    QDir(folder).removeRecursively();
}

void TestCheckTool::unreadableBlockNamesTheFile_data()
{
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("message");
    QTest::newRow("over 64 MiB") << QByteArray("TVX1\0\0\0\x04", 8) + QByteArray(64 << 20, ' ')
                                 << "拡張ブロックが大きすぎます (64 MiB を越えています)";
    QTest::newRow("bad UTF-8") << QByteArray("TVX1\x0f\0\0\0{\"format\":\"\xff\"}", 23)
                               << "拡張ブロックが壊れています: JSONが読めません: UTF-8 でない文字が"
                                  "あります (ファイルのオフセット 505)";
}

void TestCheckTool::unreadableBlockNamesTheFile()
{
    QFETCH(QByteArray, after);
    QFETCH(QString, message);
    const QString folder = makeFolder(dir_, QStringLiteral("badblock"));
    const QString project = writeProject(folder, "p.TVD", fillSufficient);
    QFile file(project);
    QVERIFY(file.open(QIODevice::Append));
    file.write(after);
    file.close();
    const Run run = runTool({"p.TVD"}, folder);
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err), "p.TVD: " + message + "\n");
    QCOMPARE(run.out, QByteArray());
    QDir(folder).removeRecursively();
}

void TestCheckTool::unreadableDataAfterTheRecord_data()
{
    QTest::addColumn<QByteArray>("after");
    // The lengths are given because the texts contain zero bytes; without them the first would end
    // after 5 bytes instead of 4 + 4 + 2 = 10.
    QTest::newRow("a later version's block") << QByteArray("TVX2\x02\x00\x00\x00{}", 10);
    QTest::newRow("one bit flipped") << QByteArray("TVX3\x0c\x00\x00\x00{\"format\":1}", 20);
}

void TestCheckTool::unreadableDataAfterTheRecord()
{
    // Checked as the record says; --write would drop the bytes after it and
    // is refused, the file left as it was, the other files still written.
    QFETCH(QByteArray, after);
    const QString folder = makeFolder(dir_, QStringLiteral("unreadable"));
    const QString project = writeProject(folder, "p.TVD", fillSufficient);
    const QString other = writeProject(folder, "q.TVD", fillSufficient);
    QFile file(project);
    QVERIFY(file.open(QIODevice::Append));
    file.write(after);
    // Closing flushes the added bytes, so that the copy read next and the tool both see them.
    file.close();
    const QByteArray before = readAll(project);

    const Run checked = runTool({"p.TVD"}, folder);
    QCOMPARE(checked.status, 0);
    QCOMPARE(checked.out, utf8Lines(kAllSufficient));
    // A plain check passes over the extra bytes without a message; they matter once the file is to
    // be written.
    QCOMPARE(checked.err, QByteArray());

    const QByteArray otherBefore = readAll(other);
    const Run written = runTool({"--write", "p.TVD", "q.TVD"}, folder);
    QCOMPARE(written.status, 2);
    QCOMPARE(QString::fromUtf8(written.err),
             QStringLiteral("p.TVD: 記録の後ろに読めないデータ (%1 バイト) があります。書き込むと"
                            "失われるので書き込みません.\n")
                 .arg(after.size()));
    // The number in the message is that of the bytes after the record, 10 or 20 by row, not the
    // size of the file.
    QCOMPARE(readAll(project), before);
    QVERIFY(readAll(other) != otherBefore); // its results were stored
    QDir(folder).removeRecursively();
}

void TestCheckTool::pdfFailures_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QString>("message");

    QTest::newRow("/dev/full") << "/dev/full" << false << "ﾃﾞｨｽｸがいっぱいです";
    QTest::newRow("a file of /proc") << "/proc/version" << false << "ﾌｧｲﾙへのｱｸｾｽが拒否されました";
    QTest::newRow("a missing folder") << "nothere/x.pdf" << false << "フォルダ nothere がありません";
    QTest::newRow("a folder") << "." << false << "ﾌｧｲﾙへのｱｸｾｽが拒否されました";
    QTest::newRow("a full disk, new file") << "full" << false << "ﾃﾞｨｽｸがいっぱいです";
    QTest::newRow("a full disk, over a file") << "full" << true << "ﾃﾞｨｽｸがいっぱいです";
    QTest::newRow("a read-only mount, over a file")
        << "readonly" << true << "ﾌｧｲﾙへのｱｸｾｽが拒否されました";
    QTest::newRow("a loop of symbolic links") << "loop" << false << "シンボリックリンクが循環しています";
    QTest::newRow("a named pipe") << "fifo" << false << "名前付きパイプにはファイルを書き込めません";
}

void TestCheckTool::pdfFailures()
{
    QFETCH(QString, place);
    QFETCH(bool, oldFile);
    QFETCH(QString, message);
    const QString folder = makeFolder(dir_, QStringLiteral("pdffail"));
    writeProject(folder, "p.TVD", fillSufficient);

    QString target = place;
    QString mount;
    const QByteArray old = "%PDF-1.4 the PDF that was there";
    // These two places need mounts of their own. Where the system allows none, the row is skipped
    // and the others still run.
    if (place == "full" || place == "readonly") {
        if (!places_->whyNoMounts().isEmpty())
            QSKIP(qPrintable(places_->whyNoMounts()));
        // The row's name goes into the mount's name, so the rows for a full disk do not share one.
        mount = places_->mountTmpfs(QStringLiteral("mnt-%1").arg(QTest::currentDataTag()));
        QVERIFY(!mount.isEmpty());
        target = mount + "/out.pdf";
        // The old PDF has to be written before the mount is filled or made read-only, as neither
        // would accept it afterwards.
        if (oldFile)
            test::writeBytes(target, old);
        QVERIFY(place == "full" ? places_->fill(mount) : places_->remountReadOnly(mount));
    }
    if (place == "loop") {
        // Two links that point to each other, so resolving either of them does not come to an end.
        QVERIFY(QFile::link("loop2.pdf", folder + "/loop"));
        QVERIFY(QFile::link("loop", folder + "/loop2.pdf"));
    }
    // Opening a pipe for writing waits for a reader, and there is none here. A tool that simply
    // opened it would hang until runTool gives up after a minute with status -1.
    if (place == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(folder + "/fifo").constData(), 0666), 0);
    // Listed after the mount was filled, so the filling counts as content and a temporary file
    // left by the tool shows as a difference.
    const QStringList before = mount.isEmpty() ? QStringList() : test::entries(mount);
    const QStringList folderBefore = test::entries(folder);

    const Run run = runTool({"--pdf", target, "p.TVD"}, folder);
    QCOMPARE(run.status, 2);
    // The verdicts were shown; the one error line names the PDF.
    QCOMPARE(run.out, utf8Lines(kAllSufficient));
    QCOMPARE(QString::fromUtf8(run.err), target + ": " + message + ".\n");
    if (!mount.isEmpty()) {
        QCOMPARE(test::entries(mount), before);
        // A failed replacement must leave the earlier PDF complete, which a tool that truncates
        // first and writes then could not do.
        if (oldFile)
            QCOMPARE(readAll(target), old);
    }
    QCOMPARE(test::entries(folder), folderBefore);
    QDir(folder).removeRecursively();
}

void TestCheckTool::fullStandardOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ontoFullDisk");

    // The rows cover the different kinds of output, --help included. /dev/full can be opened, but
    // writing to it fails with no space left, so the error shows up at a write or a flush and not
    // at the open.
    QTest::newRow("verdicts") << QStringList{"p.TVD"} << false;
    QTest::newRow("checklist") << QStringList{"--checklist", "p.TVD"} << false;
    QTest::newRow("json") << QStringList{"--json", "p.TVD"} << false;
    QTest::newRow("help") << QStringList{"--help"} << false;
    QTest::newRow("a PDF") << QStringList{"--pdf", "-", "p.TVD"} << false;
    QTest::newRow("checklist onto a full disk") << QStringList{"--checklist", "p.TVD"} << true;
}

void TestCheckTool::fullStandardOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, ontoFullDisk);
    const QString folder = makeFolder(dir_, QStringLiteral("fullout"));
    writeProject(folder, "p.TVD", fillSufficient);
    QString output = QStringLiteral("/dev/full");
    if (ontoFullDisk) {
        if (!places_->whyNoMounts().isEmpty())
            QSKIP(qPrintable(places_->whyNoMounts()));
        // Blanks in the row's name become hyphens for use in a path.
        const QString mount = places_->mountTmpfs(QStringLiteral("out-%1").arg(
            QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
        QVERIFY(!mount.isEmpty());
        QVERIFY(places_->fill(mount));
        output = mount + "/out.txt";
    }
    // Standard output goes to a file or device, so nothing arrives in run.out and the result rests
    // on status and standard error.
    const Run run = runTool(arguments, folder,
                            [&](QProcess &process) { process.setStandardOutputFile(output); });
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err), "standard output: ﾃﾞｨｽｸがいっぱいです.\n");
    QDir(folder).removeRecursively();
}

void TestCheckTool::closedStandardOutput()
{
    // Started with standard output closed: the project file opened later
    // must not take its place, and the lost output is an error.
    const QString folder = makeFolder(dir_, QStringLiteral("closedout"));
    const QString project = writeProject(folder, "p.TVD", fillSufficient);
    const QByteArray before = readAll(project);
    const Run run = runTool({"--write", "p.TVD"}, folder, [](QProcess &process) {
        // POSIX gives a newly opened file the lowest free descriptor. With number 1 closed, the
        // project would get it, and the verdicts would be written into the project.
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    });
    // Error 9 is EBADF on Linux, the answer to writing on a closed descriptor.
    QCOMPARE(run.status, 2);
    // No full stop after ")", which lies below "." in code order.
    QCOMPARE(QString::fromUtf8(run.err), "standard output: I/O ｴﾗｰ (9)\n");
    // The whole file is not compared, since --write may have stored results. Verdicts written
    // through the wrong descriptor would show at the start of the file or in its length.
    QCOMPARE(readAll(project).left(12), before.left(12));
    QCOMPARE(readAll(project).size(), 486);
    QDir(folder).removeRecursively();
}

void TestCheckTool::pdfToStandardOutput()
{
    const QString folder = makeFolder(dir_, QStringLiteral("pdfout"));
    writeProject(folder, "short.TVD", [](FieldStore &sheet) {
        fillSufficient(sheet);
        sheet.setText("Edit27", "5");
    });
    const Run run = runTool({"--pdf", "-", "short.TVD"}, folder);
    // The PDF in place of the verdicts; the status still tells them.
    QCOMPARE(run.status, 1);
    // Start and end are both checked, so text before the PDF or after it, such as verdict lines,
    // would fail.
    QVERIFY(run.out.startsWith("%PDF-1.4\n"));
    QVERIFY(run.out.endsWith("%%EOF\n"));
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(test::entries(folder), QStringList{"short.TVD"});

    // Not onto a terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0);
    const Run onTerminal = runTool({"--pdf", "-", "short.TVD"}, folder, [&](QProcess &process) {
        // The modifier runs after QProcess has set up its own channels, so dup2 replaces the pipe
        // with the terminal. Both descriptors stay open in the test until the tool has ended.
        process.setChildProcessModifier([terminal] { ::dup2(terminal, STDOUT_FILENO); });
    });
    ::close(terminal);
    ::close(master);
    QCOMPARE(onTerminal.status, 2);
    QCOMPARE(QString::fromUtf8(onTerminal.err),
             "tarvik-check: --pdf - would write the PDF to the terminal\n"
             "Try 'tarvik-check --help' for more information.\n");
    QCOMPARE(test::entries(folder), QStringList{"short.TVD"});
}

void TestCheckTool::controlCharactersShownEscaped_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // Two files, so each verdict names its file: a newline in a name must not
    // start a line that looks like the tool's own.
    QTest::newRow("file name in verdicts")
        << QStringList{"ok.TVD", "x\nFILE: \x1b[1m.TVD"}
        << QByteArray("ok.TVD: １階けた行 ＯＫ\n"
                      "x\\x0AFILE: \\x1B[1m.TVD: ２階張り間 ＯＫ\n"
                      "x\\x0AFILE: \\x1B[1m.TVD: １階張り間 ＯＫ\n")
        << QByteArray();
    // The file does not exist, so the name reaches standard error through the message. ESC and BEL
    // are shown as a backslash, x and two uppercase hexadecimal digits.
    QTest::newRow("file name in an error")
        << QStringList{"gone\x1b]0;title\a.TVD"} << QByteArray()
        << QByteArray("gone\\x1B]0;title\\x07.TVD: ﾌｧｲﾙが見つかりません.\n");
    QTest::newRow("file name in the checklist header")
        << QStringList{"--checklist", "bel\a.TVD", "ok.TVD"}
        << QByteArray("==> bel\\x07.TVD <==\n***") << QByteArray();
    // --no-calc lets a floor area that is no number through to the checklist. The next row runs
    // the same file without it, and the text then appears inside the error.
    QTest::newRow("field text in the checklist")
        << QStringList{"--no-calc", "--checklist", "esc.TVD"}
        << QByteArray("\n| ２階 |    \\x1B[2J  |    0.21  |") << QByteArray();
    QTest::newRow("field text in an error")
        << QStringList{"esc.TVD"} << QByteArray()
        << QByteArray("esc.TVD: '\\x1B[2J' は浮動小数点数ではありません.\n");
    // No file of this name is made: giving the same name twice is enough for the refusal. The
    // second character is C2 85 in UTF-8 and is shown by its code point, as \x85.
    QTest::newRow("DEL and a C1 code in a usage error")
        << QStringList{"--pdf", "d\x7f\u0085.TVD", "d\x7f\u0085.TVD"} << QByteArray()
        << QByteArray("tarvik-check: --pdf d\\x7F\\x85.TVD is the project file d\\x7F\\x85.TVD\n");
}

void TestCheckTool::controlCharactersShownEscaped()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const QString folder = makeFolder(dir_, QStringLiteral("controls"));
    writeProject(folder, "ok.TVD", fillSufficient);
    writeProject(folder, "bel\a.TVD", fillSufficient);
    writeProject(folder, "x\nFILE: \x1b[1m.TVD", fillSufficient);
    // ESC [ 2 J clears a terminal.
    writeProject(folder, "esc.TVD", [](FieldStore &sheet) { sheet.setText("Edit2", "\x1b[2J"); });

    const Run run = runTool(arguments, folder);
    // The expected output may stand anywhere in the stream, while the expected error text must
    // open it.
    QVERIFY2(run.out.contains(out), run.out.constData());
    QVERIFY2(run.err.startsWith(err), run.err.constData());
    // Below a blank only the line end and the checklist's own tab, no DEL,
    // no C1 code (C2 80..C2 9F in UTF-8), in either stream.
    for (const QByteArray &stream : {run.out, run.err}) {
        for (qsizetype i = 0; i < stream.size(); ++i) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would count as below a blank.
            const auto byte = uchar(stream.at(i));
            QVERIFY2(byte >= 0x20 || byte == '\n' || byte == '\t', qPrintable(QString::number(i)));
            QVERIFY(byte != 0x7f);
            // C2 occurs in UTF-8 as a lead byte and not as a continuation byte, so the Japanese
            // text raises no false alarm. Followed by A0 or above it is an ordinary character.
            if (byte == 0xc2 && i + 1 < stream.size())
                QVERIFY(uchar(stream.at(i + 1)) > 0x9f);
        }
    }
    QDir(folder).removeRecursively();
}

void TestCheckTool::jsonEscapesControlCharacters()
{
    const QString folder = makeFolder(dir_, QStringLiteral("jsoncontrols"));
    // DEL and a C1 code in the name, C0 codes in the fields.
    writeProject(folder, "u\x7f\u0085.TVD", [](FieldStore &sheet) {
        // The literal is split because a hexadecimal escape takes in every hex digit that follows;
        // unsplit, the b would become part of it.
        sheet.setText("Edit2", "a\x1f"
                               "b");
        sheet.setText("Edit3", "\x1b\a\t\n\r");
    });
    // Neither field is a number, so the run needs --no-calc to reach status 0.
    const Run run = runTool({"--no-calc", "--json", "u\x7f\u0085.TVD"}, folder);
    QCOMPARE(run.status, 0);
    // JSON itself demands escapes only for codes below 0x20; DEL and U+0085 are escaped beyond
    // that. Tab, newline and carriage return take the short forms, the others four lowercase
    // hexadecimal digits.
    QVERIFY2(run.out.startsWith("{\"file\":\"u\\u007f\\u0085.TVD\",\"fields\":{\"Edit2\":"
                                "\"a\\u001fb\",\"Edit3\":\"\\u001b\\u0007\\t\\n\\r\","),
             run.out.constData());
    QVERIFY(run.out.endsWith("}\n"));
    // The one newline is the end of the line. A raw newline from Edit3 would break the rule of one
    // object a line.
    QCOMPARE(run.out.count('\n'), 1);
}

// With Qt Widgets in the build this makes a QApplication, which the test that opens the program's
// windows needs. The class is declared in a source file, so its moc output has to be included at
// the end.
QTEST_MAIN(TestCheckTool)
#include "tst_checktool.moc"
