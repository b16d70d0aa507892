// tarvik-check with the side-portion entries of a project's extension block.
#include "pdftools.h"
#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/projectrecord.h"
#include "toolrun.h"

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

using tarvik::test::Run;
using tarvik::test::runTool;

using tarvik::test::utf8Lines;

// A record whose four checks are sufficient once calculated (coefficients
// 2F 0.15, 1F 0.29).
QByteArray sufficientRecord()
{
    // Every column gets 12 m of a wall type counted twice, so 24 m exist in each check. The most
    // that is required is on the 1F, 60 x 0.29 = 17.40 m, which leaves all four sufficient. A
    // non-zero status in these tests therefore comes from the side portions or an error, unless a
    // row changes the rule.
    MemorySheet sheet;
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
    // The constructor copies the bytes, so the result outlives the local record.
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

// The block with a JSON text; the length as four little-endian bytes.
QByteArray block(const QByteArray &json)
{
    // Just the eight header bytes are returned; the caller appends the JSON itself. The shifts
    // bind tighter than the masks: a JSON of 300 bytes (0x012C) gives 2C 01 00 00 after the four
    // letters.
    const auto n = quint32(json.size());
    return QByteArray("TVX1") + char(n & 0xff) + char(n >> 8 & 0xff) + char(n >> 16 & 0xff) +
           char(n >> 24);
}

// The order in the file is record, header, JSON. The length counts bytes, not characters: a mark
// such as ○ takes three bytes in UTF-8.
QByteArray withBlock(const QByteArray &json)
{
    return sufficientRecord() + block(json) + json;
}

// Six cells: area, coefficient, required length, existing length, b/a and mark. A full block has
// eight such rows, 1F X1, X2, Y1, Y2 and then the same for the 2F. This constant has to stay above
// the JSON texts that are joined from it, because constants of one source file are initialised
// from top to bottom.
const QByteArray kEmptyRow = R"(["","","","","",""])";

// 1F X1/X2 typed (pair sufficient: 0.86), 2F Y1/Y2 typed (short: 0.00).
const QByteArray kTypedJson = R"({"format":1,"sidePortions":{"option":true,"rows":[)"
                              R"(["2.73*9.10","","","1.82*1.5+0.91*2.0+3.64*2.0","",""],)"
                              R"(["24.84","","","9.10*1.5","",""],)" +
                              kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow +
                              ',' + R"(["10","","","0","",""],["10","","","3","",""]]}})";

// The same after the check, which filled the coefficients of its rows.
const QByteArray kCheckedJson =
    R"({"format":1,"sidePortions":{"coefficientsFilled":[true,true,false,false,false,false,)"
    R"(true,true],"option":true,"rows":[)"
    R"(["2.73*9.10","0.29"," 7.20","1.82*1.5+0.91*2.0+3.64*2.0","1.64","○"],)"
    R"(["24.84","0.29"," 7.20","9.10*1.5","1.89","○"],)" +
    kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' +
    R"(["10","0.15"," 1.50","0","0.00","×"],["10","0.15"," 1.50","3","2.00","○"]]}})";

// The digits of these four lines are full-width, while the side-portion lines begin with an ASCII
// digit. The output is compared byte for byte, so the two forms must not be mixed up.
const QStringList kFourSufficient{"２階張り間 ＯＫ", "１階張り間 ＯＫ", "２階けた行 ＯＫ",
                                  "１階けた行 ＯＫ"};

// A file that cannot be opened reads as empty and so differs from the non-empty contents the tests
// expect.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One folder serves the whole run, so the tests keep apart by using different file names. The rows
// of a data-driven test overwrite the same file.
class TestCheckToolSides : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void verdictLines_data();
    void verdictLines();
    void checklist();
    void json();
    void noCalcReadsTheStoredResults();
    void errors_data();
    void errors();
    void deepExpressionLeavesTheOtherFiles();
    void writeKeepsTheBlock();
    void pdf();
    void coefficientsFollowTheRule_data();
    void coefficientsFollowTheRule();

private:
    // A helper that returns a value cannot use QVERIFY, so a failed write ends the program through
    // qFatal. Opening with WriteOnly empties an existing file, and the QFile destructor flushes
    // and closes it before the caller starts the tool.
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

void TestCheckToolSides::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Called once, ahead of all tests: writeKeepsTheBlock() creates the program's windows inside
    // this process, while the tool runs as a process of its own.
    initApplication();
}

void TestCheckToolSides::verdictLines_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("status");

    // 1F X: 11.83 / 7.20 = 1.64 and 13.65 / 7.20 = 1.89, each rounded down, then 1.64 / 1.89 =
    // 0.86. 2F Y: 0 / 1.50 = 0.00 against 3 / 1.50 = 2.00, ratio 0.00. The short pair alone raises
    // the status to 1.
    QTest::newRow("one pair sufficient, one short")
        << kTypedJson
        << QStringList{"1階張り間方向 壁率比 0.86 ＯＫ", "2階桁行き方向 壁率比 0.00 ＮＧ"} << 1;
    QTest::newRow("only the sufficient pair")
        << QByteArray(R"({"format":1,"sidePortions":{"rows":[)"
                      R"(["2.73*9.10","","","1.82*1.5+0.91*2.0+3.64*2.0","",""],)"
                      R"(["24.84","","","9.10*1.5","",""],)") +
               kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow +
               ',' + kEmptyRow + "]}}"
        << QStringList{"1階張り間方向 壁率比 0.86 ＯＫ"} << 0;
    // A block without the sidePortions key is valid and adds no line to the four checks.
    QTest::newRow("block without entries")
        << QByteArray(R"({"format":1,"other":[1]})") << QStringList() << 0;
}

void TestCheckToolSides::verdictLines()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, lines);
    QFETCH(int, status);
    write("lines.TVD", withBlock(json));
    const Run run = runTool({"lines.TVD"}, dir_.path());
    QCOMPARE(run.err, QByteArray());
    // The side-portion lines follow the four wall checks, and pairs without entries print nothing.
    QCOMPARE(run.out, utf8Lines(kFourSufficient + lines));
    QCOMPARE(run.status, status);
}

void TestCheckToolSides::checklist()
{
    write("list.TVD", withBlock(kTypedJson));
    const Run run = runTool({"--checklist", "list.TVD"}, dir_.path());
    QCOMPARE(run.status, 1);
    const QList<QByteArray> lines = run.out.split('\n');
    // Indexes count from zero. The cell shows the start of the long expression, but 11.83 is the
    // value of all of it: 2.73 + 1.82 + 7.28. The pair's ratio stands on its first row and the
    // verdict on its second, so both rows are compared.
    QCOMPARE(QString::fromUtf8(lines.at(46)),
             "|張|  | 2.73*9.10            | 24.84| ×0.29   | 7.20| 1.82*1.5+0.91*2.0+| 11.83| "
             "1.64|  ○  |  0.86|");
    QCOMPARE(QString::fromUtf8(lines.at(48)),
             "|間|  | 24.84                | 24.84| ×0.29   | 7.20| 9.10*1.5          | 13.65| "
             "1.89|  ○  | ＯＫ |");
    QCOMPARE(QString::fromUtf8(lines.at(60)),
             "|  |  | 10                   | 10.00| ×0.15   | 1.50| 3                 |  3.00| "
             "2.00|  ○  | ＮＧ |");

    // Without a block: today's lines.
    write("bare.TVD", sufficientRecord());
    // The same line index as the first row above: the form keeps its layout when there is nothing
    // to fill in.
    const Run bare = runTool({"--checklist", "bare.TVD"}, dir_.path());
    QCOMPARE(
        QString::fromUtf8(bare.out.split('\n').at(46)),
        "|張|  |                      |      |          |     |                   |      |     "
        "|      |      |");
}

void TestCheckToolSides::json()
{
    write("json.TVD", withBlock(kTypedJson));
    const Run run = runTool({"--json", "json.TVD"}, dir_.path());
    QCOMPARE(run.status, 1);
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    const QJsonArray rows = object.value("sidePortions").toArray();
    // The block has eight rows, and the four without entries are left out, so the index here is
    // not the row's place in the block.
    QCOMPARE(rows.size(), 4);
    const QJsonObject first = rows.at(0).toObject();
    QCOMPARE(first.value("row").toString(), "1F X1");
    // Each entry appears twice, as the text typed and as its value: 2.73 x 9.10 = 24.843 becomes
    // 24.84. The required length keeps its leading blank, " 7.20".
    QCOMPARE(first.value("area").toString(), "2.73*9.10");
    QCOMPARE(first.value("areaValue").toString(), "24.84");
    QCOMPARE(first.value("coefficient").toString(), "0.29");
    QCOMPARE(first.value("required").toString(), " 7.20");
    QCOMPARE(first.value("existing").toString(), "1.82*1.5+0.91*2.0+3.64*2.0");
    QCOMPARE(first.value("existingValue").toString(), "11.83");
    QCOMPARE(first.value("ratio").toString(), "1.64");
    QCOMPARE(first.value("mark").toString(), "○");
    QCOMPARE(rows.at(3).toObject().value("row").toString(), "2F Y2");

    const QJsonArray checks = object.value("sidePortionChecks").toArray();
    // Comparing the compact text covers the whole array at once, so an additional key or pair
    // fails too. QJsonObject sorts its keys, which is why they stand in alphabetical order here.
    QCOMPARE(QJsonDocument(checks).toJson(QJsonDocument::Compact),
             QByteArray(R"([{"direction":"span","ratio":"0.86","short":false,"storey":"1F",)"
                        R"("verdict":"ＯＫ"},{"direction":"girder","ratio":"0.00","short":true,)"
                        R"("storey":"2F","verdict":"ＮＧ"}])"));
    // The side-portion messages come last in the list, as they do in the plain output.
    QCOMPARE(object.value("messages").toArray().last().toString(),
             "2階桁行き方向 壁率比 0.00 ＮＧ");
}

void TestCheckToolSides::noCalcReadsTheStoredResults()
{
    // The stored b/a of 1F X are read as they are (0.50 and 1.00: ratio
    // 0.50), not computed again from the entries.
    const QByteArray json =
        R"({"format":1,"sidePortions":{"rows":[)"
        R"(["10","0.29"," 2.90","1","0.50","×"],["10","0.29"," 2.90","1","1.00","×"],)" +
        kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' +
        kEmptyRow + "]}}";
    // Calculating again would give 1 / 2.90 = 0.34 for both rows and a ratio of 1.00, so the 0.50
    // in the output shows that the stored values were used. It also sits on the limit: 0.50 is
    // sufficient although both rows are marked ×.
    write("stored.TVD", withBlock(json));
    const Run run = runTool({"--no-calc", "stored.TVD"}, dir_.path());
    QCOMPARE(run.err, QByteArray());
    // The four checks of the stored lengths (all "00.00" in this record)
    // come first.
    QCOMPARE(run.out, utf8Lines({"２階張り間 ＯＫ", "１階張り間 ＯＫ", "２階けた行 ＯＫ",
                                 "１階けた行 ＯＫ", "1階張り間方向 壁率比 0.50 ＯＫ"}));
    QCOMPARE(run.status, 0);

    // Entries never checked have no stored b/a: no side-portion line.
    write("unchecked.TVD", withBlock(kTypedJson));
    // The 2F pair of these entries is short when calculated, yet the status stays 0 because the
    // cells for its results are still empty.
    const Run unchecked = runTool({"--no-calc", "unchecked.TVD"}, dir_.path());
    QCOMPARE(unchecked.out, utf8Lines({"２階張り間 ＯＫ", "１階張り間 ＯＫ", "２階けた行 ＯＫ",
                                       "１階けた行 ＯＫ"}));
    QCOMPARE(unchecked.status, 0);
}

void TestCheckToolSides::errors_data()
{
    // The complete file, not just the JSON, so that a row can also damage the block's header.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QByteArray unreadable = kTypedJson;
    // "9.10*1.5" occurs once in the text, in the existing length of 1F X2, which is why the
    // messages name that cell. Here the multiplication loses its right-hand side.
    unreadable.replace("9.10*1.5", "9.10*");
    QTest::newRow("unreadable entry")
        << withBlock(unreadable) << "bad.TVD: 1F X2 (b)存在壁量: 式が読めません.\n";
    QByteArray signs = kTypedJson;
    signs.replace("9.10*1.5", QByteArray(200000, '-') + "1");
    QTest::newRow("200,000 minus signs")
        << withBlock(signs)
        << "bad.TVD: 1F X2 (b)存在壁量: 式が読めません（32767文字より長くなっています）.\n";
    QByteArray brackets = kTypedJson;
    // 16,000 + 1 + 16,000 = 32,001 characters stay below the length limit of 32,767, so it is the
    // limit on depth that answers.
    brackets.replace("2.73*9.10", QByteArray(16000, '(') + "1" + QByteArray(16000, ')'));
    QTest::newRow("16,000 levels of parentheses")
        << withBlock(brackets)
        << "bad.TVD: 1F X1 側端部の面積: 式が読めません（括弧が200段より深くなっています）.\n";
    // The header announces 0x10 = 16 bytes, but the JSON has 12. The explicit size of 20 is needed
    // because the literal contains zero bytes, at the first of which a plain C string would end.
    QTest::newRow("length past the end")
        << sufficientRecord() + QByteArray("TVX1\x10\x00\x00\x00{\"format\":1}", 20)
        << "bad.TVD: 拡張ブロックが壊れています: 長さがファイルの末尾を越えています.\n";
    QTest::newRow("wrong type")
        << withBlock(R"({"format":1,"sidePortions":{"option":"yes"}})")
        << "bad.TVD: 拡張ブロックが壊れています: \"sidePortions.option\"の型が違います.\n";
}

void TestCheckToolSides::errors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    write("bad.TVD", bytes);
    const Run run = runTool({"bad.TVD"}, dir_.path());
    QCOMPARE(run.status, 2);
    // The whole error output is compared, so a second message for the same file would fail as
    // well.
    QCOMPARE(QString::fromUtf8(run.err), message);
    QCOMPARE(readAll(dir_.filePath("bad.TVD")), bytes);
}

// A cell that once overflowed the reader's stack is one file's error: the
// files after it are still checked.
void TestCheckToolSides::deepExpressionLeavesTheOtherFiles()
{
    QByteArray deep = kTypedJson;
    // The surrounding parentheses put the minus signs one level down, and the length limit still
    // catches the cell.
    deep.replace("9.10*1.5", "(" + QByteArray(200000, '-') + "1)");
    write("deep.TVD", withBlock(deep));
    write("after.TVD", withBlock(kTypedJson));
    const Run run = runTool({"deep.TVD", "after.TVD"}, dir_.path());
    // The second file alone would give 1 for its short pair; the error in the first one decides
    // the status.
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err),
             "deep.TVD: 1F X2 (b)存在壁量: 式が読めません（32767文字より長くなっています）.\n");
    QStringList after;
    // With more than one file on the command line, every output line carries the name of its file.
    for (const QString &line : kFourSufficient +
                                   QStringList{"1階張り間方向 壁率比 0.86 ＯＫ",
                                               "2階桁行き方向 壁率比 0.00 ＮＧ"})
        after << "after.TVD: " + line;
    QCOMPARE(run.out, utf8Lines(after));
}

void TestCheckToolSides::writeKeepsTheBlock()
{
    // An unknown key besides the entries.
    QByteArray json = kTypedJson;
    // The new key stands between "format" and "sidePortions", in alphabetical order, and the
    // expected text below has it in the same place.
    json.replace(R"({"format":1,)", R"({"format":1,"later":"kept",)");
    // Two identical files: one goes through the program's windows, the other through the tool, and
    // the results must agree.
    const QString original = write("given.TVD", withBlock(json));
    const QString copy = write("copy.TVD", withBlock(json));

    // The program: open, calculate everything, check the side portions, save
    // elsewhere.
    Windows windows = createWindows("tarvik");
    test::ScriptedDialogs dialogs;
    // An answer has to be queued before the action that opens its dialog is triggered. The actions
    // are found by object name, so renaming one in the form breaks this test.
    dialogs.openAnswers.enqueue(original);
    windows.form1->findChild<QAction *>("Open1")->trigger();
    windows.form1->findChild<QAction *>("A1")->trigger();
    windows.form1->findChild<QAction *>("K2")->trigger();
    const QString saved = dir_.filePath("gui.TVD");
    dialogs.saveAnswers.enqueue(saved);
    windows.form1->findChild<QAction *>("Save1")->trigger();
    QVERIFY(dialogs.errors().isEmpty());

    const Run run = runTool({"--write", "copy.TVD"}, dir_.path());
    // The 2F pair is short, hence 1; the file is written all the same.
    QCOMPARE(run.status, 1);
    QByteArray checked = kCheckedJson;
    checked.replace(R"({"format":1,)", R"({"format":1,"later":"kept",)");
    // First the block alone against the expected text, then the whole file, record included,
    // against the one the program saved.
    QCOMPARE(readAll(copy).mid(kProjectRecordSize), block(checked) + checked);
    QCOMPARE(readAll(copy), readAll(saved));
}

void TestCheckToolSides::pdf()
{
    TARVIK_NEEDS_PDF_TOOLS();
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!pdftotext.isEmpty(), "poppler-utils is missing");
    write("page.TVD", withBlock(kTypedJson));
    const QString out = dir_.filePath("page.pdf");
    const Run run = runTool({"--pdf", out, "page.TVD"}, dir_.path());
    QCOMPARE(run.status, 1);
    QProcess text;
    text.start(pdftotext, {out, "-"});
    // The output is read after the process has ended, so the text of the page is complete.
    QVERIFY(text.waitForFinished());
    const QString pageText = QString::fromUtf8(text.readAllStandardOutput());
    // Typed text, calculated values, a ratio, both verdicts and a coefficient, so that each kind
    // of cell is seen on the page.
    for (const char *value : {"2.73*9.10", "11.83", "13.65", "0.86", "ＯＫ", "ＮＧ", "×0.15"})
        QVERIFY2(pageText.contains(QString::fromUtf8(value)), value);
}

namespace {

// 2F Y1 and Y2 checked under the older rule with its 2F coefficient 0.15;
// filled: the coefficientsFilled key as this version writes it, or none (a
// file of an older version).
QByteArray girderJson(const QByteArray &filled)
{
    // The argument brings its own trailing comma or is empty; either way the JSON stays valid. The
    // stored results follow from 0.15: 7.28 / 1.50 = 4.85 and 2.26 / 1.50 = 1.50, rounded down.
    return R"({"format":1,"sidePortions":{)" + filled + R"("option":true,"rows":[)" +
           kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow + ',' + kEmptyRow +
           ',' + kEmptyRow + ',' + R"(["10","0.15"," 1.50","7.28","4.85","○"],)" +
           R"(["10","0.15"," 1.50","2.26","1.50","○"]]}})";
}

// One flag per row in the order of the rows; the last two are 2F Y1 and Y2.
const QByteArray kFilledByCheck =
    R"("coefficientsFilled":[false,false,false,false,false,false,true,true],)";
const QByteArray kTyped =
    R"("coefficientsFilled":[false,false,false,false,false,false,false,false],)";

} // namespace

void TestCheckToolSides::coefficientsFollowTheRule_data()
{
    QTest::addColumn<QByteArray>("filled");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");

    // An Lw of 26 makes the 2F coefficient 0.26. The ratio is 0.30 under either coefficient, below
    // 0.50, so the verdict turns on b/a: with 0.15 both rows exceed 1, with 0.26 the second falls
    // to 0.86.
    const QStringList rule2025{"--rule", "2025", "--lw2", "26", "--lw1", "44"};
    QTest::newRow("older file, its own rule") << QByteArray() << QStringList()
                                              << "2階桁行き方向 壁率比 0.30 ＯＫ";
    // 10 x 0.26 = 2.60; 2.26 / 2.60 = 0.86; 0.86 / 2.80 = 0.30.
    QTest::newRow("older file, new rule") << QByteArray() << rule2025
                                          << "2階桁行き方向 壁率比 0.30 ＮＧ";
    QTest::newRow("filled by the check, new rule")
        << kFilledByCheck << rule2025 << "2階桁行き方向 壁率比 0.30 ＮＧ";
    // The typed 0.15 is kept although the rule asks for 0.26, so the pair stays sufficient and the
    // line says which coefficients were used. Under the file's own rule 0.15 is the expected value
    // and no note is added.
    QTest::newRow("typed, new rule")
        << kTyped << rule2025
        << "2階桁行き方向 壁率比 0.30 ＯＫ（入力した係数で計算: 2F Y1 0.15、2F Y2 0.15。"
           "基準の係数は 0.26）";
    QTest::newRow("typed, own rule") << kTyped << QStringList() << "2階桁行き方向 壁率比 0.30 ＯＫ";
}

// The coefficient a check filled follows the rule the tool checks by; a
// typed one is kept and noted.
void TestCheckToolSides::coefficientsFollowTheRule()
{
    QFETCH(QByteArray, filled);
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    write("girder.TVD", withBlock(girderJson(filled)));
    const Run run = runTool(arguments + QStringList{"girder.TVD"}, dir_.path());
    QCOMPARE(QString::fromUtf8(run.err), QString());
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.last(), line);
    // A sufficient pair does not settle the status: with Lw 44 the 1F requires 60 x 0.44 = 26.40 m
    // against 24 m of wall, so those checks are short by themselves.
    if (line.contains("ＮＧ"))
        QCOMPARE(run.status, 1);

    // Stored with --write: the coefficients as used and which were filled.
    const Run written = runTool(arguments + QStringList{"--write", "girder.TVD"}, dir_.path());
    QCOMPARE(QString::fromUtf8(written.err), QString());
    // Skips the record and the eight header bytes to reach the JSON.
    const QByteArray json = readAll(dir_.filePath("girder.TVD")).mid(kProjectRecordSize + 8);
    // A file without the key counts as filled by the check, and the key is there once the file has
    // been written.
    const bool byCheck = filled != kTyped;
    QVERIFY2(json.contains(byCheck ? kFilledByCheck : kTyped), json.constData());
    // The coefficient changes when both hold: a check filled it and the arguments set the new
    // rule. Otherwise 0.15 must still be in the file.
    const QByteArray used = byCheck && !arguments.isEmpty() ? "0.26" : "0.15";
    QVERIFY2(json.contains(R"(["10",")" + used + R"(",)"), json.constData());
}

QTEST_MAIN(TestCheckToolSides)
#include "tst_checktoolsides.moc"
