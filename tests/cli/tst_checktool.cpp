#include "app/application.h"
#include "app/form1.h"
#include "core/cp932.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetfields.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TARVIK_CHECK_PATH), arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray utf8Lines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

// A project whose every check is sufficient: areas and lengths typed, results
// not yet calculated.
void fillSufficient(FieldStore &sheet)
{
    sheet.setText("Edit2", "40");
    sheet.setText("Edit3", "60");
    sheet.setText("Edit7", "20");
    sheet.setText("Edit8", "30");
    sheet.setText("Edit9", "22");
    sheet.setText("Edit10", "33");
    for (int column = 0; column < 4; ++column)
        sheet.setText(QStringLiteral("Edit%1").arg(QList<int>{22, 27, 32, 37}.at(column)), "12");
}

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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QStringList kAllSufficient{"２階張り間 ＯＫ", "１階張り間 ＯＫ", "２階けた行 ＯＫ",
                                 "１階けた行 ＯＫ"};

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
    void noCalc();
    void usageErrors_data();
    void usageErrors();
    void pdf();
    void writeMatchesTheProgramsSave();

private:
    QTemporaryDir dir_;
};

void TestCheckTool::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(QFile::exists(QStringLiteral(TARVIK_CHECK_PATH)));
    initApplication();
}

void TestCheckTool::verdicts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<void(FieldStore &)>>("fill");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("status");

    QTest::newRow("all zero") << "zero.TVD"
                              << std::function<void(FieldStore &)>([](FieldStore &) {})
                              << kAllSufficient << 0;
    QTest::newRow("sufficient") << "ok.TVD" << std::function<void(FieldStore &)>(fillSufficient)
                                << kAllSufficient << 0;
    // 1F span: 60 x 0.29 = 17.39 required, 12 x 2.0 = 24 laid... make it short
    // by laying less in that one column.
    QTest::newRow("one short storey")
        << "short1F.TVD" << std::function<void(FieldStore &)>([](FieldStore &sheet) {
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
    const QByteArray notANumber(reinterpret_cast<const char *>(record.bytes.data()),
                                kProjectRecordSize);

    QTest::newRow("a field that is not a number")
        << "abc.TVD" << notANumber << "abc.TVD: 'abc' は浮動小数点数ではありません.";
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
    if (!content.isEmpty()) {
        QFile file(dir_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const Run run = runTool({name}, dir_.path());
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), message + QLatin1Char('\n'));
}

void TestCheckTool::severalFiles()
{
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

    const Run shortOnly = runTool({"a.TVD", "c.TVD"}, dir_.path());
    QCOMPARE(shortOnly.status, 1);
}

void TestCheckTool::checklist()
{
    writeProject(dir_.path(), "list.TVD", fillSufficient);
    const Run run = runTool({"--checklist", "list.TVD"}, dir_.path());
    QCOMPARE(run.status, 0);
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
    QByteArray expected;
    QStringList lines = QString::fromUtf8(utf8.out).split(QLatin1Char('\n'));
    QCOMPARE(lines.takeLast(), QString());
    for (const QString &line : lines)
        expected += cp932::encode(line) + "\r\n";
    QCOMPARE(sjis.out, expected);
    QVERIFY(sjis.out.contains(QByteArray("\x8d\x5c\x20\x91\xa2"))); // "構 造" in code page 932

    const Run verdicts = runTool({"--encoding=cp932", "sjis.TVD"}, dir_.path());
    QCOMPARE(verdicts.out.left(17), cp932::encode("２階張り間 ＯＫ") + "\r\n");
}

void TestCheckTool::json()
{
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
    for (int c = 0; c < 4; ++c) {
        for (int r = 1; r < 7; ++r)
            names << QStringLiteral("StrGrid1[%1,%2]").arg(c).arg(r);
    }
    QStringList keys = fieldsObject.keys();
    keys.sort();
    names.sort();
    QCOMPARE(keys, names);
    QCOMPARE(fieldsObject.value("Edit2").toString(), "40");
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
    QCOMPARE(first.value("required").toString(), " 10.00");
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
    QCOMPARE(firstChecks.at(1).toObject().value("existing").toString(), " 10.00");
    QCOMPARE(firstFile.value("messages").toArray().at(1).toString(), "1階の張り間長さが足りません");
}

void TestCheckTool::noCalc()
{
    const QString path = writeProject(dir_.path(), "stored.TVD", [](FieldStore &sheet) {
        sheet.setText("Edit2", "abc"); // would fail a calculation
        sheet.setText("Edit50", "12.34");
    });
    const Run run = runTool({"--no-calc", "--json", "stored.TVD"}, dir_.path());
    QCOMPARE(run.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(object.value("fields").toObject().value("Edit2").toString(), "abc");
    QCOMPARE(object.value("checks").toArray().at(0).toObject().value("required").toString(),
             "12.34");
    QVERIFY(object.value("messages").toArray().isEmpty());

    const Run plain = runTool({"--no-calc", "stored.TVD"}, dir_.path());
    QCOMPARE(plain.status, 0);
    QCOMPARE(plain.out, QByteArray());
    Q_UNUSED(path);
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
    QTest::newRow("pdf with two files") << QStringList{"--pdf", "x.pdf", "a.TVD", "b.TVD"}
                                        << "--pdf takes exactly one project file";
    QTest::newRow("checklist and json") << QStringList{"--json", "--checklist", "a.TVD"}
                                        << "--checklist and --json cannot be used together";
}

void TestCheckTool::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runTool(arguments, dir_.path());
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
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
    QVERIFY(QFile::copy(original, copy));

    // The program: open the file, calculate everything, save it elsewhere.
    Windows windows = createWindows("tarvik");
    test::ScriptedDialogs dialogs;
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
    QVERIFY(readAll(copy) != readAll(original));
}

QTEST_MAIN(TestCheckTool)
#include "tst_checktool.moc"
