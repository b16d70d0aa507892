// tarvik-check with the project's details in the extension block: the JSON
// record carries them, the text checklist their head; a project without
// them prints the 62 lines alone.
#include "pdftools.h"
#include "sheet/memorysheet.h"
#include "sheet/projectrecord.h"
#include "toolrun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

namespace {

using tarvik::test::Run;
using tarvik::test::runTool;

// A record with required lengths and totals as texts: span 2F short, the
// others sufficient.
QByteArray record()
{
    // The sheet is filled as if typed and then serialised by the program's own StoreProjectRecord,
    // so the tests need no binary fixture. The result is exactly kProjectRecordSize bytes, the
    // part that withBlock() extends.
    MemorySheet sheet;
    // Each pair of entries is one span, required length first and existing total second. Edit50 at
    // 20.00 against Edit46 at 15.00 is the short one; Edit52 and Edit48 are both 7.50, which
    // covers the boundary where equal counts as sufficient. The padding blank in " 7.50" is gone
    // in the printed head.
    const char *texts[][2] = {{"Edit50", "20.00"}, {"Edit46", "15.00"}, {"Edit51", "10.00"},
                              {"Edit47", "15.00"}, {"Edit52", " 7.50"}, {"Edit48", " 7.50"},
                              {"Edit53", " 1.00"}, {"Edit49", "12.00"}};
    for (const auto &[name, text] : texts)
        sheet.setText(QLatin1String(name), QString::fromUtf8(text));
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

// Appends the extension block to a plain record: the four-byte tag, the length as 32 bits with the
// low byte first, then the JSON. The length counts UTF-8 bytes, not characters. A JSON of 300
// bytes (0x12C) gives 2C 01 00 00.
QByteArray withBlock(const QByteArray &json)
{
    const auto n = quint32(json.size());
    return record() + QByteArray("TVX1") + char(n & 0xff) + char(n >> 8 & 0xff) +
           char(n >> 16 & 0xff) + char(n >> 24) + json;
}

// Keys stand in the order the tool is expected to print them, since jsonCarriesDetails() compares
// the tail of the output byte for byte.
const QByteArray kDetailsJson =
    R"({"format":1,"details":{"name":"山田邸","site":"東京都","designer":"佐藤","date":"2026/12/16"}})";

// A failed check here returns from this helper only: the test is marked failed, but the caller
// goes on. The file is closed on return, so the tool started afterwards reads complete contents.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestCheckToolDetails : public QObject {
    Q_OBJECT

private slots:
    void init();
    void jsonCarriesDetails();
    void jsonWithoutDetails();
    void formatCharacters();
    void checklistHead();

private:
    // Owns the directory of the current test; replacing it in init() deletes the previous one with
    // its files.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Qt Test calls this before each test function, so files one test adds, such as bidi.TVD, don't
// reach the next.
void TestCheckToolDetails::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    writeFile(dir_->filePath("with.TVD"), withBlock(kDetailsJson));
    writeFile(dir_->filePath("without.TVD"), record());
}

void TestCheckToolDetails::jsonCarriesDetails()
{
    const Run run = runTool({"--no-calc", "--json", "with.TVD"}, dir_->path());
    QCOMPARE(run.err, QByteArray());
    const QJsonObject object = QJsonDocument::fromJson(run.out).object();
    const QJsonObject details = object.value("details").toObject();
    QCOMPARE(details.value("name").toString(), QStringLiteral("山田邸"));
    QCOMPARE(details.value("site").toString(), QStringLiteral("東京都"));
    QCOMPARE(details.value("designer").toString(), QStringLiteral("佐藤"));
    QCOMPARE(details.value("date").toString(), QStringLiteral("2026/12/16"));
    // Written last.
    QVERIFY(run.out.endsWith(R"(,"details":{"name":"山田邸","site":"東京都",)"
                             R"("designer":"佐藤","date":"2026/12/16"}})"
                             "\n"));
}

void TestCheckToolDetails::jsonWithoutDetails()
{
    // A record with no block still yields the details object, with all four keys present and
    // empty, so readers of the JSON needn't test for it.
    const Run run = runTool({"--no-calc", "--json", "without.TVD"}, dir_->path());
    QCOMPARE(run.err, QByteArray());
    QVERIFY(run.out.startsWith(R"({"file":"without.TVD","fields":{)"));
    QVERIFY(run.out.endsWith(R"(,"details":{"name":"","site":"","designer":"","date":""}})"
                             "\n"));
}

void TestCheckToolDetails::checklistHead()
{
    const Run with = runTool({"--no-calc", "--checklist", "with.TVD"}, dir_->path());
    const Run without = runTool({"--no-calc", "--checklist", "without.TVD"}, dir_->path());
    QCOMPARE(with.err, QByteArray());
    QCOMPARE(without.err, QByteArray());
    // Four line ends, the last closing a blank line, so the output with details has 66 lines. Both
    // records hold the same lengths, yet the span lines too appear only when there are details.
    const QByteArray head = "物件名：山田邸  建築場所：東京都  設計者：佐藤  作成日：2026/12/16\n"
                            "２階張り間 必要 20.00 存在 15.00 ＮＧ   "
                            "１階張り間 必要 10.00 存在 15.00 ＯＫ\n"
                            "２階けた行 必要 7.50 存在 7.50 ＯＫ   "
                            "１階けた行 必要 1.00 存在 12.00 ＯＫ\n"
                            "\n";
    QCOMPARE(with.out, head + without.out);
    // Without details: the 62 lines, beginning with the banner.
    QCOMPARE(without.out.count('\n'), 62);
    QVERIFY(without.out.startsWith("***************************************************\n"));
}

// Format and separator characters in the details (a right-to-left override,
// a line separator, a zero-width space, a language tag beyond U+FFFF) show
// escaped in what the tool prints and are left out of the PDF, whose title
// is the project's name; without a name the PDF is titled with the file's.
void TestCheckToolDetails::formatCharacters()
{
    writeFile(dir_->filePath("bidi.TVD"),
              withBlock(R"({"format":1,"details":{"name":"山田\u202e邸","site":"東京\u2028都",)"
                        R"("designer":"佐\u200b藤\udb40\udc01","date":"2026/12/16"}})"));
    const Run checklist = runTool({"--no-calc", "--checklist", "bidi.TVD"}, dir_->path());
    QCOMPARE(checklist.err, QByteArray());
    // The expected text is raw as well, so it means a visible backslash and digits: four
    // upper-case digits up to U+FFFF, eight beyond. The JSON output below uses lower case and
    // keeps the surrogate pair.
    QCOMPARE(checklist.out.left(checklist.out.indexOf('\n')),
             QByteArray(R"(物件名：山田\u202E邸  建築場所：東京\u2028都  )"
                        R"(設計者：佐\u200B藤\U000E0001  作成日：2026/12/16)"));

    const Run json = runTool({"--no-calc", "--json", "bidi.TVD"}, dir_->path());
    QVERIFY2(json.out.contains(R"("details":{"name":"山田\u202e邸","site":"東京\u2028都",)"
                               R"("designer":"佐\u200b藤\udb40\udc01","date":"2026/12/16"})"),
             json.out.constData());
    // These literals are not raw, so they are the characters themselves, which must not occur
    // unescaped.
    for (const char *raw : {"\u202e", "\u2028", "\u200b"})
        QVERIFY(!json.out.contains(QString::fromUtf8(raw).toUtf8()));
    // Parsing gives back the original name, override included: escaping in JSON loses nothing.
    QCOMPARE(QJsonDocument::fromJson(json.out)
                 .object()
                 .value("details")
                 .toObject()
                 .value("name")
                 .toString(),
             QStringLiteral("山田\u202e邸"));

    const QString pdf = dir_->filePath("bidi.pdf");
    // Status 1: the record's upper span is short.
    QCOMPARE(runTool({"--no-calc", "--pdf", pdf, "bidi.TVD"}, dir_->path()).status, 1);
    // The exit status above needs neither pdfinfo nor pdftotext; everything below does.
    TARVIK_NEEDS_PDF_TOOLS();
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(60000));
    // Matching through the line end shows that the title is the name alone, with the override
    // dropped and its neighbours joined.
    QVERIFY2(info.readAllStandardOutput().contains("Title:           山田邸\n"), "title");
    QProcess text;
    // The "-" sends the extracted text to standard output instead of a file.
    text.start("pdftotext", {pdf, "-"});
    QVERIFY(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString &shown : {"物件名：山田邸", "建築場所：東京都", "設計者：佐藤"})
        QVERIFY2(words.contains(shown), qPrintable(shown + " in " + words));
    for (const char16_t c : {u'\u202e', u'\u2028', u'\u200b'})
        QVERIFY(!words.contains(QChar(c)));

    // This record has no name to use, so the title falls back to the file name without its
    // extension. The exit status is 1 again because the spans are the same.
    const QString plain = dir_->filePath("plain.pdf");
    QCOMPARE(runTool({"--no-calc", "--pdf", plain, "without.TVD"}, dir_->path()).status, 1);
    info.start("pdfinfo", {plain});
    QVERIFY(info.waitForFinished(60000));
    QVERIFY(info.readAllStandardOutput().contains("Title:           without\n"));
}

// The class is declared in this source file, so its moc output has to be included here, after the
// declaration.
QTEST_MAIN(TestCheckToolDetails)
#include "tst_checktooldetails.moc"
