// The page N値計算: rows typed and chosen as the user does, the results of
// each row, refused rows, the rows' commands, CSV through the dialogs and the
// columns kept with the project.
#include "calc/nvalue.h"
#include "core/cp932.h"
#include "docwin/nvaluepage.h"
#include "docwinfixture.h"
#include "sheet/buildingpage.h"
#include "sheet/fieldstore.h"
#include "sheet/projectcommands.h"
#include "sheet/projectextension.h"
#include "sheet/sheetstate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace tarvik;
using namespace tarvik::docwin;
using tarvik::test::DocWindowFixture;
using tarvik::test::fileBytes;

namespace {

// Builds one table row from text. The multipliers stay strings, so "3.0" and "2.505" can be
// compared later exactly as they were entered, and the trailing defaults let a test name just the
// fields it needs.
NColumn makeColumn(const QString &name, NStorey storey, bool corner, const QString &left,
               const QString &right = {}, const QString &leftBrace = {},
               const QString &rightBrace = {}, const QString &above = {})
{
    NColumn c;
    c.name = name;
    c.storey = storey;
    c.corner = corner;
    c.left = left;
    c.right = right;
    // An empty code is valid and stands for no brace. The result is dereferenced without a check,
    // so a test must pass a code that BraceFromCode knows.
    c.leftBrace = *BraceFromCode(leftBrace);
    c.rightBrace = *BraceFromCode(rightBrace);
    c.above = above;
    return c;
}

// The rule's examples: 1F columns under 2F columns with 30×90 braces.
NValueData examples()
{
    // The tests address these rows by index, so their order matters: 0 and 2 are the 2F columns, 1
    // and 3 stand under them, and 4 names row 0 as the column above although its own position is
    // no corner. A new example belongs at the end.
    return {{
        makeColumn("X1-Y1 2F", NStorey::Upper, true, "1.5", "", "30-single-top"),
        makeColumn("X1-Y1", NStorey::Ground, true, "3.0", "", "", "", "X1-Y1 2F"),
        makeColumn("X3-Y1 2F", NStorey::Upper, false, "", "1.5", "", "30-single-foot"),
        makeColumn("X3-Y1", NStorey::Ground, false, "3.0", "", "", "", "X3-Y1 2F"),
        makeColumn("X2-Y1", NStorey::Ground, false, "4.0", "1.0", "", "", "X1-Y1 2F"),
    }};
}

// Puts exact bytes on disk, so a test decides encoding and line ends itself. The file is closed
// when the function returns, before a page command reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Drives the page through a whole document window with scripted dialogs. The tests fill the table
// with setNValueColumns or by simulated keys, then read the result cells as text. Answers for file
// and confirmation dialogs have to be queued in f_->dialogs before the command that asks for them.
class TestNValuePage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageAndHeadings();
    void workedExamplesOnThePage_data();
    void workedExamplesOnThePage();
    void typingARow();
    void wallTypeChoiceEntersItsMultiplier();
    void refusedRowShowsWhy();
    void aboveOffersTheUpperColumns();
    void addCopyRemoveRows();
    void individualDesignAboveFivePointSix();
    void storeyHeightsOfTheBuilding();
    void csvExportAndImport();
    void wrongCsvNamesFileAndLine();
    void keptWithTheProject();

private:
    QTableWidget *table() { return nValueTable(f_->form()); }
    // Reads columns that hold table items, such as the name and the results. The storey,
    // multiplier, brace and upper column cells hold combo boxes instead and are read through
    // box().
    QString cell(int row, int column) { return table()->item(row, column)->text(); }
    QComboBox *box(int row, int column)
    {
        return qobject_cast<QComboBox *>(table()->cellWidget(row, column));
    }
    void click(const char *name)
    {
        auto *button = f_->form().findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button);
        button->click();
    }
    // Types into the name cell through its editor, as the user does.
    void typeName(int row, const QString &text)
    {
        table()->setCurrentCell(row, kNName);
        table()->editItem(table()->item(row, kNName));
        // The multiplier boxes have line edits of their own below the viewport. findChild prefers
        // the most direct child, so it returns the open cell editor and not one of those.
        auto *editor = table()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegate commits after Return through a queued call, so the new name reaches
        // the table when that call is delivered. The closed editor is then deleted later;
        // delivering that too keeps the next typeName() from finding the old editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void typeMultiplier(int row, int column, const QString &text)
    {
        // Selecting the old text first makes the keys replace it. No Return follows: the tests
        // expect the results to be up to date after the last character.
        QLineEdit *edit = box(row, column)->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Chooses the item with this text by keyboard.
    void choose(int row, int column, const QString &text)
    {
        QComboBox *combo = box(row, column);
        const int target = combo->findText(text);
        // Must come before the loops: with a target of -1 the second one would never end, because
        // the Up key stops at the first item.
        QVERIFY2(target >= 0, qPrintable(text));
        combo->setFocus();
        // Every key press moves one item, so the choices passed on the way are really entered and
        // calculated. Results are worth checking once the target is reached.
        while (combo->currentIndex() < target)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > target)
            QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentText(), text);
    }

    std::unique_ptr<DocWindowFixture> f_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// Qt Test runs this before each test function and each data row, so no rows, dialog answers or
// files carry over from one case to the next.
void TestNValuePage::init()
{
    f_ = std::make_unique<DocWindowFixture>();
    dir_ = std::make_unique<QTemporaryDir>();
}

void TestNValuePage::cleanup()
{
    // A dialog that came up without a queued answer fails the test here, even if its own checks
    // passed.
    QCOMPARE(f_->dialogs.unanswered, 0);
    // The window goes first, while the directory with its files still exists; dir_ is replaced at
    // the next init().
    f_.reset();
}

void TestNValuePage::pageAndHeadings()
{
    QTabWidget *pages = f_->form().pageControl();
    QCOMPARE(pages->tabText(pages->indexOf(f_->form().page(Form2::Page::NValue))),
             QStringLiteral("N値計算"));
    QStringList headings;
    for (int c = 0; c < table()->columnCount(); ++c)
        headings << table()->horizontalHeaderItem(c)->text();
    // The order of the headings is the order of the kN column constants that cell() and box() are
    // called with.
    QCOMPARE(headings, (QStringList{"名前", "階", "出隅", "左 壁倍率", "左 筋かい", "右 壁倍率",
                                    "右 筋かい", "上階の柱", "A1", "A2", "B1", "B2", "L", "N",
                                    "接合部", "仕様", "kN"}));
    QCOMPARE(table()->rowCount(), 0);
}

// N is A1·B1 + A2·B2 − L. The expected lists hold the nine cells from kNA1 to the last column; A2
// and B2 are blank for a 2F column, which has nothing above it.
void TestNValuePage::workedExamplesOnThePage_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("results"); // A1, A2, B1, B2, L, N, joint, description, kN
    // A single 30×90 brace fixed at the top adds 0.5: A1 = 1.5 + 0.5 = 2.0, and N = 2.0 · 0.8 −
    // 0.4 = 1.20.
    QTest::newRow("2F corner")
        << 0 << QStringList{"2.00", "", "0.8", "", "0.4", "1.20", "(に)", "羽子板ボルト又は短ざく金物", "7.5"};
    // A2 is the A1 of the column above: 3.0 · 0.8 + 2.0 · 0.8 − 1.0 = 3.00.
    QTest::newRow("1F corner: N = 3.0, (ち)")
        << 1 << QStringList{"3.00", "2.00", "0.8", "0.8", "1.0", "3.00", "(ち)", "ホールダウン金物 20kN", "20"};
    // The brace fixed at the foot takes 0.5 off: 1.5 − 0.5 = 1.0, and 1.0 · 0.5 − 0.6 = −0.10. A
    // negative N is a valid result and needs no hardware.
    QTest::newRow("2F other: N below 0")
        << 2 << QStringList{"1.00", "", "0.5", "", "0.6", "-0.10", "(い)", "金物なし", "0"};
    QTest::newRow("1F other: N = 0.4, (ろ)")
        << 3 << QStringList{"3.00", "1.00", "0.5", "0.5", "1.6", "0.40", "(ろ)", "長ほぞ差し込み栓打ち又はCP-L", "3.4"};
    // B1 and B2 differ because each follows its own column's position: |4.0 − 1.0| · 0.5 + 2.0 ·
    // 0.8 − 1.6 = 1.50.
    QTest::newRow("1F other under a corner: N = 1.5, (ほ)")
        << 4 << QStringList{"3.00", "2.00", "0.5", "0.8", "1.6", "1.50", "(ほ)",
                            "羽子板ボルト又は短ざく金物（スクリュー釘併用）", "8.5"};
}

void TestNValuePage::workedExamplesOnThePage()
{
    QFETCH(int, row);
    QFETCH(QStringList, results);
    setNValueColumns(f_->form(), examples());
    QStringList shown;
    // Relies on the result columns being the last ones of the table, without a gap from kNA1 on.
    for (int c = kNA1; c < kNColumnCount; ++c)
        shown << cell(row, c);
    QCOMPARE(shown, results);
    // The page gives back what it was given.
    QCOMPARE(nValueColumns(f_->form()), examples());
    // Filling the page is no edit of the project.
    QVERIFY(!f_->form().sheetState().changedSinceSave());
}

void TestNValuePage::typingARow()
{
    click("NValueAdd");
    QCOMPARE(table()->rowCount(), 1);
    QVERIFY(f_->form().sheetState().changedSinceSave());
    typeName(0, "X1-Y1");
    choose(0, kNStorey, "平屋");
    table()->item(0, kNCorner)->setCheckState(Qt::Checked);
    typeMultiplier(0, kNLeft, "2.505");
    // 2.505 · 0.8 − 0.4 = 1.604: shown 1.60, chosen from the exact value.
    QCOMPARE(cell(0, kNN), "1.60");
    QCOMPARE(cell(0, kNJoint), "(へ)");
    QCOMPARE(cell(0, kNKN), "10");
    typeMultiplier(0, kNRight, "1.0");
    choose(0, kNLeftBrace, "45×90 片・上端");
    // |2.505 − 1.0| + 0.5 = 2.005; · 0.8 − 0.4 = 1.204.
    QCOMPARE(cell(0, kNA1), "2.01");
    QCOMPARE(cell(0, kNN), "1.20");
    QCOMPARE(cell(0, kNJoint), "(に)");
    QCOMPARE(nValueColumns(f_->form()).columns,
             QList<NColumn>{makeColumn("X1-Y1", NStorey::Single, true, "2.505", "1.0", "45-single-top")});
    // A multiplier that is no number names itself in the row.
    typeMultiplier(0, kNRight, "1..0");
    QCOMPARE(cell(0, kNN), "");
    QCOMPARE(cell(0, kNDescription), "右の壁倍率「1..0」は数値ではありません");
}

void TestNValuePage::wallTypeChoiceEntersItsMultiplier()
{
    // The sixth wall type has no fixed multiplier: its item shows the value of Edit54, here "2.5
    // 6)".
    f_->form().sheet().setText("Edit54", "2.5");
    setNValueColumns(f_->form(), {{makeColumn("C", NStorey::Single, false, "")}});
    f_->form().pageControl()->setCurrentWidget(f_->form().page(Form2::Page::NValue));
    QComboBox *left = box(0, kNLeft);
    QStringList items;
    for (int i = 0; i < left->count(); ++i)
        items << left->itemText(i);
    // The list shows multiplier and wall type together, while the choice leaves just the number in
    // the box, as the checks below show with "1.5".
    QCOMPARE(items, (QStringList{"（壁なし）", "0.5  1) 土塗り壁・木ずり", "1.5  2) 3.0cm×9.0cmの筋かい",
                                 "2.0  3) 4.5cm×9.0cmの筋かい", "3.0  4) 2)のたすき掛け",
                                 "4.0  5) 3)のたすき掛け", "2.5  6)"}));
    left->setFocus();
    // An empty multiplier starts with no item chosen, so the first Down lands on the first item
    // and three presses reach the third.
    QTest::keyClick(left, Qt::Key_Down); // no wall
    QCOMPARE(left->currentText(), "");
    QCOMPARE(cell(0, kNA1), "0.00");
    QTest::keyClick(left, Qt::Key_Down); // 0.5
    QTest::keyClick(left, Qt::Key_Down); // 1.5
    QCOMPARE(left->currentText(), "1.5");
    QCOMPARE(cell(0, kNA1), "1.50");
    QCOMPARE(nValueColumns(f_->form()).columns.at(0).left, "1.5");
}

void TestNValuePage::refusedRowShowsWhy()
{
    setNValueColumns(f_->form(), {{makeColumn("X2", NStorey::Upper, false, "1.5", "1.5", "30-single-top")}});
    // The equal walls cancel and the brace correction remains: |1.5 − 1.5| + 0.5 = 0.50.
    QCOMPARE(cell(0, kNA1), "0.50");
    choose(0, kNRightBrace, "90×90 片・下端");
    // A refused row must not keep figures of the earlier calculation; the description cell carries
    // the reason in their place.
    for (int c : {kNA1, kNB1, kNL, kNN, kNJoint, kNKN})
        QCOMPARE(cell(0, c), QString());
    QTableWidgetItem *reason = table()->item(0, kNDescription);
    QCOMPARE(reason->text(), "一方の筋かいの上端と他方の筋かいの下端が取り付く柱の補正は定まって"
                             "いないため計算できません");
    // The tool tip puts the page, the row number counted from 1 and the column's name before the
    // reason.
    QCOMPARE(reason->toolTip(), "N値計算 1行目「X2」: " + reason->text());
    QCOMPARE(reason->foreground().color(), QColor(Qt::red));
    // Both tops: settled again.
    choose(0, kNRightBrace, "90×90 片・上端");
    // The walls still cancel, so the whole 2.50 is the correction for the two braces.
    QCOMPARE(cell(0, kNA1), "2.50");
    QVERIFY(table()->item(0, kNDescription)->foreground().color() != QColor(Qt::red));
}

void TestNValuePage::aboveOffersTheUpperColumns()
{
    setNValueColumns(f_->form(), examples());
    QComboBox *above = box(1, kNAbove);
    QStringList items;
    for (int i = 0; i < above->count(); ++i)
        items << above->itemText(i);
    // The 2F columns are offered in table order, after the entry for no column above.
    QCOMPARE(items, (QStringList{"なし", "X1-Y1 2F", "X3-Y1 2F"}));
    QVERIFY(above->isEnabled());
    QVERIFY(!box(0, kNAbove)->isEnabled()); // a 2F column has none above
    // Carried down elsewhere: A2 = 0, no B2.
    choose(1, kNAbove, "なし");
    QCOMPARE(cell(1, kNA2), "0.00");
    QCOMPARE(cell(1, kNB2), "");
    QCOMPARE(cell(1, kNN), "1.40"); // 3 · 0.8 − 1.0
    // Renaming the 2F column renames the choice; the row that named it keeps
    // the old name and says it is missing.
    typeName(2, "X3 2F");
    QCOMPARE(box(3, kNAbove)->currentText(), "X3-Y1 2F");
    QCOMPARE(cell(3, kNDescription), "上階の柱「X3-Y1 2F」が表にありません");
    choose(3, kNAbove, "X3 2F");
    // With the upper column found again its A1 of 1.0 counts once more: 3.0 · 0.5 + 1.0 · 0.5 −
    // 1.6 = 0.40.
    QCOMPARE(cell(3, kNN), "0.40");
}

void TestNValuePage::addCopyRemoveRows()
{
    setNValueColumns(f_->form(), examples());
    // The user goes into a choice of row 2: that row is the current one.
    table()->setCurrentCell(4, kNName);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // Sent straight to the box, the event does not depend on the window being active. Row 4 was
    // current before, so the check below proves that the focus moved it.
    QApplication::sendEvent(box(1, kNLeftBrace), &focusIn);
    QCOMPARE(table()->currentRow(), 1);
    click("NValueCopy");
    QCOMPARE(table()->rowCount(), 6);
    QCOMPARE(nValueColumns(f_->form()).columns.at(2), examples().columns.at(1));
    QCOMPARE(cell(2, kNN), "3.00");
    // The copy becomes the current row, and the next command starts from it.
    QCOMPARE(table()->currentRow(), 2);

    // A new row after the current one takes its storey.
    click("NValueAdd");
    QCOMPARE(table()->rowCount(), 7);
    QCOMPARE(nValueColumns(f_->form()).columns.at(3), makeColumn("", NStorey::Ground, false, ""));
    // No walls and no column above leave just the load term for a 1F column that is no corner: 0 −
    // 1.6.
    QCOMPARE(cell(3, kNN), "-1.60");

    // The selected rows go.
    table()->clearSelection();
    table()->selectRow(2);
    // Select without Clear adds row 3 to the selection, so one click has to remove two rows.
    // Equality with examples() then shows that the right two went.
    table()->selectionModel()->select(table()->model()->index(3, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click("NValueRemove");
    QCOMPARE(nValueColumns(f_->form()), examples());
    // The rows equal the starting ones again, yet the project still counts as changed.
    QVERIFY(f_->form().sheetState().changedSinceSave());
}

void TestNValuePage::individualDesignAboveFivePointSix()
{
    setNValueColumns(f_->form(), {{makeColumn("S", NStorey::Single, false, "12.41")}});
    // 12.41 · 0.5 − 0.6 = 5.605, shown as 5.61. Above 5.6 no joint letter applies.
    QCOMPARE(cell(0, kNN), "5.61");
    QCOMPARE(cell(0, kNJoint), "");
    QCOMPARE(cell(0, kNDescription), "5.3×N kN 個別検討");
    // Taken from the exact N: 5.3 · 5.605 = 29.7065. The rounded 5.61 would give 29.73.
    QCOMPARE(cell(0, kNKN), "29.71");
}

void TestNValuePage::storeyHeightsOfTheBuilding()
{
    Building building;
    building.storeyHeight2 = QStringLiteral("2.9");
    building.storeyHeight1 = QStringLiteral("3.25");
    setBuildingInputs(f_->form(), building);
    setNValueColumns(f_->form(), examples());
    QCOMPARE(cell(0, kNN), "1.20"); // 2F at 2.9 m
    // Just the 1F row is refused, since each row is judged by the height of its own storey.
    QCOMPARE(cell(1, kNN), "");
    QCOMPARE(cell(1, kNDescription),
             "1階の階高 3.25 m は3.2 mを超えます。階高3.2 m超の補正は定まっていないため計算できません");

    // Lowered on the page 建物仕様: the results follow when the page is shown.
    building.storeyHeight1 = QStringLiteral("3.2");
    setBuildingInputs(f_->form(), building);
    QTabWidget *pages = f_->form().pageControl();
    // Going to another page first makes the later switch a real page change; until then the old
    // refusal stays in the row.
    pages->setCurrentWidget(f_->form().page(Form2::Page::Required));
    QCOMPARE(cell(1, kNN), "");
    pages->setCurrentWidget(f_->form().page(Form2::Page::NValue));
    QCOMPARE(cell(1, kNN), "3.00");
}

void TestNValuePage::csvExportAndImport()
{
    setNValueColumns(f_->form(), examples());
    const QString path = dir_->filePath("cols.csv");
    f_->dialogs.saveAnswers << path;
    click("NValueExport");
    QCOMPARE(f_->dialogs.errors(), QStringList());
    QCOMPARE(f_->dialogs.calls.constLast().request.defaultExtension, "csv");
    // The export is UTF-8 with a byte order mark and CRLF line ends. Multipliers are written as
    // typed, and no brace or no upper column becomes an empty field.
    QCOMPARE(fileBytes(path),
             QByteArray("\xEF\xBB\xBF"
                        "name,storey,corner,left,right,leftBrace,rightBrace,above\r\n"
                        "X1-Y1 2F,2F,yes,1.5,,30-single-top,,\r\n"
                        "X1-Y1,1F,yes,3.0,,,,X1-Y1 2F\r\n"
                        "X3-Y1 2F,2F,no,,1.5,,30-single-foot,\r\n"
                        "X3-Y1,1F,no,3.0,,,,X3-Y1 2F\r\n"
                        "X2-Y1,1F,no,4.0,1.0,,,X1-Y1 2F\r\n"));

    // A table from code page 932 replaces the rows.
    const QString sjis = dir_->filePath("sjis.csv");
    // These bytes carry no byte order mark, so the import has to recognise the code page from the
    // content. Storey "1" means a single-storey building.
    writeFile(sjis, cp932::encode(QStringLiteral(
                        "name,storey,corner,left,right,leftBrace,rightBrace,above\r\n"
                        "通り1,1,yes,2.0,,90-cross,,\r\n")));
    f_->dialogs.openAnswers << sjis;
    click("NValueImport");
    QCOMPARE(f_->dialogs.errors(), QStringList());
    QCOMPARE(nValueColumns(f_->form()).columns,
             QList<NColumn>{makeColumn("通り1", NStorey::Single, true, "2.0", "", "90-cross")});
    // The cross brace on one side brings no correction: 2.0 · 0.8 − 0.4 = 1.20.
    QCOMPARE(cell(0, kNN), "1.20");
    QCOMPARE(box(0, kNStorey)->currentText(), "平屋");
    QCOMPARE(box(0, kNLeftBrace)->currentText(), "90×90 たすき");
    QVERIFY(f_->form().sheetState().changedSinceSave());

    // Cancelled dialogs change nothing.
    click("NValueImport");
    click("NValueExport");
    QCOMPARE(table()->rowCount(), 1);
    // The two dialogs above were left without an answer on purpose; the count is cleared because
    // cleanup() accepts nothing but 0.
    f_->dialogs.unanswered = 0;
}

void TestNValuePage::wrongCsvNamesFileAndLine()
{
    setNValueColumns(f_->form(), examples());
    const QString path = dir_->filePath("bad.csv");
    writeFile(path, "name,storey,corner,left,right,leftBrace,rightBrace,above\n"
                    "A,1,no,,,,,\n"
                    "B,4F,no,,,,,\n");
    f_->dialogs.openAnswers << path;
    click("NValueImport");
    QCOMPARE(f_->dialogs.errors(),
             QStringList{"bad.csv: CSVの3行目: storey「4F」は1F、2F、1 のどれかにしてください."});
    QCOMPARE(nValueColumns(f_->form()), examples()); // the table stays
}

void TestNValuePage::keptWithTheProject()
{
    Form1 &commandWindow = f_->form1();
    setNValueColumns(f_->form(), examples());
    // A change made in the table itself marks the project as changed, which filling it does not.
    table()->item(0, kNCorner)->setCheckState(Qt::Unchecked);
    const NValueData typed = nValueColumns(f_->form());
    QVERIFY(f_->form().sheetState().changedSinceSave());

    const QString path = dir_->filePath("house.TVD");
    f_->dialogs.saveAnswers << path;
    QVERIFY(projectcommands::Save1Click(commandWindow, f_->form()));
    const QByteArray bytes = fileBytes(path);
    // The rows are read back from the saved bytes, from offset 486 on, independently of the page.
    QCOMPARE(ReadProjectExtension(bytes.mid(486)).nValue, typed);

    f_->dialogs.confirmAnswers << Dialogs::Answer::No;
    projectcommands::New1Click(commandWindow, f_->form());
    // The table has to be empty here, so that the rows compared after opening can come from
    // nowhere but the file.
    QCOMPARE(table()->rowCount(), 0);

    projectcommands::openProject(commandWindow, f_->form(), path);
    QCOMPARE(nValueColumns(f_->form()), typed);
    QCOMPARE(cell(0, kNN), "0.40"); // 2 · 0.5 − 0.6 now that it is no corner
    QVERIFY(!f_->form().sheetState().changedSinceSave());
}

QTEST_MAIN(TestNValuePage)
#include "tst_nvaluepage.moc"
