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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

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
    void unknownKeysOfWallsAreKept();
    void ruleFieldsTakeTypingAsNumberFields_data();
    void ruleFieldsTakeTypingAsNumberFields();
    void newRuleTabOrder();
    void lwHeading();
    void wallsPageOnlyUnderTheNewRule();
    void wallsPageReadableAtTheDefaultSize();

private:
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    QTemporaryDir dir_;
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    template <class T> T *widget(const char *name)
    {
        T *w = form2().findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // Shown on its page (whichever page is in front).
    bool shown(const char *name) { return !widget<QWidget>(name)->isHidden(); }
    QWidget *wallsPage() { return widget<QWidget>("WallsPage"); }
    bool wallsTabShown()
    {
        return form2().pageControl()->isTabVisible(form2().pageControl()->indexOf(wallsPage()));
    }
    QString text(const char *name) { return widget<QLineEdit>(name)->text(); }
    void type(const QString &assignments)
    {
        for (const QString &a : assignments.split(';', Qt::SkipEmptyParts)) {
            const qsizetype eq = a.indexOf('=');
            auto *edit = form2().findChild<QLineEdit *>(a.left(eq));
            QVERIFY2(edit, qPrintable(a));
            edit->setText(a.mid(eq + 1));
        }
    }
    void setCell(const char *grid, int row, int column, const QString &value)
    {
        widget<QTableWidget>(grid)->item(row, column)->setText(value);
    }
    QString cell(const char *grid, int row, int column)
    {
        return widget<QTableWidget>(grid)->item(row, column)->text();
    }
    void trigger(const char *name) { form1().findChild<QAction *>(QLatin1String(name))->trigger(); }
    QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
};

void TestRulePage::initTestCase()
{
    QVERIFY(dir_.isValid());
    initApplication();
}

void TestRulePage::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    form2().showPage(form2().page(Form2::Page::Required));
}

void TestRulePage::cleanup()
{
    windows_.reset();
    dialogs_.reset();
}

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
    for (const char *name : {"LwEdit2", "LwEdit1", "WindEdit", "LwGroup"})
        QVERIFY2(!shown(name), name);
    QVERIFY(!wallsTabShown());
}

void TestRulePage::newRuleReplacesTheCoefficients()
{
    widget<QRadioButton>("RuleRadio2")->click();
    for (const char *name : {"ZkeisuPl2", "ZkeisuPl1", "RadioButton1", "RadioButton2", "Label31"})
        QVERIFY2(!shown(name), name);
    for (const char *name : {"LwEdit2", "LwEdit1", "WindEdit", "LwGroup"})
        QVERIFY2(shown(name), name);
    QVERIFY(wallsTabShown());
    // Lw sits where the coefficient was; the unit is on its group.
    QCOMPARE(widget<QWidget>("LwEdit2")->pos(), widget<QWidget>("ZkeisuPl2")->pos());
    QCOMPARE(widget<QGroupBox>("LwGroup")->title(), "Lw(cm/㎡)");
    QCOMPARE(text("WindEdit"), "0.50");
    type("WindEdit=0.75");
    QCOMPARE(widget<QLabel>("Label32")->text(), "0.75");
}

void TestRulePage::newRuleCalculation()
{
    widget<QRadioButton>("RuleRadio2")->click();
    type("Edit2=100;Edit3=100;Edit7=2.3;LwEdit2=15;LwEdit1=29;WindEdit=0.75");
    setCell("AddedWallGrid", 0, 0, "面材+筋かい");
    setCell("AddedWallGrid", 0, 1, "7.5");
    setCell("AddedWallGrid", 0, 3, "1");
    setCell("QuasiWallGrid", 0, 0, "腰壁");
    setCell("QuasiWallGrid", 0, 1, "0.6");
    setCell("QuasiWallGrid", 0, 4, "40");
    setCell("QuasiWallGrid", 1, 0, "垂れ壁");
    setCell("QuasiWallGrid", 1, 1, "0.5");
    setCell("QuasiWallGrid", 1, 4, "2.01");
    // The counted multiplier shows as soon as the typed one passes 7.0.
    QCOMPARE(cell("AddedWallGrid", 0, 2), "7.0");
    QCOMPARE(cell("QuasiWallGrid", 0, 2), "");

    trigger("A1");
    QVERIFY(dialogs_->errors().isEmpty());
    QCOMPARE(text("Edit5"), " 15.00");
    QCOMPARE(text("Edit6"), " 29.00");
    QCOMPARE(text("Edit13"), " 1.73"); // 2.3 x 0.75 = 1.725, rounded up
    QCOMPARE(text("Edit46"), " 7.00"); // 1 m counted at 7.0
    // 1F span: 24.00 + 1.00 quasi-bearing (2.01 x 0.5 = 1.005, rounded
    // down), capped at 29.00 / 2 = 14.50.
    QCOMPARE(cell("QuasiResultGrid", 0, 4), " 25.00");
    QCOMPARE(cell("QuasiResultGrid", 1, 4), "14.50");
    QCOMPARE(cell("QuasiResultGrid", 2, 4), "14.50");
    QCOMPARE(text("Edit47"), "14.50");
    QCOMPARE(dialogs_->notices(),
             (QStringList{"２階の張り間長さが足りません", "1階の張り間長さが足りません",
                          "2階のけた行長さが足りません", "１階のけた行長さが足りません"}));
}

void TestRulePage::switchingBackGivesTheOlderResults()
{
    type("Edit2=100;Edit3=100;Edit7=2.3");
    trigger("A1");
    const QStringList older{text("Edit5"), text("Edit6"), text("Edit13"), text("Edit46")};
    QCOMPARE(older, (QStringList{" 15.00", "28.99", " 1.14", "00.00"}));

    widget<QRadioButton>("RuleRadio2")->click();
    type("LwEdit2=15;LwEdit1=29");
    trigger("A1");
    QCOMPARE(text("Edit6"), " 29.00");
    QCOMPARE(text("Edit13"), " 1.15");

    widget<QRadioButton>("RuleRadio1")->click();
    trigger("A1");
    QCOMPARE((QStringList{text("Edit5"), text("Edit6"), text("Edit13"), text("Edit46")}), older);
    QVERIFY(shown("ZkeisuPl1"));
    QVERIFY(!shown("LwEdit1"));
}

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
    QTest::newRow("Lw zero") << "LwEdit2=15;LwEdit1=0"
                             << "１階のLw(cm/㎡)は0より大きく200以下の数値を入力してください."
                             << "LwEdit1";
    QTest::newRow("Lw of twenty digits")
        << "LwEdit2=99999999999999999999;LwEdit1=30"
        << "２階のLw(cm/㎡)は0より大きく200以下の数値を入力してください."
        << "LwEdit2";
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
    QCOMPARE(dialogs_->errors(), QStringList{error});
    QVERIFY(dialogs_->notices().isEmpty());
    QCOMPARE(text("Edit5"), "00.00"); // nothing written
    // As after any number error, the field at fault has the focus on its
    // page, its text selected for typing over.
    auto *edit = widget<QLineEdit>(qPrintable(field));
    QCOMPARE(form2().pageControl()->currentWidget(), form2().page(Form2::Page::Required));
    QCOMPARE(form2().focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
}

void TestRulePage::fileRoundTrip()
{
    // Under the older rule the file is the bare record.
    const QString older = dir_.filePath("older.TVD");
    dialogs_->saveAnswers << older;
    trigger("Save1");
    QCOMPARE(fileBytes(older).size(), 486);

    widget<QRadioButton>("RuleRadio2")->click();
    type("LwEdit2=18.34;LwEdit1=30.7;WindEdit=0.60");
    setCell("AddedWallGrid", 0, 0, "面材+筋かい");
    setCell("AddedWallGrid", 0, 1, "7.5");
    setCell("AddedWallGrid", 0, 3, "1.82");
    setCell("AddedWallGrid", 0, 5, "0.91");
    setCell("QuasiWallGrid", 2, 0, "腰壁");
    setCell("QuasiWallGrid", 2, 1, "0.6");
    setCell("QuasiWallGrid", 2, 4, "3.64");
    setCell("QuasiWallGrid", 2, 6, "2.73");
    const QString path = dir_.filePath("new.TVD");
    dialogs_->saveAnswers << path;
    trigger("Save1");
    const QByteArray json =
        R"({"format":1,"rule":"2025","rule2025":{)"
        R"("addedTypes":[{"lengths":["1.82","","0.91",""],"multiplier":"7.5","name":"面材+筋かい"}],)"
        R"("lw1":"30.7","lw2":"18.34",)"
        R"("quasiWalls":[{"lengths":["","3.64","","2.73"],"multiplier":"0.6","name":"腰壁"}],)"
        R"("windCoefficient":"0.60"}})";
    const auto n = quint32(json.size());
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
    trigger("New1");
    QVERIFY(!state.changedSinceSave());

    // The rule itself.
    widget<QRadioButton>("RuleRadio2")->click();
    QVERIFY(state.changedSinceSave());

    // Lw typed after a calculation leaves the required lengths behind.
    type("Edit2=100;Edit3=100;LwEdit2=15;LwEdit1=29");
    trigger("A1");
    QVERIFY(!state.resultsOutOfDate());
    QTest::keyClicks(widget<QLineEdit>("LwEdit1"), ".5");
    QVERIFY(state.requiredOutOfDate());

    // A quasi-bearing wall typed after a calculation leaves the totals behind.
    trigger("A1");
    QVERIFY(!state.resultsOutOfDate());
    setCell("QuasiWallGrid", 0, 4, "3");
    QVERIFY(state.existingOutOfDate());
    QVERIFY(!state.requiredOutOfDate());

    // Opening a file sets the values without counting as an edit.
    const QString path = dir_.filePath("state.TVD");
    dialogs_->saveAnswers << path;
    trigger("Save1");
    QVERIFY(!state.changedSinceSave());
    dialogs_->openAnswers << path;
    trigger("Open1");
    QVERIFY(!state.changedSinceSave());
    QCOMPARE(text("LwEdit1"), "29.5");
}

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
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(cell("AddedWallGrid", 5, 0), "壁6");

    dialogs_->saveAnswers << path;
    trigger("Save1");
    QCOMPARE(fileBytes(path).mid(486), before.mid(486));

    // A project with fewer walls shows four rows again.
    trigger("New1");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(cell("AddedWallGrid", 0, 0), "");
}

void TestRulePage::unknownKeysOfWallsAreKept()
{
    // Keys a later version adds to the entries of the walls stay with their
    // wall through Open, an edit on the page and Save, also when a wall
    // before it was removed.
    const QByteArray json =
        R"({"format":1,"rule":"2025","rule2025":{"addedTypes":[)"
        R"({"lengths":["1","","",""],"multiplier":"1.0","name":"壁A","supplier":"甲社"},)"
        R"({"lengths":["2","","",""],"multiplier":"2.0","name":"壁B","test":{"report":"R-12"}}],)"
        R"("lw1":"20","lw2":"",)"
        R"("quasiWalls":[{"height":0.9,"lengths":["","3.64","",""],"multiplier":"0.6","name":"腰壁"}],)"
        R"("windCoefficient":"0.50"}})";
    const QString path = dir_.filePath("unknown.TVD");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const auto n = quint32(json.size());
        file.write(QByteArray(486, '\0') + "TVX1" + char(n & 0xff) + char(n >> 8 & 0xff) +
                   char(n >> 16 & 0xff) + char(n >> 24) + json);
    }
    dialogs_->openAnswers << path;
    trigger("Open1");
    QCOMPARE(dialogs_->errors(), QStringList());

    setCell("QuasiWallGrid", 0, 1, "0.5");
    for (int column = 0; column < 7; ++column)
        setCell("AddedWallGrid", 0, column, "");
    dialogs_->saveAnswers << path;
    trigger("Save1");
    QCOMPARE(dialogs_->errors(), QStringList());

    const QByteArray saved = fileBytes(path).mid(494);
    QVERIFY2(saved.contains(R"({"lengths":["2","","",""],"multiplier":"2.0","name":"壁B",)"
                            R"("test":{"report":"R-12"}})"),
             saved.constData());
    QVERIFY2(saved.contains(R"({"height":0.9,"lengths":["","3.64","",""],"multiplier":"0.5",)"
                            R"("name":"腰壁"})"),
             saved.constData());
    QVERIFY(!saved.contains("甲社")); // its wall was removed
}

void TestRulePage::ruleFieldsTakeTypingAsNumberFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Lw 2F") << "LwEdit2"
                           << "28.76"
                           << "26";
    QTest::newRow("Lw 1F") << "LwEdit1"
                           << "44"
                           << "46.5";
    QTest::newRow("wind") << "WindEdit"
                          << "0.50"
                          << "0.7";
}

void TestRulePage::ruleFieldsTakeTypingAsNumberFields()
{
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    widget<QRadioButton>("RuleRadio2")->click();
    auto *edit = widget<QLineEdit>(qPrintable(field));
    edit->setText(before);
    QVERIFY(QTest::qWaitForWindowActive(&form2())); // focus events need it

    // A click selects the whole text; typing replaces it.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, 10));
    QCOMPARE(form2().focusWidget(), edit);
    QCOMPARE(edit->selectedText(), before);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);

    // Ctrl+A selects the field's text, not the text page's.
    form2().memo()->setPlainText("memo");
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), typed);
    QVERIFY(!form2().memo()->textCursor().hasSelection());
    QTest::keyClicks(edit, before);
    QCOMPARE(edit->text(), before);

    // The sheet's own fields keep the window's Ctrl+A: the text page's Select all.
    auto *area = widget<QLineEdit>("Edit2");
    area->setFocus();
    area->setCursorPosition(1);
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!area->hasSelectedText());
    QCOMPARE(form2().memo()->textCursor().selectedText(), "memo");
}

void TestRulePage::newRuleTabOrder()
{
    widget<QRadioButton>("RuleRadio2")->click();
    QVERIFY(QTest::qWaitForWindowActive(&form2())); // focus events need it
    type("LwEdit2=28.76;LwEdit1=44");
    const QStringList order{"Edit2", "Edit3", "LwEdit2", "LwEdit1",  "LwButton",  "Edit7",
                            "Edit8", "Edit9", "Edit10",  "WindEdit", "RuleRadio2"};
    widget<QWidget>("Edit2")->setFocus();
    QStringList forwards{form2().focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(form2().focusWidget(), Qt::Key_Tab);
        forwards << form2().focusWidget()->objectName();
        // Tab into a number field selects its text.
        if (auto *edit = qobject_cast<QLineEdit *>(form2().focusWidget()))
            QCOMPARE(edit->selectedText(), edit->text());
    }
    QCOMPARE(forwards, order);
    QStringList backwards{form2().focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(form2().focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backwards.prepend(form2().focusWidget()->objectName());
    }
    QCOMPARE(backwards, order);
}

void TestRulePage::lwHeading()
{
    // The older rule's heading line with 係数.
    QVERIFY(shown("Label3"));
    for (const char *name : {"AreaHeading", "LwHeading", "EarthquakeHeading"})
        QVERIFY2(!shown(name), name);

    widget<QRadioButton>("RuleRadio2")->click();
    QVERIFY(!shown("Label3"));
    QCOMPARE(widget<QLabel>("LwHeading")->text(), "Lw(cm/㎡)");
    QCOMPARE(widget<QLabel>("AreaHeading")->text(), "床面積");
    QCOMPARE(widget<QLabel>("EarthquakeHeading")->text(), "軸組長さ");
    // Each heading whole on the line over its column, clear of its
    // neighbours.
    const struct {
        const char *heading;
        const char *column;
    } pairs[] = {
        {"AreaHeading", "Edit2"}, {"LwHeading", "LwEdit2"}, {"EarthquakeHeading", "Edit5"}};
    QRect previous;
    for (const auto &pair : pairs) {
        auto *label = widget<QLabel>(pair.heading);
        const QRect heading = label->geometry();
        const QRect column = widget<QWidget>(pair.column)->geometry();
        QVERIFY2(heading.bottom() < column.top(), pair.heading);
        QVERIFY2(heading.left() < column.center().x() && heading.right() > column.center().x(),
                 pair.heading);
        QVERIFY2(heading.width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 pair.heading);
        QVERIFY2(!heading.intersects(previous), pair.heading);
        previous = heading;
    }
}

void TestRulePage::wallsPageOnlyUnderTheNewRule()
{
    QTabWidget *tabs = form2().pageControl();
    const QSize window = form2().size();
    const QSize lengths = form2().page(Form2::Page::Lengths)->minimumSizeHint();
    widget<QRadioButton>("RuleRadio2")->click();
    QVERIFY(wallsTabShown());
    // After the program's own pages, which keep their places.
    QVERIFY(tabs->indexOf(wallsPage()) > tabs->indexOf(form2().page(Form2::Page::Preview)));
    QCOMPARE(tabs->tabText(tabs->indexOf(wallsPage())), "追加の壁・準耐力壁等");
    // Nothing of the walls is left on 軸組長さ, which keeps its size.
    for (const char *name : {"AddedWallGrid", "QuasiWallGrid", "QuasiResultGrid"})
        QVERIFY2(wallsPage()->isAncestorOf(widget<QWidget>(name)), name);
    QCOMPARE(form2().page(Form2::Page::Lengths)->minimumSizeHint(), lengths);
    QCOMPARE(form2().size(), window);

    // Back to the older rule while the page is in front: 軸組長さ comes to the
    // front and the page's tab goes.
    form2().showPage(wallsPage());
    widget<QRadioButton>("RuleRadio1")->click();
    QVERIFY(!wallsTabShown());
    QCOMPARE(tabs->currentWidget(), form2().page(Form2::Page::Lengths));
    QCOMPARE(form2().size(), window);
}

void TestRulePage::wallsPageReadableAtTheDefaultSize()
{
    widget<QRadioButton>("RuleRadio2")->click();
    type("Edit2=50;Edit3=60;Edit7=10;Edit8=12;Edit9=11;Edit10=13;LwEdit2=28;LwEdit1=44");
    for (const char *name : {"AddedWallGrid", "QuasiWallGrid"}) {
        for (int row = 0; row < 4; ++row) {
            setCell(name, row, 0, QStringLiteral("構造用合板＋筋かい%1").arg(row + 1));
            setCell(name, row, 1, "2.5");
            for (int column = 3; column < 7; ++column)
                setCell(name, row, column, "12.74");
        }
    }
    trigger("A1");
    // The window at its default size, as on the other pages.
    QVERIFY(QTest::qWaitForWindowExposed(&form2()));
    const QSize window = form2().size();
    form2().showPage(wallsPage());
    QCOMPARE(form2().size(), window);

    const QRect page = wallsPage()->rect();
    const auto onPage = [this](QWidget *w) {
        return QRect(w->mapTo(wallsPage(), QPoint(0, 0)), w->size());
    };
    // Each grid's four rows whole on the page, each heading and each name
    // whole in its column.
    for (const char *name : {"AddedWallGrid", "QuasiWallGrid"}) {
        auto *grid = widget<QTableWidget>(name);
        QVERIFY2(page.contains(onPage(grid)), name);
        for (int row = 0; row < 4; ++row) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            QVERIFY2(grid->viewport()->rect().contains(cell), name);
        }
        for (int column = 0; column < 7; ++column) {
            const QString heading = grid->horizontalHeaderItem(column)->text();
            QVERIFY2(grid->columnWidth(column) >
                         grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading),
                     qPrintable(heading));
            QVERIFY2(grid->viewport()->rect().contains(
                         grid->visualRect(grid->model()->index(0, column))),
                     qPrintable(heading));
        }
        QVERIFY(grid->columnWidth(0) > grid->fontMetrics().horizontalAdvance(cell(name, 3, 0)));
    }
    // The results: every row whole, each under the length it counts, its
    // heading whole.
    auto *walls = widget<QTableWidget>("QuasiWallGrid");
    auto *results = widget<QTableWidget>("QuasiResultGrid");
    QVERIFY(page.contains(onPage(results)));
    for (int row = 0; row < 3; ++row) {
        const QRect heading = results->visualRect(results->model()->index(row, 0));
        QVERIFY(results->viewport()->rect().contains(heading));
        QVERIFY2(heading.width() >
                     results->fontMetrics().horizontalAdvance(cell("QuasiResultGrid", row, 0)),
                 qPrintable(cell("QuasiResultGrid", row, 0)));
        QVERIFY(results->viewport()->rect().contains(
            results->visualRect(results->model()->index(row, 6))));
    }
    for (int column = 3; column < 7; ++column) {
        const QRect length = walls->visualRect(walls->model()->index(0, column));
        const QRect result = results->visualRect(results->model()->index(0, column));
        QCOMPARE(results->viewport()->mapTo(wallsPage(), result.topLeft()).x(),
                 walls->viewport()->mapTo(wallsPage(), length.topLeft()).x());
        QCOMPARE(result.width(), length.width());
    }
    // 4 x 12.74 x 2.5 = 127.40 in every column; the caps are half the
    // required lengths 28.00 x 0.5 / 2 = 7.00 (2F) and 60 x 0.44 / 2 = 13.20.
    QCOMPARE(cell("QuasiResultGrid", 0, 0), "準耐力壁等の計");
    QCOMPARE(cell("QuasiResultGrid", 0, 3), "127.4");
    QCOMPARE(cell("QuasiResultGrid", 1, 3), " 7.00");
    QCOMPARE(cell("QuasiResultGrid", 2, 4), "13.20");
}

QTEST_MAIN(TestRulePage)
#include "tst_rulepage.moc"
