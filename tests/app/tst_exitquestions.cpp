// No unsaved work goes without a question: ending the program (終了 or the
// command window's close box) asks about the text page's unsaved text with
// the document window's own close question, then about a project sheet
// changed since the last New, Open or Save; New and Open ask the same before
// they replace a changed sheet.

#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;
using Answer = Dialogs::Answer;

namespace {

// The tests compare the questions word for word, so a change of wording in the program has to be
// made here too. The text question below is for a page that has no file name yet.
const QString kProjectQuestion = QStringLiteral("プロジェクトの変更を保存しますか?");
const QString kTextQuestion = QStringLiteral("Save Changes To 無題?");

} // namespace

// init() gives each data row its own folder, scripted dialogs and windows, and run() then brings
// the sheet or text page to the wanted state. Only after that does a test queue its answers and
// trigger the command, so what it reads from the dialogs comes from that command alone.
class TestExitQuestions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void endingTheProgram_data();
    void endingTheProgram();
    void bothWaysOfEndingAsk_data();
    void bothWaysOfEndingAsk();
    void textQuestionNamesTheFile();
    void newAndOpenAsk_data();
    void newAndOpenAsk();

private:
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    FieldStore &sheet() { return form2().sheet(); }
    void trigger(const char *name) { form1().findChild<QAction *>(name)->trigger(); }
    // Sends real key events, so the widget sees the text as typed by a user and the program notes
    // the change in its usual way.
    void typeInto(QWidget *widget, const QString &text)
    {
        widget->setFocus();
        QTest::keyClicks(widget, text);
    }
    // Steps that bring the program to the state a test starts from.
    void run(const QStringList &steps);
    // Lists the top folder only, sorted by name. The prepared "files/house.TVD" lies one level
    // down, so it never shows up in the comparisons.
    QStringList files() const { return QDir(dir_->path()).entryList(QDir::Files, QDir::Name); }
    QString path(const QString &name) const { return dir_->filePath(name); }

    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestExitQuestions::initTestCase()
{
    initApplication();
}

void TestExitQuestions::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The scripted dialogs are set up before the windows, so that no dialog of the program can
    // come up without them.
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("tarvik")));
    form1().show();
    // A project file to open: Edit2 "42".
    QDir(dir_->path()).mkdir("files");
    sheet().setText("Edit2", "42");
    // The name is given without an extension; the program adds it, and the file is later opened as
    // "house.TVD".
    dialogs_->saveAnswers << path("files/house");
    trigger("Save1");
    QCOMPARE(dialogs_->errors(), QStringList());
    trigger("New1"); // unchanged since the save: no question
    // The value a new sheet starts with. The tests rely on it differing both from the saved "42"
    // and from the typed "100".
    QCOMPARE(sheet().text("Edit2"), "00.00");
    // Forgets the save above, so that the checks of a test see only dialogs of its own.
    dialogs_->calls.clear();
    QCOMPARE(dialogs_->unanswered, 0);
}

void TestExitQuestions::cleanup()
{
    // The windows go first, while the scripted dialogs and the folder they may still refer to
    // exist.
    windows_.reset();
    dialogs_.reset();
    dir_.reset();
}

void TestExitQuestions::run(const QStringList &steps)
{
    // The steps run in the given order, and none of them may raise a question. A changed sheet
    // therefore has to be saved before "open" or "new", as in {"type", "save", "open"}.
    for (const QString &step : steps) {
        if (step == "type") {
            form2().showPage(form2().page(Form2::Page::Required));
            auto *edit = form2().findChild<QLineEdit *>("Edit2");
            // Selects the old content so that the keys replace it; otherwise "100" would be added
            // to what the field holds.
            edit->selectAll();
            typeInto(edit, "100");
        } else if (step == "text") {
            form2().showPage(form2().page(Form2::Page::Text));
            typeInto(form2().memo(), "memo");
        } else if (step == "option") {
            // Switches the side-portion option, so a second "option" in the same list would turn
            // it off again.
            form2().findChild<QAction *>("KOkuzi1")->trigger();
        } else if (step == "entry") {
            // Typed into the side-portion grid's editor and committed.
            auto *grid = form2().findChild<QTableWidget *>("StrGrid2");
            form2().showPage(form2().page(Form2::Page::WallRatio));
            grid->setCurrentCell(0, 1);
            grid->editItem(grid->item(0, 1));
            // The line edit exists only while a cell is being edited, so it has to be looked up
            // after editItem().
            auto *editor = grid->findChild<QLineEdit *>();
            QVERIFY(editor);
            QTest::keyClicks(editor, "12.5");
            // Return commits the text; until then it is only in the editor and not in the cell.
            QTest::keyClick(editor, Qt::Key_Return);
            // The grid takes the text in a posted event.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            QCOMPARE(grid->item(0, 1)->text(), "12.5");
        } else if (step == "check") {
            form2().findChild<QAbstractButton *>("Button1")->click();
        } else if (step == "calc") {
            trigger("A1");
        } else if (step == "clear") {
            trigger("K41");
        } else if (step == "save") {
            // Writes "saved.TVD" into the top folder, so the file is there before the command
            // under test and counts as already present.
            dialogs_->saveAnswers << path("saved");
            trigger("Save1");
        } else if (step == "open") {
            dialogs_->openAnswers << path("files/house.TVD");
            trigger("Open1");
            // Makes sure that the prepared file was really loaded, since a row with this step
            // would otherwise test the wrong sheet.
            QCOMPARE(sheet().text("Edit2"), "42");
        } else if (step == "new") {
            trigger("New1");
        } else {
            // Catches a misspelt step, which would otherwise leave the program unchanged and let a
            // row pass for the wrong reason.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(dialogs_->texts("confirm"), QStringList()); // nothing asked so far
    // Drops the record of the save and open dialogs used on the way, so the counts after the
    // command start from nothing.
    dialogs_->calls.clear();
}

void TestExitQuestions::endingTheProgram_data()
{
    // A row gives the way to the starting state, the queued answers and save names, and then what
    // must come out: whether the program ends, the questions in order, the files newly written and
    // whether an error is shown.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("saveAs"); // "" cancels the dialog
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<bool>("failed");

    using L = QList<Answer>;
    const QStringList project{kProjectQuestion};
    const QStringList text{kTextQuestion};
    const QStringList both{kTextQuestion, kProjectQuestion};
    const QStringList none;

    // Nothing to lose.
    QTest::newRow("sheet as New made it")
        << QStringList{} << L{} << none << true << none << none << false;
    QTest::newRow("sheet as Open made it")
        << QStringList{"type", "save", "open"} << L{} << none << true << none << none << false;
    QTest::newRow("sheet saved after typing")
        << QStringList{"type", "save"} << L{} << none << true << none << none << false;

    // A changed sheet.
    QTest::newRow("typed, no") << QStringList{"type"} << L{Answer::No} << none << true << project
                               << none << false;
    QTest::newRow("typed, cancel")
        << QStringList{"type"} << L{Answer::Cancel} << none << false << project << none << false;
    QTest::newRow("typed, yes, saved") << QStringList{"type"} << L{Answer::Yes} << QStringList{"p"}
                                       << true << project << QStringList{"p.TVD"} << false;
    // Giving up the save dialog counts as cancelling the whole command: the program goes on, with
    // no file and no error.
    QTest::newRow("typed, yes, save cancelled")
        << QStringList{"type"} << L{Answer::Yes} << QStringList{""} << false << project << none
        << false;
    // The folder "nofolder" does not exist, so the write fails. The program must show an error and
    // go on running, or the typed values would be lost.
    QTest::newRow("typed, yes, save fails")
        << QStringList{"type"} << L{Answer::Yes} << QStringList{"nofolder/p"} << false << project
        << none << true;
    // Running the calculation changes the sheet's results, so it counts as unsaved work even
    // though nothing was typed.
    QTest::newRow("calculated only")
        << QStringList{"calc"} << L{Answer::Cancel} << none << false << project << none << false;
    QTest::newRow("cleared only") << QStringList{"clear"} << L{Answer::Cancel} << none << false
                                  << project << none << false;
    QTest::newRow("typed after open")
        << QStringList{"open", "type"} << L{Answer::No} << none << true << project << none << false;

    // The side-portion page belongs to the project.
    QTest::newRow("side-portion option turned on")
        << QStringList{"option"} << L{Answer::Cancel} << none << false << project << none << false;
    // The save between the two steps clears the change made by the option, so the question can
    // only come from the entry. The check row below is built the same way.
    QTest::newRow("side-portion entry typed")
        << QStringList{"option", "save", "entry"} << L{Answer::Cancel} << none << false << project
        << none << false;
    QTest::newRow("side-portion check run")
        << QStringList{"option", "save", "check"} << L{Answer::Cancel} << none << false << project
        << none << false;
    // Saving covers the side-portion page too: after it nothing is left to ask about.
    QTest::newRow("side-portion entry saved")
        << QStringList{"option", "entry", "save"} << L{} << none << true << none << none << false;

    // Unsaved text on the text page.
    QTest::newRow("text, no") << QStringList{"text"} << L{Answer::No} << none << true << text
                              << none << false;
    QTest::newRow("text, cancel") << QStringList{"text"} << L{Answer::Cancel} << none << false
                                  << text << none << false;
    QTest::newRow("text, yes, saved") << QStringList{"text"} << L{Answer::Yes} << QStringList{"t"}
                                      << true << text << QStringList{"t.Txt"} << false;
    QTest::newRow("text, yes, save cancelled") << QStringList{"text"} << L{Answer::Yes}
                                               << QStringList{""} << false << text << none << false;
    QTest::newRow("text, yes, save fails")
        << QStringList{"text"} << L{Answer::Yes} << QStringList{"nofolder/t"} << false << text
        << none << true;

    // Both: the text first.
    QTest::newRow("both, no, no") << QStringList{"type", "text"} << L{Answer::No, Answer::No}
                                  << none << true << both << none << false;
    // One answer is enough, because cancelling at the text stops the command before the project
    // question is reached.
    QTest::newRow("both, cancel at the text") << QStringList{"type", "text"} << L{Answer::Cancel}
                                              << none << false << text << none << false;
    QTest::newRow("both, no, cancel")
        << QStringList{"type", "text"} << L{Answer::No, Answer::Cancel} << none << false << both
        << none << false;
    // The save names are used in the order of the questions, text before project, while the
    // written files are listed by name.
    QTest::newRow("both, yes, yes")
        << QStringList{"type", "text"} << L{Answer::Yes, Answer::Yes} << QStringList{"t", "p"}
        << true << both << QStringList{"p.TVD", "t.Txt"} << false;
}

void TestExitQuestions::endingTheProgram()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, saveAs);
    QFETCH(bool, ends);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, written);
    QFETCH(bool, failed);

    run(steps);
    // Queued only after run(), which insists that no question was asked on the way.
    dialogs_->confirmAnswers.append(answers);
    for (const QString &name : saveAs)
        dialogs_->saveAnswers << (name.isEmpty() ? QString() : path(name));
    // Taken after the steps, so a file written by a "save" step is part of the starting state and
    // only new files count.
    const QStringList before = files();

    trigger("Exit2");
    QCOMPARE(!form1().isVisible(), ends);
    QCOMPARE(dialogs_->texts("confirm"), questions);
    // The expected files are the old ones plus those of the row, sorted to match the order files()
    // gives. A row that writes nothing thus also proves that no stray file was left.
    QStringList expected = before + written;
    expected.sort();
    QCOMPARE(files(), expected);
    QCOMPARE(dialogs_->errors().size(), failed ? 1 : 0);
    // Fails if a dialog came up for which the row had no answer left, so an extra question cannot
    // go unnoticed.
    QCOMPARE(dialogs_->unanswered, 0);
    if (written.contains("p.TVD"))
        QCOMPARE(QFileInfo(path("p.TVD")).size(), 486);
    if (written.contains("t.Txt")) {
        QFile file(path("t.Txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The text is written as typed, with no line end added.
        QCOMPARE(file.readAll(), QByteArray("memo"));
    }
    // Still running: nothing the user had is gone.
    if (!ends) {
        // Both sides are true or false together: Edit2 holds "100" exactly when the row typed it.
        // A row that only calculates thus also checks that the value did not appear from
        // elsewhere.
        QCOMPARE(sheet().text("Edit2") == "100", steps.contains("type"));
        QCOMPARE(form2().memo()->toPlainText() == "memo", steps.contains("text"));
    }
}

void TestExitQuestions::bothWaysOfEndingAsk_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("終了") << false;
    QTest::newRow("close box") << true;
}

void TestExitQuestions::bothWaysOfEndingAsk()
{
    QFETCH(bool, closeBox);
    run({"type"});
    // Gives true if the program ended. close() reports by itself whether the window accepted; the
    // menu command reports nothing, so there the window's visibility stands in for it.
    const auto end = [&] {
        if (closeBox)
            return form1().close();
        trigger("Exit2");
        return !form1().isVisible();
    };

    dialogs_->confirmAnswers << Answer::Cancel;
    QVERIFY(!end());
    QVERIFY(form1().isVisible());
    // The cancelled attempt must leave the sheet marked as changed, so the second attempt asks
    // again; that is why two equal questions are expected below.
    dialogs_->confirmAnswers << Answer::No;
    QVERIFY(end());
    QVERIFY(!form1().isVisible());
    QCOMPARE(dialogs_->texts("confirm"), (QStringList{kProjectQuestion, kProjectQuestion}));
}

void TestExitQuestions::textQuestionNamesTheFile()
{
    // The text page's file once it has a name: the question names its path.
    form2().showPage(form2().page(Form2::Page::Text));
    typeInto(form2().memo(), "first");
    // Saved as "named.Txt": the program adds the extension, and the question later shows the full
    // path with it.
    dialogs_->saveAnswers << path("named");
    form2().findChild<QAction *>("Saveas1")->trigger();
    // Makes the page differ from its file again; without this there would be nothing to ask about
    // at the end.
    typeInto(form2().memo(), " more");
    // Removes the save dialog of the step above, so the later check for no save dialog sees only
    // the ending itself.
    dialogs_->calls.clear();

    dialogs_->confirmAnswers << Answer::Yes; // saves under the name, no dialog
    trigger("Exit2");
    QVERIFY(!form1().isVisible());
    QCOMPARE(dialogs_->texts("confirm"), QStringList{"Save Changes To " + path("named.Txt") + "?"});
    QCOMPARE(dialogs_->texts("save"), QStringList());
    QFile file(path("named.Txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must hold both pieces: the first from the earlier save, the second written over the
    // same name on the way out.
    QCOMPARE(file.readAll(), QByteArray("first more"));
}

void TestExitQuestions::newAndOpenAsk_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("saveAs");
    // Two separate results: whether the question comes up, and whether the command then replaces
    // the sheet. They differ in both directions, as an unchanged sheet is replaced without a
    // question and a cancelled one is kept after it.
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<bool>("failed");

    using L = QList<Answer>;
    const QStringList none;
    // The nine rows are made once for each command, since both must treat a changed sheet alike.
    // The command's name in the row title keeps the titles apart.
    for (const char *command : {"New1", "Open1"}) {
        QTest::addRow("%s: unchanged", command)
            << command << QStringList{} << L{} << none << false << true << none << false;
        QTest::addRow("%s: typed, cancel", command)
            << command << QStringList{"type"} << L{Answer::Cancel} << none << true << false << none
            << false;
        QTest::addRow("%s: typed, no", command) << command << QStringList{"type"} << L{Answer::No}
                                                << none << true << true << none << false;
        QTest::addRow("%s: typed, yes, saved", command)
            << command << QStringList{"type"} << L{Answer::Yes} << QStringList{"p"} << true << true
            << QStringList{"p.TVD"} << false;
        QTest::addRow("%s: typed, yes, save cancelled", command)
            << command << QStringList{"type"} << L{Answer::Yes} << QStringList{""} << true << false
            << none << false;
        QTest::addRow("%s: typed, yes, save fails", command)
            << command << QStringList{"type"} << L{Answer::Yes} << QStringList{"nofolder/p"} << true
            << false << none << true;
        QTest::addRow("%s: calculated", command)
            << command << QStringList{"calc"} << L{Answer::Cancel} << none << true << false << none
            << false;
        // Opening a file leaves the sheet unchanged, just as saving does, so the next command goes
        // straight on.
        QTest::addRow("%s: after open", command)
            << command << QStringList{"open"} << L{} << none << false << true << none << false;
        QTest::addRow("%s: typed, then saved", command)
            << command << QStringList{"type", "save"} << L{} << none << false << true << none
            << false;
    }
}

void TestExitQuestions::newAndOpenAsk()
{
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, saveAs);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    QFETCH(QStringList, written);
    QFETCH(bool, failed);

    run(steps);
    // Read after the steps: "100" if the row typed it, otherwise whatever the sheet holds. A
    // refused command must leave this value in place.
    const QString typed = sheet().text("Edit2");
    // Hidden first because the steps may have opened the window, so that its being visible
    // afterwards can only come from the command.
    form2().hide();
    const QString caption = form1().windowTitle();
    dialogs_->confirmAnswers.append(answers);
    for (const QString &name : saveAs)
        dialogs_->saveAnswers << (name.isEmpty() ? QString() : path(name));
    const bool open = command == "Open1";
    // Queued for the refused rows too, where the dialog must not be reached. The count of open
    // dialogs below tells whether it was used.
    if (open)
        dialogs_->openAnswers << path("files/house.TVD");
    const QStringList before = files();

    trigger(qPrintable(command));
    QCOMPARE(dialogs_->texts("confirm"), asked ? QStringList{kProjectQuestion} : QStringList());
    QStringList expected = before + written;
    expected.sort();
    QCOMPARE(files(), expected);
    // A failed save gives one error and no more, and the row then also expects the sheet to be
    // kept.
    QCOMPARE(dialogs_->errors().size(), failed ? 1 : 0);
    // Open's dialog comes only after the question let it go on.
    QCOMPARE(dialogs_->texts("open").size(), open && replaced ? 1 : 0);
    if (replaced) {
        // "42" is what init() saved into the prepared file, and "00.00" is the start value of a
        // new sheet. Neither equals the typed "100", so a sheet that was not replaced shows up
        // here.
        QCOMPARE(sheet().text("Edit2"), open ? "42" : "00.00");
        QVERIFY(form2().isVisible());
    } else {
        // Nothing of the command happened.
        QCOMPARE(sheet().text("Edit2"), typed);
        // The caption was taken before the command, so a refused one must not have touched it
        // either.
        QCOMPARE(form1().windowTitle(), caption);
        QVERIFY(!form2().isVisible());
    }
    QCOMPARE(dialogs_->unanswered, 0);
}

QTEST_MAIN(TestExitQuestions)
#include "tst_exitquestions.moc"
