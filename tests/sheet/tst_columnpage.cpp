// The page 柱の小径: shown under the new rule beside 建物仕様, says so while
// the building data is not filled, the official example typed
// gives 84 / 105 mm with every value of the working, typed sides, l and Fc
// change the result and an NG shows in red, errors name the field, one
// storey has no 2F inputs, and the inputs are saved and opened with the
// project (a project that never used the page is saved without them).
#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/buildingpage.h"
#include "sheet/columnpage.h"
#include "sheet/form2.h"
#include "sheet/sheetstate.h"
#include "sheet/widgetsheet.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

// Tests the page through the real windows, made anew for every test and data row, with file
// dialogs answered from a script.
class TestColumnPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initApplication(); }
    void init();
    void cleanup();

    void shownUnderTheNewRule();
    void saysWhenTheBuildingIsMissing();
    void officialExample();
    void typedValues_data();
    void typedValues();
    void errorsNameTheField_data();
    void errorsNameTheField();
    void oneStorey();
    void savedAndOpened();

private:
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // One directory for the whole run, removed with the test object.
    QTemporaryDir dir_;
    Form2 &form2() { return *windows_->form2; }
    // A line edit unless another type is named. Null when the name or the type does not match,
    // which typedValues() uses to tell a combo box from a plain field.
    template <typename T = QLineEdit> T *find(const char *name)
    {
        return form2().findChild<T *>(QLatin1String(name));
    }
    QAction *action(const char *name) { return windows_->form1->findChild<QAction *>(name); }
    QWidget *columnPage() { return find<QWidget>("ColumnPage"); }
    QTableWidget *grid() { return find<QTableWidget>("ColumnResultGrid"); }
    // Takes the widget itself, because the line edit inside a combo box is reached through the
    // combo and not by a name of its own. A null widget fails here and returns to the caller.
    void type(QLineEdit *edit, const QString &text)
    {
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        // Typing an empty text would send no key, so the selected text is deleted by key, as a
        // user would do it.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    void type(const char *name, const QString &text) { type(find(name), text); }
    // The official example on the page 建物仕様, then this page shown.
    void officialBuilding(const QString &area2 = QStringLiteral("60"))
    {
        // An area of "0" makes the building one storey, see oneStorey().
        type("Edit2", area2);
        type("Edit3", "60");
        // Set directly and not typed, as the building page has tests of its own. The members not
        // named here keep their defaults, which the expected results also depend on.
        Building b;
        b.solar = QStringLiteral("standard");
        b.storeyHeight2 = QStringLiteral("3.0");
        b.storeyHeight1 = QStringLiteral("3.0");
        setBuildingInputs(form2(), b);
        form2().showPage(columnPage());
    }
    // A cell without an item reads as an empty text, so the positions never shift. The tests use 8
    // for the required size, 10 for the size in use and 11 for the verdict.
    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c < grid()->columnCount(); ++c)
            cells << (grid()->item(r, c) ? grid()->item(r, c)->text() : QString());
        return cells;
    }
};

void TestColumnPage::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    // The column page is hidden under the other rule, so every test starts with this one.
    find<QRadioButton>("RuleRadio2")->click();
}

void TestColumnPage::cleanup()
{
    // The windows go first, while the scripted dialogs are still there.
    windows_.reset();
    dialogs_.reset();
}

void TestColumnPage::shownUnderTheNewRule()
{
    QTabWidget *tabs = form2().pageControl();
    const int index = tabs->indexOf(columnPage());
    QCOMPARE(tabs->tabText(index), "柱の小径");
    // The place is fixed relative to the building page, not by number.
    QCOMPARE(index, tabs->indexOf(find<QWidget>("BuildingPage")) + 1);
    QVERIFY(tabs->isTabVisible(index));
    form2().showPage(columnPage());
    find<QRadioButton>("RuleRadio1")->click();
    QVERIFY(!tabs->isTabVisible(index));
    QVERIFY(tabs->currentWidget() != columnPage());
}

void TestColumnPage::saysWhenTheBuildingIsMissing()
{
    type("Edit2", "60");
    type("Edit3", "60");
    form2().showPage(columnPage());
    QVERIFY(find<QLabel>("ColumnSourceLabel")->text().startsWith("建物仕様が入力されていません"));
    QCOMPARE(grid()->rowCount(), 0);
    // Typing here needs the building data all the same.
    type("FcEdit", "20.4");
    // Fc alone gives no result, but the input is kept all the same, as the next line checks.
    QCOMPARE(grid()->rowCount(), 0);
    QVERIFY(columnInputs(form2()));
}

void TestColumnPage::officialExample()
{
    officialBuilding();
    QVERIFY(find<QLabel>("ColumnSourceLabel")->text().startsWith("荷重は建物仕様"));
    // Two rows for each storey, the outer columns and then the inner ones for reference, with 2F
    // first.
    QCOMPARE(grid()->rowCount(), 4);
    // The ninth cell is the larger of the two before it, 84 over 67. The ratio follows from it:
    // 2895 / 84 = 34.46, expected as 34.4, so the further digits are dropped and not rounded. The
    // 105 in use covers the 84.
    QCOMPARE(row(0), (QStringList{"2階", "外周", "1.905", "2895", "38.3", "長柱", "84", "67", "84",
                                  "1/34.4", "105", "ＯＫ"}));
    QCOMPARE(row(1), (QStringList{"2階", "内部 (参考)", "1.460", "2895", "33.5", "長柱", "79", "67",
                                  "79", "1/36.6", "105", "ＯＫ"}));
    // Here 105 is needed and 105 is in use: an exact match passes.
    QCOMPARE(row(2), (QStringList{"1階", "外周", "4.919", "2880", "61.6", "中間", "105", "67",
                                  "105", "1/27.4", "105", "ＯＫ"}));
    QCOMPARE(row(3).at(1), "内部 (参考)");
    // The empty fields show the values used in their place.
    QCOMPARE(find("ClearHeight2Edit")->placeholderText(), "2895");
    QCOMPARE(find("ClearHeight1Edit")->placeholderText(), "2880");
    QCOMPARE(find("FcEdit")->placeholderText(), "17.7");
    // A placeholder, not a text: the default shows while the field itself stays empty, and so it
    // is not saved as typed.
    QCOMPARE(find<QComboBox>("Size1Combo")->lineEdit()->placeholderText(), "105");
    // Looking is not using: nothing to save yet.
    QVERIFY(!columnInputs(form2()));
}

// The row is that of the result grid: 0 is the outer column of 2F, 2 that of 1F. One input changes
// per line, and the others stay at the values of the official example.
void TestColumnPage::typedValues_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("verdict");

    // A stronger timber than the 17.7 used by default needs less: 81 instead of 84.
    QTest::newRow("Fc 20.4: 2F") << QByteArray("FcEdit") << "20.4" << 0 << "81"
                                 << "ＯＫ";
    QTest::newRow("Fc 26: 1F") << QByteArray("FcEdit") << "26" << 2 << "97"
                               << "ＯＫ";
    // Just under the 105 needed, so the size typed must not be rounded up before it is judged.
    QTest::newRow("1F of 104.9 mm") << QByteArray("Size1Combo") << "104.9" << 2 << "105"
                                    << "ＮＧ";
    // A larger column changes the verdict's margin but not the size required, which stays at 84.
    QTest::newRow("2F of 120 mm") << QByteArray("Size2Combo") << "120" << 0 << "84"
                                  << "ＯＫ";
    // A shorter l needs less: 2600 mm of 1F (98.80 -> 99).
    QTest::newRow("1F l 2600") << QByteArray("ClearHeight1Edit") << "2600" << 2 << "99"
                               << "ＯＫ";
}

void TestColumnPage::typedValues()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(QString, required);
    QFETCH(QString, verdict);
    officialBuilding();
    // Null for a plain line edit, so the branch follows the kind of field without a column for it
    // in the data.
    if (auto *combo = find<QComboBox>(field.constData()))
        type(combo->lineEdit(), text);
    else
        type(field.constData(), text);
    QVERIFY(columnInputs(form2()));
    QVERIFY(form2().sheetState().changedSinceSave());
    QCOMPARE(grid()->item(row, 8)->text(), required);
    QTableWidgetItem *judged = grid()->item(row, 11);
    QCOMPARE(judged->text(), verdict);
    // Compares two truth values: red when NG and, just as strictly, not red when OK.
    QCOMPARE(judged->foreground().color() == shortColour(), verdict == "ＮＧ");
}

// One text that is no number and one number at the edge of its range: 0 is itself excluded, while
// 10000 is still allowed.
void TestColumnPage::errorsNameTheField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    QTest::newRow("Fc") << QByteArray("FcEdit") << "x"
                        << "柱の小径「Fc(N/mm²)」(fc): 「x」は数値ではありません";
    QTest::newRow("l") << QByteArray("ClearHeight2Edit") << "0"
                       << "柱の小径「２階の横架材間距離(mm)」(clearHeight2): "
                          "0より大きく10000以下の数値にしてください";
}

void TestColumnPage::errorsNameTheField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    officialBuilding();
    type(field.constData(), text);
    QCOMPARE(find<QLabel>("ColumnErrorLabel")->text(), error);
    QCOMPARE(grid()->rowCount(), 0);
    // Mended: the results come back and the error goes.
    type(field.constData(), "");
    // An empty field is no error on this page: it means the default shown as the placeholder, so
    // clearing it brings all four rows back.
    QCOMPARE(grid()->rowCount(), 4);
    QVERIFY(find<QLabel>("ColumnErrorLabel")->text().isEmpty());
}

void TestColumnPage::oneStorey()
{
    officialBuilding(QStringLiteral("0"));
    QCOMPARE(grid()->rowCount(), 2);
    // The only storey now carries the roof, so its load and l are those 2F had in the official
    // example, 1.905 and 2895.
    QCOMPARE(row(0).mid(0, 4), (QStringList{"1階", "外周", "1.905", "2895"}));
    QCOMPARE(grid()->item(0, 8)->text(), "84");
    QVERIFY(!find<QComboBox>("Size2Combo")->isEnabled());
    QVERIFY(!find("ClearHeight2Edit")->isEnabled());
    // The default l changes with the number of storeys: 2880 for 1F under an upper storey, 2895
    // here.
    QCOMPARE(find("ClearHeight1Edit")->placeholderText(), "2895");
}

// Saves twice. The first file comes from a project whose column page was shown but never typed in,
// the second has two typed values that must come back.
void TestColumnPage::savedAndOpened()
{
    officialBuilding();
    const QString unused = dir_.filePath("unused.TVD");
    dialogs_->saveAnswers << unused;
    action("Save1")->trigger();
    QVERIFY(dialogs_->errors().isEmpty());
    QFile file(unused);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched, which works because the block holds its JSON as plain text.
    QVERIFY(!file.readAll().contains("\"columns\""));

    type(find<QComboBox>("Size1Combo")->lineEdit(), "120");
    type("FcEdit", "20.4");
    const QString path = dir_.filePath("c.TVD");
    dialogs_->saveAnswers << path;
    action("Save1")->trigger();
    QVERIFY(dialogs_->errors().isEmpty());

    action("New1")->trigger();
    // New must empty the page, so that what is found after opening can only come from the file.
    QVERIFY(!columnInputs(form2()));
    QVERIFY(find("FcEdit")->text().isEmpty());

    dialogs_->openAnswers << path;
    action("Open1")->trigger();
    QVERIFY(dialogs_->errors().isEmpty());
    const std::optional<Columns> opened = columnInputs(form2());
    QVERIFY(opened);
    QCOMPARE(opened->size1, "120");
    QCOMPARE(opened->fc, "20.4");
    // Never typed, so it comes back empty and not as the 105 that the page shows in its place.
    QCOMPARE(opened->size2, "");
    form2().showPage(columnPage());
    QCOMPARE(grid()->item(2, 10)->text(), "120");
    // Both typed values are in use again: Fc 20.4 lowers the need of 1F from 105 to 102, and the
    // 120 of the line above is the size it is judged by.
    QCOMPARE(grid()->item(2, 8)->text(), "102");
    // Neither opening the project nor showing the page counts as a change.
    QVERIFY(!form2().sheetState().changedSinceSave());
}

QTEST_MAIN(TestColumnPage)
#include "tst_columnpage.moc"
