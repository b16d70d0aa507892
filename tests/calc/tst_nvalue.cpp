/*
 * Checks the calculation that takes a column's wall multipliers, braces and position and yields
 * its N value, the joint for it and the force in kN. Small helpers turn short texts into columns,
 * and the tests hand lists of them to CalcNValue together with a row index. The expected values
 * follow N = A1·B1 + A2·B2 − L, where the A2 part comes from the column above and counts 0 without
 * one. Numbers are compared as Decimal or as display text, so limits such as 0.65 are met exactly.
 * Refused input must end in an NValueError that carries the row.
 */
#include "calc/nvalue.h"
#include "core/errors.h"

#include <QTest>

using namespace tarvik;

// The slots share no state; each builds its own columns, so tests can be added or reordered freely
// as long as a _data slot keeps the name of its test.
class TestNValue : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void jointThresholds_data();
    void jointThresholds();
    void braceCorrections_data();
    void braceCorrections();
    void refusedBraces_data();
    void refusedBraces();
    void aIsTheDifferenceOfTheSides_data();
    void aIsTheDifferenceOfTheSides();
    void factorsByPosition_data();
    void factorsByPosition();
    void wrongRowsNameTheRow_data();
    void wrongRowsNameTheRow();
    void storeyHeights_data();
    void storeyHeights();
    void firstRefusedRowStopsTheTable();
    void codes_data();
    void codes();
    void texts_data();
    void texts();
};

namespace {

// A wrong code stops the whole program, since QFAIL returns without a value and cannot be used in
// a function that returns one. Empty text is a valid code and means no brace.
Brace brace(const QString &code)
{
    const std::optional<Brace> b = BraceFromCode(code);
    if (!b)
        qFatal("bad brace code in test: %s", qPrintable(code));
    return *b;
}

// The defaults stand for no wall, no brace and no column above. Five of the parameters are texts,
// so swapped arguments still compile; the order is left wall, right wall, left brace, right brace,
// column above.
NColumn column(const QString &name, NStorey storey, bool corner, const QString &left,
               const QString &right = {}, const QString &leftBrace = {},
               const QString &rightBrace = {}, const QString &above = {})
{
    NColumn c;
    c.name = name;
    c.storey = storey;
    c.corner = corner;
    c.left = left;
    c.right = right;
    c.leftBrace = brace(leftBrace);
    c.rightBrace = brace(rightBrace);
    c.above = above;
    return c;
}

// Goes through text rather than double, so that 0.4 is not first turned into a binary
// approximation.
Decimal dec(const char *text)
{
    return Decimal::fromText(QString::fromLatin1(text));
}

} // namespace

// The examples of the rule: 1F columns of a two-storey house, 30×90 braces of
// multiplier 1.5 in the 2F walls.
void TestNValue::workedExamples_data()
{
    QTest::addColumn<QList<NColumn>>("columns");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("a2");
    QTest::addColumn<QString>("b1");
    QTest::addColumn<QString>("b2");
    QTest::addColumn<QString>("l");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("joint");
    QTest::addColumn<QString>("kN");

    // The 30 brace with its top at the column adds 0.5 to the 1.5 above, so A2 = 2.0 and N =
    // 3.0·0.8 + 2.0·0.8 − 1.0 = 3.0.
    QTest::newRow("corner: N = 3.0 takes (ち) 20 kN")
        << QList<NColumn>{column("X1-Y1", NStorey::Ground, true, "3.0", "", "", "", "X1-Y1 2F"),
                          column("X1-Y1 2F", NStorey::Upper, true, "1.5", "", "30-single-top")}
        << "3.00" << "2.00" << "0.8" << "0.8" << "1.0" << "3.00" << "(ち)" << "20";
    // Here the foot of the brace is at the column, which takes 0.5 off: A2 = 1.5 − 0.5 = 1.0 and N
    // = 3.0·0.5 + 1.0·0.5 − 1.6 = 0.4.
    QTest::newRow("other: N = 0.4 takes (ろ) 3.4 kN")
        << QList<NColumn>{column("X3-Y1", NStorey::Ground, false, "3.0", "", "", "", "X3-Y1 2F"),
                          column("X3-Y1 2F", NStorey::Upper, false, "", "1.5", "", "30-single-foot")}
        << "3.00" << "1.00" << "0.5" << "0.5" << "1.6" << "0.40" << "(ろ)" << "3.4";
    // B1 and B2 follow the position of their own column: 0.5 for the 1F column, 0.8 for the corner
    // above it. N = 3.0·0.5 + 2.0·0.8 − 1.6 = 1.5. The 2F column comes first in the list, so the
    // link must also work backward.
    QTest::newRow("corner above only: N = 1.5 takes (ほ) 8.5 kN")
        << QList<NColumn>{column("X2-Y1 2F", NStorey::Upper, true, "", "1.5", "", "30-single-top"),
                          column("X2-Y1", NStorey::Ground, false, "4.0", "1.0", "", "", "X2-Y1 2F")}
        << "3.00" << "2.00" << "0.5" << "0.8" << "1.6" << "1.50" << "(ほ)" << "8.5";
}

void TestNValue::workedExamples()
{
    QFETCH(QList<NColumn>, columns);
    QFETCH(QString, a1);
    QFETCH(QString, a2);
    QFETCH(QString, b1);
    QFETCH(QString, b2);
    QFETCH(QString, l);
    QFETCH(QString, n);
    QFETCH(QString, joint);
    QFETCH(QString, kN);
    // Looks for the 1F column, which is not in the same place in every example. There is no bound
    // on the search, so each example must contain one.
    int row = 0;
    while (columns.at(row).storey != NStorey::Ground)
        ++row;
    const NValueResult r = CalcNValue(columns, row, {});
    QCOMPARE(NValueText(r.a1), a1);
    // a2 and b2 are optional; this check returns on failure and so guards the dereferences below.
    QVERIFY(r.a2 && r.b2);
    QCOMPARE(NValueText(*r.a2), a2);
    QCOMPARE(FactorText(r.b1), b1);
    QCOMPARE(FactorText(*r.b2), b2);
    QCOMPARE(FactorText(r.l), l);
    QCOMPARE(NValueText(r.n), n);
    QCOMPARE(JointSymbolText(r.joint), joint);
    QCOMPARE(KNText(r), kN);
    // With two columns in the list, the one above is always the other row: 1 for row 0, and 0 for
    // row 1.
    QCOMPARE(r.aboveRow, 1 - row);
}

// A one-storey column that is not at a corner: N = A·0.5 − 0.6, so a
// multiplier of 2·(N + 0.6) on one side gives N.
void TestNValue::jointThresholds_data()
{
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("exactN");
    QTest::addColumn<QString>("joint");
    QTest::addColumn<QString>("kN");

    // 0.5·0.5 − 0.6 = −0.35. A negative N is kept as it is and needs the weakest joint.
    QTest::newRow("N below 0 is (い)") << "0.5" << "-0.35" << "(い)" << "0";
    // Each limit belongs to the weaker joint, so the rows come in pairs: one exactly on the limit
    // and one just above it.
    QTest::newRow("N exactly 0 is (い)") << "1.2" << "0" << "(い)" << "0";
    QTest::newRow("N just above 0 is (ろ)") << "1.21" << "0.005" << "(ろ)" << "3.4";
    QTest::newRow("N exactly 0.65 is (ろ)") << "2.5" << "0.65" << "(ろ)" << "3.4";
    // The joint is chosen from the exact N, not from the two decimals shown. Choosing by the shown
    // 0.65 would give (ろ) with 3.4 kN instead of 5.1 kN.
    QTest::newRow("N 0.6525 shows 0.65 but is (は)") << "2.505" << "0.6525" << "(は)" << "5.1";
    QTest::newRow("N exactly 1.0 is (は)") << "3.2" << "1" << "(は)" << "5.1";
    QTest::newRow("N just above 1.0 is (に)") << "3.21" << "1.005" << "(に)" << "7.5";
    QTest::newRow("N exactly 1.4 is (に)") << "4.0" << "1.4" << "(に)" << "7.5";
    QTest::newRow("N just above 1.4 is (ほ)") << "4.01" << "1.405" << "(ほ)" << "8.5";
    QTest::newRow("N exactly 1.6 is (ほ)") << "4.4" << "1.6" << "(ほ)" << "8.5";
    QTest::newRow("N just above 1.6 is (へ)") << "4.41" << "1.605" << "(へ)" << "10";
    QTest::newRow("N exactly 1.8 is (へ)") << "4.8" << "1.8" << "(へ)" << "10";
    QTest::newRow("N just above 1.8 is (と)") << "4.81" << "1.805" << "(と)" << "15";
    QTest::newRow("N exactly 2.8 is (と)") << "6.8" << "2.8" << "(と)" << "15";
    QTest::newRow("N just above 2.8 is (ち)") << "6.81" << "2.805" << "(ち)" << "20";
    QTest::newRow("N exactly 3.7, multiplier past 7.0 uncapped, is (ち)")
        << "8.6" << "3.7" << "(ち)" << "20";
    QTest::newRow("N just above 3.7 is (り)") << "8.61" << "3.705" << "(り)" << "25";
    QTest::newRow("N exactly 4.7 is (り)") << "10.6" << "4.7" << "(り)" << "25";
    QTest::newRow("N just above 4.7 is (ぬ)") << "10.61" << "4.705" << "(ぬ)" << "30";
    QTest::newRow("N exactly 5.6 is (ぬ)") << "12.4" << "5.6" << "(ぬ)" << "30";
    // Above 5.6 there is no symbol any more, and the force is computed as 5.3·5.605 = 29.7065. It
    // is rounded up, never down, so that the text does not show less than is needed.
    QTest::newRow("N just above 5.6 is designed for 5.3·N")
        << "12.41" << "5.605" << "" << "29.71"; // 29.7065 rounded up
    // 5.3·7.4 is exactly 39.22, so rounding up must not add another hundredth.
    QTest::newRow("N 7.4 needs 39.22 kN") << "16" << "7.4" << "" << "39.22";
}

void TestNValue::jointThresholds()
{
    QFETCH(QString, multiplier);
    QFETCH(QString, exactN);
    QFETCH(QString, joint);
    QFETCH(QString, kN);
    const QList<NColumn> columns{column("C", NStorey::Single, false, multiplier)};
    const NValueResult r = CalcNValue(columns, 0, {});
    QCOMPARE(r.n, Decimal::fromText(exactN));
    QCOMPARE(JointSymbolText(r.joint), joint);
    QCOMPARE(KNText(r), kN);
    // The two must agree both ways: a row without a symbol is Individual, and a row with one is
    // not.
    QCOMPARE(r.joint == Joint::Individual, joint.isEmpty());
    if (joint.isEmpty())
        QCOMPARE(JointDescription(r), QStringLiteral("5.3×N kN 個別検討"));
    // A one-storey column has no storey above, so these stay unset instead of being 0, and
    // aboveRow is -1.
    QVERIFY(!r.a2 && !r.b2);
    QCOMPARE(r.aboveRow, -1);
}

void TestNValue::braceCorrections_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("correction");

    QTest::newRow("no brace") << "" << "" << "0";
    // One side only.
    QTest::newRow("15 top alone: none") << "15-single-top" << "" << "0";
    // A 15 brace corrects nothing at either end. For the other single braces the top adds and the
    // foot subtracts: 0.5 for 30 and 45, 2 for 90.
    QTest::newRow("15 foot alone: none") << "" << "15-single-foot" << "0";
    QTest::newRow("30 top alone") << "30-single-top" << "" << "0.5";
    QTest::newRow("30 foot alone") << "30-single-foot" << "" << "-0.5";
    QTest::newRow("45 top alone, right side") << "" << "45-single-top" << "0.5";
    QTest::newRow("45 foot alone") << "45-single-foot" << "" << "-0.5";
    QTest::newRow("90 top alone") << "90-single-top" << "" << "2";
    QTest::newRow("90 foot alone, right side") << "" << "90-single-foot" << "-2";
    // A cross alone counts 0 whatever its size.
    QTest::newRow("15 cross alone") << "15-cross" << "" << "0";
    QTest::newRow("30 cross alone") << "" << "30-cross" << "0";
    QTest::newRow("45 cross alone") << "45-cross" << "" << "0";
    QTest::newRow("90 cross alone") << "90-cross" << "" << "0";
    // Both sides, both tops at this column.
    QTest::newRow("tops 30 and 30") << "30-single-top" << "30-single-top" << "1";
    // Two tops add up, each with its own value: 0.5 + 0.5 here, and 0.5 + 2 = 2.5 for 30 and 90.
    QTest::newRow("tops 30 and 45") << "30-single-top" << "45-single-top" << "1";
    QTest::newRow("tops 45 and 45") << "45-single-top" << "45-single-top" << "1";
    QTest::newRow("tops 30 and 90") << "30-single-top" << "90-single-top" << "2.5";
    QTest::newRow("tops 90 and 45") << "90-single-top" << "45-single-top" << "2.5";
    QTest::newRow("tops 90 and 90") << "90-single-top" << "90-single-top" << "4";
    QTest::newRow("tops 15 and 30: 15 counts 0") << "15-single-top" << "30-single-top" << "0.5";
    QTest::newRow("tops 90 and 15: 15 counts 0") << "90-single-top" << "15-single-top" << "2";
    QTest::newRow("tops 15 and 15") << "15-single-top" << "15-single-top" << "0";
    // A single brace and たすき掛け.
    QTest::newRow("30 top and cross") << "30-single-top" << "30-cross" << "0.5";
    // Next to a cross the top of a single brace keeps its full value, and the size of the cross
    // does not matter.
    QTest::newRow("cross and 45 top") << "90-cross" << "45-single-top" << "0.5";
    QTest::newRow("90 top and cross") << "90-single-top" << "45-cross" << "2";
    QTest::newRow("15 top and cross") << "15-single-top" << "30-cross" << "0";
    // A foot lowers A only when the other side has no brace at all. With a cross there the
    // reduction is dropped.
    QTest::newRow("30 foot and cross: 0, not -0.5") << "30-single-foot" << "30-cross" << "0";
    QTest::newRow("cross and 90 foot: 0, not -2") << "15-cross" << "90-single-foot" << "0";
    // Both feet at this column.
    QTest::newRow("feet 30 and 30") << "30-single-foot" << "30-single-foot" << "0";
    // Two feet do not add up either: 45 and 90 give 0 and not -2.5.
    QTest::newRow("feet 45 and 90") << "45-single-foot" << "90-single-foot" << "0";
    QTest::newRow("feet 90 and 90") << "90-single-foot" << "90-single-foot" << "0";
    QTest::newRow("feet 15 and 30") << "15-single-foot" << "30-single-foot" << "0";
    // たすき掛け on both sides: each counts 0.
    QTest::newRow("cross and cross") << "90-cross" << "30-cross" << "0";
}

void TestNValue::braceCorrections()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, correction);
    // The correction is checked twice, first on its own and then as part of A1, so that a wrong
    // sign or a missed side in CalcNValue shows as well.
    QCOMPARE(BraceCorrection(brace(left), brace(right)), Decimal::fromText(correction));
    // The correction is added to the difference of the multipliers (3.0 and
    // 1.0 here) in the column's A.
    NColumn c = column("C", NStorey::Upper, false, "3.0", "1.0", left, right);
    const NValueResult r = CalcNValue({c}, 0, {});
    // For two 90 tops A1 is 3.0 − 1.0 + 4 = 6.
    QCOMPARE(r.a1, Decimal::fromInt(2) + Decimal::fromText(correction));
}

void TestNValue::refusedBraces_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // A top on one side and a foot on the other is refused in either order and for any size
    // listed, even for 15, which otherwise counts 0.
    QTest::newRow("30 top and 30 foot") << "30-single-top" << "30-single-foot";
    QTest::newRow("90 foot and 45 top") << "90-single-foot" << "45-single-top";
    QTest::newRow("15 top and 90 foot") << "15-single-top" << "90-single-foot";
}

void TestNValue::refusedBraces()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    // The first column is valid and the second one is asked for, so the row reported cannot be
    // right by accident.
    const QList<NColumn> columns{
        column("X1-Y1", NStorey::Single, true, "3.0"),
        column("X2-Y1", NStorey::Single, false, "1.5", "1.5", left, right),
    };
    try {
        CalcNValue(columns, 1, {});
        QFAIL("the mixed case was computed");
    } catch (const NValueError &error) {
        // row() counts from 0, while the message counts from 1 and says 2行目 for the same column.
        QCOMPARE(error.row(), 1);
        QCOMPARE(error.message(),
                 QStringLiteral("N値計算 2行目「X2-Y1」: 一方の筋かいの上端と他方の筋かいの下端が"
                                "取り付く柱の補正は定まっていないため計算できません"));
    }
    // Called directly, BraceCorrection knows no row or column name, so only the type of the error
    // is checked.
    QVERIFY_THROWS_EXCEPTION(GeneralError, BraceCorrection(brace(left), brace(right)));
}

void TestNValue::aIsTheDifferenceOfTheSides_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("brace");
    QTest::addColumn<QString>("a");

    QTest::newRow("left only") << "2.5" << "" << "" << "2.5";
    QTest::newRow("right only") << "" << "2.5" << "" << "2.5";
    // The difference is taken without its sign: 1.0 on the left and 2.5 on the right give 1.5, not
    // -1.5.
    QTest::newRow("smaller on the left") << "1.0" << "2.5" << "" << "1.5";
    QTest::newRow("same both sides") << "2.5" << "2.5" << "" << "0";
    QTest::newRow("no wall at all") << "" << "" << "" << "0";
    QTest::newRow("blank text is no wall") << " " << "3" << "" << "3";
    QTest::newRow("multiplier past 7.0 is not capped") << "9.5" << "" << "" << "9.5";
    QTest::newRow("many decimals stay exact") << "2.125" << "0.5" << "" << "1.625";
    // The sign is dropped before the correction and not after it: 1.0 − 2 = −1 stays negative, and
    // N becomes −1·0.8 − 0.4 = −1.2.
    QTest::newRow("A below zero is not clamped") << "1.0" << "" << "90-single-foot" << "-1";
}

void TestNValue::aIsTheDifferenceOfTheSides()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    // This local hides the helper brace() inside the slot; column() still decodes the text.
    QFETCH(QString, brace);
    QFETCH(QString, a);
    const NValueResult r =
        CalcNValue({column("C", NStorey::Upper, true, left, right, brace)}, 0, {});
    QCOMPARE(r.a1, Decimal::fromText(a));
    // The factors are those of a 2F column at a corner, 0.8 and 0.4, as passed to column() above.
    QCOMPARE(r.n, Decimal::fromText(a) * dec("0.8") - dec("0.4"));
}

void TestNValue::factorsByPosition_data()
{
    // The storey is stored as an int and cast back to NStorey in the test.
    QTest::addColumn<int>("storey");
    QTest::addColumn<bool>("corner");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("l");
    // B depends on the corner alone, L on the storey as well. With A1 = 2.0, this row gives N =
    // 2·0.8 − 0.4 = 1.2, and the last one 2·0.5 − 1.6 = −0.6.
    QTest::newRow("one storey, corner") << int(NStorey::Single) << true << "0.8" << "0.4";
    QTest::newRow("one storey, other") << int(NStorey::Single) << false << "0.5" << "0.6";
    QTest::newRow("2F, corner") << int(NStorey::Upper) << true << "0.8" << "0.4";
    QTest::newRow("2F, other") << int(NStorey::Upper) << false << "0.5" << "0.6";
    QTest::newRow("1F, corner") << int(NStorey::Ground) << true << "0.8" << "1.0";
    QTest::newRow("1F, other") << int(NStorey::Ground) << false << "0.5" << "1.6";
}

void TestNValue::factorsByPosition()
{
    QFETCH(int, storey);
    QFETCH(bool, corner);
    QFETCH(QString, b);
    QFETCH(QString, l);
    const NValueResult r =
        CalcNValue({column("C", NStorey(storey), corner, "2.0")}, 0, {});
    QCOMPARE(r.b1, Decimal::fromText(b));
    QCOMPARE(r.l, Decimal::fromText(l));
    QCOMPARE(r.n, dec("2") * Decimal::fromText(b) - Decimal::fromText(l));
    // A 1F column without a column above counts A2 = 0 and has no B2.
    QCOMPARE(bool(r.a2), NStorey(storey) == NStorey::Ground);
    // a2 is set for a 1F column even without one above, so it is not a sign that a column above
    // was found; b2 is.
    if (r.a2)
        QVERIFY(r.a2->isZero());
    QVERIFY(!r.b2);
}

void TestNValue::wrongRowsNameTheRow_data()
{
    QTest::addColumn<QList<NColumn>>("columns");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");

    // A valid 2F column used by several rows, so that the fault lies in the column asked for or in
    // its link.
    const NColumn upper = column("X1-Y1 2F", NStorey::Upper, true, "2.0");
    QTest::newRow("multiplier is no number")
        << QList<NColumn>{column("X1-Y1", NStorey::Single, true, "2..0")} << 0
        << "N値計算 1行目「X1-Y1」: 左の壁倍率「2..0」は数値ではありません";
    // The left side is valid, so the message must name the right one (右). Zero is allowed; only
    // values below it are refused.
    QTest::newRow("multiplier below zero")
        << QList<NColumn>{upper, column("X2-Y1", NStorey::Upper, false, "1", "-0.5")} << 1
        << "N値計算 2行目「X2-Y1」: 右の壁倍率「-0.5」は0以上の数値を入力してください";
    QTest::newRow("column above missing")
        << QList<NColumn>{upper, column("X1-Y1", NStorey::Ground, true, "3", "", "", "", "X9")}
        << 1 << "N値計算 2行目「X1-Y1」: 上階の柱「X9」が表にありません";
    QTest::newRow("column above is not 2F")
        << QList<NColumn>{column("A", NStorey::Single, true, "1"),
                          column("B", NStorey::Ground, true, "3", "", "", "", "A")}
        << 1 << "N値計算 2行目「B」: 上階の柱「A」は2階の柱ではありません";
    // The named column exists and is on 2F, but a 2F column may not have a link at all.
    QTest::newRow("column above on a 2F column")
        << QList<NColumn>{upper, column("B", NStorey::Upper, true, "3", "", "", "", "X1-Y1 2F")}
        << 1 << "N値計算 2行目「B」: 上階の柱は1階の柱にだけ指定できます";
    // Columns are linked by name, so a name found twice is ambiguous. The error belongs to the
    // column that uses the name, not to the two that share it.
    QTest::newRow("column above named twice")
        << QList<NColumn>{upper, upper, column("B", NStorey::Ground, true, "3", "", "", "", "X1-Y1 2F")}
        << 2 << "N値計算 3行目「B」: 上階の柱「X1-Y1 2F」が複数の行にあります";
    // Computing B needs the A of U, and U is refused for its mixed braces. The error carries the
    // row of B, which was asked for, and names U inside the message.
    QTest::newRow("column above is refused itself")
        << QList<NColumn>{column("U", NStorey::Upper, true, "1", "1", "30-single-foot", "90-single-top"),
                          column("B", NStorey::Ground, true, "3", "", "", "", "U")}
        << 1
        << "N値計算 2行目「B」: 上階の柱「U」: 一方の筋かいの上端と他方の筋かいの下端が取り付く"
           "柱の補正は定まっていないため計算できません";
}

void TestNValue::wrongRowsNameTheRow()
{
    QFETCH(QList<NColumn>, columns);
    QFETCH(int, row);
    QFETCH(QString, message);
    try {
        CalcNValue(columns, row, {});
        QFAIL("the row was computed");
    } catch (const NValueError &error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(error.row(), row);
    }
}

void TestNValue::storeyHeights_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("ground");
    QTest::addColumn<QString>("refused"); // the storey named, or empty

    // Rows: 0 a 2F column, 1 a 1F column under it, 2 a 1F column alone, 3 one storey.
    QTest::newRow("heights unknown") << 1 << "" << "" << "";
    // 3.2 m itself is still allowed, and 3.21 m is the first height refused here.
    QTest::newRow("1F exactly 3.2 m") << 1 << "2.8" << "3.2" << "";
    QTest::newRow("1F above 3.2 m") << 1 << "2.8" << "3.21" << "1階の階高 3.21 m";
    QTest::newRow("2F above 3.2 m refuses the 2F column") << 0 << "3.3" << "2.9" << "2階の階高 3.3 m";
    // A 1F column takes A2 from the column above, so a 2F that is too high refuses it too,
    // although its own storey is within the limit.
    QTest::newRow("2F above 3.2 m refuses the 1F column under it")
        << 1 << "3.3" << "2.9" << "2階の階高 3.3 m";
    // Without a column above nothing is taken from 2F, so its height does not matter.
    QTest::newRow("2F above 3.2 m leaves a 1F column alone") << 2 << "3.3" << "2.9" << "";
    // A one-storey column is measured by the second height, the one also used for 1F.
    QTest::newRow("one storey above 3.2 m") << 3 << "" << "3.5" << "平屋の階高 3.5 m";
    // A height that cannot be read is passed over here and does not refuse the column.
    QTest::newRow("a height that is no number is left to its page") << 3 << "" << "abc" << "";
}

void TestNValue::storeyHeights()
{
    QFETCH(int, row);
    QFETCH(QString, upper);
    QFETCH(QString, ground);
    QFETCH(QString, refused);
    const QList<NColumn> columns{
        column("U", NStorey::Upper, true, "2"),
        column("G", NStorey::Ground, true, "3", "", "", "", "U"),
        column("H", NStorey::Ground, false, "3"),
        column("S", NStorey::Single, false, "3"),
    };
    try {
        // The order in the braces matters: first the height of 2F, then that of 1F or the single
        // storey.
        CalcNValue(columns, row, {upper, ground});
        // Both outcomes are checked: a result is right only where no refusal is expected, and an
        // error only where one is.
        QVERIFY2(refused.isEmpty(), "the row was computed");
    } catch (const NValueError &error) {
        QVERIFY2(!refused.isEmpty(), qPrintable(error.message()));
        // The last arg() fills in both texts in one pass, so a percent sign in a column name would
        // not be taken for a placeholder. Row 3 gives 4行目「S」 with 平屋の階高 3.5 m.
        QCOMPARE(error.message(),
                 QStringLiteral("N値計算 %1行目「%2」: %3 は3.2 mを超えます。階高3.2 m超の補正は"
                                "定まっていないため計算できません")
                     .arg(row + 1)
                     .arg(columns.at(row).name, refused));
    }
}

void TestNValue::firstRefusedRowStopsTheTable()
{
    // B and C are both wrong; reporting row 1 shows that the table is worked from the top and ends
    // at the first refusal.
    const QList<NColumn> columns{
        column("A", NStorey::Single, true, "1"),
        column("B", NStorey::Single, true, "x"),
        column("C", NStorey::Single, true, "y"),
    };
    try {
        CalcNValues(columns, {});
        QFAIL("the table was computed");
    } catch (const NValueError &error) {
        QCOMPARE(error.row(), 1);
    }
    // Only A is left, and a table without errors gives one result per column: N = 1·0.8 − 0.4 =
    // 0.4.
    const QList<NValueResult> results = CalcNValues(columns.mid(0, 1), {});
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).n, dec("0.4"));
}

void TestNValue::codes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("written"); // the code written back

    // No brace is a valid value and not a failed lookup: the optional is filled, and its code is
    // the empty text.
    QTest::newRow("none") << "" << true << "";
    QTest::newRow("blank is none") << "  " << true << "";
    QTest::newRow("15 top") << "15-single-top" << true << "15-single-top";
    QTest::newRow("30 foot") << "30-single-foot" << true << "30-single-foot";
    QTest::newRow("45 cross") << "45-cross" << true << "45-cross";
    // Blanks around a code are accepted on reading and are gone when it is written back.
    QTest::newRow("90 top, blanks around") << " 90-single-top " << true << "90-single-top";
    QTest::newRow("unknown size") << "60-cross" << false << "";
    // A single brace must say which end is at the column, and a cross must not.
    QTest::newRow("single without end") << "30-single" << false << "";
    QTest::newRow("cross with an end") << "30-cross-top" << false << "";
    QTest::newRow("no size") << "cross" << false << "";
    QTest::newRow("capital letters") << "30-CROSS" << false << "";
}

void TestNValue::codes()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QFETCH(QString, written);
    const std::optional<Brace> b = BraceFromCode(code);
    QCOMPARE(bool(b), valid);
    // Refused codes have nothing to write back, so their third column is not used.
    if (b)
        QCOMPARE(BraceCode(*b), written);
}

void TestNValue::texts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("two");
    QTest::addColumn<QString>("one");
    QTest::newRow("whole") << "3" << "3.00" << "3.0";
    // One decimal is rounded from the exact value, not from the two-decimal text: 0.645 gives 0.6,
    // while going by way of 0.65 would give 0.7.
    QTest::newRow("half rounds up") << "0.645" << "0.65" << "0.6";
    QTest::newRow("below half rounds down") << "0.6525" << "0.65" << "0.7";
    // Halves go away from zero on the negative side too; -1.12 would mean rounding toward zero or
    // to an even digit.
    QTest::newRow("negative half away from zero") << "-1.125" << "-1.13" << "-1.1";
    // A value that rounds to zero loses its minus sign, so "-0.00" is never shown.
    QTest::newRow("tiny negative is zero") << "-0.004" << "0.00" << "0.0";
    QTest::newRow("zero") << "0" << "0.00" << "0.0";
}

void TestNValue::texts()
{
    QFETCH(QString, value);
    QFETCH(QString, two);
    QFETCH(QString, one);
    QCOMPARE(NValueText(Decimal::fromText(value)), two);
    QCOMPARE(FactorText(Decimal::fromText(value)), one);
}

// Creates a core application without any GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestNValue)
#include "tst_nvalue.moc"
