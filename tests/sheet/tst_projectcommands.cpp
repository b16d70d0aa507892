/*
 * Drives the project commands Save1, Open1, New1 and K41 through the real windows and checks what
 * they leave behind: the sheet's texts, the file's bytes, the caption, the menu state and the
 * visible page. A test queues the dialogs' answers first, because the dialogs open while the
 * action is being triggered, then triggers the action and reads the log of ScriptedDialogs. To see
 * what a command changed, a test fills the sheet, takes a snapshot as a list of lines, and
 * compares it with a second snapshot afterwards. Windows, dialogs and folder are new for each run.
 */
#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/projectcommands.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetfields.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

// Lets this type be a column of the data table in unreadableDataAfterTheRecord_data, whose values
// pass through Qt's meta type system. The macro has to stand outside any namespace, hence the full
// name.
Q_DECLARE_METATYPE(tarvik::Dialogs::Answer)

namespace {

// Everything the sheet holds, one line per field, to see what a command
// changed.
QStringList snapshot(const FieldStore &sheet)
{
    QStringList lines;
    QStringList names = fields::numberFields();
    names << fields::kCoefficientUpper << fields::kCoefficientGround;
    // The name goes in front of each text, so a failed comparison of two snapshots shows which
    // field differs, and the order is fixed so that equal sheets give equal lists.
    for (const QString &name : names)
        lines << name + '=' + sheet.text(name);
    for (int c = 0; c < fields::kGridColumns; ++c) {
        for (int r = 0; r < fields::kGridRows; ++r)
            lines << QStringLiteral("cell %1,%2=").arg(c).arg(r) + sheet.cell(c, r);
    }
    lines << QStringLiteral("combo=%1 %2").arg(sheet.comboIndex()).arg(sheet.comboText());
    // Any choice other than Heavy gives the light line. saveAndOpen looks for this exact line and
    // replaces it, so the wording here and there must agree.
    lines << QStringLiteral("roof=%1").arg(sheet.roofChoice() == RoofChoice::Heavy ? "heavy"
                                                                                   : "light");
    return lines;
}

// A project whose every mirrored field holds a text of its own.
void fillProject(FieldStore &sheet)
{
    int n = 0;
    for (const QString &name : fields::numberFields()) {
        ++n;
        // The running number keeps the texts apart, so a value restored into the wrong field
        // shows: the 1st field gets "1.1", the 10th "10.0", the 12th "12.2".
        sheet.setText(name, QStringLiteral("%1.%2").arg(n).arg(n % 10));
    }
    // Full-width digits take two bytes each in the record and "5" takes one, so this text is 2 + 2
    // + 1 = 5 bytes long. It tests the conversion both ways without being cut.
    sheet.setText("Edit2", "１２5");
    sheet.setText(fields::kCoefficientUpper, "0.21");
    sheet.setText(fields::kCoefficientGround, "0.33");
    for (int c = 0; c < fields::kGridColumns; ++c) {
        // Starts at row 1 because row 0 holds headings, such as " 2階" in column 0. Column and row
        // make up the text: cell 1,2 becomes "12.5", the value unreadableDataAfterTheRecord looks
        // for.
        for (int r = 1; r < fields::kGridRows; ++r)
            sheet.setCell(c, r, QStringLiteral("%1%2.5").arg(c).arg(r));
    }
    sheet.setComboIndex(2);
    // Replaces the number the loop gave this field. It follows the combo index so that 2.5 stands
    // whatever selecting an item does to the text.
    sheet.setText("Edit54", "2.5");
    sheet.setRoofChoice(RoofChoice::Heavy);
}

QString pageName(const Form2 &form)
{
    return form.pageControl()->currentWidget()->objectName();
}

} // namespace

// Qt Test runs init and cleanup around each test function, and around each row of those with a
// _data function.
class TestProjectCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveAndOpen();
    void saveKeepsLongTexts();
    void saveCancelled();
    void packagedExampleSavesUnchanged();
    void saveFails();
    void openCancelled();
    void openEmptyFile();
    void openFails_data();
    void openFails();
    void unreadableDataAfterTheRecord_data();
    void unreadableDataAfterTheRecord();
    void newProject();
    void clearSheet();

private:
    // Looks the action up by object name on every call, since the windows, and the actions with
    // them, are replaced between tests.
    QAction *action(const char *name) { return windows_->form1->findChild<QAction *>(name); }
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    FieldStore &sheet() { return windows_->form2->sheet(); }
    QString path(const QString &name) const { return dir_->filePath(name); }

    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestProjectCommands::initTestCase()
{
    initApplication();
}

void TestProjectCommands::init()
{
    // The scripted dialogs are in place before the windows exist, so no command can run without
    // them.
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    dir_ = std::make_unique<QTemporaryDir>();
    // A failed check in init makes Qt Test skip the test function itself, so the tests can rely on
    // the folder and the fields being there.
    QVERIFY(dir_->isValid());
    // The sheet is there: the commands below act on its widgets.
    QVERIFY(sheet().hasField("Edit58"));
    QCOMPARE(sheet().cell(0, 0), " 2階");
}

void TestProjectCommands::cleanup()
{
    // The windows go first, while the scripted dialogs are still in place; the folder goes last,
    // when no window is left that could use its files.
    windows_.reset();
    dialogs_.reset();
    dir_.reset();
}

void TestProjectCommands::saveAndOpen()
{
    fillProject(sheet());
    const QStringList project = snapshot(sheet());
    const QString caption = form1().windowTitle();

    dialogs_->saveAnswers << path("house"); // the dialog adds ".TVD"
    action("Save1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    // Every text fits its field here, so the file is exactly one record with no block after it.
    // saveKeepsLongTexts covers the other case.
    QCOMPARE(QFileInfo(path("house.TVD")).size(), qint64(kProjectRecordSize));
    QCOMPARE(snapshot(sheet()), project); // nothing was too long
    // The caption names the saved file, as after Open.
    QVERIFY(caption != path("house.TVD"));
    QCOMPARE(form1().windowTitle(), QDir::toNativeSeparators(path("house.TVD")));
    QCOMPARE(projectcommands::session(form1()).CurrentFileName, path("house.TVD"));

    // Another project on the sheet, the other radio choice, the window hidden
    // on the lengths page and the calculation menu off.
    action("K41")->trigger();
    // Clearing leaves Edit54 alone, for one, so these values are changed by hand. Otherwise the
    // comparison after Open could pass on values that were never read back.
    sheet().setText(fields::kCoefficientUpper, "0.15");
    sheet().setComboIndex(0);
    sheet().setText("Edit54", "1.0");
    sheet().setRoofChoice(RoofChoice::Light);
    // Open must bring the window back on the page it last showed, not on a fixed one; New, in
    // contrast, goes to TabSheet3.
    form2().showPage(form2().page(Form2::Page::Lengths));
    form2().hide();
    action("Anser1")->setEnabled(false);

    // Clear changed the sheet since the save: Open asks first.
    dialogs_->confirmAnswers << Dialogs::Answer::No;
    dialogs_->openAnswers << path("house.TVD");
    action("Open1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(dialogs_->texts("confirm"), QStringList{"プロジェクトの変更を保存しますか?"});

    QStringList restored = project;
    // The snapshot was taken with Heavy, so the line is there to be found. Open leaves the radio
    // choice as it was set just before, which is Light.
    restored.replace(restored.indexOf("roof=heavy"), "roof=light"); // not stored
    QCOMPARE(snapshot(sheet()), restored);
    QCOMPARE(form1().windowTitle(), QDir::toNativeSeparators(path("house.TVD")));
    QVERIFY(action("Anser1")->isEnabled());
    QVERIFY(form2().isVisible());
    QCOMPARE(pageName(form2()), "TabSheet4");

    // Both dialogs: one filter entry, the default extension, no question
    // before a file is replaced.
    QStringList kinds;
    for (const ScriptedDialogs::Call &call : std::as_const(dialogs_->calls)) {
        kinds << call.kind;
        if (call.kind == "confirm")
            continue;
        const FileDialogRequest &dialog = call.request;
        QCOMPARE(dialog.filter, "Tarvik.Data(*.TVD)|*.TVD");
        QCOMPARE(dialog.defaultExtension, "TVD");
    }
    QCOMPARE(kinds, (QStringList{"save", "confirm", "open"}));
}

void TestProjectCommands::saveKeepsLongTexts()
{
    // Texts longer than their fields: the record holds them cut, as older
    // installations read it; the block holds them whole, and the sheet keeps
    // them, now and when the file is opened again.
    sheet().setText("Edit7", "1234.567");
    sheet().setText(fields::kCoefficientGround, "0.295");
    sheet().setCell(3, 6, "１２３");
    QFile old(path("p.TVD"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // A file of this name exists already, so the save has to replace old contents and not merely
    // create a file.
    old.write(QByteArray(600, 'x'));
    old.close();

    dialogs_->saveAnswers << path("p.TVD");
    action("Save1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    const QStringList saved = snapshot(sheet());
    QCOMPARE(sheet().text("Edit7"), "1234.567");
    QCOMPARE(sheet().text(fields::kCoefficientGround), "0.295");
    QCOMPARE(sheet().cell(3, 6), "１２３");

    QFile file(path("p.TVD"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A field is a length byte followed by the text: "1234.567" is cut to five bytes, "1234.". The
    // literal is split after \x05 because a hex escape would otherwise take in the digits that
    // follow.
    QCOMPARE(bytes.mid(34, 6), QByteArray("\x05" "1234."));
    QCOMPARE(bytes.mid(17, 5), QByteArray("\x04" "0.29"));
    // "１２３" needs six bytes but the field holds five, so the cut leaves only the first byte, 82,
    // of the last digit. Reading the record alone could not give the text back; the block does.
    QCOMPARE(bytes.mid(396, 6), QByteArray("\x05\x82\x50\x82\x51\x82")); // cut in "３"
    // Just the three texts that were cut are listed. The check is on the end of the file, so it
    // also fails if anything follows the block.
    QVERIFY(bytes.mid(kProjectRecordSize)
                .endsWith(R"("fullTexts":{"Edit7":"1234.567","StrGrid1[3,6]":"１２３",)"
                          R"("ZkeisuPl1":"0.295"}})"));

    // Empties the sheet so that the texts compared below must come from the file.
    action("K41")->trigger();
    dialogs_->confirmAnswers << Dialogs::Answer::No;
    dialogs_->openAnswers << path("p.TVD");
    action("Open1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(snapshot(sheet()), saved);
}

void TestProjectCommands::packagedExampleSavesUnchanged()
{
    // The example installed with the program: opened and saved, it keeps
    // every byte (its wall type 6 text is the item its index selects).
    QFile example(qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/data/examples/house.TVD");
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray original = example.readAll();
    QCOMPARE(original.size(), qsizetype(kProjectRecordSize));
    QFile copy(path("house.TVD"));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(original);
    copy.close();

    dialogs_->openAnswers << path("house.TVD");
    action("Open1")->trigger();
    dialogs_->saveAnswers << path("house.TVD");
    action("Save1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    // Opens the path again by name, so it reads what Save left there even if the file was replaced
    // and not rewritten in place.
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray saved = copy.readAll();
    QCOMPARE(saved.toHex(' '), original.toHex(' '));
}

void TestProjectCommands::saveCancelled()
{
    // Longer than its field in the record, so a sheet refreshed from a cut record would show in
    // the snapshot. saveFails uses the same text for the same reason.
    sheet().setText("Edit7", "1234.567");
    const QStringList before = snapshot(sheet());
    const QString caption = form1().windowTitle();
    action("Save1")->trigger(); // no answer: cancelled
    QCOMPARE(dialogs_->unanswered, 1);
    QCOMPARE(form1().windowTitle(), caption);
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(snapshot(sheet()), before);
    QCOMPARE(projectcommands::session(form1()).CurrentFileName, QString());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestProjectCommands::saveFails()
{
    sheet().setText("Edit7", "1234.567");
    const QStringList before = snapshot(sheet());
    const QString caption = form1().windowTitle();

    dialogs_->saveAnswers << path("nofolder/p.TVD");
    action("Save1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList{"不正なﾌｧｲﾙ名です."});
    QCOMPARE(snapshot(sheet()), before); // not refreshed
    QCOMPARE(form1().windowTitle(), caption);
    // The chosen path is remembered although the save failed; only the caption keeps its old
    // value. Open behaves alike in openFails.
    QCOMPARE(projectcommands::session(form1()).CurrentFileName, path("nofolder/p.TVD"));
}

void TestProjectCommands::openCancelled()
{
    const QStringList before = snapshot(sheet());
    form2().showPage(form2().page(Form2::Page::Lengths));
    form2().hide();

    // Before any file was chosen the caption becomes empty.
    action("Open1")->trigger();
    QCOMPARE(form1().windowTitle(), QString());
    QVERIFY(form2().isVisible());
    QCOMPARE(pageName(form2()), "TabSheet4");
    QCOMPARE(snapshot(sheet()), before);

    // After a save it shows the file last chosen.
    dialogs_->saveAnswers << path("kept.TVD");
    action("Save1")->trigger();
    // New changes the caption, so the file name seen after the cancelled Open must have been put
    // there by Open itself.
    action("New1")->trigger();
    form2().hide();
    action("Open1")->trigger();
    QCOMPARE(form1().windowTitle(), QDir::toNativeSeparators(path("kept.TVD")));
    QVERIFY(form2().isVisible());
    // The two cancelled Open dialogs. A save dialog without an answer would be counted too.
    QCOMPARE(dialogs_->unanswered, 2);
    QCOMPARE(dialogs_->errors(), QStringList());
}

void TestProjectCommands::openEmptyFile()
{
    QFile empty(path("empty.TVD"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    sheet().setText("Edit2", "12.5");
    const QStringList before = snapshot(sheet());
    action("Anser1")->setEnabled(false);

    dialogs_->openAnswers << path("empty.TVD");
    action("Open1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(snapshot(sheet()), before);
    QCOMPARE(form1().windowTitle(), QDir::toNativeSeparators(path("empty.TVD")));
    QVERIFY(form2().isVisible());
    // An empty file is no error: the caption and the window change as after a good Open, but the
    // sheet and the calculation menu stay as they were. A file with some bytes but less than a
    // record does fail, see openFails.
    QVERIFY(!action("Anser1")->isEnabled()); // no record was read
}

void TestProjectCommands::openFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "missing"
                                  << "ﾌｧｲﾙが見つかりません.";
    QTest::newRow("short file") << "short"
                                << "ﾌｧｲﾙの末尾以降を読み込みました.";
    QTest::newRow("folder") << "folder"
                            << "ﾌｧｲﾙへのｱｸｾｽが拒否されました.";
#ifndef Q_OS_WIN // a Windows shortcut (.lnk) is a file of its own, never a loop
    // ")" lies below "." in code order: no full stop.
    QTest::newRow("link loop") << "loop" << QStringLiteral("I/O ｴﾗｰ (%1)").arg(ELOOP);
#endif
    QTest::newRow("a block over 64 MiB") << "large"
                                         << "拡張ブロックが大きすぎます (64 MiB を越えています)";
}

void TestProjectCommands::openFails()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    // The kind "missing" has no branch below, so nothing exists at this path.
    const QString target = path("p.TVD");
    if (kind == "short") {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 100 bytes end well inside the record, whose fields reach past byte 400.
        file.write(QByteArray(100, '\x05'));
    } else if (kind == "folder") {
        QVERIFY(QDir(dir_->path()).mkdir("p.TVD"));
    } else if (kind == "loop") {
        QVERIFY(QFile::link(target, target));
    } else if (kind == "large") {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // After the four letters comes the block's length, low byte first: 00 00 00 04 is
        // 0x04000000 = 67108864 bytes, exactly 64 MiB. With the 8 header bytes, the data after the
        // record is 8 bytes more than that. The size 8 is passed because the literal holds zero
        // bytes.
        file.write(QByteArray(kProjectRecordSize, '\0') + QByteArray("TVX1\0\0\0\x04", 8));
        // Gives the file the full length its header announces without writing 64 MiB, so the error
        // cannot come from a file that ends too early.
        QVERIFY(file.resize(kProjectRecordSize + 8 + 64 * 1024 * 1024));
    }

    // With every field filled, a failed Open that had already changed part of the sheet would show
    // in the snapshot.
    fillProject(sheet());
    const QStringList before = snapshot(sheet());
    form1().setWindowTitle("before");
    action("Anser1")->setEnabled(false);

    dialogs_->openAnswers << target;
    action("Open1")->trigger();
    // The box names the file.
    QCOMPARE(dialogs_->errors(), QStringList{target + ": " + message});
    QCOMPARE(snapshot(sheet()), before);
    QCOMPARE(form1().windowTitle(), "before");
    QVERIFY(!form2().isVisible());
    QVERIFY(!action("Anser1")->isEnabled());
    // The session's file name is set before the file proves readable, so it names the failed file
    // while the caption still says "before".
    QCOMPARE(projectcommands::session(form1()).CurrentFileName, target);
}

void TestProjectCommands::unreadableDataAfterTheRecord_data()
{
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<Dialogs::Answer>("answer");
    // Four letters, a four-byte length of 2 and the two bytes "{}" make 10. The size must be
    // given, since the text would otherwise end at the first zero byte.
    const QByteArray later = QByteArray("TVX2\x02\x00\x00\x00{}", 10);
    // "3" is 0x33 and "1" is 0x31, so a single changed bit turns TVX1 into TVX3. The length 0x0c
    // is the 12 bytes of {"format":1}, and 4 + 4 + 12 = 20.
    const QByteArray flipped = QByteArray("TVX3\x0c\x00\x00\x00{\"format\":1}", 20);
    QTest::newRow("a later version's block, kept") << later << Dialogs::Answer::No;
    QTest::newRow("a later version's block, dropped") << later << Dialogs::Answer::Yes;
    QTest::newRow("a damaged bit, cancelled") << flipped << Dialogs::Answer::Cancel;
    QTest::newRow("a damaged bit, dropped") << flipped << Dialogs::Answer::Yes;
}

void TestProjectCommands::unreadableDataAfterTheRecord()
{
    // The record opens; Open says the bytes after it cannot be read and
    // would be lost, and Save asks before it drops them.
    QFETCH(QByteArray, after);
    QFETCH(Dialogs::Answer, answer);
    // The record is built from a sheet in memory, so the windows' sheet has none of these values
    // until Open reads them.
    MemorySheet project;
    fillProject(project);
    ProjectRecord record;
    StoreProjectRecord(project, record);
    const QByteArray file =
        QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize) + after;
    QFile written(path("p.TVD"));
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(file);
    written.close();

    dialogs_->openAnswers << path("p.TVD");
    action("Open1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    const QString notice = QStringLiteral("%1: 記録の後ろのデータ (%2 バイト) は読めません。"
                                          "保存するとこのデータは失われます")
                               .arg(path("p.TVD"))
                               .arg(after.size());
    QCOMPARE(dialogs_->notices(), QStringList{notice});
    QCOMPARE(sheet().cell(1, 2), "12.5"); // the record was read

    dialogs_->saveAnswers << path("p.TVD");
    dialogs_->confirmAnswers << answer;
    action("Save1")->trigger();
    const QString question = QStringLiteral("%1 の記録の後ろの読めないデータ (%2 バイト) は保存"
                                            "すると失われます。保存しますか?")
                                 .arg(path("p.TVD"))
                                 .arg(after.size());
    QCOMPARE(dialogs_->texts("confirm"), QStringList{question});
    QCOMPARE(dialogs_->errors(), QStringList());
    QFile saved(path("p.TVD"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray now = saved.readAll();
    // No and Cancel both stop the save: the file keeps every byte, the unreadable ones included,
    // although the save dialog had an answer.
    if (answer != Dialogs::Answer::Yes) {
        QCOMPARE(now, file);
        return;
    }
    QCOMPARE(now, file.left(kProjectRecordSize));
    // Dropped once: the next save asks nothing.
    dialogs_->calls.clear();
    dialogs_->saveAnswers << path("p.TVD");
    action("Save1")->trigger();
    QCOMPARE(dialogs_->texts("confirm"), QStringList());
    QCOMPARE(dialogs_->errors(), QStringList());
}

void TestProjectCommands::newProject()
{
    fillProject(sheet());
    // Saving gives the session a file name, which New must keep, as the last check shows.
    dialogs_->saveAnswers << path("p.TVD");
    action("Save1")->trigger();
    form1().setWindowTitle("before");
    action("Anser1")->setEnabled(false);
    form2().showPage(form2().page(Form2::Page::Lengths));
    form2().hide();

    action("New1")->trigger();
    QCOMPARE(dialogs_->errors(), QStringList());
    for (const QString &name : fields::numberFields())
        QCOMPARE(sheet().text(name), name == "Edit54" ? "2.5" : "00.00");
    QCOMPARE(sheet().cell(2, 4), "00.00");
    QCOMPARE(sheet().text(fields::kCoefficientUpper), "0.21");
    QCOMPARE(sheet().comboIndex(), 2);
    QCOMPARE(sheet().roofChoice(), RoofChoice::Heavy);
    QCOMPARE(form1().windowTitle(), Form1::folderCaption());
    QVERIFY(action("Anser1")->isEnabled());
    QVERIFY(form2().isVisible());
    QCOMPARE(pageName(form2()), "TabSheet3");
    QCOMPARE(projectcommands::session(form1()).CurrentFileName, path("p.TVD"));
}

void TestProjectCommands::clearSheet()
{
    fillProject(sheet());
    form1().setWindowTitle("before");
    action("Anser1")->setEnabled(false);

    action("K41")->trigger();
    QCOMPARE(sheet().text("Edit20"), "00.00");
    QCOMPARE(sheet().cell(0, 1), "00.00");
    QCOMPARE(sheet().text("Edit54"), "2.5");
    // Unlike New, clearing touches only the sheet: the caption, the disabled menu entry and the
    // hidden window stay as they were.
    QCOMPARE(form1().windowTitle(), "before");
    QVERIFY(!action("Anser1")->isEnabled());
    QVERIFY(!form2().isVisible());
}

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
