/*
 * Tests the wall check of side portions, in which two neighbouring grid rows form a pair for one
 * storey and direction. A test builds a grid of typed texts, runs check() with fixed storey
 * coefficients and compares the grid, row values, verdicts and notice that come back. Rows 2p and
 * 2p+1 make pair p, in the order 1F X, 2F X, 1F Y, 2F Y. Results are cut to two decimals before
 * the next step uses them: first (a) = area x coefficient, then b/a, then the smaller b/a over the
 * larger. One test instead reads back a grid that already holds results.
 */
#include "calc/sideportion.h"

#include <QTest>

using namespace tarvik;

namespace {

// One typed row: the row index, its area, coefficient and (b).
struct Typed {
    int row;
    // Area and (b) are expression texts such as 2.73*9.10, not numbers. An empty coefficient asks
    // for the storey's.
    QString area;
    QString coefficient;
    QString existing;
};

// Rows not listed stay empty: a pair with both rows empty is left unchecked, a pair with one empty
// row is an error. The row number indexes the grid directly, so it must be an existing row.
SidePortionGrid gridOf(const QList<Typed> &rows)
{
    SidePortionGrid grid;
    for (const Typed &typed : rows) {
        grid.cells[typed.row][kSideArea] = typed.area;
        grid.cells[typed.row][kSideCoefficient] = typed.coefficient;
        grid.cells[typed.row][kSideExisting] = typed.existing;
    }
    return grid;
}

// The sheet's coefficients for a light roof: 1F 0.29, 2F 0.15.
SidePortionResult check(const SidePortionGrid &grid)
{
    // The 1F coefficient comes first. Rows 0, 1, 4 and 5 use it, rows 2, 3, 6 and 7 the 2F one,
    // unless a row has its own.
    return CheckSidePortions(grid, QStringLiteral("0.29"), QStringLiteral("0.15"));
}

} // namespace

using Rows = QList<Typed>;
// Test columns hold their values through Qt's metatype system, so the row list has to be declared
// to it. The macro must stand outside any namespace and before the first addColumn of this type.
Q_DECLARE_METATYPE(Rows)

class TestSidePortion : public QObject {
    Q_OBJECT

private slots:
    void pairs_data();
    void pairs();
    void rowsWritten();
    void emptyGrid();
    void errors_data();
    void errors();
    void storedResults();
};

// A pair passes when both b/a are over 1, or else when the smaller divided by the larger reaches
// 0.50. The marks belong to the rows, ○ for over 1 and × for 1.00 or less, so a pair marked ×× can
// still be ＯＫ.
void TestSidePortion::pairs_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("pair");
    QTest::addColumn<QString>("ratio1"); // b/a of the first row
    QTest::addColumn<QString>("ratio2"); // b/a of the second row
    QTest::addColumn<QString>("marks");  // the two rows' marks
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");

    // 24.84 * 0.29 = 7.2036 -> (a) 7.20; 11.83 / 7.20 = 1.643; 13.65 / 7.20 = 1.895;
    // 1.64 / 1.89 = 0.867.
    QTest::newRow("both over 1, ratio shown")
        << Rows{{0, "2.73*9.10", "", "1.82*1.5+0.91*2.0+3.64*2.0"}, {1, "24.84", "", "9.10*1.5"}}
        << 0 << "1.64"
        << "1.89" << "○○"
        << "1階張り間方向の壁率比 0.86 ＯＫ"
        << "1階張り間方向 壁率比 0.86 ＯＫ" << true;
    // 2F: 10 * 0.15 = 1.50; 1.50 / 1.50 = 1.00 (not over 1); 0.74 / 1.50 = 0.493.
    QTest::newRow("ratio just below 0.5")
        << Rows{{2, "10", "", "1.5"}, {3, "10", "", "0.74"}} << 1 << "1.00"
        << "0.49" << "××"
        << "2階張り間方向の壁率比 0.49 ＮＧ"
        << "2階張り間方向 壁率比 0.49 ＮＧ" << false;
    // 0.75 / 1.50 = 0.50 exactly.
    QTest::newRow("ratio at 0.5") << Rows{{2, "10", "", "1.5"}, {3, "10", "", "0.75"}} << 1
                                  << "1.00"
                                  << "0.50" << "××"
                                  << "2階張り間方向の壁率比 0.50 ＯＫ"
                                  << "2階張り間方向 壁率比 0.50 ＯＫ" << true;
    // 100 * 0.29 is 28.99 as the sheet forms it; 28.99 / 28.99 = 1.00 on both
    // sides: not over 1, ratio 1.00.
    QTest::newRow("1.00 is not over 1")
        << Rows{{4, "100", "", "28.99"}, {5, "100", "", "28.99"}} << 2 << "1.00"
        << "1.00" << "××"
        << "1階桁行き方向の壁率比 1.00 ＯＫ"
        << "1階桁行き方向 壁率比 1.00 ＯＫ" << true;
    // (a) is 1.50, so the second side has 3 / 1.50 = 2.00, and 0.00 / 2.00 is a real ratio that is
    // shown as 0.00.
    QTest::newRow("one side zero") << Rows{{6, "10", "", "0"}, {7, "10", "", "3"}} << 3 << "0.00"
                                   << "2.00" << "×○"
                                   << "2階桁行き方向の壁率比 0.00 ＮＧ"
                                   << "2階桁行き方向 壁率比 0.00 ＮＧ" << false;
    // Two zeros leave no larger side to divide by, so the pair fails and its texts carry no
    // number.
    QTest::newRow("both zero: no ratio")
        << Rows{{6, "10", "", "0"}, {7, "10", "", "0"}} << 3 << "0.00"
        << "0.00" << "××"
        << "2階桁行き方向の壁率比 ＮＧ"
        << "2階桁行き方向 壁率比 ＮＧ" << false;
    // A typed coefficient replaces the sheet's: 10 * 0.11 = 1.10; 2.2 / 1.10 = 2.00.
    QTest::newRow("one-storey coefficient typed")
        << Rows{{0, "10", "0.11", "2.2"}, {1, "10", "0.11", "1.1"}} << 0 << "2.00"
        << "1.00" << "○×"
        << "1階張り間方向の壁率比 0.50 ＯＫ"
        << "1階張り間方向 壁率比 0.50 ＯＫ" << true;

    // Boundaries of "over 1". 2F: (a) 10 * 0.15 = 1.50.
    // b/a 1.00 is no side portion over 1: the pair goes by its ratio,
    // 1.00 / 2.50 = 0.40.
    QTest::newRow("1.00 against 2.50: ×, ratio 0.40")
        << Rows{{2, "10", "", "1.5"}, {3, "10", "", "3.75"}} << 1 << "1.00"
        << "2.50" << "×○"
        << "2階張り間方向の壁率比 0.40 ＮＧ"
        << "2階張り間方向 壁率比 0.40 ＮＧ" << false;
    // 1.00 / 3.00 = 0.33: short, although the larger side is well over 1.
    QTest::newRow("1.00 against 3.00: ratio 0.33")
        << Rows{{6, "10", "", "1.5"}, {7, "10", "", "4.5"}} << 3 << "1.00"
        << "3.00" << "×○"
        << "2階桁行き方向の壁率比 0.33 ＮＧ"
        << "2階桁行き方向 壁率比 0.33 ＮＧ" << false;
    // 1.52 / 1.50 = 1.01, over 1: both sides over 1 pass whatever their
    // ratio (0.33).
    QTest::newRow("1.01 against 3.00: both over 1")
        << Rows{{6, "10", "", "1.52"}, {7, "10", "", "4.5"}} << 3 << "1.01"
        << "3.00" << "○○"
        << "2階桁行き方向の壁率比 0.33 ＯＫ"
        << "2階桁行き方向 壁率比 0.33 ＯＫ" << true;
    // 1.49 / 1.50 cut to 0.99 on the other side.
    QTest::newRow("0.99 against 3.00: ratio 0.33")
        << Rows{{6, "10", "", "1.49"}, {7, "10", "", "4.5"}} << 3 << "0.99"
        << "3.00" << "×○"
        << "2階桁行き方向の壁率比 0.33 ＮＧ"
        << "2階桁行き方向 壁率比 0.33 ＮＧ" << false;
    // A cell of ideographic spaces is empty: the coefficient beside it is
    // the storey's, and a coefficient of spaces is no typed one either.
    QTest::newRow("coefficient of ideographic spaces")
        << Rows{{0, "10", "\u3000\u3000", "2.9"}, {1, "10", "\u3000", "5.8"}} << 0 << "1.00"
        << "2.00" << "×○"
        << "1階張り間方向の壁率比 0.50 ＯＫ"
        << "1階張り間方向 壁率比 0.50 ＯＫ" << true;
}

void TestSidePortion::pairs()
{
    QFETCH(Rows, rows);
    QFETCH(int, pair);
    QFETCH(QString, ratio1);
    QFETCH(QString, ratio2);
    QFETCH(QString, marks);
    QFETCH(QString, message);
    QFETCH(QString, line);
    QFETCH(bool, ok);

    SidePortionResult result;
    try {
        result = check(gridOf(rows));
    } catch (const SidePortionError &error) {
        // Reports a refused grid with its own message instead of letting the exception escape from
        // the slot.
        QFAIL(qPrintable(error.message()));
    }
    // Just the pair under test may be marked as checked; the others have no rows.
    for (int p = 0; p < kSidePortionPairs; ++p)
        QCOMPARE(result.pairs[p].checked, p == pair);
    const SidePortionPair &checked = result.pairs[pair];
    QCOMPARE(result.grid.cells[2 * pair][kSideRatio], ratio1);
    QCOMPARE(result.grid.cells[2 * pair + 1][kSideRatio], ratio2);
    QCOMPARE(result.grid.cells[2 * pair][kSideMark] + result.grid.cells[2 * pair + 1][kSideMark],
             marks);
    // The mark is held both in the grid cell and in the row values, and the two must agree.
    QCOMPARE(result.rows[2 * pair].mark + result.rows[2 * pair + 1].mark, marks);
    QCOMPARE(checked.message(), message);
    QCOMPARE(checked.line(), line);
    QCOMPARE(checked.ok, ok);
    // With a single checked pair the whole result is short exactly when that pair fails, and the
    // notice is that pair's message alone.
    QCOMPARE(result.anyShort(), !ok);
    QCOMPARE(result.notice(), message);
}

void TestSidePortion::rowsWritten()
{
    // Row 1 brings its own coefficient, which must survive, while the others take the storey's.
    // Rows 2 and 3 complete a second pair, and rows 4 to 7 stay empty.
    const SidePortionGrid typed = gridOf({{0, "2.73*9.10", "", "1.82*1.5+0.91*2.0+3.64*2.0"},
                                          {1, "24.84", "0.33", "1"},
                                          {2, "10", "", "3"},
                                          {3, "10", "", "3"}});
    const SidePortionResult result = check(typed);

    // Column 2 takes the storey's coefficient only when empty; column 3 is
    // the sheet's number text; 5 and 6 the ratio and mark.
    const std::array<QString, 6> row0 = {"2.73*9.10", "0.29", " 7.20", "1.82*1.5+0.91*2.0+3.64*2.0",
                                         "1.64",      "○"};
    // 24.84 * 0.33 = 8.1972 -> 8.19; 1 / 8.19 = 0.122.
    const std::array<QString, 6> row1 = {"24.84", "0.33", " 8.19", "1", "0.12", "×"};
    // 2F: 10 * 0.15 = 1.50; 3 / 1.5 = 2.
    const std::array<QString, 6> row2 = {"10", "0.15", " 1.50", "3", "2.00", "○"};
    QCOMPARE(result.grid.cells[0], row0);
    QCOMPARE(result.grid.cells[1], row1);
    QCOMPARE(result.grid.cells[2], row2);
    // An empty row must not receive the storey's coefficient, since a coefficient alone already
    // counts as an entry for hasEntries().
    QCOMPARE(result.grid.cells[4], typed.cells[4]);

    // The row values hold worked-out numbers where the grid keeps the typed expressions: 2.73*9.10
    // = 24.843 is cut to 24.84, and (b) is 2.73 + 1.82 + 7.28 = 11.83. The required length keeps
    // the sheet's leading space.
    const SidePortionRow &values = result.rows[0];
    QVERIFY(values.filled);
    QCOMPARE(values.area, "24.84");
    QCOMPARE(values.coefficient, "0.29");
    QCOMPARE(values.required, " 7.20");
    QCOMPARE(values.existing, "11.83");
    QCOMPARE(values.ratio, "1.64");
    QCOMPARE(values.mark, "○");
    QVERIFY(!result.rows[4].filled);

    // 1F X: 0.12 / 1.64 = 0.073 -> ＮＧ; 2F X: both 2.00.
    QCOMPARE(result.notice(), "1階張り間方向の壁率比 0.07 ＮＧ\n2階張り間方向の壁率比 1.00 ＯＫ");
    // One failing pair is enough, even though the other one passes.
    QVERIFY(result.anyShort());
}

void TestSidePortion::emptyGrid()
{
    SidePortionGrid grid;
    // A coefficient alone does not fill a row.
    grid.cells[0][kSideCoefficient] = QStringLiteral("0.11");
    grid.cells[5][kSideCoefficient] = QStringLiteral("0.15");
    // Nor do ideographic spaces, tabs and spaces.
    grid.cells[2][kSideArea] = QStringLiteral("\u3000");
    grid.cells[3][kSideExisting] = QStringLiteral(" \t\u3000 ");
    // Only an area or a (b) fills a row, and text made up of blanks, U+3000 included, counts as
    // neither.
    QVERIFY(!grid.rowFilled(2));
    QVERIFY(!grid.rowFilled(3));
    const SidePortionResult result = check(grid);
    QVERIFY(!result.anyChecked());
    QVERIFY(!result.anyShort());
    QCOMPARE(result.notice(), QString());
    // With no row filled the grid comes back as it went in: blanks are kept and no coefficient is
    // added.
    QCOMPARE(result.grid, grid);
    // hasEntries() is wider than rowFilled(): the coefficients in rows 0 and 5 count here although
    // no row is filled. Blanks count for neither.
    QVERIFY(grid.hasEntries());
    QVERIFY(!SidePortionGrid().hasEntries());
    SidePortionGrid spaces;
    spaces.cells[7][kSideExisting] = QStringLiteral("\u3000\u3000");
    QVERIFY(!spaces.hasEntries());
}

// A message starts with the storey, the axis and the place in the pair, so row 4 is 1F Y1 and row
// 7 is 2F Y2. The column at fault follows, unless the whole row is empty.
void TestSidePortion::errors_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("message");

    QTest::newRow("unreadable (b)")
        << Rows{{0, "10", "", "1.82*"}, {1, "10", "", "1"}} << "1F X1 (b)存在壁量: 式が読めません";
    QTest::newRow("unreadable area")
        << Rows{{6, "10", "", "1"}, {7, "10m", "", "1"}} << "2F Y2 側端部の面積: 式が読めません";
    // A comma is not read as a decimal point.
    QTest::newRow("unreadable coefficient")
        << Rows{{2, "10", "0,15", "1"}, {3, "10", "", "1"}} << "2F X1 係数: 式が読めません";
    QTest::newRow("area divided by zero")
        << Rows{{4, "3/0", "", "1"}, {5, "10", "", "1"}} << "1F Y1 側端部の面積: 0で割っています";
    // The expression can be read, but 1-2 gives -1, and a negative length is refused.
    QTest::newRow("negative (b)") << Rows{{4, "10", "", "1"}, {5, "10", "", "1-2"}}
                                  << "1F Y2 (b)存在壁量: 値が負です";
    // The area alone makes row 0 a filled row, so its missing (b) is an error and not a zero.
    QTest::newRow("(b) missing in a filled row")
        << Rows{{0, "10", "", ""}, {1, "10", "", "1"}} << "1F X1 (b)存在壁量: 入力がありません";
    // 0.03 * 0.29 = 0.0087 -> (a) 0.
    QTest::newRow("(a) zero") << Rows{{0, "10", "", "1"}, {1, "0.03", "", "1"}}
                              << "1F X2 (a)必要壁量: 0です";
    // One filled row has nothing to be compared with. The message names the empty partner: row 4
    // is filled, so 1F Y2 is reported.
    QTest::newRow("second row empty") << Rows{{4, "10", "", "1"}} << "1F Y2: 入力がありません";
    QTest::newRow("first row empty") << Rows{{3, "10", "", "1"}} << "2F X1: 入力がありません";
    // Ideographic spaces alone leave a row empty, not filled with a blank
    // expression.
    QTest::newRow("second row of ideographic spaces")
        << Rows{{0, "10", "", "1"}, {1, "\u3000", "", "\u3000\u3000"}} << "1F X2: 入力がありません";
    // The (b) of 1 makes this a filled row, so the message names the missing area and not the
    // whole row as in the case above.
    QTest::newRow("area of an ideographic space beside a (b)")
        << Rows{{0, "10", "", "1"}, {1, "\u3000", "", "1"}}
        << "1F X2 側端部の面積: 入力がありません";
}

void TestSidePortion::errors()
{
    QFETCH(Rows, rows);
    QFETCH(QString, message);
    try {
        check(gridOf(rows));
        // Reached only if check() accepts the grid; QFAIL then ends the slot.
        QFAIL("no error");
    } catch (const SidePortionError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestSidePortion::storedResults()
{
    // The texts a check left, read back without computing them again.
    SidePortionGrid grid;
    // The stored texts fit together: 9.10*1.5 = 13.65 and 13.65 / 7.20 is cut to 1.89; in the next
    // row 2.73 / 7.20 is cut to 0.37.
    grid.cells[0] = {"2.73*9.10", "0.29", " 7.20", "9.10*1.5", "1.89", "○"};
    grid.cells[1] = {"24.84", "0.29", " 7.20", "2.73", "0.37", "×"};
    const SidePortionResult result = StoredSidePortions(grid);
    // Area and (b) are still worked out from their expressions, as the grid holds no plain number
    // for them.
    QCOMPARE(result.rows[0].area, "24.84");
    QCOMPARE(result.rows[0].existing, "13.65");
    QCOMPARE(result.rows[1].required, " 7.20");
    QVERIFY(result.pairs[0].checked);
    // 0.37 / 1.89 = 0.195.
    QCOMPARE(result.pairs[0].line(), "1階張り間方向 壁率比 0.19 ＮＧ");
    QVERIFY(!result.pairs[1].checked);

    // Without two b/a texts the pair has no verdict.
    grid.cells[1][kSideRatio] = QString();
    // Area, (a) and (b) of the row are still there, so this shows that the verdict depends on the
    // stored b/a text and that a missing one is not filled in from them.
    QVERIFY(!StoredSidePortions(grid).pairs[0].checked);
}

// No GUI is needed, so the tests run on a QCoreApplication. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSidePortion)
#include "tst_sideportion.moc"
