// "PDFに保存(&D)...": the checklist page as a PDF from the command window, with
// no printer at all, the same page tarvik-check --pdf draws.

#include "pdftools.h"
#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/projectcommands.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include "../report/filledsheet.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

// Triggers the PDF menu action with the answers to its dialogs scripted beforehand, then judges
// the outcome by the dialog calls recorded and the files left in a temporary folder. Windows,
// script and folder are made anew for each test, so nothing carries over. Tests that need a
// project write one to that folder and open it from there. The saved page is also read back with
// outside PDF programs and compared with the one the command-line checker draws from the same
// file.
Q_DECLARE_METATYPE(tarvik::Dialogs::Answer)

namespace {

// Gives back standard output only. A program that can't be started, or that runs longer than 60
// seconds, yields an empty array and leaves *status as the caller set it.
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

// The value of one line of pdfinfo's report.
QString info(const QString &pdf, const QString &key)
{
    const QString report = QString::fromUtf8(run("pdfinfo", {pdf}));
    // The key goes into the pattern unescaped, so it must be plain text. The colon has to follow
    // it directly: "Pages" finds "Pages: 1" but not "Page size: ...". No match gives an empty
    // string.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(report).captured(1).trimmed();
}

// Every word of the page with its box, as pdftotext finds them.
QByteArray wordBoxes(const QString &pdf)
{
    const QByteArray html = run("pdftotext", {"-bbox", pdf, "-"});
    const qsizetype page = html.indexOf("<page");
    // Whatever stands before the first page element is cut off, so two PDFs are compared by their
    // pages alone. Output without a page becomes an empty array.
    return page < 0 ? QByteArray() : html.mid(page);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, which then fails the caller's check of the
    // contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPdfCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuItemFollowsThePreview();
    void savesTheCheckerPage();
    void proposedName_data();
    void proposedName();
    void cancelDoesNothing();
    void asksWhenResultsAreOutOfDate_data();
    void asksWhenResultsAreOutOfDate();
    void failureShowsTheError_data();
    void failureShowsTheError();

private:
    QAction *action(const char *name) { return windows_->form1->findChild<QAction *>(name); }
    // Only forms the name inside the test's folder; nothing is created.
    QString path(const QString &name) const { return dir_->filePath(name); }
    // A project file of the distinct sheet, opened as 開く opens it.
    void openProject(const QString &name);

    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestPdfCommand::initTestCase()
{
    initApplication();
}

void TestPdfCommand::init()
{
    // The script is in place before the windows are made, and cleanup() drops the windows first,
    // so it outlives them.
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    dir_ = std::make_unique<QTemporaryDir>();
    // A failed check in init() makes Qt Test skip the test function itself.
    QVERIFY(dir_->isValid());
}

void TestPdfCommand::cleanup()
{
    windows_.reset();
    dialogs_.reset();
    dir_.reset();
}

void TestPdfCommand::openProject(const QString &name)
{
    // The sheet passes through a real file, so the window and the command-line checker can both
    // read the same stored values.
    MemorySheet sheet;
    test::fillDistinct(sheet);
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    writeProjectFile(path(name), record);
    projectcommands::openProject(*windows_->form1, *windows_->form2, path(name));
}

void TestPdfCommand::menuItemFollowsThePreview()
{
    const QList<QAction *> items =
        windows_->form1->findChild<QMenu *>(QStringLiteral("K1"))->actions();
    const qsizetype preview = items.indexOf(action("N4"));
    // Without this check a missing N4 would give -1, and the next line would look at item 0
    // instead of a neighbour.
    QVERIFY(preview >= 0);
    QCOMPARE(items.value(preview + 1), action("SavePdf1"));
    QCOMPARE(action("SavePdf1")->text(), QStringLiteral("PDFに保存(&D)..."));
    QVERIFY(action("SavePdf1")->isEnabled());
}

void TestPdfCommand::savesTheCheckerPage()
{
    openProject(QStringLiteral("house.TVD"));
    // Queued before the trigger, because the save dialog asks for its answer while the action
    // runs.
    dialogs_->saveAnswers << path("out.pdf");
    action("SavePdf1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());

    const QString pdf = path("out.pdf");
    QVERIFY(readAll(pdf).startsWith("%PDF-"));
    // The checks above need no outside program; those below start pdfinfo, pdftotext and pdffonts.
    TARVIK_NEEDS_PDF_TOOLS();
    QCOMPARE(info(pdf, "Title"), QStringLiteral("house"));
    QCOMPARE(info(pdf, "Creator"), QStringLiteral("Tarvik 1.81"));
    QCOMPARE(info(pdf, "Pages"), QStringLiteral("1"));
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595.3 x 841.9, shown rounded.
    QCOMPARE(info(pdf, "Page size"), QStringLiteral("595 x 842 pts (A4)"));

    // The same words at the same places as the command-line tool's page of
    // the same project, the sheet as stored.
    int status = -1;
    run(QStringLiteral(TARVIK_CHECK_PATH),
        {"--no-calc", "--pdf", path("check.pdf"), path("house.TVD")}, &status);
    QVERIFY(QFile::exists(path("check.pdf")));
    const QByteArray words = wordBoxes(pdf);
    // Two empty word lists would also compare equal at the end, so a value known to be on the
    // sheet is looked for first.
    QVERIFY(words.contains(">40.02</word>")); // the distinct sheet is on it
    // The page's face "ＭＳ Ｐゴシック" is the proportional IPA font, as on the
    // printer.
    const QByteArray fonts = run("pdffonts", {pdf});
    QVERIFY2(fonts.contains("IPAPGothic"), fonts.constData());
    QCOMPARE(words, wordBoxes(path("check.pdf")));
}

void TestPdfCommand::proposedName_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("project file") << "house.TVD"
                                  << "house.pdf";
    // Only the last suffix is exchanged: "a.b.tvd" keeps "a.b".
    QTest::newRow("dots in the name") << "a.b.tvd"
                                      << "a.b.pdf";
    QTest::newRow("no file yet") << ""
                                 << "無題.pdf";
}

void TestPdfCommand::proposedName()
{
    QFETCH(QString, project);
    QFETCH(QString, proposed);

    if (!project.isEmpty())
        openProject(project);
    // No answer is queued, so the dialog counts as cancelled and only its request is examined.
    action("SavePdf1")->trigger();
    QCOMPARE(dialogs_->calls.size(), 1);
    const FileDialogRequest request = dialogs_->calls.first().request;
    QCOMPARE(dialogs_->calls.first().kind, QStringLiteral("save"));
    QCOMPARE(request.filter, QStringLiteral("PDF(*.pdf)|*.pdf"));
    QCOMPARE(request.defaultExtension, QStringLiteral("pdf"));
    // With a project open the proposal is a full path in the project's folder; without one it is a
    // bare file name.
    QCOMPARE(request.fileName, project.isEmpty() ? proposed : path(proposed));
}

void TestPdfCommand::cancelDoesNothing()
{
    openProject(QStringLiteral("house.TVD"));
    const QString caption = windows_->form1->windowTitle();
    action("SavePdf1")->trigger();
    // One dialog found no scripted answer: the save dialog, which is thereby cancelled.
    QCOMPARE(dialogs_->unanswered, 1);
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"house.TVD"});
    QCOMPARE(windows_->form1->windowTitle(), caption);
}

void TestPdfCommand::asksWhenResultsAreOutOfDate_data()
{
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("cancel") << Dialogs::Answer::Cancel << QStringList{"confirm"};
    QTest::newRow("no") << Dialogs::Answer::No << QStringList{"confirm", "save"};
    // The four notices are the verdicts of the calculation, and they must all come before the save
    // dialog.
    QTest::newRow("yes: calculated first")
        << Dialogs::Answer::Yes
        << QStringList{"confirm", "notice", "notice", "notice", "notice", "save"};
}

void TestPdfCommand::asksWhenResultsAreOutOfDate()
{
    QFETCH(Dialogs::Answer, answer);
    QFETCH(QStringList, kinds);

    openProject(QStringLiteral("house.TVD"));
    auto *edit = windows_->form2->findChild<QLineEdit *>(QStringLiteral("Edit2"));
    windows_->form2->showPage(windows_->form2->page(Form2::Page::Required));
    edit->setFocus();
    // With the old value selected, the keys replace it instead of being added to it. This edit is
    // what puts the opened results out of date.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("99.99"));

    dialogs_->confirmAnswers << answer;
    // Queued for the cancel row too, so that a save dialog shown there by mistake would be
    // answered and noticed.
    dialogs_->saveAnswers << path("out.pdf");
    action("SavePdf1")->trigger();
    QStringList shown;
    for (const ScriptedDialogs::Call &call : dialogs_->calls)
        shown << call.kind;
    QCOMPARE(shown, kinds);
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(QFile::exists(path("out.pdf")), answer != Dialogs::Answer::Cancel);
}

void TestPdfCommand::failureShowsTheError_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "missing/out.pdf"
                                    << "フォルダ %1/missing がありません.";
    QTest::newRow("a folder in the way") << "folder.pdf"
                                         << "ﾌｧｲﾙへのｱｸｾｽが拒否されました.";
}

void TestPdfCommand::failureShowsTheError()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    // Both rows run with this folder present. The file inside keeps it from being empty, so the
    // checks below can tell whether the folder or its contents were touched.
    QVERIFY(QDir(dir_->path()).mkdir("folder.pdf"));
    QFile inside(path("folder.pdf/kept"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();

    dialogs_->saveAnswers << path(target);
    action("SavePdf1")->trigger();
    // %1 stands for the temporary folder and occurs only in the first row's message.
    QCOMPARE(dialogs_->errors(), QStringList{message.arg(dir_->path())});
    QVERIFY(QFileInfo(path("folder.pdf")).isDir());
    QVERIFY(QFile::exists(path("folder.pdf/kept")));
    // The missing folder is reported, not created.
    QVERIFY(!QFile::exists(path("missing")));
    // Nothing half-written is left beside the target.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"folder.pdf"});
}

// Supplies main() with an application object and runs the private slots; the moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPdfCommand)
#include "tst_pdfcommand.moc"
