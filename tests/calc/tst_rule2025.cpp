/*
 * Tests the 2025 wall-length calculation on sheet objects: required lengths from floor areas, wind
 * areas and Lw values, then existing lengths, the quasi-bearing cap and the verdicts. A data slot
 * supplies the rows; the slot of the same name fills a fresh sheet, builds a Rule2025, runs one of
 * the two calculations and compares field texts. The required step leaves its results in Edit50 to
 * Edit53, which the existing step reads, so tests of the second step set those fields by hand
 * where they matter. Refused input must throw GeneralError before anything is written.
 */
#include "calc/rule2025.h"
#include "core/errors.h"
#include "recordingsheet.h"
#include "verdicttexts.h"

#include <QTest>

using namespace tarvik;
using tarvik::test::RecordingSheet;
using tarvik::test::setFields;

// Qt Test pairs a slot with its rows by the _data suffix. Rename both together: without its data
// slot a test has nothing for QFETCH to read.
class TestRule2025 : public QObject {
    Q_OBJECT

private slots:
    void requiredLengths_data();
    void requiredLengths();
    void wrongRuleValuesWriteNothing_data();
    void wrongRuleValuesWriteNothing();
    void existingLengths_data();
    void existingLengths();
    void quasiBearingCap_data();
    void quasiBearingCap();
    void verdictsAtTheBoundary_data();
    void verdictsAtTheBoundary();
    void wrongExtraWallChangesNothing_data();
    void wrongExtraWallChangesNothing();
};

namespace {

// Takes Lw2 before Lw1, all as typed text, so a row can hand over empty or unreadable input
// unchanged. The existing-length tests pass 10 for both, and none of their expected values depends
// on it.
Rule2025 rule(const QString &lw2, const QString &lw1, const QString &wind = "0.50")
{
    Rule2025 r;
    r.lw2 = lw2;
    r.lw1 = lw1;
    r.windCoefficient = wind;
    return r;
}

ExtraWall wall(const QString &name, const QString &multiplier, const QStringList &lengths)
{
    ExtraWall w;
    w.name = name;
    w.multiplier = multiplier;
    // The columns run 2F span, 1F span, 2F girder, 1F girder. QStringList::value gives an empty
    // string past the end of the list, so a list of one length fills column 0 and leaves the other
    // three empty.
    for (int c = 0; c < 4; ++c)
        w.lengths[std::size_t(c)] = lengths.value(c);
    return w;
}

} // namespace

// Expected texts follow from area x Lw / 100 or wind area x coefficient, rounded up to two
// decimals; the last four take the larger of the earthquake and wind values. Texts are compared
// exactly: zero reads 00.00, and values below 10 and whole values carry a leading space.
void TestRule2025::requiredLengths_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("lw2");
    QTest::addColumn<QString>("lw1");
    QTest::addColumn<QString>("wind");
    // Edit5, Edit6, Edit13, Edit15, Edit14, Edit16, Edit17, Edit19, Edit18, Edit20
    QTest::addColumn<QStringList>("results");

    const QString z = "00.00";
    // Edit6 is 80 x 21.87 / 100 = 17.496, raised to 17.50. Wind gives 40 x 0.50 = 20.00 in Edit13,
    // which beats the 15.63 of Edit5, so Edit17 shows 20.00. The other three totals have no wind
    // area and keep the earthquake value.
    QTest::newRow("two storeys, earthquake and wind")
        << "Edit2=100;Edit3=80;Edit7=40"
        << "15.63"
        << "21.87"
        << "0.50"
        << QStringList{"15.63", "17.50", " 20.00", z, z, z, " 20.00", "15.63", "17.50", "17.50"};
    QTest::newRow("exactly 0.01 is not rounded up")
        << "Edit2=40;Edit3=40"
        << "12.5"
        << "12.50"
        << "0.50" << QStringList{" 5.00", " 5.00", z, z, z, z, " 5.00", " 5.00", " 5.00", " 5.00"};
    // 33.33 x 15 / 100 = 4.9995 goes up to 5.00, while 33.34 in the next row gives 5.001 and goes
    // up to 5.01.
    QTest::newRow("just below 0.01 rounds up")
        << "Edit2=33.33"
        << "15"
        << "1"
        << "0.50" << QStringList{" 5.00", z, z, z, z, z, " 5.00", " 5.00", z, z};
    QTest::newRow("just above 0.01 rounds up")
        << "Edit2=33.34"
        << "15"
        << "1"
        << "0.50" << QStringList{" 5.01", z, z, z, z, z, " 5.01", " 5.01", z, z};
    // The exact product is 1.15. An arithmetic error just above it would be rounded up to 1.16.
    QTest::newRow("decimal wind product 2.3 x 0.5")
        << "Edit8=2.3"
        << "1"
        << "1"
        << "0.50" << QStringList{z, z, z, z, " 1.15", z, z, z, " 1.15", z};
    // 10.01 x 0.75 = 7.5075 becomes 7.51 in Edit16, and 4 x 0.75 = 3.00 lands in Edit15. Two
    // different values show a swap of the girder fields.
    QTest::newRow("wind 0.75 rounds up")
        << "Edit10=10.01;Edit9=4"
        << "1"
        << "1"
        << "0.75" << QStringList{z, z, z, " 3.00", z, " 7.51", z, " 3.00", z, " 7.51"};
    // The largest Lw taken: 99.99 x 2.00 = 199.98.
    QTest::newRow("Lw 200") << "Edit2=99.99;Edit3=99.99"
                            << "200"
                            << "200.00"
                            << "0.50" << QStringList{"199.98", "199.98", z,        z,       z, z,
                                                     "199.98", "199.98", "199.98", "199.98"};
    // An empty Lw2 is accepted as long as there is no 2F floor area; wrongRuleValuesWriteNothing
    // has the refused counterpart with Edit2=30. Wind of 70 x 0.5 = 35.00 beats 20.50 in Edit18,
    // while Edit20 has no wind area and keeps 20.50.
    QTest::newRow("one storey: Lw2 empty, 2F area zero")
        << "Edit3=100;Edit8=70"
        << ""
        << "20.5"
        << "0.5" << QStringList{z, "20.50", z, z, " 35.00", z, z, z, " 35.00", "20.50"};
}

void TestRule2025::requiredLengths()
{
    QFETCH(QString, inputs);
    QFETCH(QString, lw2);
    QFETCH(QString, lw1);
    QFETCH(QString, wind);
    QFETCH(QStringList, results);

    RecordingSheet sheet;
    setFields(sheet, inputs);
    // Filling in the inputs is recorded too; clearing here leaves just the calculation's own
    // writes for the order check.
    sheet.writes.clear();
    CalcRequiredLength2025(sheet, rule(lw2, lw1, wind));

    // The order of writes is checked, not only the set. Each total is followed at once by its copy
    // for the existing-length step: Edit17 by Edit50, Edit19 by Edit52, Edit18 by Edit51, Edit20
    // by Edit53.
    const QStringList order{"Edit5",  "Edit6",  "Edit13", "Edit15", "Edit14", "Edit16", "Edit17",
                            "Edit50", "Edit19", "Edit52", "Edit18", "Edit51", "Edit20", "Edit53"};
    QCOMPARE(sheet.writtenFields(), order);
    const QStringList shown{"Edit5",  "Edit6",  "Edit13", "Edit15", "Edit14",
                            "Edit16", "Edit17", "Edit19", "Edit18", "Edit20"};
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(sheet.text(shown[i]), results[i]);
    QCOMPARE(sheet.text("Edit50"), results[6]);
    QCOMPARE(sheet.text("Edit52"), results[7]);
    QCOMPARE(sheet.text("Edit51"), results[8]);
    QCOMPARE(sheet.text("Edit53"), results[9]);
}

// Lw must be above 0 and at most 200, the wind value from 0.50 to 0.75 inclusive; requiredLengths
// covers the accepted ends. A value in range with a third decimal, such as 15.555 or 0.505, gets a
// message of its own.
void TestRule2025::wrongRuleValuesWriteNothing_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("lw2");
    QTest::addColumn<QString>("lw1");
    QTest::addColumn<QString>("wind");
    QTest::addColumn<QString>("message");

    QTest::addColumn<QString>("field");

    const QString lw1Range = "１階のLw(cm/㎡)は0より大きく200以下の数値を入力してください";
    const QString lw2Range = "２階のLw(cm/㎡)は0より大きく200以下の数値を入力してください";
    const QString lw1Decimals = "１階のLw(cm/㎡)は小数2桁までの数値を入力してください";
    const QString windRange = "風圧力の見付面積に乗ずる数値は0.50から0.75までです";
    const QString windDecimals =
        "風圧力の見付面積に乗ずる数値は小数2桁までの数値を入力してください";
    const struct {
        const char *row;
        const char *inputs;
        const char *lw2;
        const char *lw1;
        const char *wind;
        QString message;
        const char *field;
    } rows[] = {
        {"Lw1 zero", "", "10", "0", "0.50", lw1Range, "LwEdit1"},
        {"Lw1 negative", "", "10", "-5", "0.50", lw1Range, "LwEdit1"},
        {"Lw1 just above 200", "", "10", "200.01", "0.50", lw1Range, "LwEdit1"},
        // Twenty digits fit a Decimal but no record field: never cut.
        {"Lw1 twenty digits", "", "10", "99999999999999999999", "0.50", lw1Range, "LwEdit1"},
        // Beyond any reach: out of range, not "no number".
        {"Lw1 1e300", "", "10", "1e300", "0.50", lw1Range, "LwEdit1"},
        {"Lw1 three decimals", "", "10", "15.555", "0.50", lw1Decimals, "LwEdit1"},
        {"Lw1 empty", "", "10", "", "0.50", "１階のLw(cm/㎡)に数値を入力してください", "LwEdit1"},
        {"Lw2 not a number", "", "abc", "10", "0.50", "２階のLw(cm/㎡)に数値を入力してください",
         "LwEdit2"},
        {"Lw2 zero", "", "0.00", "10", "0.50", lw2Range, "LwEdit2"},
        {"Lw2 above 200", "", "9999999.99", "10", "0.50", lw2Range, "LwEdit2"},
        {"Lw2 empty with a 2F floor area", "Edit2=30", "", "10", "0.50",
         "２階の床面積があります。２階のLw(cm/㎡)を入力してください", "LwEdit2"},
        {"wind below 0.50", "", "10", "10", "0.49", windRange, "WindEdit"},
        {"wind above 0.75", "", "10", "10", "0.76", windRange, "WindEdit"},
        {"wind 1e300", "", "10", "10", "1e300", windRange, "WindEdit"},
        {"wind three decimals", "", "10", "10", "0.505", windDecimals, "WindEdit"},
        {"wind not a number", "", "10", "10", "x",
         "風圧力の見付面積に乗ずる数値に数値を入力してください", "WindEdit"},
    };
    // A const char * streamed into a test row is stored as a QString, which is what the columns
    // declare. The order must follow the addColumn calls.
    for (const auto &r : rows)
        QTest::newRow(r.row) << r.inputs << r.lw2 << r.lw1 << r.wind << r.message << r.field;
}

void TestRule2025::wrongRuleValuesWriteNothing()
{
    QFETCH(QString, inputs);
    QFETCH(QString, lw2);
    QFETCH(QString, lw1);
    QFETCH(QString, wind);
    QFETCH(QString, message);
    QFETCH(QString, field);

    RecordingSheet sheet;
    setFields(sheet, inputs);
    sheet.writes.clear();
    try {
        CalcRequiredLength2025(sheet, rule(lw2, lw1, wind));
        QFAIL("no error");
    } catch (const GeneralError &e) {
        QCOMPARE(e.message(), message);
        QCOMPARE(e.field(), field);
    }
    // Reached only after an error was caught, as QFAIL returns from the slot. A single write fails
    // here, so the rule values have to be checked before the first field is set.
    QCOMPARE(sheet.writes, QStringList());
}

// A cell is length x multiplier cut to two decimals, and a total adds the cut products. Spaces
// after the = in the cells text are part of the expected value; nothing trims them.
void TestRule2025::existingLengths_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QList<ExtraWall>>("added");
    QTest::addColumn<QString>("cells"); // "column,row=text;..."; the rest "00.00"
    QTest::addColumn<QStringList>("totals");

    const QString z = "00.00";
    // A length of 1 per type exposes its multiplier: 0.5, 1.5, 2.0, 3.0, 4.0 and, for type 6, 1.0,
    // together 12.00.
    QTest::newRow("types keep their multipliers")
        << "Edit4=1;Edit21=1;Edit22=1;Edit23=1;Edit24=1;Edit55=1" << QList<ExtraWall>{}
        << "0,1= 0.50;0,2= 1.50;0,3= 2.00;0,4= 3.00;0,5= 4.00;0,6= 1.00"
        << QStringList{" 12.00", z, z, z};
    // A product a hair below the exact 1.15 would be cut to 1.14 and pull the total down to 2.64.
    QTest::newRow("decimal product 2.3 x 0.5 and a total of 2.65")
        << "Edit25=2.3;Edit26=1" << QList<ExtraWall>{} << "1,1= 1.15;1,2= 1.50"
        << QStringList{z, " 2.65", z, z};
    // 0.03 x 0.5 and 0.01 x 1.5 are both 0.015, each cut to 0.01. Summing first would give 0.03.
    QTest::newRow("each product rounded down before the sum")
        << "Edit30=0.03;Edit31=0.01" << QList<ExtraWall>{} << "2,1= 0.01;2,2= 0.01"
        << QStringList{z, z, " 0.02", z};
    // Edit54 is the multiplier and Edit58 the length in column 3: 2 x 7.0 = 14.00, where 7.5
    // uncapped would give 15.00.
    QTest::newRow("type 6 multiplier 7.5 counts as 7.0")
        << "Edit54=7.5;Edit58=2" << QList<ExtraWall>{} << "3,6= 14.00"
        << QStringList{z, z, z, " 14.00"};
    // Added types have no cell, so the cells stay at 00.00 and only the totals move, such as 2.34
    // x 7.0 = 16.38. The empty length counts as zero.
    QTest::newRow("added type capped at 7.0")
        << "" << QList<ExtraWall>{wall("面材+筋かい", "7.5", {"1", "", "0.5", "2.34"})} << ""
        << QStringList{" 7.00", z, " 3.50", "16.38"};
    // 1.82 x 2.3 = 4.186 is cut to 4.18 before the 2 x 1.5 = 3.00 from Edit21 joins it.
    QTest::newRow("added type below the cap with a type of the sheet")
        << "Edit21=2" << QList<ExtraWall>{wall("", "2.3", {"1.82"})} << "0,2= 3.00"
        << QStringList{" 7.18", z, z, z};
}

void TestRule2025::existingLengths()
{
    QFETCH(QString, inputs);
    QFETCH(QList<ExtraWall>, added);
    QFETCH(QString, cells);
    QFETCH(QStringList, totals);

    MemorySheet sheet;
    setFields(sheet, inputs);
    Rule2025 r = rule("10", "10");
    r.addedTypes = added;
    QStringList shown;
    CalcExistingLength2025(sheet, r, [&](const QString &m) { shown << m; });

    for (int c = 0; c < 4; ++c)
        for (int row = 1; row <= 6; ++row) {
            // Cells a row does not list must read 00.00, so a product landing in the wrong column
            // or type fails as well.
            QString expected = "00.00";
            for (const QString &cell : cells.split(';', Qt::SkipEmptyParts))
                if (cell.startsWith(QStringLiteral("%1,%2=").arg(c).arg(row)))
                    expected = cell.mid(cell.indexOf('=') + 1);
            QCOMPARE(sheet.cell(c, row), expected);
        }
    for (int c = 0; c < 4; ++c)
        QCOMPARE(sheet.text(QStringLiteral("Edit%1").arg(46 + c)), totals[c]);
    QCOMPARE(shown.size(), 4);
}

// Quasi-bearing walls count for at most half the required length, and the total is the counted
// part plus bearingLength x 1.5. The cap and counted texts come from toString and have no padding;
// the total is sheet text.
void TestRule2025::quasiBearingCap_data()
{
    QTest::addColumn<QString>("required"); // Edit50
    QTest::addColumn<QString>("quasiLength");
    QTest::addColumn<QString>("bearingLength"); // type 2 (x 1.5) in Edit21
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("isShort");

    // Quasi-bearing wall of multiplier 1.0: its product is its length.
    QTest::newRow("below half") << " 10.00"
                                << "4"
                                << "4"
                                << "5"
                                << "4"
                                << " 10.00" << false;
    QTest::newRow("at half") << " 10.00"
                             << "5"
                             << "4"
                             << "5"
                             << "5"
                             << " 11.00" << false;
    // The cap cuts 6.5 to 5, and 2 x 1.5 = 3.00 brings the total to 8.00, below the 10.00
    // required.
    QTest::newRow("above half") << " 10.00"
                                << "6.5"
                                << "2"
                                << "5"
                                << "5"
                                << " 8.00" << true;
    // Half of 10.01 is 5.005, cut to 5. With 3.34 x 1.5 = 5.01 the total meets the requirement
    // exactly.
    QTest::newRow("half rounded down") << " 10.01"
                                       << "6"
                                       << "3.34"
                                       << "5"
                                       << "5"
                                       << "10.01" << false;
    // With nothing required the cap is zero, so the wall of 3 adds nothing; zero against zero is
    // not short.
    QTest::newRow("no required length") << "00.00"
                                        << "3"
                                        << "0"
                                        << "0"
                                        << "0"
                                        << "00.00" << false;
}

void TestRule2025::quasiBearingCap()
{
    QFETCH(QString, required);
    QFETCH(QString, quasiLength);
    QFETCH(QString, bearingLength);
    QFETCH(QString, cap);
    QFETCH(QString, counted);
    QFETCH(QString, total);
    QFETCH(bool, isShort);

    MemorySheet sheet;
    sheet.setText("Edit50", required);
    sheet.setText("Edit21", bearingLength);
    Rule2025 r = rule("10", "10");
    r.quasiWalls = {wall("腰壁", "1.0", {quasiLength})};
    // The cap is taken from the required length on the sheet, so Edit50 must be set before this
    // call.
    const Existing2025 result = CalcExistingLength2025(sheet, r, [](const QString &) {});

    QCOMPARE(result.quasiSum[0].toString(), quasiLength);
    QCOMPARE(result.quasiCap[0].toString(), cap);
    QCOMPARE(result.quasiCounted[0].toString(), counted);
    QCOMPARE(sheet.text("Edit46"), total);
    QCOMPARE(result.isShort[0], isShort);
    QCOMPARE(sheet.isShort(0), isShort);
}

// Each column holds 5 x 2.0 = 10.00. Equality passes; a shortage starts at 0.01.
void TestRule2025::verdictsAtTheBoundary_data()
{
    QTest::addColumn<QString>("required"); // Edit50..Edit53 alike
    QTest::addColumn<QString>("length");   // type 3 (x 2.0) in every column
    QTest::addColumn<QStringList>("messages");

    using namespace tarvik::test;
    QTest::newRow("equal is sufficient") << " 10.00"
                                         << "5" << QStringList{kOk0, kOk1, kOk2, kOk3};
    QTest::newRow("0.01 short") << " 10.01"
                                << "5" << QStringList{kShort0, kShort1, kShort2, kShort3};
    QTest::newRow("0.01 over") << " 9.99"
                               << "5" << QStringList{kOk0, kOk1, kOk2, kOk3};
}

void TestRule2025::verdictsAtTheBoundary()
{
    QFETCH(QString, required);
    QFETCH(QString, length);
    QFETCH(QStringList, messages);

    MemorySheet sheet;
    for (int c = 0; c < 4; ++c)
        sheet.setText(QStringLiteral("Edit%1").arg(50 + c), required);
    // QString::arg replaces every %1, so one length fills the type 3 field of all four columns.
    setFields(sheet, QStringLiteral("Edit22=%1;Edit27=%1;Edit32=%1;Edit37=%1").arg(length));
    QStringList shown;
    CalcExistingLength2025(sheet, rule("10", "10"), [&](const QString &m) { shown << m; });
    QCOMPARE(shown, messages);
}

void TestRule2025::wrongExtraWallChangesNothing_data()
{
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QString>("message");
    // Hides the helper function wall() within this slot. Messages start with the kind of wall and
    // its name in brackets.
    const QString wall = "準耐力壁等「垂れ壁」 ";
    QTest::newRow("multiplier no number")
        << "abc" << QStringList{"1"} << wall + "倍率: 数値を入力してください";
    QTest::newRow("multiplier empty")
        << "" << QStringList{"1"} << wall + "倍率: 数値を入力してください";
    QTest::newRow("multiplier below zero")
        << "-0.5" << QStringList{"1"} << wall + "倍率: 0以上の数値を入力してください";
    QTest::newRow("multiplier beyond reach")
        << "1e300" << QStringList{"1"} << wall + "倍率: 値が大きすぎます";
    QTest::newRow("2F span length no number")
        << "0.5" << QStringList{"1.8x"} << wall + "2F張り間の長さ: 数値を入力してください";
    // The place in the list decides the column named in the message: the fourth entry is the 1F
    // girder length. The empty entries before it are accepted.
    QTest::newRow("1F girder length below zero")
        << "0.5" << QStringList{"1", "", "", "-0.91"}
        << wall + "1Fけた行の長さ: 0以上の数値を入力してください";
    QTest::newRow("2F girder length beyond reach")
        << "0.5" << QStringList{"", "", "1e99"} << wall + "2Fけた行の長さ: 値が大きすぎます";
}

void TestRule2025::wrongExtraWallChangesNothing()
{
    QFETCH(QString, multiplier);
    QFETCH(QStringList, lengths);
    QFETCH(QString, message);
    RecordingSheet sheet;
    // Gives the calculation a valid wall to write, so a write made before the quasi-bearing walls
    // are checked would show up below.
    sheet.setText("Edit21", "3");
    sheet.writes.clear();
    Rule2025 r = rule("10", "10");
    r.quasiWalls = {wall("垂れ壁", multiplier, lengths)};
    try {
        CalcExistingLength2025(sheet, r, [](const QString &) {});
        QFAIL("no error");
    } catch (const GeneralError &e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(sheet.writes, QStringList());

    // An unnamed wall is named by its kind and place.
    r.quasiWalls.prepend(wall("", "1", {"1"}));
    // The faulty wall now stands second, and counting from one gives the 2 in the message. The
    // valid wall in front shows that the number is the position in the list.
    r.quasiWalls[1].name.clear();
    try {
        CalcExistingLength2025(sheet, r, [](const QString &) {});
        QFAIL("no error");
    } catch (const GeneralError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("準耐力壁等2 ")), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestRule2025)
#include "tst_rule2025.moc"
