// The wall-quantity rule on the input pages: the choice, Lw and the wind
// value, the added and quasi-bearing walls, the calculation commands under
// each rule, and the project file from the GUI.
#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"
#include "sheet/projectextension.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetstate.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

// Drives the real windows by the names of their widgets and actions, with the dialogs answered by
// a script. Each test function, and each row of a data-driven one, starts with new windows.
class TestRulePage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void olderRuleByDefault();
    void newRuleReplacesTheCoefficients();
    void newRuleCalculation();
    void switchingBackGivesTheOlderResults();
    void wrongValuesNameTheField_data();
    void wrongValuesNameTheField();
    void fileRoundTrip();
    void ruleInputsAreSheetInputs();
    void moreWallsThanRowsAreKept();

private:
    // Made new by init() for every test, so no input carries over from one to the next.
    std::unique_ptr<Windows> windows_;
    // Holds the answers for the file dialogs, which a test queues before the command that asks,
    // and collects the errors and notices shown.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Shared by all tests of the class, which is why each one saves under a file name of its own.
    QTemporaryDir dir_;
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    // Searches the second form only. A missing name aborts the whole run, so callers use the
    // result without checking it.
    template <class T> T *widget(const char *name)
    {
        T *w = form2().findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // Shown on its page (whichever page is in front).
    bool shown(const char *name) { return !widget<QWidget>(name)->isHidden(); }
    QString text(const char *name) { return widget<QLineEdit>(name)->text(); }
    // Takes "name=value" pairs separated by semicolons. Only the first '=' splits, and "LwEdit2="
    // empties the field; a value cannot contain a semicolon.
    void type(const QString &assignments)
    {
        for (const QString &a : assignments.split(';', Qt::SkipEmptyParts)) {
            const qsizetype eq = a.indexOf('=');
            auto *edit = form2().findChild<QLineEdit *>(a.left(eq));
            // On an unknown name this returns from type() alone: the test is marked as failed but
            // goes on.
            QVERIFY2(edit, qPrintable(a));
            edit->setText(a.mid(eq + 1));
        }
    }
    // Row before column, the other way round from the sheet's own setCell. The cell must already
    // have an item, since a null one is not checked for.
    void setCell(const char *grid, int row, int column, const QString &value)
    {
        widget<QTableWidget>(grid)->item(row, column)->setText(value);
    }
    QString cell(const char *grid, int row, int column)
    {
        return widget<QTableWidget>(grid)->item(row, column)->text();
    }
    // Commands belong to the first form, while the fields they work on are on the second.
    void trigger(const char *name) { form1().findChild<QAction *>(QLatin1String(name))->trigger(); }
    QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
        // file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
};

void TestRulePage::initTestCase()
{
    // A failure here skips all the tests, as they would have nowhere to save.
    QVERIFY(dir_.isValid());
    initApplication();
}

void TestRulePage::init()
{
    // The script is in place before the windows exist and, in cleanup(), goes only after them.
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    // Starts from the page with the required lengths, where the rule's fields are.
    form2().showPage(form2().page(Form2::Page::Required));
}

void TestRulePage::cleanup()
{
    windows_.reset();
    dialogs_.reset();
}

// Looks at new windows without touching them: the older rule is chosen, its fields are shown and
// those of the new rule are hidden.
void TestRulePage::olderRuleByDefault()
{
    QVERIFY(widget<QRadioButton>("RuleRadio1")->isChecked());
    QCOMPARE(widget<QRadioButton>("RuleRadio1")->text(), "令和7年改正前");
    QCOMPARE(widget<QRadioButton>("RuleRadio2")->text(), "令和7年4月施行");
    QVERIFY(shown("ZkeisuPl2"));
    QVERIFY(shown("ZkeisuPl1"));
    QVERIFY(shown("RadioButton1"));
    QVERIFY(shown("Label31"));
    QCOMPARE(widget<QLabel>("Label32")->text(), "0.50");
    for (const char *name : {"LwEdit2", "LwEdit1", "WindEdit", "LwGroup", "Rule2025Walls"})
        QVERIFY2(!shown(name), name);
}

void TestRulePage::newRuleReplacesTheCoefficients()
{
    // click() acts as a user's click does, with the signals that switch the fields.
    widget<QRadioButton>("RuleRadio2")->click();
    for (const char *name : {"ZkeisuPl2", "ZkeisuPl1", "RadioButton1", "RadioButton2", "Label31"})
        QVERIFY2(!shown(name), name);
    for (const char *name : {"LwEdit2", "LwEdit1", "WindEdit", "LwGroup", "Rule2025Walls"})
        QVERIFY2(shown(name), name);
    // Lw sits where the coefficient was; the unit is on its group.
    QCOMPARE(widget<QWidget>("LwEdit2")->pos(), widget<QWidget>("ZkeisuPl2")->pos());
    QCOMPARE(widget<QGroupBox>("LwGroup")->title(), "Lw(cm/㎡)");
    QCOMPARE(text("WindEdit"), "0.50");
    // The label that read a fixed 0.50 under the older rule now follows the typed value.
    type("WindEdit=0.75");
    QCOMPARE(widget<QLabel>("Label32")->text(), "0.75");
}

// One calculation under the new rule, with numbers chosen so that each limit and each direction of
// rounding shows in a result.
void TestRulePage::newRuleCalculation()
{
    widget<QRadioButton>("RuleRadio2")->click();
    type("Edit2=100;Edit3=100;Edit7=2.3;LwEdit2=15;LwEdit1=29;WindEdit=0.75");
    setCell("AddedWallGrid", 0, 0, "面材+筋かい");
    setCell("AddedWallGrid", 0, 1, "7.5");
    // Columns 3 to 6 are the lengths in the order 2F span, 1F span, 2F girder, 1F girder. This is
    // 1 m for the 2F span, and the column 4 used below is the 1F span.
    setCell("AddedWallGrid", 0, 3, "1");
    setCell("QuasiWallGrid", 0, 0, "腰壁");
    setCell("QuasiWallGrid", 0, 1, "0.6");
    setCell("QuasiWallGrid", 0, 4, "40");
    setCell("QuasiWallGrid", 1, 0, "垂れ壁");
    setCell("QuasiWallGrid", 1, 1, "0.5");
    setCell("QuasiWallGrid", 1, 4, "2.01");
    // The counted multiplier shows as soon as the typed one passes 7.0.
    QCOMPARE(cell("AddedWallGrid", 0, 2), "7.0");
    // 0.6 is within the limit, so no counted multiplier is shown beside it.
    QCOMPARE(cell("QuasiWallGrid", 0, 2), "");

    trigger("A1");
    QVERIFY(dialogs_->errors().isEmpty());
    // 100 ㎡ at 15 cm/㎡ is 1500 cm, or 15.00 m. The leading space is part of the text the field
    // shows.
    QCOMPARE(text("Edit5"), " 15.00");
    QCOMPARE(text("Edit6"), " 29.00");
    QCOMPARE(text("Edit13"), " 1.73"); // 2.3 x 0.75 = 1.725, rounded up
    QCOMPARE(text("Edit46"), " 7.00"); // 1 m counted at 7.0
    // 1F span: 24.00 + 1.00 quasi-bearing (2.01 x 0.5 = 1.005, rounded
    // down), capped at 29.00 / 2 = 14.50.
    QCOMPARE(cell("QuasiResultGrid", 0, 1), " 25.00");
    QCOMPARE(cell("QuasiResultGrid", 1, 1), "14.50");
    QCOMPARE(cell("QuasiResultGrid", 2, 1), "14.50");
    // No other wall has a 1F span length, so this total is the capped quasi-bearing length alone.
    QCOMPARE(text("Edit47"), "14.50");
    // All four totals fall short: 7.00 of 15.00, 14.50 of 29.00, and nothing at all in the two
    // girder directions.
    QCOMPARE(dialogs_->notices(),
             (QStringList{"２階の張り間長さが足りません", "1階の張り間長さが足りません",
                          "2階のけた行長さが足りません", "１階のけた行長さが足りません"}));
}

void TestRulePage::switchingBackGivesTheOlderResults()
{
    type("Edit2=100;Edit3=100;Edit7=2.3");
    trigger("A1");
    const QStringList older{text("Edit5"), text("Edit6"), text("Edit13"), text("Edit46")};
    // The older rule's own digits have to stay: 28.99 and 1.14, where the new rule gives 29.00 and
    // 1.15 for the same areas.
    QCOMPARE(older, (QStringList{" 15.00", "28.99", " 1.14", "00.00"}));

    widget<QRadioButton>("RuleRadio2")->click();
    type("LwEdit2=15;LwEdit1=29");
    trigger("A1");
    QCOMPARE(text("Edit6"), " 29.00");
    // The wind value was not typed, so it is still 0.50: 2.3 x 0.50 = 1.15.
    QCOMPARE(text("Edit13"), " 1.15");

    widget<QRadioButton>("RuleRadio1")->click();
    trigger("A1");
    // The Lw values typed in between must leave no trace in the older rule's results.
    QCOMPARE((QStringList{text("Edit5"), text("Edit6"), text("Edit13"), text("Edit46")}), older);
    QVERIFY(shown("ZkeisuPl1"));
    QVERIFY(!shown("LwEdit1"));
}

// Each row has one fault, the exact message for it and the field that must get the focus.
void TestRulePage::wrongValuesNameTheField_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("field");
    QTest::newRow("Lw not a number") << "LwEdit2=15;LwEdit1=abc"
                                     << "１階のLw(cm/㎡)に数値を入力してください."
                                     << "LwEdit1";
    QTest::newRow("Lw with three decimals")
        << "LwEdit2=15.125;LwEdit1=20"
        << "２階のLw(cm/㎡)は小数2桁までの数値を入力してください."
        << "LwEdit2";
    // Zero itself is outside the range, as the message says.
    QTest::newRow("Lw zero") << "LwEdit2=15;LwEdit1=0"
                             << "１階のLw(cm/㎡)は0より大きく200以下の数値を入力してください."
                             << "LwEdit1";
    // Too large for a 64-bit integer, yet still reported as out of range and not as something
    // other than a number.
    QTest::newRow("Lw of twenty digits")
        << "LwEdit2=99999999999999999999;LwEdit1=30"
        << "２階のLw(cm/㎡)は0より大きく200以下の数値を入力してください."
        << "LwEdit2";
    // Lw for the second storey may not be left blank here, because the test types a 2F area of 100
    // first.
    QTest::newRow("one storey with a 2F area")
        << "LwEdit2=;LwEdit1=20"
        << "２階の床面積があります。２階のLw(cm/㎡)を入力してください."
        << "LwEdit2";
    QTest::newRow("wind above 0.75") << "LwEdit2=15;LwEdit1=20;WindEdit=0.76"
                                     << "風圧力の見付面積に乗ずる数値は0.50から0.75までです."
                                     << "WindEdit";
    QTest::newRow("wind below 0.50") << "LwEdit2=15;LwEdit1=20;WindEdit=0.49"
                                     << "風圧力の見付面積に乗ずる数値は0.50から0.75までです."
                                     << "WindEdit";
    // 0.625 lies between 0.50 and 0.75, so only its third decimal can be the reason for the error.
    QTest::newRow("wind with three decimals")
        << "LwEdit2=15;LwEdit1=20;WindEdit=0.625"
        << "風圧力の見付面積に乗ずる数値は小数2桁までの数値を入力してください."
        << "WindEdit";
}

void TestRulePage::wrongValuesNameTheField()
{
    QFETCH(QString, inputs);
    QFETCH(QString, error);
    QFETCH(QString, field);
    widget<QRadioButton>("RuleRadio2")->click();
    type("Edit2=100;Edit3=100");
    type(inputs);
    trigger("A1");
    // Exactly one message, and no notice about short walls: the command stops at the wrong value.
    QCOMPARE(dialogs_->errors(), QStringList{error});
    QVERIFY(dialogs_->notices().isEmpty());
    QCOMPARE(text("Edit5"), "00.00"); // nothing written
    // As after any number error, the field at fault has the focus on its
    // page, its text selected for typing over.
    auto *edit = widget<QLineEdit>(qPrintable(field));
    QCOMPARE(form2().pageControl()->currentWidget(), form2().page(Form2::Page::Required));
    // Asks the form for its focus widget, which works even when the test's window is not the
    // active one.
    QCOMPARE(form2().focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
}

void TestRulePage::fileRoundTrip()
{
    // Under the older rule the file is the bare record.
    const QString older = dir_.filePath("older.TVD");
    // The answer has to be queued before the command, which asks for the file name while it runs.
    dialogs_->saveAnswers << older;
    trigger("Save1");
    QCOMPARE(fileBytes(older).size(), 486);

    widget<QRadioButton>("RuleRadio2")->click();
    type("LwEdit2=18.34;LwEdit1=30.7;WindEdit=0.60");
    setCell("AddedWallGrid", 0, 0, "面材+筋かい");
    setCell("AddedWallGrid", 0, 1, "7.5");
    setCell("AddedWallGrid", 0, 3, "1.82");
    setCell("AddedWallGrid", 0, 5, "0.91");
    // Typed in the third row on purpose, with two blank rows above it, to see where the wall is
    // after opening.
    setCell("QuasiWallGrid", 2, 0, "腰壁");
    setCell("QuasiWallGrid", 2, 1, "0.6");
    setCell("QuasiWallGrid", 2, 4, "3.64");
    setCell("QuasiWallGrid", 2, 6, "2.73");
    const QString path = dir_.filePath("new.TVD");
    dialogs_->saveAnswers << path;
    trigger("Save1");
    // Compact, with the keys in alphabetical order. Values are kept as the typed texts, so "0.60"
    // keeps its last zero, and a length left blank is an empty string.
    const QByteArray json =
        R"({"format":1,"rule":"2025","rule2025":{)"
        R"("addedTypes":[{"lengths":["1.82","","0.91",""],"multiplier":"7.5","name":"面材+筋かい"}],)"
        R"("lw1":"30.7","lw2":"18.34",)"
        R"("quasiWalls":[{"lengths":["","3.64","","2.73"],"multiplier":"0.6","name":"腰壁"}],)"
        R"("windCoefficient":"0.60"}})";
    // Counted in bytes, not characters: the Japanese names take three bytes per character in
    // UTF-8.
    const auto n = quint32(json.size());
    // Behind the 486 bytes of the record come a four-byte mark, the size of the JSON with its low
    // byte first, and the JSON. The two upper size bytes can be written as zero because the text
    // is far shorter than 65536 bytes.
    QCOMPARE(fileBytes(path).mid(486),
             QByteArray("TVX1") + char(n & 0xff) + char(n >> 8 & 0xff) + char(0) + char(0) + json);

    // New: the older rule, nothing typed.
    trigger("New1");
    QVERIFY(widget<QRadioButton>("RuleRadio1")->isChecked());
    QCOMPARE(text("LwEdit1"), "");
    QCOMPARE(cell("AddedWallGrid", 0, 0), "");

    dialogs_->openAnswers << path;
    trigger("Open1");
    QVERIFY(dialogs_->errors().isEmpty());
    QVERIFY(widget<QRadioButton>("RuleRadio2")->isChecked());
    QVERIFY(shown("LwEdit1"));
    QCOMPARE(text("LwEdit2"), "18.34");
    QCOMPARE(text("LwEdit1"), "30.7");
    QCOMPARE(text("WindEdit"), "0.60");
    QCOMPARE(cell("AddedWallGrid", 0, 0), "面材+筋かい");
    // The counted multiplier is not in the file, so it has to be worked out again from 7.5 on
    // opening.
    QCOMPARE(cell("AddedWallGrid", 0, 2), "7.0");
    QCOMPARE(cell("QuasiWallGrid", 0, 0), "腰壁"); // blank rows are not kept
    QCOMPARE(cell("QuasiWallGrid", 0, 6), "2.73");

    // Saved again unchanged: the same bytes.
    const QByteArray first = fileBytes(path);
    dialogs_->saveAnswers << path;
    trigger("Save1");
    QCOMPARE(fileBytes(path), first);
}

void TestRulePage::ruleInputsAreSheetInputs()
{
    SheetState &state = form2().sheetState();
    // Starts from a new project, so that the click on the rule is the first change.
    trigger("New1");
    QVERIFY(!state.changedSinceSave());

    // The rule itself.
    widget<QRadioButton>("RuleRadio2")->click();
    QVERIFY(state.changedSinceSave());

    // Lw typed after a calculation leaves the required lengths behind.
    type("Edit2=100;Edit3=100;LwEdit2=15;LwEdit1=29");
    trigger("A1");
    QVERIFY(!state.resultsOutOfDate());
    // Sends key presses to the field, as a user would, instead of setting its text; ".5" goes
    // behind the 29 already there.
    QTest::keyClicks(widget<QLineEdit>("LwEdit1"), ".5");
    QVERIFY(state.requiredOutOfDate());

    // A quasi-bearing wall typed after a calculation leaves the totals behind.
    trigger("A1");
    QVERIFY(!state.resultsOutOfDate());
    setCell("QuasiWallGrid", 0, 4, "3");
    QVERIFY(state.existingOutOfDate());
    // The two results go out of date separately: the wall changes the totals but not the required
    // lengths.
    QVERIFY(!state.requiredOutOfDate());

    // Opening a file sets the values without counting as an edit.
    const QString path = dir_.filePath("state.TVD");
    dialogs_->saveAnswers << path;
    trigger("Save1");
    QVERIFY(!state.changedSinceSave());
    dialogs_->openAnswers << path;
    trigger("Open1");
    QVERIFY(!state.changedSinceSave());
    // The 29 with ".5" typed behind it has gone through the file.
    QCOMPARE(text("LwEdit1"), "29.5");
}

// The file is written directly, without the form, because its grid normally shows four rows and
// the project needs six walls.
void TestRulePage::moreWallsThanRowsAreKept()
{
    ProjectExtension extension;
    extension.rule = WallRule::Since2025;
    extension.rule2025.lw1 = "20";
    for (int i = 1; i <= 6; ++i) {
        ExtraWall wall;
        wall.name = QStringLiteral("壁%1").arg(i);
        wall.multiplier = "1.0";
        wall.lengths = {"1", "", "", ""};
        extension.rule2025.addedTypes << wall;
    }
    const QString path = dir_.filePath("six.TVD");
    WriteProjectFileWithExtension(path, ProjectRecord(), extension);
    const QByteArray before = fileBytes(path);

    dialogs_->openAnswers << path;
    trigger("Open1");
    auto *grid = widget<QTableWidget>("AddedWallGrid");
    // The grid grows to take every wall in the file; walls beyond the fourth would otherwise be
    // lost at the next save.
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(cell("AddedWallGrid", 5, 0), "壁6");

    dialogs_->saveAnswers << path;
    trigger("Save1");
    // Only the part behind the record is compared, as the walls are stored there.
    QCOMPARE(fileBytes(path).mid(486), before.mid(486));

    // A project with fewer walls shows four rows again.
    trigger("New1");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(cell("AddedWallGrid", 0, 0), "");
}

// Widgets need an application object, which this macro creates before the tests run.
QTEST_MAIN(TestRulePage)
#include "tst_rulepage.moc"
