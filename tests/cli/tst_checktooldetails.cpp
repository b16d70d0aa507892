// tarvik-check with the project's details in the extension block: the JSON
// record carries them, the text checklist their head; a project without
// them prints the 62 lines alone.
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
    MemorySheet sheet;
    const char *texts[][2] = {{"Edit50", "20.00"}, {"Edit46", "15.00"}, {"Edit51", "10.00"},
                              {"Edit47", "15.00"}, {"Edit52", " 7.50"}, {"Edit48", " 7.50"},
                              {"Edit53", " 1.00"}, {"Edit49", "12.00"}};
    for (const auto &[name, text] : texts)
        sheet.setText(QLatin1String(name), QString::fromUtf8(text));
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

QByteArray withBlock(const QByteArray &json)
{
    const auto n = quint32(json.size());
    return record() + QByteArray("TVX1") + char(n & 0xff) + char(n >> 8 & 0xff) +
           char(n >> 16 & 0xff) + char(n >> 24) + json;
}

const QByteArray kDetailsJson =
    R"({"format":1,"details":{"name":"山田邸","site":"東京都","designer":"佐藤","date":"2026/12/16"}})";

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
    void checklistHead();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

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

QTEST_MAIN(TestCheckToolDetails)
#include "tst_checktooldetails.moc"
