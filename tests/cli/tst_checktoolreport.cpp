// tarvik-check --report: the 計算書 of a project file as a PDF, refused where
// --pdf is refused, written whole or not at all.
#include "pdftools.h"
#include "../report/calcreportprojects.h"
#include "sheet/projectextension.h"
#include "sheet/projectrecord.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// An unreadable or absent file comes back as empty bytes, so the later check for "%PDF-" fails by
// itself when no report was written.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString &path)
{
    QProcess process;
    // The trailing "-" sends the text to standard output instead of a file beside the PDF. The
    // result of the wait is not looked at: if the program does not start, the text is empty and
    // the caller's search for a number fails.
    process.start(QStringLiteral("pdftotext"), {path, "-"});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo prints one line per property. "Title:" is six characters, so mid(6) keeps what follows
// and trimmed() takes off the padding in front of it. Without such a line the null string returned
// compares equal to an empty title.
QString pdfTitle(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(60000);
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return {};
}

} // namespace

class TestCheckToolReport : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row.
    void init();
    void writesTheReport_data();
    void writesTheReport();
    void toStandardOutput();
    void refused_data();
    void refused();
    void failedWriteLeavesNothing();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    // The sheet's fields go into the record and the other parts of the fixture into the extension,
    // member by member. A part added to the fixture's project has to be copied here too, or the
    // tool is given a file without it.
    void writeProject(const ReportFixture &fixture, const QString &name)
    {
        ProjectRecord record;
        StoreProjectRecord(fixture.project.sheet, record);
        ProjectExtension extension;
        extension.rule = fixture.project.rule.rule;
        extension.rule2025 = fixture.project.rule.values;
        extension.sidePortions = fixture.project.sidePortionGrid;
        extension.details = fixture.project.details;
        extension.building = fixture.project.building;
        extension.lwAssistant = fixture.project.lwAssistant;
        extension.columns = fixture.project.columns;
        extension.nValue = fixture.project.nValue;
        WriteProjectFileWithExtension(path(name), record, extension);
    }
    // Held by pointer so that init() can replace the folder. It is null until the first init(), so
    // path() must not be called earlier.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestCheckToolReport::init()
{
    // The assignment destroys the old QTemporaryDir, which removes its folder and the files of the
    // previous run. The tests reuse names such as house.TVD and compare whole folder listings, so
    // nothing may be left over.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestCheckToolReport::writesTheReport_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("status"); // 1: a check is short
    // An empty title stands for the name in the fixture's own details.
    QTest::addColumn<QString>("title");
    QTest::newRow("older rule, 1F girder short") << 0 << 1 << "山田邸";
    QTest::newRow("new rule, side portions short") << 1 << 1 << "";
    QTest::newRow("one storey") << 2 << 0 << "平屋の家";
    // The working of Lw, the column sizes and the joints from the file's block.
    QTest::newRow("building, columns, N値") << 3 << 1 << "";
}

// The tool calculates the file (the record holds inputs only) and writes the
// report with every number the hand-worked fixture lists.
void TestCheckToolReport::writesTheReport()
{
    QFETCH(int, which);
    QFETCH(int, status);
    QFETCH(QString, title);
    const ReportFixture fixture = which == 0   ? olderRuleHouse()
                                  : which == 1 ? newRuleHouse()
                                  : which == 2 ? oneStoreyHouse()
                                               : buildingHouse();
    writeProject(fixture, QStringLiteral("house.TVD"));
    const QByteArray before = bytesOf(path("house.TVD"));
    const Run run = runTool({"--report", "report.pdf", "house.TVD"}, dir_->path());
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QVERIFY(!run.out.isEmpty()); // the verdicts as always
    QVERIFY(bytesOf(path("report.pdf")).startsWith("%PDF-"));
    QCOMPARE(bytesOf(path("house.TVD")), before);
    // The checks above look at raw bytes; the ones below start pdfinfo and pdftotext.
    TARVIK_NEEDS_PDF_TOOLS();
    QCOMPARE(pdfTitle(path("report.pdf")), title.isEmpty() ? fixture.project.details.name : title);
    const QString text = pdfText(path("report.pdf"));
    for (const QString &number : fixture.numbers)
        QVERIFY2(text.contains(number), qPrintable(number));
}

void TestCheckToolReport::toStandardOutput()
{
    writeProject(oneStoreyHouse(), QStringLiteral("house.TVD"));
    const Run run = runTool({"--report", "-", "house.TVD"}, dir_->path());
    QCOMPARE(run.status, 0);
    // The PDF takes the place of the verdicts here: one verdict line in front of the header would
    // fail this. trimmed() allows for a line end after the %%EOF mark.
    QVERIFY(run.out.startsWith("%PDF-"));
    QVERIFY(run.out.trimmed().endsWith("%%EOF"));
    // The exact listing also fails if a file named "-" was created.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"house.TVD"});
}

void TestCheckToolReport::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The first line of the error output without its "tarvik-check: " prefix, which refused() puts
    // in front.
    QTest::addColumn<QString>("message");
    QTest::newRow("onto the project file") << QStringList{"--report", "house.TVD", "house.TVD"}
                                           << "--report house.TVD is the project file house.TVD";
    // The two names differ as text but lead to the same file, so comparing the strings would miss
    // it. The message quotes the name as typed.
    QTest::newRow("onto the project file by another name")
        << QStringList{"--report", "./house.TVD", "house.TVD"}
        << "--report ./house.TVD is the project file house.TVD";
    QTest::newRow("two project files")
        << QStringList{"--report", "out.pdf", "house.TVD", "other.TVD"}
        << "--report takes exactly one project file";
    QTest::newRow("no name") << QStringList{"--report", "", "house.TVD"}
                             << "--report needs a file name";
    QTest::newRow("the same file as --pdf")
        << QStringList{"--report", "out.pdf", "--pdf", "out.pdf", "house.TVD"}
        << "--report and --pdf name the same file out.pdf";
    QTest::newRow("standard output twice")
        << QStringList{"--report", "-", "--pdf", "-", "house.TVD"}
        << "--report - writes the PDF to standard output; it cannot be used with --checklist, "
           "--json or --pdf -";
    QTest::newRow("standard output with --json")
        << QStringList{"--report", "-", "--json", "house.TVD"}
        << "--report - writes the PDF to standard output; it cannot be used with --checklist, "
           "--json or --pdf -";
}

void TestCheckToolReport::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    writeProject(olderRuleHouse(), QStringLiteral("house.TVD"));
    // Written for every row, though one row alone names it, so that the listing at the end is the
    // same for all.
    writeProject(oneStoreyHouse(), QStringLiteral("other.TVD"));
    const QByteArray before = bytesOf(path("house.TVD"));
    const Run run = runTool(arguments, dir_->path());
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err).section('\n', 0, 0), "tarvik-check: " + message);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(bytesOf(path("house.TVD")), before);
    // No out.pdf may have appeared. entryList() sorts by name, and the expected list has to follow
    // that order.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), (QStringList{"house.TVD", "other.TVD"}));
}

// Two failures at different points: a target that cannot be a file, and one that refuses the data.
// The listing at the end includes hidden entries, so a temporary file left under a dot name is
// found as well.
void TestCheckToolReport::failedWriteLeavesNothing()
{
    writeProject(olderRuleHouse(), QStringLiteral("house.TVD"));
    // A folder in the report's place, and a report onto a full device.
    QVERIFY(QDir(dir_->path()).mkdir("folder.pdf"));
    Run run = runTool({"--report", "folder.pdf", "house.TVD"}, dir_->path());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith("folder.pdf: "), run.err.constData());
    QVERIFY(QFileInfo(path("folder.pdf")).isDir());
    // /dev/full is a Linux device that can be opened but answers writes with a "no space left"
    // error.
    run = runTool({"--report", "/dev/full", "house.TVD"}, dir_->path());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith("/dev/full: "), run.err.constData());
    // Nothing half-written beside the project.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"folder.pdf", "house.TVD"}));
}

QTEST_MAIN(TestCheckToolReport)
#include "tst_checktoolreport.moc"
