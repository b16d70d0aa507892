/*
 * Checks the minimum side of timber columns: a load w, a clear height l and a strength Fc go in;
 * the required side de, the buckling branch and the ratio of side to height come out. The tests of
 * whole buildings start from typed text in Building and Columns and pass through CheckColumns,
 * which returns one entry per storey and column position. The tests of branch limits call
 * SizeColumn directly, so that w can be placed exactly where the formula changes. Error tests
 * compare the message of the thrown Error in full. The tests share no state and can run in any
 * order.
 */
#include "calc/columnsize.h"
#include "core/errors.h"

#include <QTest>

using namespace tarvik;

// 柱の小径: the official tool's example for three species, to the millimetre
// and the ratio to 0.1; the edges of the buckling branches; the slenderness
// floor; defaults of l and the side; the verdict at its edge; the messages
// that name the field.
class TestColumnSize : public QObject {
    Q_OBJECT

private slots:
    void officialExample_data();
    void officialExample();
    void branchEdges_data();
    void branchEdges();
    void slendernessFloor_data();
    void slendernessFloor();
    void defaultsAndTypedValues();
    void oneStorey();
    void verdictAtTheEdge_data();
    void verdictAtTheEdge();
    void errorsNameTheField_data();
    void errorsNameTheField();
};

namespace {

// The official tool's input example: スレート, サイディング, 太陽光, 階高
// 3.0 / 3.0, eaves 0.5, 4 寸, 60 / 60 ㎡.
Building officialBuilding()
{
    // The fields hold text as a user would type it and are parsed later, so a test can swap in
    // something unreadable for a single field. Heights are in metres, while column sizes and clear
    // heights are in millimetres.
    Building b;
    b.roof = QStringLiteral("slate");
    b.solar = QStringLiteral("standard");
    b.wall = QStringLiteral("siding");
    b.storeyHeight2 = QStringLiteral("3.0");
    b.storeyHeight1 = QStringLiteral("3.0");
    b.roofRise = QStringLiteral("0.5");
    b.eaves = QStringLiteral("0.5");
    b.pitch = QStringLiteral("4");
    return b;
}

const ColumnCheck &find(const QList<ColumnCheck> &checks, int storey, ColumnPosition position)
{
    // Returns a reference into the list, so the list has to outlive the result; callers keep it in
    // a local variable or use the entry within the same statement.
    for (const ColumnCheck &c : checks) {
        if (c.storey == storey && c.position == position)
            return c;
    }
    // A missing entry gives a default object instead of a bad reference. It is static because the
    // reference must stay valid after the return.
    static const ColumnCheck none;
    return none;
}

QString errorOf(const Building &b, const Columns &c, const QString &area2)
{
    try {
        // The lower floor area is fixed at 60, so area2 is the one area a caller can vary.
        CheckColumns(b, c, area2, QStringLiteral("60"));
    } catch (const Error &e) {
        return e.message();
    }
    // No exception gives an empty string, which cannot equal an expected message, so input that is
    // wrongly accepted fails the test.
    return QString();
}

} // namespace

// The ratio uses de after rounding up and cuts its tenths instead of rounding them: 2895 / 84 =
// 34.46 is shown as 1/34.4. The slenderness size is the same for both storeys, since √12 x 2895 /
// 150 = 66.9 and √12 x 2880 / 150 = 66.5 both round up to 67.
void TestColumnSize::officialExample_data()
{
    QTest::addColumn<QString>("fc");
    QTest::addColumn<int>("storey");
    QTest::addColumn<bool>("inner");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("l");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("slender");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ratio");

    // すぎ 無等級 (the default Fc, typed empty): the published perimeter values.
    QTest::newRow("すぎ無等級 2F 外周") << "" << 2 << false << "1.905"
                                        << "2895"
                                        << "38.3"
                                        << "long"
                                        << "67"
                                        << "84"
                                        << "1/34.4";
    // The heavier load makes a larger, and l/a = 2880 / 61.6 = 46.8 falls under 52.7: the middle
    // branch. The upper storey has 2895 / 38.3 = 75.6 and is long.
    QTest::newRow("すぎ無等級 1F 外周") << "" << 1 << false << "4.919"
                                        << "2880"
                                        << "61.6"
                                        << "middle"
                                        << "67"
                                        << "105"
                                        << "1/27.4";
    // Inner columns, walls as gypsum only (the less certain load).
    QTest::newRow("すぎ無等級 2F 内部") << "17.7" << 2 << true << "1.460"
                                        << "2895"
                                        << "33.5"
                                        << "long"
                                        << "67"
                                        << "79"
                                        << "1/36.6";
    // With the lighter inner load, a is 52.5 and 2880 / 52.5 = 54.9, so the lower storey's inner
    // column is in the long branch while its perimeter column is in the middle one.
    QTest::newRow("すぎ無等級 1F 内部") << "17.7" << 1 << true << "3.584"
                                        << "2880"
                                        << "52.5"
                                        << "long"
                                        << "67"
                                        << "98"
                                        << "1/29.3";
    // すぎ 二級 and 集成材 E95-F315.
    QTest::newRow("Fc 20.4 2F 外周") << "20.4" << 2 << false << "1.905"
                                     << "2895"
                                     << "35.7"
                                     << "long"
                                     << "67"
                                     << "81"
                                     << "1/35.7";
    // The loads do not depend on Fc, but a shrinks with its square root: 61.6 x √(17.7 / 20.4) =
    // 57.4 from the rounded figure, 57.3 in full precision. 2880 / 57.3 = 50.3 still counts as
    // middle.
    QTest::newRow("Fc 20.4 1F 外周") << "20.4" << 1 << false << "4.919"
                                     << "2880"
                                     << "57.3"
                                     << "middle"
                                     << "67"
                                     << "102"
                                     << "1/28.2";
    QTest::newRow("Fc 26 2F 外周") << "26" << 2 << false << "1.905"
                                   << "2895"
                                   << "31.6"
                                   << "long"
                                   << "67"
                                   << "77"
                                   << "1/37.5";
    // The stronger timber brings a down to 50.8, and 2880 / 50.8 = 56.7 moves this column into the
    // long branch, where the two weaker grades were in the middle one.
    QTest::newRow("Fc 26 1F 外周") << "26" << 1 << false << "4.919"
                                   << "2880"
                                   << "50.8"
                                   << "long"
                                   << "67"
                                   << "97"
                                   << "1/29.6";
}

void TestColumnSize::officialExample()
{
    QFETCH(QString, fc);
    QFETCH(int, storey);
    QFETCH(bool, inner);
    Columns columns;
    columns.fc = fc;
    const QList<ColumnCheck> checks =
        CheckColumns(officialBuilding(), columns, QStringLiteral("60"), QStringLiteral("60"));
    // Two storeys with two positions each.
    QCOMPARE(checks.size(), 4);
    const ColumnCheck &c =
        find(checks, storey, inner ? ColumnPosition::Inner : ColumnPosition::Perimeter);
    // Checked ahead of the values because find() falls back to a default entry when nothing
    // matches.
    QCOMPARE(c.storey, storey);
    // QTEST compares with the named column of the current row, which is why the expected values
    // are not fetched above.
    QTEST(ColumnLoadText(c.w), "w");
    QTEST(c.l.toString(), "l");
    QTEST(ColumnAText(c.sizing.a), "a");
    QTEST(ColumnBranchKey(c.sizing.branch), "branch");
    QTEST(c.sizing.slender.toString(), "slender");
    QTEST(c.sizing.de.toString(), "de");
    QTEST(ColumnRatioText(c.sizing.ratio), "ratio");
}

// The rows sit on a limit or just beside it. A smaller w makes a smaller and l/a larger, so
// lowering the load moves a column towards the long branch. Both limits themselves belong to the
// middle branch.
void TestColumnSize::branchEdges_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<QString>("l");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ratio");

    // Fc 17.7: w 3.245 gives a = 50 exactly, and l 2635 = 52.7 x 50 (λ 100).
    // The two formulas meet there, so de does not jump.
    QTest::newRow("l/a = 52.7: middle") << 3.245 << "2635"
                                        << "middle"
                                        << "92"
                                        << "1/28.6";
    // The slightly lighter load leaves a just under 50, so 2635 / a passes 52.7. Since de stays 92
    // on both sides, the branch name is the only thing that shows the switch.
    QTest::newRow("l/a just above 52.7: long") << 3.2449 << "2635"
                                               << "long"
                                               << "92"
                                               << "1/28.6";
    // Here a is just over 50 and l/a just under the limit.
    QTest::newRow("l/a just below 52.7: middle") << 3.2451 << "2635"
                                                 << "middle"
                                                 << "92"
                                                 << "1/28.6";
    // w 12.98 gives a = 100 exactly, and l 866 = 8.66 x 100 (λ 30). The
    // middle formula gives 100.0006 there: 101.
    QTest::newRow("l/a = 8.66: middle") << 12.98 << "866"
                                        << "middle"
                                        << "101"
                                        << "1/8.5";
    // a = 99.96 gives 866 / 99.96 = 8.663, still middle. The size needed drops to 100, and 866 /
    // 100 = 8.66 is cut to 8.6.
    QTest::newRow("l/a just above 8.66: middle") << 12.97 << "866"
                                                 << "middle"
                                                 << "100"
                                                 << "1/8.6";
    // a = 100.04 gives 8.657, below the limit, so the buckling formula no longer applies. Rounding
    // a up gives 101, the same size as exactly on the limit.
    QTest::newRow("l/a just below 8.66: short, de = a") << 12.99 << "866"
                                                        << "short"
                                                        << "101"
                                                        << "1/8.5";
    // A short column: de is a rounded up (a = 183.84).
    QTest::newRow("stubby") << 12.98 * 3.38 << "1000"
                            << "short"
                            << "184"
                            << "1/5.4";
}

void TestColumnSize::branchEdges()
{
    QFETCH(double, w);
    QFETCH(QString, l);
    // Calls the sizing step alone, with the default Fc of 17.7. Going through a building would not
    // allow w to be set to four decimals.
    const ColumnSizing s = SizeColumn(w, Decimal::fromText(l), Decimal::fromText("17.7"));
    QTEST(ColumnBranchKey(s.branch), "branch");
    QTEST(s.de.toString(), "de");
    QTEST(ColumnRatioText(s.ratio), "ratio");
}

// Two sizes compete: one from the load, and one that keeps √12 x l / 150 within the side whatever
// the load is. Each is rounded up to whole millimetres and de is the larger. The buckling column
// is listed separately to show which of them decided.
void TestColumnSize::slendernessFloor_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<QString>("l");
    QTest::addColumn<QString>("slender");
    QTest::addColumn<QString>("buckling");
    QTest::addColumn<QString>("de");

    // √12 x 2598 / 150 = 59.9997 and √12 x 2599 / 150 = 60.0228.
    // Buckling alone: 57 (56.79) for w 0.5; 41 (40.09) for w 0.1; 81 for w 2.
    QTest::newRow("light load: the floor decides, 59.9997 -> 60") << 0.5 << "2598"
                                                                  << "60"
                                                                  << "57"
                                                                  << "60";
    QTest::newRow("light load: the floor decides, 60.02 -> 61") << 0.5 << "2599"
                                                                << "61"
                                                                << "57"
                                                                << "61";
    QTest::newRow("very light roof: 41 raised to 67") << 0.1 << "2895"
                                                      << "67"
                                                      << "41"
                                                      << "67";
    // The same height as in the first row with four times the load. Buckling now asks for 81,
    // above the floor of 60, so the floor has no effect.
    QTest::newRow("the load decides") << 2.0 << "2598"
                                      << "60"
                                      << "81"
                                      << "81";
}

void TestColumnSize::slendernessFloor()
{
    QFETCH(double, w);
    QFETCH(QString, l);
    const ColumnSizing s = SizeColumn(w, Decimal::fromText(l), Decimal::fromText("17.7"));
    QTEST(s.slender.toString(), "slender");
    // bucklingSize is the result before the floor is applied; testing de alone could not tell a
    // raised value from one that was right by itself.
    QTEST(s.bucklingSize.toString(), "buckling");
    QTEST(s.de.toString(), "de");
}

void TestColumnSize::defaultsAndTypedValues()
{
    const BuildingValues b = ReadBuilding(officialBuilding(), true);
    // An empty Columns stands for a form left blank, so the values below are the defaults. The
    // default l is the storey height less 105 mm for the upper storey and 120 mm for the lower
    // one.
    const ColumnValues d = ReadColumns(Columns(), b, true);
    QCOMPARE(d.fc.toString(), QStringLiteral("17.7"));
    QCOMPARE(d.size2.toString(), QStringLiteral("105"));
    QCOMPARE(d.size1.toString(), QStringLiteral("105"));
    QCOMPARE(d.l2.toString(), QStringLiteral("2895")); // 3.0 m − 105 mm
    QCOMPARE(d.l1.toString(), QStringLiteral("2880")); // 3.0 m − 120 mm

    Columns typed;
    // Blanks around a number are dropped.
    typed.fc = QStringLiteral(" 20.4 ");
    typed.size2 = QStringLiteral("120");
    // Sizes and clear heights may have a decimal, and it is kept as typed instead of being rounded
    // to whole millimetres.
    typed.size1 = QStringLiteral("90.5");
    typed.clearHeight2 = QStringLiteral("2700");
    typed.clearHeight1 = QStringLiteral("2750.5");
    const ColumnValues t = ReadColumns(typed, b, true);
    QCOMPARE(t.fc.toString(), QStringLiteral("20.4"));
    QCOMPARE(t.size2.toString(), QStringLiteral("120"));
    QCOMPARE(t.size1.toString(), QStringLiteral("90.5"));
    // A typed clear height is taken as it stands; nothing is subtracted from it.
    QCOMPARE(t.l2.toString(), QStringLiteral("2700"));
    QCOMPARE(t.l1.toString(), QStringLiteral("2750.5"));

    // A typed l changes the result: shorter columns need less.
    const QList<ColumnCheck> checks =
        CheckColumns(officialBuilding(), typed, QStringLiteral("60"), QStringLiteral("60"));
    const ColumnCheck &c = find(checks, 1, ColumnPosition::Perimeter);
    QCOMPARE(c.l.toString(), QStringLiteral("2750.5"));
    QCOMPARE(c.size.toString(), QStringLiteral("90.5"));
    // 102 is what the same column needs with Fc 20.4 and the default l of 2880, as in the example
    // table. With l 2750.5 it must come out smaller, though still above the typed side of 90.5, so
    // the verdict is a failure.
    QVERIFY(c.sizing.de < Decimal::fromInt(102));
    QVERIFY(!c.ok);
}

void TestColumnSize::oneStorey()
{
    // One storey of the same building: w = roof + 0.5 Wwall(h1), l = 3.0 m −
    // 105 mm, so the perimeter column is the 2F column of the example; the
    // 2F fields are not read.
    Columns columns;
    // Text that would raise an error if it were parsed, so the test breaks as soon as the upper
    // storey's field is read.
    columns.size2 = QStringLiteral("not read");
    const QList<ColumnCheck> checks =
        CheckColumns(officialBuilding(), columns, QStringLiteral("0"), QStringLiteral("60"));
    QCOMPARE(checks.size(), 2);
    const ColumnCheck &p = checks.at(0);
    QCOMPARE(p.storey, 1);
    QCOMPARE(p.position, ColumnPosition::Perimeter);
    QCOMPARE(ColumnLoadText(p.w), QStringLiteral("1.905"));
    // A single storey takes the 105 mm deduction, 3000 - 105 = 2895, and not the 120 mm used for
    // the lower of two storeys.
    QCOMPARE(p.l.toString(), QStringLiteral("2895"));
    QCOMPARE(p.sizing.de.toString(), QStringLiteral("84"));
    // The column size was left empty, so the default of 105 is compared with the 84 needed.
    QVERIFY(p.ok);
    QCOMPARE(checks.at(1).position, ColumnPosition::Inner);
    QCOMPARE(checks.at(1).sizing.de.toString(), QStringLiteral("79"));
}

void TestColumnSize::verdictAtTheEdge_data()
{
    QTest::addColumn<QString>("size2");
    QTest::addColumn<bool>("ok");

    // The 2F perimeter column needs 84 mm.
    QTest::newRow("84 passes") << "84" << true;
    // The typed size is compared with its decimals; rounding 83.9 to 84 first would let it pass. A
    // size equal to the need passes, as the row above shows.
    QTest::newRow("83.9 fails") << "83.9" << false;
    QTest::newRow("105 passes") << "105" << true;
}

void TestColumnSize::verdictAtTheEdge()
{
    QFETCH(QString, size2);
    Columns columns;
    columns.size2 = size2;
    const QList<ColumnCheck> checks =
        CheckColumns(officialBuilding(), columns, QStringLiteral("60"), QStringLiteral("60"));
    QTEST(find(checks, 2, ColumnPosition::Perimeter).ok, "ok");
}

// Each message gives the group, the label as shown on screen, the key in brackets and then the
// reason. One field is wrong per row, so the message cannot come from another one.
void TestColumnSize::errorsNameTheField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("storeyHeight1");
    QTest::addColumn<QString>("error");

    QTest::newRow("Fc not a number") << "fc"
                                     << "abc"
                                     << "3.0"
                                     << "柱の小径「Fc(N/mm²)」(fc): 「abc」は数値ではありません";
    // The lower limit is exclusive and the upper one inclusive, as the wording of the message
    // says.
    QTest::newRow("Fc zero") << "fc"
                             << "0"
                             << "3.0"
                             << "柱の小径「Fc(N/mm²)」(fc): 0より大きく100以下の数値にしてください";
    // 17.705 lies within the range, so what is refused here is the third decimal.
    QTest::newRow("Fc three decimals") << "fc"
                                       << "17.705"
                                       << "3.0"
                                       << "柱の小径「Fc(N/mm²)」(fc): 小数2桁までです";
    QTest::newRow("negative 2F size")
        << "size2"
        << "-105"
        << "3.0"
        << "柱の小径「２階の柱の小径(mm)」(size2): 0より大きく1000以下の数値にしてください";
    // Full-width digits get a message of their own instead of the general one for text that is not
    // a number.
    QTest::newRow("full-width digits")
        << "size1"
        << "１０５"
        << "3.0"
        << "柱の小径「１階の柱の小径(mm)」(size1): 数値は半角の数字と「.」で入力してください";
    // 2.8e3 would be 2800 and within range, but exponent notation is not accepted as input.
    QTest::newRow("exponent") << "clearHeight2"
                              << "2.8e3"
                              << "3.0"
                              << "柱の小径「２階の横架材間距離(mm)」(clearHeight2): "
                                 "「2.8e3」は数値ではありません";
    // Just past the inclusive limit of 10000.
    QTest::newRow("l too long") << "clearHeight1"
                                << "10000.1"
                                << "3.0"
                                << "柱の小径「１階の横架材間距離(mm)」(clearHeight1): "
                                   "0より大きく10000以下の数値にしてください";
    // 0.12 m less 120 mm leaves exactly 0, which is no usable height. The message names the clear
    // height, which the user can type, and not the storey height it was derived from.
    QTest::newRow("default l not above zero") << "clearHeight1"
                                              << ""
                                              << "0.12"
                                              << "柱の小径「１階の横架材間距離(mm)」(clearHeight1):"
                                                 " 階高−120mmが0以下です。入力してください";
    // The Fc is valid here, so the error has to come from the building, and it is reported under
    // the building's own heading.
    QTest::newRow("building field")
        << "fc"
        << "17.7"
        << "x"
        << "建物仕様「１階の階高(m)」(storeyHeight1): 「x」は数値ではありません";
}

void TestColumnSize::errorsNameTheField()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, storeyHeight1);
    Building b = officialBuilding();
    b.storeyHeight1 = storeyHeight1;
    Columns c;
    if (key == QLatin1String("fc"))
        c.fc = text;
    else if (key == QLatin1String("size2"))
        c.size2 = text;
    else if (key == QLatin1String("size1"))
        c.size1 = text;
    else if (key == QLatin1String("clearHeight2"))
        c.clearHeight2 = text;
    else
        c.clearHeight1 = text;
    // An upper area of 60 makes it a two-storey building. With 0 the fields of the upper storey
    // would not be read, and their rows would find no error.
    QTEST(errorOf(b, c, QStringLiteral("60")), "error");
}

// No application object is created: these tests work on values and texts and use neither widgets
// nor an event loop.
QTEST_APPLESS_MAIN(TestColumnSize)
#include "tst_columnsize.moc"
