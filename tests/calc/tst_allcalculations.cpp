// All the calculations under the project's rule, and the side-portion check
// with the rule's coefficient.
#include "calc/allcalculations.h"
#include "core/errors.h"
#include "recordingsheet.h"
#include "verdicttexts.h"

#include <QTest>

using namespace tarvik;
using tarvik::test::RecordingSheet;
using tarvik::test::setFields;

// Runs the calculations on an in-memory sheet, with no window, and compares the resulting texts
// under the older and the newer wall rule. The tests fill a RecordingSheet through setFields, pass
// it with a ProjectRule to RunAllCalculations, SideCoefficient or RunSidePortionCheck, and read
// back fields, cells or the returned result. Most cases turn on rounding: the older rule cuts to
// 0.01 where the newer one rounds up.
class TestAllCalculations : public QObject {
    Q_OBJECT

private slots:
    void dispatchesByRule_data();
    void dispatchesByRule();
    void switchingBackGivesTheOlderResults();
    void sideCoefficient_data();
    void sideCoefficient();
    void sideRequiredRounding_data();
    void sideRequiredRounding();
    void sideCheckNamesAWrongLw();
};

namespace {

// The lengths are passed as text, as a user would type them, second storey first. The rule is
// always the newer one, so tests of the older rule change it afterwards and keep the lengths.
ProjectRule newRule(const QString &lw2, const QString &lw1)
{
    ProjectRule rule;
    rule.rule = WallRule::Since2025;
    rule.values.lw2 = lw2;
    rule.values.lw1 = lw1;
    return rule;
}

// Light roof captions, a projected area of 2.3 and one metre of a wall
// type 6 of multiplier 7.5, span 2F.
const QString kInputs = QStringLiteral(
    "ZkeisuPl2=0.15;ZkeisuPl1=0.29;Edit2=100;Edit3=100;Edit7=2.3;Edit54=7.5;Edit55=1");

} // namespace

// The inputs are picked so that the two rules part. 100 x 0.29 lies just under 29 in binary, so
// cutting gives 28.99, while the newer rule gets exactly 29.00. In the same way 2.3 x 0.5 is cut
// to 1.14 but is 1.15 in decimals.
void TestAllCalculations::dispatchesByRule_data()
{
    QTest::addColumn<bool>("since2025");
    // Edit5, Edit6, Edit13, StrGrid1 (0,6), Edit46
    QTest::addColumn<QStringList>("results");
    // The older rule: binary products cut to 0.01, the multiplier as typed.
    QTest::newRow("older rule") << false
                                << QStringList{" 15.00", "28.99", " 1.14", " 7.50", " 7.50"};
    // The new rule: Lw 15 and 29, exact decimals rounded up, 7.5 counted 7.0.
    QTest::newRow("new rule") << true << QStringList{" 15.00", " 29.00", " 1.15", " 7.00", " 7.00"};
}

void TestAllCalculations::dispatchesByRule()
{
    QFETCH(bool, since2025);
    QFETCH(QStringList, results);
    RecordingSheet sheet;
    setFields(sheet, kInputs);
    // A default ProjectRule stands for the older rule.
    const ProjectRule rule = since2025 ? newRule("15", "29") : ProjectRule();
    QStringList messages;
    const std::optional<Existing2025> counted =
        RunAllCalculations(sheet, rule, [&messages](const QString &m) { messages << m; });

    // Texts are compared with their padding: " 29.00" has a leading blank and "28.99" has none.
    QCOMPARE(sheet.text("Edit5"), results.at(0));
    QCOMPARE(sheet.text("Edit6"), results.at(1));
    QCOMPARE(sheet.text("Edit13"), results.at(2));
    QCOMPARE(sheet.cell(0, 6), results.at(3));
    QCOMPARE(sheet.text("Edit46"), results.at(4));
    // Required lengths first: the verdicts compare with the fresh ones.
    QCOMPARE(sheet.writtenFields().indexOf("Edit50") < sheet.writtenFields().indexOf("Edit46"),
             true);
    // One metre of wall in one direction is too little for the 15.00 needed, and the other three
    // totals have no wall at all, so all four verdicts are short, in this order.
    QCOMPARE(messages, (QStringList{test::kShort0, test::kShort1, test::kShort2, test::kShort3}));
    // The counted walls are returned under the newer rule only.
    QCOMPARE(counted.has_value(), since2025);
}

// One sheet has been through the newer rule and one has not. A second run of both under the older
// rule must write the same things in the same order, so nothing left behind by the newer rule may
// influence it.
void TestAllCalculations::switchingBackGivesTheOlderResults()
{
    RecordingSheet older;
    setFields(older, kInputs);
    RunAllCalculations(older, ProjectRule(), [](const QString &) {});

    RecordingSheet switched;
    setFields(switched, kInputs);
    RunAllCalculations(switched, newRule("15", "29"), [](const QString &) {});
    ProjectRule back = newRule("15", "29");
    back.rule = WallRule::Before2025; // the values kept, the older rule chosen again
    // Setting the inputs and the first run were recorded too; clearing leaves just the second run
    // to compare.
    switched.writes.clear();
    older.writes.clear();
    RunAllCalculations(switched, back, [](const QString &) {});
    RunAllCalculations(older, ProjectRule(), [](const QString &) {});
    QCOMPARE(switched.writes, older.writes);
    // Equal writes alone could also mean that both used the newer rule; 28.99 comes from the older
    // one.
    QCOMPARE(switched.text("Edit6"), "28.99");
}

void TestAllCalculations::sideCoefficient_data()
{
    QTest::addColumn<bool>("since2025");
    QTest::addColumn<QString>("lw2");
    QTest::addColumn<QString>("lw1");
    QTest::addColumn<QString>("storey2");
    QTest::addColumn<QString>("storey1");
    QTest::newRow("older rule: the captions") << false << "20.5"
                                              << "31"
                                              << "0.15"
                                              << "0.29";
    // Same lengths as the row above, where they are ignored in favour of the captions 0.15 and
    // 0.29.
    QTest::newRow("new rule: Lw / 100") << true << "20.5"
                                        << "31"
                                        << "0.205"
                                        << "0.31";
    // Two decimals in Lw need four in the coefficient: 18.34 / 100 = 0.1834, with nothing rounded
    // away.
    QTest::newRow("new rule, two decimals") << true << "18.34"
                                            << "1.05"
                                            << "0.1834"
                                            << "0.0105";
    // An empty Lw gives an empty coefficient, not zero, and 40 / 100 is written "0.4" without
    // trailing zeros.
    QTest::newRow("new rule, one storey") << true << ""
                                          << "40"
                                          << ""
                                          << "0.4";
}

void TestAllCalculations::sideCoefficient()
{
    QFETCH(bool, since2025);
    QFETCH(QString, lw2);
    QFETCH(QString, lw1);
    QFETCH(QString, storey2);
    QFETCH(QString, storey1);
    RecordingSheet sheet;
    setFields(sheet, "ZkeisuPl2=0.15;ZkeisuPl1=0.29");
    ProjectRule rule = newRule(lw2, lw1);
    if (!since2025)
        rule.rule = WallRule::Before2025;
    QCOMPARE(SideCoefficient(sheet, rule, 2), storey2);
    QCOMPARE(SideCoefficient(sheet, rule, 1), storey1);
}

void TestAllCalculations::sideRequiredRounding_data()
{
    QTest::addColumn<bool>("since2025");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("required");
    // Lw 1F 20.5 (coefficient 0.205) against a caption of the same value.
    QTest::newRow("new rule, exact at 0.01") << true << "10"
                                             << " 2.05";
    // 10.01 x 0.205 = 2.05205, so the smallest excess over 2.05 already counts as 2.06; the older
    // rule cuts the same product to 2.05.
    QTest::newRow("new rule, just above 0.01 rounds up") << true << "10.01"
                                                         << " 2.06";
    QTest::newRow("new rule, 24.84 x 0.205 = 5.0922 rounds up") << true << "24.84"
                                                                << " 5.10";
    QTest::newRow("older rule cuts") << false << "10.01"
                                     << " 2.05";
    QTest::newRow("older rule cuts the same product") << false << "24.84"
                                                      << " 5.09";
}

void TestAllCalculations::sideRequiredRounding()
{
    QFETCH(bool, since2025);
    QFETCH(QString, area);
    QFETCH(QString, required);
    RecordingSheet sheet;
    // The caption equals 20.5 / 100, so both rules multiply by the same coefficient and a
    // difference in the result can come from rounding alone.
    setFields(sheet, "ZkeisuPl2=0.15;ZkeisuPl1=0.205;Edit2=0");
    ProjectRule rule = newRule("", "20.5");
    if (!since2025)
        rule.rule = WallRule::Before2025;
    SidePortionGrid grid;
    // Two rows get the same input, so that one can be checked through the returned grid and the
    // other through the returned rows.
    for (int row : {0, 1}) {
        grid.cells[row][kSideArea] = area;
        grid.cells[row][kSideExisting] = QStringLiteral("3");
    }
    const SidePortionResult result = RunSidePortionCheck(grid, sheet, rule);
    // The input grid held no coefficient; the check fills it in on the grid it returns.
    QCOMPARE(result.grid.cells[0][kSideCoefficient], "0.205");
    QCOMPARE(result.grid.cells[0][kSideRequired], required);
    QCOMPARE(result.rows[1].required, required);
}

void TestAllCalculations::sideCheckNamesAWrongLw()
{
    RecordingSheet sheet;
    SidePortionGrid grid;
    grid.cells[0][kSideArea] = QStringLiteral("10");
    try {
        // Three decimals are one too many, so the call must throw. If it returns, QFAIL ends the
        // test as failed.
        RunSidePortionCheck(grid, sheet, newRule("", "20.555"));
        QFAIL("no error");
    } catch (const Error &error) {
        // The message has to name the first storey, though the second storey's Lw is empty.
        QCOMPARE(error.message(), "１階のLw(cm/㎡)は小数2桁までの数値を入力してください");
    }
}

// No widgets are used, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestAllCalculations)
#include "tst_allcalculations.moc"
