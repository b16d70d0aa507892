// The 計算書 from the command window: saved as a PDF (the same words the
// command-line tool writes), printed on the test printer, and paged through
// on the preview page.

#include "app/application.h"
#include "app/form1.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "printertestsupport.h"
#include "report/calcreport.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"
#include "sheet/projectcommands.h"
#include "sheet/projectextension.h"
#include "sheet/projectrecord.h"

#include "../report/calcreportprojects.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tarvik;
using namespace tarvik::test;

// Drives the report commands of the command window through their actions and checks the PDF,
// printout or preview that results. Most tests first write a ReportFixture to disk as a project
// file and open it, so the expected values come from the same fixture that the program reads.
// ScriptedDialogs gives the answers a user would give; they must be queued before the action is
// triggered, since the checks follow directly after. PDFs are judged by their words and by the
// fields pdfinfo prints, page counts by CalcReportPages() for the same project. Declaring the
// answer as a metatype lets it be a column of test data.
Q_DECLARE_METATYPE(tarvik::Dialogs::Answer)

namespace {

// Blocks until the program ends, for at most 60 seconds, and returns its standard output. A
// program that cannot start or takes too long gives an empty array and leaves *status untouched,
// so a caller should preset it to a value that does not look like success.
QByteArray run(const QString &program, const QStringList &arguments, int *status = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    if (status)
        *status = process.exitCode();
    return process.readAllStandardOutput();
}

// Picks one field out of pdfinfo's "key: value" lines. MultilineOption lets ^ and $ match at line
// ends, so the field may stand anywhere in the output. The key goes into the pattern as it is and
// must hold no special characters. A field that is not there, or a pdfinfo that failed, gives an
// empty string.
QString info(const QString &pdf, const QString &key)
{
    const QString report = QString::fromUtf8(run("pdfinfo", {pdf}));
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(report).captured(1).trimmed();
}

// The document's words in reading order, page by page.
QStringList words(const QString &pdf)
{
    QStringList texts;
    for (const PdfWord &word : pdfWords(pdf))
        texts << word.text;
    return texts;
}

// The project file of a fixture: the record and its extension block.
void writeFixture(const ReportFixture &fixture, const QString &path)
{
    ProjectRecord record;
    StoreProjectRecord(fixture.project.sheet, record);
    // StoreProjectRecord() is given the sheet alone, so the rule, its values, the side portions
    // and the details have to travel in the extension.
    ProjectExtension extension;
    extension.rule = fixture.project.rule.rule;
    extension.rule2025 = fixture.project.rule.values;
    extension.sidePortions = fixture.project.sidePortions.grid;
    extension.details = fixture.project.details;
    WriteProjectFileWithExtension(path, record, extension);
}

} // namespace

// init() gives each test new windows, dialogs and an empty folder, so a queued answer or an open
// project cannot leak from one test or data row into the next.
class TestCalcReportCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuItems();
    void savesTheReport_data();
    void savesTheReport();
    void proposedName_data();
    void proposedName();
    void asksWhenResultsAreOutOfDate_data();
    void asksWhenResultsAreOutOfDate();
    void printsEveryPage();
    void previewPagesThrough();

private:
    // Searches by objectName, so the names passed in must follow any rename in the form.
    QAction *action(const char *name) { return windows_->form1->findChild<QAction *>(name); }
    QString path(const QString &name) const { return dir_->filePath(name); }
    // Opens the project directly instead of through the menu, so no file dialog is recorded in
    // dialogs_->calls. A failed QCOMPARE here marks the test as failed but returns from this
    // helper, not from the test that called it.
    void open(const ReportFixture &fixture, const QString &name)
    {
        writeFixture(fixture, path(name));
        projectcommands::openProject(*windows_->form1, *windows_->form2, path(name));
        QCOMPARE(dialogs_->errors(), QStringList());
    }

    std::unique_ptr<Windows> windows_;
    // Made before windows_ and released after it, so the script is there for as long as the
    // windows are.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Holds the project and the PDFs of one test; releasing it deletes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestCalcReportCommands::initTestCase()
{
    initApplication();
    // A failure in initTestCase() keeps the test functions from running at all, so the printer is
    // needed even for the tests that just save a PDF.
    QVERIFY2(printerInstalled(), "no printer: is the test_printer fixture running?");
}

void TestCalcReportCommands::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // The command line names no project, which the "no file yet" row of proposedName() depends on.
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestCalcReportCommands::cleanup()
{
    windows_.reset();
    dialogs_.reset();
    dir_.reset();
}

void TestCalcReportCommands::menuItems()
{
    const QList<QAction *> items =
        windows_->form1->findChild<QMenu *>(QStringLiteral("K1"))->actions();
    const qsizetype pdf = items.indexOf(action("SavePdf1"));
    QVERIFY(pdf >= 0);
    // Checks the order relative to SavePdf1, so items may be added before it or after this group.
    // value() gives null past the end of the list, where an index would assert.
    QCOMPARE(items.value(pdf + 1), action("SaveReportPdf1"));
    QCOMPARE(items.value(pdf + 2), action("PrintReport1"));
    QCOMPARE(items.value(pdf + 3), action("PreviewReport1"));
    QCOMPARE(action("SaveReportPdf1")->text(), QStringLiteral("計算書をPDFに保存..."));
    QCOMPARE(action("PrintReport1")->text(), QStringLiteral("計算書を印刷..."));
    QCOMPARE(action("PreviewReport1")->text(), QStringLiteral("計算書のプレビュー"));
}

void TestCalcReportCommands::savesTheReport_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("title");
    QTest::newRow("older rule: titled with the 物件名") << 0 << "山田邸";
    // An empty title stands for the name in the fixture's details, which savesTheReport() fills
    // in.
    QTest::newRow("new rule, long details") << 1 << "";
    QTest::newRow("one storey") << 2 << "平屋の家";
}

void TestCalcReportCommands::savesTheReport()
{
    QFETCH(int, which);
    QFETCH(QString, title);
    const ReportFixture fixture = which == 0   ? olderRuleHouse()
                                  : which == 1 ? newRuleHouse()
                                               : oneStoreyHouse();
    open(fixture, QStringLiteral("house.TVD"));
    dialogs_->saveAnswers << path("out.pdf");
    action("SaveReportPdf1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());

    const QString pdf = path("out.pdf");
    if (title.isEmpty())
        title = fixture.project.details.name;
    QCOMPARE(info(pdf, "Title"), title);
    QCOMPARE(info(pdf, "Creator"), QStringLiteral("Tarvik 1.81"));
    // A4 is 210 x 297 mm; at 72 points to the inch that is 595.28 x 841.89, rounded to 595 x 842.
    QCOMPARE(info(pdf, "Page size"), QStringLiteral("595 x 842 pts (A4)"));
    QCOMPARE(info(pdf, "Pages"), QString::number(CalcReportPages(fixture.project).size()));

    // The tool writes the same words for the same file.
    int status = -1;
    // The tool may end with 0 or 1 here. The preset -1 survives if it did not start or finish, and
    // then the check below fails.
    run(QStringLiteral(TARVIK_CHECK_PATH),
        {"--no-calc", "--report", path("tool.pdf"), path("house.TVD")}, &status);
    QVERIFY(status == 0 || status == 1);
    // The fixture's numbers are looked up in the program's PDF alone; the comparison of the two
    // word lists, order included, then covers the tool's PDF as well.
    const QStringList program = words(pdf);
    for (const QString &number : fixture.numbers)
        QVERIFY2(program.contains(number), qPrintable(number));
    QCOMPARE(words(path("tool.pdf")), program);
    QCOMPARE(info(path("tool.pdf"), "Title"), title);
}

void TestCalcReportCommands::proposedName_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("proposed");
    // The proposal is the project's base name plus " 計算書.pdf", so house.TVD gives "house 計算書.pdf";
    // with no project open, 無題 takes the place of the base name.
    QTest::newRow("project file") << "house.TVD"
                                  << "house 計算書.pdf";
    QTest::newRow("no file yet") << ""
                                 << "無題 計算書.pdf";
}

void TestCalcReportCommands::proposedName()
{
    QFETCH(QString, project);
    QFETCH(QString, proposed);
    if (!project.isEmpty())
        open(olderRuleHouse(), project);
    // No save answer is queued, so the dialog counts as cancelled and is tallied in unanswered.
    action("SaveReportPdf1")->trigger();
    QCOMPARE(dialogs_->calls.size(), 1);
    const FileDialogRequest request = dialogs_->calls.first().request;
    QCOMPARE(dialogs_->calls.first().kind, QStringLiteral("save"));
    QCOMPARE(request.filter, QStringLiteral("PDF(*.pdf)|*.pdf"));
    // An open project puts the proposal in its own folder, as a full path; without one it is a
    // bare file name.
    QCOMPARE(request.fileName, project.isEmpty() ? proposed : path(proposed));
    // Cancelled: nothing written.
    QCOMPARE(dialogs_->unanswered, 1);
    QVERIFY(!QFile::exists(path(proposed)));
}

void TestCalcReportCommands::asksWhenResultsAreOutOfDate_data()
{
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("earthquake"); // 2F earthquake length in the report
    // An empty length means that no PDF is expected.
    QTest::newRow("cancel") << Dialogs::Answer::Cancel << QStringList{"confirm"} << "";
    QTest::newRow("no: the results as they stand")
        << Dialogs::Answer::No << QStringList{"confirm", "save"} << "6.18";
    // The calculation shows four notices before the save dialog comes. Its 7.50 comes from the
    // newly typed area, whereas "no" keeps the stored 6.18.
    QTest::newRow("yes: calculated first")
        << Dialogs::Answer::Yes
        << QStringList{"confirm", "notice", "notice", "notice", "notice", "save"} << "7.50";
}

void TestCalcReportCommands::asksWhenResultsAreOutOfDate()
{
    QFETCH(Dialogs::Answer, answer);
    QFETCH(QStringList, kinds);
    QFETCH(QString, earthquake);
    open(olderRuleHouse(), QStringLiteral("house.TVD"));
    auto *edit = windows_->form2->findChild<QLineEdit *>(QStringLiteral("Edit2"));
    // The page is brought up first so that the edit is on the current page when it takes the
    // focus. selectAll() then makes the typed text replace the old value instead of adding to it.
    windows_->form2->showPage(windows_->form2->page(Form2::Page::Required));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("50.00")); // 50 x 0.15 = 7.50

    dialogs_->confirmAnswers << answer;
    // Queued for every row, though a cancel ends the command before the save dialog and leaves
    // this answer unused.
    dialogs_->saveAnswers << path("out.pdf");
    action("SaveReportPdf1")->trigger();
    QStringList shown;
    for (const ScriptedDialogs::Call &call : dialogs_->calls)
        shown << call.kind;
    QCOMPARE(shown, kinds);
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(QFile::exists(path("out.pdf")), !earthquake.isEmpty());
    if (!earthquake.isEmpty())
        QVERIFY2(words(path("out.pdf")).contains(earthquake), qPrintable(earthquake));
}

void TestCalcReportCommands::printsEveryPage()
{
    const ReportFixture fixture = newRuleHouse();
    open(fixture, QStringLiteral("house.TVD"));
    // This PDF is the reference that the printout is compared with further down.
    dialogs_->saveAnswers << path("saved.pdf");
    action("SaveReportPdf1")->trigger();
    dialogs_->printAnswers << true;
    auto *panel = windows_->form2->findChild<TPrevX *>(QStringLiteral("PrevX"));
    // waitForPrintout() finds the job by its title, which the panel's Title property supplies, so
    // a title of its own keeps this printout apart from other jobs.
    const QString title = uniqueJobTitle("calcreport");
    panel->setProperty("Title", title);
    action("PrintReport1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    const QStringList printed = waitForPrintout(title);
    QCOMPARE(printed.size(), 1);
    const int pages = int(CalcReportPages(fixture.project).size());
    // With a single page the test could not tell whether the later pages are printed.
    QVERIFY(pages >= 2);
    QCOMPARE(pdfInfo(printed[0]).pages, pages);
    // The printer's sheet carries the words of the saved PDF at the same
    // places on the paper.
    const QList<PdfWord> onPaper = pdfWords(printed[0]);
    const QList<PdfWord> saved = pdfWords(path("saved.pdf"));
    // Equal sizes must be settled first, because the loop indexes both lists with the same i.
    // Positions may then differ by less than 0.5 in each direction.
    QCOMPARE(onPaper.size(), saved.size());
    for (qsizetype i = 0; i < saved.size(); ++i) {
        QCOMPARE(onPaper[i].text, saved[i].text);
        QVERIFY2(qAbs(onPaper[i].xMin - saved[i].xMin) < 0.5 &&
                     qAbs(onPaper[i].yMin - saved[i].yMin) < 0.5,
                 qPrintable(QStringLiteral("%1: printed at %2, %3; saved at %4, %5")
                                .arg(saved[i].text)
                                .arg(onPaper[i].xMin)
                                .arg(onPaper[i].yMin)
                                .arg(saved[i].xMin)
                                .arg(saved[i].yMin)));
    }
}

void TestCalcReportCommands::previewPagesThrough()
{
    const ReportFixture fixture = newRuleHouse();
    open(fixture, QStringLiteral("house.TVD"));
    action("PreviewReport1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    Form2 &form = *windows_->form2;
    // The command itself has to turn to the preview page; the test does not do it.
    QCOMPARE(form.pageControl()->currentWidget(), form.page(Form2::Page::Preview));
    auto *panel = form.findChild<TPrevX *>(QStringLiteral("PrevX"));
    const int pages = int(CalcReportPages(fixture.project).size());
    QCOMPARE(panel->PageCount(), pages);
    QCOMPARE(panel->PageNo(), 1);
    auto *next = form.findChild<QToolButton *>(QStringLiteral("NextPageButton"));
    auto *previous = form.findChild<QToolButton *>(QStringLiteral("PrevPageButton"));
    auto *label = form.findChild<QLabel *>(QStringLiteral("PageLabel"));
    QVERIFY(next && previous && label);
    QCOMPARE(label->text(), QStringLiteral("1 / %1").arg(pages));
    // The bar with the page buttons shows with the report.
    QVERIFY(form.topPanel()->isVisibleTo(&form));
    QVERIFY(next->isVisibleTo(&form));
    QVERIFY(!previous->isEnabled());
    // Page 1 is already showing, so pages - 1 clicks reach the last page, where the next button
    // must be off.
    for (int page = 2; page <= pages; ++page) {
        next->click();
        QCOMPARE(panel->PageNo(), page);
        QCOMPARE(label->text(), QStringLiteral("%1 / %2").arg(page).arg(pages));
    }
    QVERIFY(!next->isEnabled());
    // Page Up on the panel goes back.
    QTest::keyClick(panel, Qt::Key_PageUp);
    QCOMPARE(panel->PageNo(), pages - 1);
    // Each shown page is a page of the report: its foot says which.
    for (int page = 1; page <= pages; ++page) {
        // The foot is looked for as one whole item, such as "2 / 3" on the second of three pages,
        // so a page recorded twice or out of order fails.
        QStringList texts;
        for (const RecordedPage::Item &item : panel->Page(page)->items())
            texts << item.text;
        QVERIFY(texts.contains(QStringLiteral("%1 / %2").arg(page).arg(pages)));
    }
    // The checklist's preview shows the checklist again, from its first
    // page (under the new rule Table 4 has a page of its own).
    action("N4")->trigger();
    // The panel stood on a later page of the report, so a 1 here shows that the new document
    // resets the position.
    QCOMPARE(panel->PageNo(), 1);
    QStringList first;
    for (const RecordedPage::Item &item : panel->Page(1)->items())
        first << item.text;
    QVERIFY(first.contains(QStringLiteral("構 造 チ ェ ッ ク リ ス ト")));
    // Takes the total from the panel, because pages counts the report and not the checklist.
    QCOMPARE(label->text(), QStringLiteral("1 / %1").arg(panel->PageCount()));
}

QTEST_MAIN(TestCalcReportCommands)
#include "tst_calcreportcommands.moc"
