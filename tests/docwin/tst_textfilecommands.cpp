/*
 * Drives the document window's file commands and checks what they do to the text, its modified
 * flag, the caption, the stored file name and the bytes on disk. The dialogs are scripted: a test
 * queues answers in f_->dialogs, triggers a command with choose() or closes the form, then reads
 * back the recorded requests, questions and errors. Answers have to be queued before the command
 * that takes them. Window and temporary directory are made anew for each test and each data row,
 * so no name, flag or file carries over.
 */
#include "docwin/textfile.h"
#include "docwin/textfilecommands.h"
#include "docwinfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvik;
using namespace tarvik::test;
using Answer = Dialogs::Answer;

class TestTextFileCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void modifiedFlag_data();
    void modifiedFlag();
    void openReadsAndNames();
    void openCancelled();
    void openFailures_data();
    void openFailures();
    void saveUntitledAsksForName();
    void saveAsCancelledChangesNothing();
    void saveFailureKeepsFlagAndNewName();
    void saveOntoANamedPipeFailsAtOnce();
    void closeLeavesNameAndSaveWritesEmptyFile();
    void closeQuestion_data();
    void closeQuestion();
    void closeWithoutChangesAsksNothing();
    void closeQuestionSaveFails();
    void exitDiscardsWithoutQuestion();
    void openAndSaveThroughThePageKeepsEveryByte();
    void charactersTheFileCannotHold_data();
    void charactersTheFileCannotHold();
    void closeQuestionKeepsTextWhenLossDeclined();

private:
    std::unique_ptr<DocWindowFixture> f_;
    // Deletes the directory and what the test wrote into it when reset, so tests need no clean-up
    // of their own files.
    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const QString &name) const { return dir_->filePath(name); }
    // The name kept by the form's commands: the full path, or 無題 while the text has no file. The
    // caption shows just the last part of a path.
    QString textFileName() { return docwin::textFileCommands(f_->form()).textFileName(); }
    // The text checklist's way of filling the page: empty it, add lines.
    void writeChecklist()
    {
        f_->memo().clear();
        f_->memo().append(QStringLiteral("line 1"));
        f_->memo().append(QStringLiteral("line 2"));
    }
};

void TestTextFileCommands::initTestCase()
{
    initApplication();
}

void TestTextFileCommands::init()
{
    f_ = std::make_unique<DocWindowFixture>();
    dir_ = std::make_unique<QTemporaryDir>();
}

void TestTextFileCommands::cleanup()
{
    // The window goes before the directory, so it is gone by the time the files it worked on are
    // deleted.
    f_.reset();
    dir_.reset();
}

void TestTextFileCommands::modifiedFlag_data()
{
    // A step that leaves the flag as it comes, then the step under test.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("step");
    // The expected flag after the step, whatever it was before.
    QTest::addColumn<bool>("modified");
    QTest::newRow("typing") << "saved"
                            << "type" << true;
    QTest::newRow("cut") << "saved"
                         << "cut" << true;
    QTest::newRow("paste") << "saved"
                           << "paste" << true;
    QTest::newRow("delete") << "saved"
                            << "delete" << true;
    // Copying and selecting start from a clear flag: they must not set it.
    QTest::newRow("copy") << "saved"
                          << "copy" << false;
    QTest::newRow("select all") << "saved"
                                << "selectall" << false;
    QTest::newRow("checklist ends set") << "saved"
                                        << "checklist" << true;
    // The steps that clear the flag start from typed text. From a clear flag these rows would pass
    // even if the step did nothing.
    QTest::newRow("open clears") << "typed"
                                 << "open" << false;
    QTest::newRow("save clears") << "typed"
                                 << "save" << false;
    QTest::newRow("close clears") << "typed"
                                  << "close" << false;
    QTest::newRow("exit clears") << "typed"
                                 << "exit" << false;
    QTest::newRow("closing the window clears") << "typed"
                                               << "closewindow" << false;
}

void TestTextFileCommands::modifiedFlag()
{
    QFETCH(QString, before);
    QFETCH(QString, step);
    QFETCH(bool, modified);
    QTextEdit &memo = f_->memo();
    QVERIFY(!memo.document()->isModified());

    const QString file = path(QStringLiteral("page.txt"));
    // The page holds a single line break where the file has CR LF, so these bytes read as
    // "first\nsecond\n".
    QVERIFY(putBytes(file, "first\r\nsecond\r\n"));
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");
    QCOMPARE(memo.toPlainText(), QStringLiteral("first\nsecond\n"));
    QVERIFY(!memo.document()->isModified());
    if (before == QLatin1String("typed")) {
        // The cursor stands at the start after opening, so the first line becomes "xyfirst".
        QTest::keyClicks(&memo, QStringLiteral("xy"));
        QVERIFY(memo.document()->isModified());
    }
    // Select "first" for the clipboard steps.
    QTextCursor cursor(memo.document());
    // A new cursor starts at position 0. Keeping the anchor there while moving to the end of the
    // block selects the first line, which is "xyfirst" in the typed rows.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    // Gives the paste step text to insert, independent of what an earlier test left on the
    // clipboard.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // For the row that closes the window with typed changes: No drops them, so no Save dialog
    // follows. In rows that ask nothing the answer stays in the queue.
    f_->dialogs.confirmAnswers << Answer::No;

    // A step name missing from this chain ends in QFAIL, so a misspelt row cannot pass by doing
    // nothing.
    if (step == QLatin1String("type"))
        QTest::keyClicks(&memo, QStringLiteral("z"));
    else if (step == QLatin1String("cut"))
        f_->choose("Cut1");
    else if (step == QLatin1String("paste"))
        f_->choose("Paste1");
    else if (step == QLatin1String("delete"))
        f_->choose("Delete1");
    else if (step == QLatin1String("copy"))
        f_->choose("Copy1");
    else if (step == QLatin1String("selectall"))
        f_->choose("Selectall1");
    else if (step == QLatin1String("checklist"))
        writeChecklist();
    else if (step == QLatin1String("open")) {
        f_->dialogs.openAnswers << file;
        f_->choose("Open1");
    } else if (step == QLatin1String("save"))
        f_->choose("Save1");
    else if (step == QLatin1String("close"))
        f_->choose("Close1");
    else if (step == QLatin1String("exit"))
        f_->choose("Exit1");
    else if (step == QLatin1String("closewindow"))
        f_->form().close();
    else
        QFAIL("unknown step");

    QCOMPARE(memo.document()->isModified(), modified);
    // A step that failed could leave the flag at the expected value by chance; an empty error list
    // rules that out.
    QCOMPARE(f_->dialogs.errors(), QStringList{});
}

void TestTextFileCommands::openReadsAndNames()
{
    const QString file = path(QStringLiteral("checklist.TVT"));
    // Shift_JIS bytes with mixed line ends. 95 5C is the one character 表 although 5C alone is a
    // backslash, CC A7 B2 D9 are four single-byte characters, and a lone CR and a lone LF each
    // count as a line break.
    QVERIFY(putBytes(file, "\x95\x5c\xcc\xa7\xb2\xd9\r\x87\x75\nend"));
    f_->memo().setPlainText(QStringLiteral("old"));
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");

    QCOMPARE(f_->dialogs.calls.size(), 1);
    const FileDialogRequest &dialog = f_->dialogs.calls.first().request;
    QCOMPARE(dialog.filter,
             QStringLiteral("テキストファイル（*.txt）|*.Txt|軸組み計算ファイル(*.TVT)|*.Tvt|"
                            "すべてのファイル(*.*)|*.*"));
    QCOMPARE(dialog.filterIndex, 1);
    // Open proposes no extension, unlike Save As, whose request carries "Txt".
    QCOMPARE(dialog.defaultExtension, QString());

    QCOMPARE(f_->memo().toPlainText(), QStringLiteral("表ﾌｧｲﾙ\n㎡\nend"));
    // Other tests rely on this: what they type after opening lands before the first character.
    QCOMPARE(f_->memo().textCursor().position(), 0);
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("checklist.TVT"));
    QCOMPARE(textFileName(), file);

    // Saved back with CR LF, nothing appended.
    f_->choose("Save1");
    // The lone CR and the lone LF both come back as CR LF, so the file changes here although the
    // text was not edited.
    QCOMPARE(fileBytes(file), QByteArray("\x95\x5c\xcc\xa7\xb2\xd9\r\n\x87\x75\r\nend"));
}

void TestTextFileCommands::openCancelled()
{
    QTest::keyClicks(&f_->memo(), QStringLiteral("kept"));
    f_->choose("Open1");
    // No answer was queued. The dialog is counted as unanswered and acts as if cancelled.
    QCOMPARE(f_->dialogs.unanswered, 1);
    QCOMPARE(f_->memo().toPlainText(), QStringLiteral("kept"));
    QVERIFY(f_->memo().document()->isModified());
    // Until a file is named the caption is the window's own title, while the stored name is
    // already 無題.
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("Tarvik入力＆表示"));
    QCOMPARE(textFileName(), QStringLiteral("無題"));
}

void TestTextFileCommands::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing.txt"
                             << "ﾌｧｲﾙ %1 は開けません.";
    QTest::newRow("a folder") << "folder"
                              << "ﾌｧｲﾙ %1 は開けません.";
    // This message has no %1, so the test compares it as it stands instead of filling in the path.
    QTest::newRow("too large") << "large.txt"
                               << "文字列の大きさが ﾒﾓ の制限を越えました.";
    QTest::newRow("a named pipe") << "pipe.txt"
                                  << "ﾌｧｲﾙ %1 は開けません.";
}

void TestTextFileCommands::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    {
        QFile large(path(QStringLiteral("large.txt")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // Sets the size to one byte over the limit without writing the contents.
        QVERIFY(large.resize(textfile::kCapacity + 1));
    }
    // Opening a pipe for reading normally waits for a writer, and there is none here. The row
    // shows that the command reports an error instead of hanging.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.txt"))).constData(), 0666), 0);
    // A named text with changes.
    const QString first = path(QStringLiteral("first.txt"));
    // Starting from a named and edited text lets the checks below show that a failed open leaves
    // text, flag, caption and name alone.
    QVERIFY(putBytes(first, "one"));
    f_->dialogs.openAnswers << first;
    f_->choose("Open1");
    QTest::keyClicks(&f_->memo(), QStringLiteral("+"));

    const QString file = path(name);
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");

    QCOMPARE(f_->dialogs.errors(),
             QStringList{message.contains(QLatin1String("%1")) ? message.arg(file) : message});
    // The "+" was typed at the start of "one"; nothing of the second file has come in.
    QCOMPARE(f_->memo().toPlainText(), QStringLiteral("+one"));
    QVERIFY(f_->memo().document()->isModified());
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("first.txt"));
    QCOMPARE(textFileName(), first);
}

void TestTextFileCommands::saveUntitledAsksForName()
{
    writeChecklist();
    // Has no extension, so the dialog's default one is added: "report" is saved as "report.Txt".
    const QString typed = path(QStringLiteral("report"));
    f_->dialogs.saveAnswers << typed;
    f_->choose("Save1");

    QCOMPARE(f_->dialogs.calls.size(), 1);
    const FileDialogRequest &dialog = f_->dialogs.calls.first().request;
    QCOMPARE(dialog.fileName, QStringLiteral("無題"));
    QCOMPARE(dialog.defaultExtension, QStringLiteral("Txt"));
    QCOMPARE(dialog.filter,
             QStringLiteral("テキストファイル(*.Txt)|*.Txt|軸組み計算ファイル(*.TVT)|*.TVT"));
    QCOMPARE(dialog.filterIndex, 1);

    // No line break is added after the last line.
    QCOMPARE(fileBytes(typed + QStringLiteral(".Txt")), QByteArray("line 1\r\nline 2"));
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("report.Txt"));
    QCOMPARE(textFileName(), typed + QStringLiteral(".Txt"));
    QVERIFY(!f_->memo().document()->isModified());

    // Now named: Save writes without asking, Save As proposes the name.
    QTest::keyClicks(&f_->memo(), QStringLiteral("x"));
    f_->choose("Save1");
    // Still the one dialog from the first save.
    QCOMPARE(f_->dialogs.calls.size(), 1);
    QCOMPARE(fileBytes(typed + QStringLiteral(".Txt")), QByteArray("line 1\r\nline 2x"));
    // No answer is queued, so this dialog is cancelled, but its request is recorded all the same.
    f_->choose("Saveas1");
    QCOMPARE(f_->dialogs.calls.last().request.fileName, typed + QStringLiteral(".Txt"));
}

void TestTextFileCommands::saveAsCancelledChangesNothing()
{
    QTest::keyClicks(&f_->memo(), QStringLiteral("text"));
    f_->choose("Saveas1");
    QCOMPARE(f_->dialogs.unanswered, 1);
    QVERIFY(f_->memo().document()->isModified());
    QCOMPARE(textFileName(), QStringLiteral("無題"));
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("Tarvik入力＆表示"));
    // Cancelling must not leave an empty file behind either.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{});
}

void TestTextFileCommands::saveFailureKeepsFlagAndNewName()
{
    QTest::keyClicks(&f_->memo(), QStringLiteral("text"));
    // The folder "nowhere" does not exist yet, so the file cannot be created.
    const QString bad = path(QStringLiteral("nowhere/out.Txt"));
    f_->dialogs.saveAnswers << bad;
    f_->choose("Saveas1");
    QCOMPARE(f_->dialogs.errors(),
             QStringList{QStringLiteral("ﾌｧｲﾙ %1 を作成できません.").arg(bad)});
    QVERIFY(f_->memo().document()->isModified());
    // The chosen name stays in force although nothing was written, while the flag still marks the
    // text as unsaved.
    QCOMPARE(textFileName(), bad);
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("out.Txt"));

    // A later Save tries that file again.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("nowhere")));
    // The text has a name now, so Save opens no dialog. With the folder in place, the same path
    // works.
    f_->choose("Save1");
    QCOMPARE(fileBytes(bad), QByteArray("text"));
    QVERIFY(!f_->memo().document()->isModified());
}

void TestTextFileCommands::saveOntoANamedPipeFailsAtOnce()
{
    QTest::keyClicks(&f_->memo(), QStringLiteral("text"));
    const QString pipe = path(QStringLiteral("pipe.Txt"));
    // Opening a pipe for writing normally waits until somebody reads from it, and nobody does
    // here.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    f_->dialogs.saveAnswers << pipe;
    ::alarm(60); // a save that waited for a reader would end the test here
    // The alarm signal ends the process by default, so a hanging save shows up as a crashed test.
    f_->choose("Saveas1");
    ::alarm(0);
    QCOMPARE(f_->dialogs.errors(),
             QStringList{QStringLiteral("ﾌｧｲﾙ %1 を作成できません.").arg(pipe)});
    QVERIFY(f_->memo().document()->isModified());
    // The pipe must still be a pipe: a save that put a new file in place of the old name would
    // have replaced it.
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
}

void TestTextFileCommands::closeLeavesNameAndSaveWritesEmptyFile()
{
    const QString file = path(QStringLiteral("named.txt"));
    QVERIFY(putBytes(file, "content\r\n"));
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");
    // Close empties the page but keeps the name, which is why the Save below goes to the same
    // file.
    f_->choose("Close1");
    QCOMPARE(f_->memo().toPlainText(), QString());
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("named.txt"));
    QCOMPARE(textFileName(), file);
    f_->choose("Save1");
    // The empty page is written as it is, so the former content is gone and the file has no bytes.
    QCOMPARE(fileBytes(file), QByteArray());
    // The one call is the open dialog: neither Close nor Save asked anything.
    QCOMPARE(f_->dialogs.calls.size(), 1);
}

void TestTextFileCommands::closeQuestion_data()
{
    QTest::addColumn<bool>("closeButton"); // "閉じる" on the lengths page
    QTest::addColumn<QList<Answer>>("confirm");
    QTest::addColumn<QStringList>("save");
    // Whether the window is still visible afterwards. "text" is what the page then holds, and
    // "written" names the one file expected in the directory, empty for none.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    const QString checklist = QStringLiteral("line 1\nline 2");
    QTest::newRow("close button, cancel keeps")
        << true << QList<Answer>{Answer::Cancel} << QStringList{} << true << checklist << "";
    QTest::newRow("close button, no closes")
        << true << QList<Answer>{Answer::No} << QStringList{} << false << ""
        << "";
    QTest::newRow("cancel keeps") << false << QList<Answer>{Answer::Cancel} << QStringList{} << true
                                  << checklist << "";
    QTest::newRow("no closes") << false << QList<Answer>{Answer::No} << QStringList{} << false << ""
                               << "";
    // The text is untitled, so Yes leads on to the Save As dialog, which takes its answer from the
    // save list.
    QTest::newRow("yes saves as and closes")
        << false << QList<Answer>{Answer::Yes} << QStringList{"saved.Txt"} << false << ""
        << "saved.Txt";
    // The empty save list cancels the Save As dialog. That does not stop the close: the page is
    // emptied and nothing is written. A save that fails, by contrast, keeps the window open.
    QTest::newRow("yes, then save as cancelled, still closes")
        << false << QList<Answer>{Answer::Yes} << QStringList{} << false << ""
        << "";
}

void TestTextFileCommands::closeQuestion()
{
    QFETCH(bool, closeButton);
    QFETCH(QList<Answer>, confirm);
    QFETCH(QStringList, save);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(QString, written);
    // The window has to be visible first, or the later check of isVisible() would say nothing
    // about the close.
    f_->form().show();
    writeChecklist();
    for (Answer answer : confirm)
        f_->dialogs.confirmAnswers << answer;
    for (const QString &name : save)
        f_->dialogs.saveAnswers << path(name);

    // Both ways of closing must ask the same question and treat the answers alike.
    if (closeButton) {
        auto *button = f_->form().findChild<QPushButton *>(QStringLiteral("Button2"));
        QVERIFY(button);
        button->click();
    } else {
        f_->form().close();
    }

    // Comparing the whole list also checks that the question comes just once.
    QCOMPARE(f_->dialogs.texts(QStringLiteral("confirm")),
             QStringList{QStringLiteral("Save Changes To 無題?")});
    QCOMPARE(f_->form().isVisible(), shown);
    QCOMPARE(f_->memo().toPlainText(), text);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files),
             written.isEmpty() ? QStringList{} : QStringList{written});
    if (!written.isEmpty())
        QCOMPARE(fileBytes(path(written)), QByteArray("line 1\r\nline 2"));
    QCOMPARE(f_->dialogs.errors(), QStringList{});
}

void TestTextFileCommands::closeWithoutChangesAsksNothing()
{
    const QString file = path(QStringLiteral("named.txt"));
    QVERIFY(putBytes(file, "content"));
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");
    f_->form().show();
    f_->form().close();
    QCOMPARE(f_->dialogs.texts(QStringLiteral("confirm")), QStringList{});
    QVERIFY(!f_->form().isVisible());
    // Closing empties the page even when there was nothing to ask about.
    QCOMPARE(f_->memo().toPlainText(), QString());
    // Shown again: the same name and caption.
    f_->form().showWindow();
    // The window object outlives its closing and keeps the file name, so it can be shown again.
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("named.txt"));
    QCOMPARE(textFileName(), file);

    // With changes, the question names the file.
    QTest::keyClicks(&f_->memo(), QStringLiteral("x"));
    f_->dialogs.confirmAnswers << Answer::Yes;
    f_->form().close();
    QCOMPARE(f_->dialogs.texts(QStringLiteral("confirm")),
             QStringList{QStringLiteral("Save Changes To %1?").arg(file)});
    // The page was emptied by the first close, so the typed x is the whole text and replaces
    // "content".
    QCOMPARE(fileBytes(file), QByteArray("x"));
}

void TestTextFileCommands::closeQuestionSaveFails()
{
    // The file exists; its save fails part way (a file size limit acts as a
    // full disk). The window stays open with its text and the old file.
    const QString file = path(QStringLiteral("named.txt"));
    QVERIFY(putBytes(file, "old"));
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");
    f_->form().show();
    QTextCursor cursor(f_->memo().document());
    cursor.select(QTextCursor::Document);
    // Replacing the text through a cursor is an edit and sets the flag; setPlainText() would leave
    // it clear. The 4096 characters are far more than the 16 bytes allowed below.
    cursor.insertText(QString(4096, QLatin1Char('y')));
    QVERIFY(f_->memo().document()->isModified());
    f_->dialogs.confirmAnswers << Answer::Yes;

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises this signal, which by default ends the process. Ignored, it
    // lets the write fail with an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Lowers the soft limit and leaves the hard one, so the old value can be set again without
    // privileges.
    limited.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    f_->form().close();
    // The limit holds for the whole process. It is lifted before the checks, because a failing
    // QCOMPARE returns from the function at once.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(f_->dialogs.errors(),
             QStringList{QStringLiteral("ﾌｧｲﾙ %1 を作成できません.").arg(file)});
    QVERIFY(f_->form().isVisible());
    QCOMPARE(f_->memo().toPlainText(), QString(4096, QLatin1Char('y')));
    QVERIFY(f_->memo().document()->isModified());
    // The old bytes survive a write that broke off, which emptying and rewriting the file in place
    // could not ensure.
    QCOMPARE(fileBytes(file), QByteArray("old"));
}

void TestTextFileCommands::exitDiscardsWithoutQuestion()
{
    f_->form().show();
    writeChecklist();
    f_->choose("Exit1");
    // No dialog of any kind was opened, although the text had changes.
    QCOMPARE(f_->dialogs.calls.size(), 0);
    QVERIFY(!f_->form().isVisible());
    QCOMPARE(f_->memo().toPlainText(), QString());
    QCOMPARE(textFileName(), QStringLiteral("無題"));
}

void TestTextFileCommands::openAndSaveThroughThePageKeepsEveryByte()
{
    // Bytes that form no character, a lone lead byte at the end, control
    // characters (NUL among them) and the NEC and IBM duplicates pass through
    // the page.
    const QString file = path(QStringLiteral("odd.TVT"));
    const QByteArray bytes =
        QByteArray("\x80\xa0\xfd\xfe\xff\x81 \x85\x40\xeb\x40\r\n"
                   "\x1a\x1c\x7f\t\x87\x9a\xee\xf9\xfa\x54\xee\xef\x87\x90\r\n") +
        QByteArray("\0\x0b\x0c", 3) + QByteArray("\xed\x40\xfa\x4a\x81\xe6\x95");
    QVERIFY(putBytes(file, bytes));
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");
    f_->choose("Save1");
    // Decoding alone would lose bytes that form no character and merge duplicate codes, so the
    // page has to carry enough to write back the original ones.
    QCOMPARE(fileBytes(file), bytes);

    // Typing at the start of the second line keeps the rest as it was.
    QTextCursor cursor(f_->memo().document());
    cursor.movePosition(QTextCursor::NextBlock);
    // Written as 81 E6, ahead of the 1A that began the line. The 87 9A further on, a second code
    // for the same character, must stay as it was.
    cursor.insertText(QStringLiteral("∵"));
    f_->choose("Save1");
    QCOMPARE(fileBytes(file),
             QByteArray("\x80\xa0\xfd\xfe\xff\x81 \x85\x40\xeb\x40\r\n"
                        "\x81\xe6\x1a\x1c\x7f\t\x87\x9a\xee\xf9\xfa\x54\xee\xef\x87\x90\r\n") +
                 QByteArray("\0\x0b\x0c", 3) + QByteArray("\xed\x40\xfa\x4a\x81\xe6\x95"));
    // The one call is the open dialog, so neither save asked about characters that cannot be
    // stored.
    QCOMPARE(f_->dialogs.calls.size(), 1);
}

void TestTextFileCommands::charactersTheFileCannotHold_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("modified");
    QTest::newRow("yes writes a question mark for each")
        << Answer::Yes << QByteArray("old\r\n?1 ???? ?\r\n\x81\xe6") << false;
    // Both refusals leave the old file untouched and the text marked as changed.
    QTest::newRow("no writes nothing") << Answer::No << QByteArray("old") << true;
    QTest::newRow("cancel writes nothing") << Answer::Cancel << QByteArray("old") << true;
}

void TestTextFileCommands::charactersTheFileCannotHold()
{
    QFETCH(Answer, answer);
    QFETCH(QByteArray, written);
    QFETCH(bool, modified);
    const QString file = path(QStringLiteral("named.txt"));
    QVERIFY(putBytes(file, "old"));
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");
    QTextCursor cursor(f_->memo().document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n€1 한😀é€ é\n∵"));
    f_->dialogs.confirmAnswers << answer;
    f_->choose("Save1");

    // The question lists each lost character once, in order of first appearance, although € and é
    // occur twice in the text.
    QCOMPARE(f_->dialogs.texts(QStringLiteral("confirm")),
             QStringList{QStringLiteral("次の文字は %1 に保存できません: € 한 😀 é\n"
                                        "保存すると、これらの文字はそれぞれ \"?\" になります。"
                                        "保存しますか?")
                             .arg(file)});
    QCOMPARE(fileBytes(file), written);
    QCOMPARE(f_->memo().document()->isModified(), modified);
    QCOMPARE(f_->dialogs.errors(), QStringList{});
}

void TestTextFileCommands::closeQuestionKeepsTextWhenLossDeclined()
{
    // Yes to the close question, then no to losing characters: nothing is
    // written and the window stays open with its text.
    const QString file = path(QStringLiteral("named.txt"));
    QVERIFY(putBytes(file, "old"));
    f_->dialogs.openAnswers << file;
    f_->choose("Open1");
    f_->form().show();
    QTextCursor cursor(f_->memo().document());
    cursor.insertText(QStringLiteral("€"));
    // Taken in this order: Yes to saving the changes, then Cancel when the save asks about the €
    // it cannot store.
    f_->dialogs.confirmAnswers << Answer::Yes << Answer::Cancel;
    f_->form().close();

    QCOMPARE(f_->dialogs.texts(QStringLiteral("confirm")).size(), 2);
    // A declined save counts as not saved, so the close is given up. Otherwise the text would be
    // lost.
    QVERIFY(f_->form().isVisible());
    QCOMPARE(f_->memo().toPlainText(), QStringLiteral("€old"));
    QCOMPARE(fileBytes(file), QByteArray("old"));
}

QTEST_MAIN(TestTextFileCommands)
#include "tst_textfilecommands.moc"
