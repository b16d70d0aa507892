// The command "物件情報...": its dialog through the program's dialogs, the
// details as part of the project (New, Open, Save, the change question) and
// in the text checklist's head.
#include "app/application.h"
#include "app/form1.h"
#include "app/projectdetailsdialog.h"
#include "core/today.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"
#include "sheet/projectcommands.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetstate.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

namespace {

QLineEdit *edit(QDialog &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

// What the dialog showed when it opened: name, site, designer, date.
using Shown = QStringList;

// A handler that records what the dialog shows, types the given texts (a
// null text leaves its edit alone) and presses the button.
std::function<int(QDialog &)> answer(Shown &shown, const QStringList &typed, const char *button)
{
    // shown is captured by reference and has to live until the dialog has run; the list of texts
    // is copied.
    return [&shown, typed, button](QDialog &dialog) {
        // This order is the index for both lists: 0 name, 1 site, 2 designer, 3 date.
        const char *names[] = {"NameEdit", "SiteEdit", "DesignerEdit", "DateEdit"};
        // Cleared on each run, so one list can serve several dialogs in a row, as in
        // saveOpenNew().
        shown.clear();
        for (int i = 0; i < 4; ++i) {
            QLineEdit *line = edit(dialog, names[i]);
            // A missing edit or button gives -1, which is neither Accepted nor Rejected, so the
            // command can't mistake it for either button.
            if (!line)
                return -1;
            shown << line->text();
            // value() returns a null text past the end of the list, so {"D邸"} changes the name
            // alone and {} changes nothing. An empty text that isn't null does get typed and
            // clears the edit.
            if (!typed.value(i).isNull())
                line->setText(typed.value(i));
        }
        auto *push = dialog.findChild<QPushButton *>(QLatin1String(button));
        if (!push)
            return -1;
        // click() runs the connected slots before it returns, so the result is already set on the
        // next line.
        push->click();
        return dialog.result();
    };
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // The marker text makes an unreadable file differ from an empty one in a failed comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed check here leaves only this helper; the test is marked as failed, but its remaining
    // lines still run.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestProjectDetailsCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void okWritesWithTodaysDate();
    void cancelWritesNothing();
    void dateKeptOnceSet();
    void okWithoutChangeIsNoChange();
    void saveOpenNew();
    void openWithoutDetailsEmptiesThem();
    void textChecklistHead();

private:
    QAction *action(const char *name) { return windows_->form1->findChild<QAction *>(name); }
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    // A reference to the details of the running session. Assigning through it sets up a state
    // without the dialog and without marking the project as changed, which
    // okWithoutChangeIsNoChange() relies on.
    ProjectDetails &details() { return projectcommands::session(form1()).extension.details; }
    QString path(const QString &name) const { return dir_->filePath(name); }

    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestProjectDetailsCommand::initTestCase()
{
    initApplication();
    // Fixes today for the whole class, so the date the dialog offers can be compared with a
    // constant.
    SetTodayFunction([] { return QDate(2026, 12, 16); });
}

void TestProjectDetailsCommand::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestProjectDetailsCommand::cleanup()
{
    windows_.reset();
    dialogs_.reset();
    dir_.reset();
}

void TestProjectDetailsCommand::okWritesWithTodaysDate()
{
    Shown shown;
    dialogs_->execHandlers << answer(shown, {QStringLiteral("山田邸"), {}, QStringLiteral("佐藤")},
                                     "OKButton");
    action("Details1")->trigger();
    QCOMPARE(dialogs_->texts("exec"), QStringList{"ProjectDetailsDialog"});
    QCOMPARE(dialogs_->unanswered, 0);
    // A project without a date is offered today's.
    QCOMPARE(shown, (QStringList{"", "", "", "2026/12/16"}));
    // The date was never typed: the offered one is stored because OK takes what the edits show.
    // The site was left alone and stays empty.
    QCOMPARE(details(), (ProjectDetails{"山田邸", "", "佐藤", "2026/12/16"}));
    QVERIFY(form2().sheetState().changedSinceSave());
}

void TestProjectDetailsCommand::cancelWritesNothing()
{
    Shown shown;
    dialogs_->execHandlers << answer(shown, {QStringLiteral("B邸"), QStringLiteral("横浜")},
                                     "CancelButton");
    action("Details1")->trigger();
    QCOMPARE(shown, (QStringList{"", "", "", "2026/12/16"}));
    // The dialog had offered a date, and cancelling must not leave even that behind.
    QCOMPARE(details(), ProjectDetails());
    QVERIFY(!form2().sheetState().changedSinceSave());
    QCOMPARE(dialogs_->errors(), QStringList());
}

void TestProjectDetailsCommand::dateKeptOnceSet()
{
    details() = {"A邸", "大阪", "鈴木", "2025/04/01"};
    Shown shown;
    // The last text is empty but not null, so the handler really clears the date; {} would have
    // left it standing.
    dialogs_->execHandlers << answer(shown, {{}, {}, {}, QString("")}, "OKButton");
    action("Details1")->trigger();
    QCOMPARE(shown, (QStringList{"A邸", "大阪", "鈴木", "2025/04/01"}));
    // The user emptied the date: it stays empty.
    QCOMPARE(details(), (ProjectDetails{"A邸", "大阪", "鈴木", ""}));
    QVERIFY(form2().sheetState().changedSinceSave());
}

void TestProjectDetailsCommand::okWithoutChangeIsNoChange()
{
    // The date has to be set here. With an empty one the dialog would offer today's, and OK would
    // store it, which is a change.
    details() = {"A邸", "", "", "2025/04/01"};
    Shown shown;
    dialogs_->execHandlers << answer(shown, {}, "OKButton");
    action("Details1")->trigger();
    QCOMPARE(details(), (ProjectDetails{"A邸", "", "", "2025/04/01"}));
    QVERIFY(!form2().sheetState().changedSinceSave());
}

void TestProjectDetailsCommand::saveOpenNew()
{
    Shown shown;
    dialogs_->execHandlers << answer(shown, {"C邸", "", "", "2026/12/01"}, "OKButton");
    action("Details1")->trigger();

    dialogs_->saveAnswers << path("c.TVD");
    action("Save1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    QVERIFY(!form2().sheetState().changedSinceSave());
    const QByteArray json =
        R"({"details":{"date":"2026/12/01","designer":"","name":"C邸","site":""},"format":1})";
    const QByteArray bytes = fileBytes(path("c.TVD"));
    // The project record fills bytes 0 to 485. After it come a four-byte tag at 486, the length of
    // the JSON at 490 and the JSON itself from 494 to the end of the file.
    QCOMPARE(bytes.mid(486, 4), QByteArray("TVX1"));
    // The length is stored lowest byte first: 0x52 is 5 x 16 + 2 = 82. It counts UTF-8 bytes, so 邸
    // adds three. The explicit size 4 is needed because the array would otherwise end at the first
    // zero.
    QCOMPARE(bytes.mid(490, 4), QByteArray("\x52\0\0\0", 4)); // 82 bytes
    QCOMPARE(bytes.mid(494), json);

    // New clears them, without a question (nothing changed since the save).
    action("New1")->trigger();
    QCOMPARE(details(), ProjectDetails());
    QCOMPARE(dialogs_->texts("confirm"), QStringList());

    // Open brings them back.
    dialogs_->openAnswers << path("c.TVD");
    action("Open1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(details(), (ProjectDetails{"C邸", "", "", "2026/12/01"}));

    // Edited details are a change New asks about.
    dialogs_->execHandlers << answer(shown, {"D邸"}, "OKButton");
    action("Details1")->trigger();
    // Cancelling the question must stop New altogether, which is why the edited name is still
    // there afterwards.
    dialogs_->confirmAnswers << Dialogs::Answer::Cancel;
    action("New1")->trigger();
    QCOMPARE(dialogs_->texts("confirm"), QStringList{"プロジェクトの変更を保存しますか?"});
    QCOMPARE(details().name, QStringLiteral("D邸"));
}

void TestProjectDetailsCommand::openWithoutDetailsEmptiesThem()
{
    // Just the 486 bytes of the record, with no tag, length or JSON behind them.
    writeFile(path("bare.TVD"), QByteArray(486, '\0'));
    // Set beforehand so that the test can tell details that Open emptied from details that were
    // empty all along.
    details() = {"A邸", "", "", ""};
    dialogs_->openAnswers << path("bare.TVD");
    action("Open1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(details(), ProjectDetails());
}

void TestProjectDetailsCommand::textChecklistHead()
{
    action("TextMu")->trigger();
    const QStringList form = form2().memo()->toPlainText().split(QLatin1Char('\n'));
    // The checklist without details serves as the reference. split() keeps empty pieces, so blank
    // lines count towards the 62.
    QCOMPARE(form.size(), 62);

    details() = {"E邸", "", "", "2026/12/16"};
    action("TextMu")->trigger();
    const QStringList lines = form2().memo()->toPlainText().split(QLatin1Char('\n'));
    // The head takes four lines, the last one blank. Site and designer are empty here and are left
    // out of the first line; nothing has been entered or calculated, so the lengths read 00.00.
    QCOMPARE(lines.mid(0, 4),
             (QStringList{
                 "物件名：E邸  作成日：2026/12/16",
                 "２階張り間 必要 00.00 存在 00.00 ＯＫ   １階張り間 必要 00.00 存在 00.00 ＯＫ",
                 "２階けた行 必要 00.00 存在 00.00 ＯＫ   １階けた行 必要 00.00 存在 00.00 ＯＫ",
                 "",
             }));
    // The rest must equal the reference line by line, which makes 4 + 62 = 66 lines in all.
    QCOMPARE(lines.mid(4), form);
}

QTEST_MAIN(TestProjectDetailsCommand)
#include "tst_projectdetails.moc"
