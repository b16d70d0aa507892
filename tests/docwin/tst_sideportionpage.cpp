/*
 * Drives the wall ratio page through the program's own windows: cells are typed, a button or menu
 * action runs, and the grid, verdict labels, dialogs and saved bytes are compared with fixed
 * tables. A fresh fixture is built before each test function and data row, with the two
 * coefficients already on the sheet, so the expected numbers hold everywhere. Dialog answers are
 * queued before the action that asks for them, because the action runs to its end inside
 * trigger(). The files go into one folder shared by the whole class, which is why every test uses
 * file names of its own.
 */
#include "docwinfixture.h"

#include "docwin/wallratio.h"
#include "sheet/fieldstore.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetfields.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace tarvik;
using namespace tarvik::test;

namespace {

using Row = QStringList; // the six cells of a grid row, columns 1..6

// The grid has eight rows, and two neighbouring rows form a pair with one verdict: rows 0 and 1
// belong to verdict 1, rows 6 and 7 to verdict 4. Rows a table leaves out are expected to equal
// this one.
const Row kEmpty{"", "", "", "", "", ""};

// Rows 1F X1, 1F X2, 2F Y1 and 2F Y2 as typed: areas and (b) only.
const QList<std::pair<int, Row>> kTyped{
    {0, {"2.73*9.10", "", "", "1.82*1.5+0.91*2.0+3.64*2.0", "", ""}},
    {1, {"24.84", "", "", "9.10*1.5", "", ""}},
    {6, {"10", "", "", "0", "", ""}},
    {7, {"10", "", "", "3", "", ""}},
};

// The same rows after the check with the coefficients 1F 0.29 and 2F 0.15:
// 24.84 * 0.29 = 7.2036 -> 7.20; 11.83 / 7.20 = 1.64; 13.65 / 7.20 = 1.89;
// 10 * 0.15 = 1.50; 0 / 1.50 = 0; 3 / 1.50 = 2.
const QList<std::pair<int, Row>> kChecked{
    {0, {"2.73*9.10", "0.29", " 7.20", "1.82*1.5+0.91*2.0+3.64*2.0", "1.64", "○"}},
    {1, {"24.84", "0.29", " 7.20", "9.10*1.5", "1.89", "○"}},
    {6, {"10", "0.15", " 1.50", "0", "0.00", "×"}},
    {7, {"10", "0.15", " 1.50", "3", "2.00", "○"}},
};

// The block Save writes for the checked rows with the option on.
QByteArray checkedBlock()
{
    // Rows 2 to 5 hold no entries but are still written, so that a row's place in the list is its
    // grid row. All eight rows are in the block.
    const QByteArray empty = R"(["","","","","",""])";
    // This text must match the saved file byte for byte, including the order of the keys, the
    // absence of blanks and the leading blank in " 7.20". Any change here also changes the length
    // in the header below, whose four bytes have the lowest first: 0x49 + 0x01 * 256 = 73 + 256 =
    // 329. The header is built with an explicit size of 8 because its zero bytes would otherwise
    // end the literal early.
    const QByteArray json =
        R"({"format":1,"sidePortions":{"option":true,"rows":[)"
        R"(["2.73*9.10","0.29"," 7.20","1.82*1.5+0.91*2.0+3.64*2.0","1.64","○"],)"
        R"(["24.84","0.29"," 7.20","9.10*1.5","1.89","○"],)" +
        empty + ',' + empty + ',' + empty + ',' + empty + ',' +
        R"(["10","0.15"," 1.50","0","0.00","×"],["10","0.15"," 1.50","3","2.00","○"]]}})";
    // 0x149 = 329 bytes of JSON (each "○" takes three bytes, "×" two).
    return QByteArray("TVX1\x49\x01\x00\x00", 8) + json;
}

} // namespace

class TestSidePortionPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buttonRunsTheCheck();
    void commandWindowRunsTheCheck();
    void unreadableEntryStops_data();
    void unreadableEntryStops();
    void saveAndOpen();
    void projectsWithoutEntries();
    void newEmptiesTheGrid();
    void emptyFileKeepsTheGrid();
    void damagedBlock();
    void unknownKeysKept();
    void editHandler();
    void textChecklist();

private:
    std::unique_ptr<DocWindowFixture> f_;
    QTemporaryDir dir_;

    // Looked up anew at each call, since the form belongs to the fixture and a pointer kept from
    // one test would dangle in the next.
    QTableWidget *grid()
    {
        return f_->form().findChild<QTableWidget *>(QStringLiteral("StrGrid2"));
    }
    QLabel *verdict(int pair)
    {
        return f_->form().findChild<QLabel *>(QStringLiteral("SideVerdict%1").arg(pair));
    }
    // Cell 0 of a Row goes to grid column 1, so column 0 of the grid is never written. Rows that
    // are not listed keep what they hold.
    void type(const QList<std::pair<int, Row>> &rows)
    {
        for (const auto &[row, cells] : rows)
            for (int column = 0; column < 6; ++column)
                grid()->item(row, column + 1)->setText(cells[column]);
    }
    Row row(int r)
    {
        Row cells;
        for (int column = 1; column <= 6; ++column)
            cells << grid()->item(r, column)->text();
        return cells;
    }
    // Every row of the grid equals the given rows, the others empty.
    void compareGrid(const QList<std::pair<int, Row>> &rows)
    {
        for (int r = 0; r < 8; ++r) {
            Row expected = kEmpty;
            for (const auto &[index, cells] : rows)
                if (index == r)
                    expected = cells;
            QCOMPARE(row(r), expected);
        }
    }
    QStringList verdicts()
    {
        QStringList texts;
        for (int pair = 1; pair <= 4; ++pair)
            texts << verdict(pair)->text();
        return texts;
    }
    bool wallRatioTabShown()
    {
        return f_->form().pageControl()->isTabVisible(int(Form2::Page::WallRatio));
    }
    void trigger(const char *name)
    {
        f_->form1().findChild<QAction *>(QLatin1String(name))->trigger();
    }
};

void TestSidePortionPage::initTestCase()
{
    initApplication();
    QVERIFY(dir_.isValid());
}

// kChecked and checkedBlock() are worked out from these two values; changing one means
// recalculating both tables.
void TestSidePortionPage::init()
{
    f_ = std::make_unique<DocWindowFixture>();
    f_->form().sheet().setText(fields::kCoefficientGround, QStringLiteral("0.29"));
    f_->form().sheet().setText(fields::kCoefficientUpper, QStringLiteral("0.15"));
}

void TestSidePortionPage::cleanup()
{
    f_.reset();
}

void TestSidePortionPage::buttonRunsTheCheck()
{
    f_->choose("KOkuzi1");
    type(kTyped);
    QTest::mouseClick(f_->form().findChild<QPushButton *>(QStringLiteral("Button1")),
                      Qt::LeftButton);

    compareGrid(kChecked);
    // Results are cut to two decimals, not rounded: 13.65 / 7.20 = 1.8958 stands as 1.89 in the
    // grid, and the pair's ratio 1.64 / 1.89 = 0.867 is shown as 0.86. Pair 4 gives 0.00 / 2.00 =
    // 0.00. The pairs without entries keep an empty label.
    QCOMPARE(verdicts(), (QStringList{"壁率比 0.86 ＯＫ", "", "", "壁率比 0.00 ＮＧ"}));
    QCOMPARE(verdict(4)->property("short").toBool(), true);
    QCOMPARE(verdict(4)->palette().color(QPalette::Window), QColor(Qt::red));
    QCOMPARE(verdict(1)->property("short").toBool(), false);
    // Beside the pair's rows, at the grid's right.
    QCOMPARE(verdict(1)->geometry().top(), 31);
    QVERIFY(verdict(1)->geometry().left() >= 41 + 472);
    const QRect button = f_->form().findChild<QPushButton *>(QStringLiteral("Button1"))->geometry();
    QVERIFY(!verdict(4)->geometry().intersects(button));
    QCOMPARE(f_->dialogs.errors(), QStringList());
    // Both results come in one notice, a line for each pair that has entries.
    QCOMPARE(f_->dialogs.notices(),
             QStringList{"1階張り間方向の壁率比 0.86 ＯＫ\n2階桁行き方向の壁率比 0.00 ＮＧ"});
}

void TestSidePortionPage::commandWindowRunsTheCheck()
{
    // The option starts switched off, so the checks after K2 show that the command itself turns it
    // on, shows the tab and brings the page to the front.
    QVERIFY(!f_->item("KOkuzi1")->isChecked());
    type(kTyped);
    trigger("K2");
    QVERIFY(f_->item("KOkuzi1")->isChecked());
    QVERIFY(wallRatioTabShown());
    QVERIFY(f_->form().isVisible());
    QCOMPARE(f_->form().pageControl()->currentWidget(), f_->form().page(Form2::Page::WallRatio));
    compareGrid(kChecked);
    QCOMPARE(f_->dialogs.notices().size(), 1);
}

void TestSidePortionPage::unreadableEntryStops_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("error");
    QTest::newRow("operator at the end") << "1.82*" << "1F X1 (b)存在壁量: 式が読めません.";
    // Texts that once ran the reader out of stack and ended the program.
    QTest::newRow("200,000 minus signs")
        << QString(200000, '-') + "1"
        << "1F X1 (b)存在壁量: 式が読めません（32767文字より長くなっています）.";
    QTest::newRow("16,000 levels of parentheses")
        << QString(16000, '(') + "1" + QString(16000, ')')
        << "1F X1 (b)存在壁量: 式が読めません（括弧が200段より深くなっています）.";
}

void TestSidePortionPage::unreadableEntryStops()
{
    QFETCH(QString, existing);
    QFETCH(QString, error);
    f_->choose("KOkuzi1");
    QList<std::pair<int, Row>> typed = kTyped;
    // Cell 3 lands in grid column 4, the (b) entry of 1F X1 that the messages name. The other rows
    // stay readable, so a check that wrote row by row before reading everything would show up in
    // the comparison below.
    typed[0].second[3] = existing;
    type(typed);
    trigger("K2");
    QCOMPARE(f_->dialogs.errors(), QStringList{error});
    QCOMPARE(f_->dialogs.notices(), QStringList());
    compareGrid(typed); // nothing written, not even the coefficients
    QCOMPARE(verdicts(), (QStringList{"", "", "", ""}));
}

void TestSidePortionPage::saveAndOpen()
{
    f_->choose("KOkuzi1");
    type(kTyped);
    trigger("K2");
    const QString file = dir_.filePath("side.TVD");
    f_->dialogs.saveAnswers << file;
    trigger("Save1");
    QCOMPARE(f_->dialogs.errors(), QStringList());
    const QByteArray bytes = fileBytes(file);
    // The block follows directly after the record of fixed size, so its start is known without
    // searching.
    QCOMPARE(bytes.size(), kProjectRecordSize + checkedBlock().size());
    QCOMPARE(bytes.mid(kProjectRecordSize), checkedBlock());

    // Another project: New empties the grid and the option.
    trigger("New1");
    compareGrid({});
    QVERIFY(!f_->item("KOkuzi1")->isChecked());
    QVERIFY(!wallRatioTabShown());

    f_->dialogs.openAnswers << file;
    trigger("Open1");
    QCOMPARE(f_->dialogs.errors(), QStringList());
    compareGrid(kChecked);
    QVERIFY(f_->item("KOkuzi1")->isChecked());
    QVERIFY(wallRatioTabShown());
    // The grid's results come back from the file, but the verdict texts are not part of the block
    // and stay empty until the check runs again.
    QCOMPARE(verdicts(), (QStringList{"", "", "", ""}));
}

void TestSidePortionPage::projectsWithoutEntries()
{
    // Without entries Save writes the bare record, even with the option on.
    f_->choose("KOkuzi1");
    const QString bare = dir_.filePath("bare.TVD");
    f_->dialogs.saveAnswers << bare;
    trigger("Save1");
    QCOMPARE(fileBytes(bare).size(), kProjectRecordSize);

    // Opening a file without a block empties the grid and turns the option off.
    type(kTyped);
    f_->dialogs.confirmAnswers << Dialogs::Answer::No; // the changed project is not saved
    f_->dialogs.openAnswers << bare;
    trigger("Open1");
    QCOMPARE(f_->dialogs.errors(), QStringList());
    compareGrid({});
    QVERIFY(!f_->item("KOkuzi1")->isChecked());
    QVERIFY(!wallRatioTabShown());
}

void TestSidePortionPage::newEmptiesTheGrid()
{
    f_->choose("KOkuzi1");
    type(kTyped);
    trigger("K2");
    f_->dialogs.confirmAnswers << Dialogs::Answer::No; // the changed project is not saved
    trigger("New1");
    compareGrid({});
    QCOMPARE(verdicts(), (QStringList{"", "", "", ""}));
    // The next save of the new project holds no entries.
    const QString file = dir_.filePath("new.TVD");
    f_->dialogs.saveAnswers << file;
    trigger("Save1");
    QCOMPARE(fileBytes(file).size(), kProjectRecordSize);
}

void TestSidePortionPage::emptyFileKeepsTheGrid()
{
    // An empty file holds no project: the sheet and the page stay as they are.
    const QString file = dir_.filePath("empty.TVD");
    QFile out(file);
    // Opening for writing and closing again is enough to create a file of zero bytes.
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.close();
    f_->choose("KOkuzi1");
    type(kTyped);
    f_->dialogs.confirmAnswers << Dialogs::Answer::No; // the changed project is not saved
    f_->dialogs.openAnswers << file;
    trigger("Open1");
    QCOMPARE(f_->dialogs.errors(), QStringList());
    // One open dialog was shown, so the unchanged page comes from reading the empty file and not
    // from a command that stopped earlier.
    QCOMPARE(f_->dialogs.texts("open").size(), 1);
    compareGrid(kTyped);
    QVERIFY(f_->item("KOkuzi1")->isChecked());
}

void TestSidePortionPage::damagedBlock()
{
    const QString file = dir_.filePath("damaged.TVD");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The header's length of 2 fits the two bytes that follow, and "[]" is valid JSON, so the only
    // thing wrong is that it is an array where an object is needed. The size 10 counts 8 header
    // bytes and 2 of JSON.
    out.write(QByteArray(kProjectRecordSize, '\0') + QByteArray("TVX1\x02\x00\x00\x00[]", 10));
    out.close();

    f_->choose("KOkuzi1");
    type(kTyped);
    f_->form().sheet().setText("Edit2", "12.34");
    const QString caption = f_->form1().windowTitle();
    f_->dialogs.confirmAnswers << Dialogs::Answer::No; // the changed project is not saved
    f_->dialogs.openAnswers << file;
    trigger("Open1");
    QCOMPARE(f_->dialogs.errors(),
             QStringList{"拡張ブロックが壊れています: JSONのオブジェクトではありません."});
    compareGrid(kTyped);
    QVERIFY(f_->item("KOkuzi1")->isChecked());
    // The field, the grid, the option and the caption all belong to the project that was open
    // before: a block that cannot be read must leave none of the file behind in the window.
    QCOMPARE(f_->form().sheet().text("Edit2"), "12.34");
    QCOMPARE(f_->form1().windowTitle(), caption);
}

void TestSidePortionPage::unknownKeysKept()
{
    const QByteArray json =
        R"({"format":1,"projectDetails":{"物件名":"A邸"},"sidePortions":{"option":false,"rows":[)"
        R"(["","","","","",""],["","","","","",""],["","","","","",""],["","","","","",""],)"
        R"(["","","","","",""],["","","","","",""],["","","","","",""],["","","","","",""]]}})";
    const QString file = dir_.filePath("later.TVD");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The length is written as one byte and three zeros, which works because this JSON is 251
    // bytes long. A text of more than 255 bytes would need the second length byte as well.
    out.write(QByteArray(kProjectRecordSize, '\0') + "TVX1" + char(json.size()) +
              QByteArray(3, '\0') + json);
    out.close();

    f_->dialogs.openAnswers << file;
    trigger("Open1");
    QCOMPARE(f_->dialogs.errors(), QStringList());
    // An entry in an otherwise empty grid makes the saved rows differ from the opened ones, so the
    // block has to be put together anew and the key the page does not use has to be carried over
    // into it.
    grid()->item(4, 1)->setText(QStringLiteral("5"));
    const QString copy = dir_.filePath("later-copy.TVD");
    f_->dialogs.saveAnswers << copy;
    trigger("Save1");
    const QByteArray block = fileBytes(copy).mid(kProjectRecordSize);
    QVERIFY(block.startsWith("TVX1"));
    QVERIFY(block.contains(R"("projectDetails":{"物件名":"A邸"})"));
    QVERIFY(block.contains(R"(["5","","","","",""])"));
}

void TestSidePortionPage::editHandler()
{
    int edits = 0;
    docwin::setWallRatioEditHandler(f_->form(), [&edits] { ++edits; });
    grid()->item(0, 1)->setText(QStringLiteral("10")); // as the editor commits it
    QCOMPARE(edits, 1);
    // The program's own writes are no edits.
    grid()->item(0, 4)->setText(QStringLiteral("1"));
    grid()->item(1, 1)->setText(QStringLiteral("10"));
    grid()->item(1, 4)->setText(QStringLiteral("1"));
    // Four cells were set and the handler ran once for each.
    QCOMPARE(edits, 4);
    trigger("K2");
    // 10 * 0.29 = 2.90 and 1 / 2.90 = 0.34, so the row falls short.
    QCOMPARE(grid()->item(0, 6)->text(), "×");         // the check wrote its results
    f_->dialogs.confirmAnswers << Dialogs::Answer::No; // the changed project is not saved
    trigger("New1");
    QCOMPARE(row(0), kEmpty);
    // The check filled cells and New emptied them, yet the count is still 4: those writes must not
    // reach the handler, or the program would take its own results for the user's edits.
    QCOMPARE(edits, 4);
}

void TestSidePortionPage::textChecklist()
{
    // The option is left off here; the checklist prints the entries all the same.
    type(kTyped);
    trigger("TextMu");
    QCOMPARE(f_->dialogs.errors(), QStringList());
    const QStringList lines = f_->memo().toPlainText().split(QLatin1Char('\n'));
    // Lines count from 0. The (b) column has room for only the first 18 characters of the entry,
    // while the sum beside it covers all of it: 2.73 + 1.82 + 7.28 = 11.83.
    QCOMPARE(lines.at(46), "|張|  | 2.73*9.10            | 24.84| ×0.29   | 7.20| "
                           "1.82*1.5+0.91*2.0+| 11.83| 1.64|  ○  |  0.86|");
    QCOMPARE(lines.at(52), "|  |  |                      |      |          |     |       "
                           "            |      |     |      |      |");
    // The reports leave the page as it was: the check's results are not
    // written.
    compareGrid(kTyped);

    // An entry the check cannot read stops the command; the text page stays.
    grid()->item(1, 1)->setText(QStringLiteral("24,84"));
    // A marker text, so that a page cleared or partly filled before the error would be noticed.
    f_->memo().setPlainText(QStringLiteral("keep"));
    trigger("TextMu");
    QCOMPARE(f_->dialogs.errors(), QStringList{"1F X2 側端部の面積: 式が読めません."});
    QCOMPARE(f_->memo().toPlainText(), "keep");
}

QTEST_MAIN(TestSidePortionPage)
#include "tst_sideportionpage.moc"
