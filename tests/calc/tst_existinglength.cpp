/*
 * Runs the existing-length calculation, the choice of kind and the clear button on in-memory
 * sheets and checks the fields, cells, messages and colours they leave. A length times the
 * multiplier of its type gives a grid cell, the cells of a column add up to its total, and the
 * total is compared with the required length to set a colour and show a message. Type 6 takes its
 * multiplier from Edit54, which ComboBox2Change fills, so that call has to come before the
 * calculation. MemorySheet serves where the outcome is enough, RecordingSheet where the order or
 * absence of writes matters.
 */
#include "calc/existinglength.h"
#include "core/errors.h"
#include "recordingsheet.h"
#include "sheet/sheetfields.h"
#include "verdicttexts.h"

#include <QTest>

using namespace tarvik;
using tarvik::test::RecordingSheet;
using tarvik::test::setFields;

class TestExistingLength : public QObject {
    Q_OBJECT

private slots:
    void gridAndTotals_data();
    void gridAndTotals();
    void verdicts_data();
    void verdicts();
    void isShort_data();
    void isShort();
    void stopsAtAFailingField_data();
    void stopsAtAFailingField();
    void failingRequiredLengthComesBeforeAnyVerdict();
    void clearButton();
    void typeSixChoice_data();
    void typeSixChoice();
};

namespace {

using namespace tarvik::test;

// The totals' colours as "0100" (column 0 first; 1 = short).
QString shortFlags(const FieldStore &sheet)
{
    QString flags;
    for (int c = 0; c < 4; ++c)
        flags += sheet.isShort(c) ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void setShortFlags(FieldStore &sheet, const QString &flags)
{
    for (int c = 0; c < 4; ++c)
        sheet.setShort(c, flags.at(c) == QLatin1Char('1'));
}

// Runs the calculation and records each message with the colours standing
// while it is shown: "message|0100".
QStringList runRecording(FieldStore &sheet)
{
    // The callback runs inside the call, so shortFlags shows whether a colour changed before or
    // after its message. A ConvertError isn't caught here, so callers need readable fields.
    QStringList shown;
    CalcExistingLength(sheet, [&](const QString &message) {
        shown << message + QLatin1Char('|') + shortFlags(sheet);
    });
    return shown;
}

} // namespace

void TestExistingLength::gridAndTotals_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<int>("comboIndex"); // -1: no kind chosen
    QTest::addColumn<QString>("cells");  // "column,row=text;..."; every other cell "00.00"
    QTest::addColumn<QStringList>("totals");

    const QString zero = "00.00";
    QTest::newRow("all zero") << "" << -1 << "" << QStringList(4, zero);
    QTest::newRow("type 2 span 2F of 10")
        << "Edit21=10" << -1 << "0,2= 15.00" << QStringList{" 15.00", zero, zero, zero};
    // With every length at 1 the cells show the multipliers themselves, and 0.5 + 1.5 + 2 + 3 + 4
    // + 1 makes 12.00.
    QTest::newRow("each multiplier")
        << "Edit4=1;Edit21=1;Edit22=1;Edit23=1;Edit24=1;Edit55=1" << -1
        << "0,1= 0.50;0,2= 1.50;0,3= 2.00;0,4= 3.00;0,5= 4.00;0,6= 1.00"
        << QStringList{" 12.00", zero, zero, zero};
    QTest::newRow("each column") << "Edit35=2;Edit36=2;Edit30=4;Edit25=6" << -1
                                 << "3,1= 1.00;3,2= 3.00;2,1= 2.00;1,1= 3.00"
                                 << QStringList{zero, " 3.00", " 2.00", " 4.00"};
    QTest::newRow("type 6 without a kind uses 1.0")
        << "Edit56=3.64" << -1 << "1,6= 3.64" << QStringList{zero, " 3.64", zero, zero};
    QTest::newRow("type 6 plywood 2.5")
        << "Edit56=3.64" << 2 << "1,6= 9.10" << QStringList{zero, " 9.10", zero, zero};
    QTest::newRow("type 6 gypsum board 1.5") << "Edit57=2;Edit58=1" << 1 << "2,6= 3.00;3,6= 1.50"
                                             << QStringList{zero, zero, " 3.00", " 1.50"};
    // As a double, 2.3 x 0.5 lies just below 1.15, so cutting at two decimals gives 1.14. The
    // total adds the cut values, 1.14 + 1.50, and not the full products, which would make 2.65.
    QTest::newRow("truncated type 1 in a total of 2.64")
        << "Edit25=2.3;Edit26=1" << -1 << "1,1= 1.14;1,2= 1.50"
        << QStringList{zero, " 2.64", zero, zero};
    // The double sum falls just below 2.12, so the total has to be rounded for display; cutting it
    // like a cell would show 2.11.
    QTest::newRow("0.01 and 2.11 shown as 2.12")
        << "Edit30=0.02;Edit57=2.11" << -1 << "2,1= 0.01;2,6= 2.11"
        << QStringList{zero, zero, " 2.12", zero};
    QTest::newRow("type 5 of 25 gives 100")
        << "Edit34=25" << -1 << "2,5=100.00" << QStringList{zero, zero, "100.00", zero};
    // Both products are 0.015 and are cut to 0.01, so the total is 0.02, although the uncut
    // products would add up to 0.03.
    QTest::newRow("totals are not truncated")
        << "Edit4=0.03;Edit21=0.01" << -1 << "0,1= 0.01;0,2= 0.01"
        << QStringList{" 0.02", zero, zero, zero};
    // Cutting goes toward zero: -0.004 x 2 is -0.008, which becomes 00.00 in cell and total, where
    // rounding down would give -0.01.
    QTest::newRow("negative lengths")
        << "Edit4=-2;Edit22=-0.5;Edit37=-0.004" << -1 << "0,1= -1.00;0,3= -1.00"
        << QStringList{" -2.00", zero, zero, zero};
    QTest::newRow("padded and signed inputs")
        << "Edit22= 6.25 ;Edit23=+1.5e1" << -1 << "0,3=12.50;0,4= 45.00"
        << QStringList{"57.50", zero, zero, zero};
}

void TestExistingLength::gridAndTotals()
{
    QFETCH(QString, inputs);
    QFETCH(int, comboIndex);
    QFETCH(QString, cells);
    QFETCH(QStringList, totals);

    MemorySheet sheet;
    setFields(sheet, inputs);
    sheet.setComboIndex(comboIndex);
    ComboBox2Change(sheet);
    CalcExistingLength(sheet, [](const QString &) {});

    // Indexed by column, then row. Row 0 stays unset, because it holds the captions and is
    // compared with gridCaption instead.
    QString expected[4][7];
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r < 7; ++r)
            expected[c][r] = "00.00";
    // SkipEmptyParts lets a row list no cells; without it the single empty part would have no row
    // number to index.
    for (const QString &cell : cells.split(';', Qt::SkipEmptyParts)) {
        const int eq = int(cell.indexOf('='));
        const QStringList at = cell.left(eq).split(',');
        expected[at[0].toInt()][at[1].toInt()] = cell.mid(eq + 1);
    }
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(sheet.cell(c, 0), fields::gridCaption(c));
        for (int r = 1; r < 7; ++r)
            QCOMPARE(sheet.cell(c, r), expected[c][r]);
    }
    for (int c = 0; c < 4; ++c)
        QCOMPARE(sheet.text(fields::totalField(c)), totals[c]);
}

// Columns 0 to 2 change the colour and then show the message, whatever the outcome. Column 3 does
// so only when it is short; when sufficient, it shows the message first and clears the colour
// afterwards, so its flag can still be 1 in the last entry and 0 in the final state.
void TestExistingLength::verdicts_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("before"); // the colours before the run
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("after");

    QTest::newRow("all zero") << ""
                              << "0000"
                              << QStringList{kOk0 + "|0000", kOk1 + "|0000", kOk2 + "|0000",
                                             kOk3 + "|0000"}
                              << "0000";
    QTest::newRow("upper span short")
        << "Edit21=10;Edit50= 20.00"
        << "0000" << QStringList{kShort0 + "|1000", kOk1 + "|1000", kOk2 + "|1000", kOk3 + "|1000"}
        << "1000";
    QTest::newRow("required equals existing")
        << "Edit21=10;Edit50= 15.00"
        << "0000" << QStringList{kOk0 + "|0000", kOk1 + "|0000", kOk2 + "|0000", kOk3 + "|0000"}
        << "0000";
    QTest::newRow("short by the last digit")
        << "Edit21=10;Edit50=15.01"
        << "0000" << QStringList{kShort0 + "|1000", kOk1 + "|1000", kOk2 + "|1000", kOk3 + "|1000"}
        << "1000";
    // 0.01 + 2.11 sums to the double just below 2.12: the shown total equals
    // the required length, so it is sufficient.
    QTest::newRow("0.01 and 2.11 against 2.12")
        << "Edit30=0.02;Edit57=2.11;Edit52= 2.12"
        << "0010" << QStringList{kOk0 + "|0010", kOk1 + "|0010", kOk2 + "|0000", kOk3 + "|0000"}
        << "0000";
    QTest::newRow("every column short")
        << "Edit50=1;Edit51=1;Edit52=1;Edit53=1"
        << "0000"
        << QStringList{kShort0 + "|1000", kShort1 + "|1100", kShort2 + "|1110", kShort3 + "|1111"}
        << "1111";
    QTest::newRow("every column sufficient again")
        << "Edit4=4;Edit25=4;Edit30=4;Edit35=4;Edit50=1;Edit51=2;Edit52=2;Edit53=2"
        << "1111" << QStringList{kOk0 + "|0111", kOk1 + "|0011", kOk2 + "|0001", kOk3 + "|0001"}
        << "0000";
    QTest::newRow("last column short, colour first")
        << "Edit53= 28.99"
        << "0000" << QStringList{kOk0 + "|0000", kOk1 + "|0000", kOk2 + "|0000", kShort3 + "|0001"}
        << "0001";
    QTest::newRow("last column sufficient, message first")
        << "Edit58=3"
        << "0001" << QStringList{kOk0 + "|0001", kOk1 + "|0001", kOk2 + "|0001", kOk3 + "|0001"}
        << "0000";
    QTest::newRow("negative existing against zero")
        << "Edit26=-1"
        << "0000" << QStringList{kOk0 + "|0000", kShort1 + "|0100", kOk2 + "|0100", kOk3 + "|0100"}
        << "0100";
    QTest::newRow("negative required")
        << "Edit50=-5;Edit51=-0.01"
        << "1100" << QStringList{kOk0 + "|0100", kOk1 + "|0000", kOk2 + "|0000", kOk3 + "|0000"}
        << "0000";
}

void TestExistingLength::verdicts()
{
    QFETCH(QString, inputs);
    QFETCH(QString, before);
    QFETCH(QStringList, shown);
    QFETCH(QString, after);

    MemorySheet sheet;
    setFields(sheet, inputs);
    setShortFlags(sheet, before);
    QCOMPARE(runRecording(sheet), shown);
    QCOMPARE(shortFlags(sheet), after);
}

// The tolerance lies between 0.0004 and 0.0006, wide enough for the error of adding doubles and
// well under the 0.01 step of the shown lengths.
void TestExistingLength::isShort_data()
{
    QTest::addColumn<double>("required");
    QTest::addColumn<double>("existing");
    QTest::addColumn<bool>("isShort");
    QTest::newRow("equal") << 15.0 << 15.0 << false;
    QTest::newRow("more existing") << 15.0 << 15.01 << false;
    QTest::newRow("short by 0.01") << 15.01 << 15.0 << true;
    QTest::newRow("binary rounding") << 2.12 << 0.01 + 2.11 << false;
    QTest::newRow("within the tolerance") << 1.0004 << 1.0 << false;
    QTest::newRow("beyond the tolerance") << 1.0006 << 1.0 << true;
    QTest::newRow("negatives") << -1.0 << -1.01 << true;
    QTest::newRow("zero against negative") << 0.0 << -0.01 << true;
}

void TestExistingLength::isShort()
{
    QFETCH(double, required);
    QFETCH(double, existing);
    QFETCH(bool, isShort);
    QCOMPARE(IsShort(required, existing), isShort);
}

// The stops follow the reading order: row by row, column 0 to 3, with a cell written before the
// next length is read. Edit54 is read after row 5 is complete and before the first cell of row 6,
// so its failure stops at row 6, column 0.
void TestExistingLength::stopsAtAFailingField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");    // where the failure stops: the first cell not
    QTest::addColumn<int>("column"); // written, row 7 after the grid
    QTest::newRow("first field") << "Edit4" << 1 << 0;
    QTest::newRow("type 3 span 1F") << "Edit27" << 3 << 1;
    QTest::newRow("type 5 girder 1F") << "Edit39" << 5 << 3;
    QTest::newRow("type 6 multiplier") << "Edit54" << 6 << 0;
    QTest::newRow("type 6 girder 2F") << "Edit57" << 6 << 2;
}

void TestExistingLength::stopsAtAFailingField()
{
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(int, column);

    RecordingSheet sheet;
    // A length of 2 gives no zero product, so a cell that still reads 00.00 is one the run never
    // reached.
    for (int type = 1; type <= 6; ++type)
        for (int c = 0; c < 4; ++c)
            sheet.setText(fields::lengthField(type, c), "2");
    // If the run went on after the failure, it would overwrite the 9.99 totals, and the
    // requirement of 100 would turn column 0 short, so the checks below would notice.
    setFields(sheet, "Edit46=9.99;Edit47=9.99;Edit48=9.99;Edit49=9.99;Edit50=100");
    setShortFlags(sheet, "0101");
    sheet.setText(field, "2..0");
    sheet.writes.clear();

    QStringList shown;
    try {
        CalcExistingLength(sheet, [&](const QString &m) { shown << m; });
        QFAIL("no error");
    } catch (const ConvertError &error) {
        QCOMPARE(error.message(), "'2..0' は浮動小数点数ではありません");
    }
    for (int r = 1; r < 7; ++r) {
        for (int c = 0; c < 4; ++c) {
            const bool before = r < row || (r == row && c < column);
            QVERIFY2(
                sheet.cell(c, r) == "00.00" ? !before : before,
                qPrintable(QStringLiteral("cell %1,%2 %3").arg(c).arg(r).arg(sheet.cell(c, r))));
        }
    }
    for (int c = 0; c < 4; ++c)
        QCOMPARE(sheet.text(fields::totalField(c)), "9.99");
    QCOMPARE(shortFlags(sheet), "0101");
    QVERIFY(shown.isEmpty());
    // Covers fields and colours not compared above: grid cells are the sole writes allowed before
    // the failure.
    for (const QString &w : sheet.writes)
        QVERIFY2(w.startsWith("cell "), qPrintable(w));
}

void TestExistingLength::failingRequiredLengthComesBeforeAnyVerdict()
{
    RecordingSheet sheet;
    // Edit51 and Edit52 are both unreadable. The message checked below belongs to the first, so
    // the required lengths are read in column order and reading ends at the first failure.
    setFields(sheet, "Edit21=10;Edit50=1;Edit51=;Edit52=x;Edit53=1");
    setShortFlags(sheet, "0110");
    sheet.writes.clear();
    QStringList shown;
    try {
        CalcExistingLength(sheet, [&](const QString &m) { shown << m; });
        QFAIL("no error");
    } catch (const ConvertError &error) {
        QCOMPARE(error.message(), "'' は浮動小数点数ではありません");
    }
    // Every cell and total is written; no colour and no message.
    QCOMPARE(sheet.cell(0, 2), " 15.00");
    QCOMPARE(sheet.text("Edit46"), " 15.00");
    QVERIFY(shown.isEmpty());
    QCOMPARE(shortFlags(sheet), "0110");
    // A colour written with the value it already had would leave shortFlags unchanged, so the log
    // is searched too.
    QVERIFY(!sheet.writes.join(';').contains("short"));
}

void TestExistingLength::clearButton()
{
    RecordingSheet sheet;
    // Every number field starts with a text other than 00.00, so that one the button skips can be
    // told from one it clears.
    for (const QString &name : fields::numberFields())
        sheet.setText(name, "12.5");
    setFields(sheet, "Edit54=2.5;ZkeisuPl2=0.21;ZkeisuPl1=0.33");
    sheet.setComboIndex(2);
    sheet.setRoofChoice(RoofChoice::Heavy);
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r < 7; ++r)
            sheet.setCell(c, r, "3.00");
    setShortFlags(sheet, "1010");
    sheet.writes.clear();

    Button4Click(sheet);

    // The list follows the writing order, so the comparison fails on a missing, extra or reordered
    // field. Edit54 is left out between 53 and 55, as it keeps the multiplier that goes with the
    // chosen kind.
    QStringList expected;
    for (int n = 2; n <= 10; ++n)
        expected << QStringLiteral("Edit%1").arg(n);
    for (int n = 13; n <= 39; ++n)
        expected << QStringLiteral("Edit%1").arg(n);
    for (int n = 46; n <= 53; ++n)
        expected << QStringLiteral("Edit%1").arg(n);
    for (int n = 55; n <= 58; ++n)
        expected << QStringLiteral("Edit%1").arg(n);
    QCOMPARE(sheet.writtenFields(), expected);
    for (const QString &name : expected)
        QCOMPARE(sheet.text(name), "00.00");
    // The grid's cells come after the fields.
    QVERIFY(sheet.writes.last().startsWith("cell "));
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(sheet.cell(c, 0), fields::gridCaption(c));
        for (int r = 1; r < 7; ++r)
            QCOMPARE(sheet.cell(c, r), "00.00");
    }
    // The multiplier, the chosen kind, the two Zkeisu fields and the roof choice survive the
    // clearing. The short flags stay as well, although the totals they judged now read 00.00.
    QCOMPARE(sheet.text("Edit54"), "2.5");
    QCOMPARE(sheet.comboIndex(), 2);
    QCOMPARE(sheet.text("ZkeisuPl2"), "0.21");
    QCOMPARE(sheet.text("ZkeisuPl1"), "0.33");
    QCOMPARE(sheet.roofChoice(), RoofChoice::Heavy);
    QCOMPARE(shortFlags(sheet), "1010");
}

void TestExistingLength::typeSixChoice_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("multiplier");
    QTest::newRow("reinforcing bar") << 0 << "1.0";
    QTest::newRow("gypsum board") << 1 << "1.5";
    QTest::newRow("plywood") << 2 << "2.5";
    // An index of -1 leaves Edit54 alone; the start value 7.5 belongs to no kind, so an unwanted
    // write would show.
    QTest::newRow("nothing chosen") << -1 << "7.5";
}

void TestExistingLength::typeSixChoice()
{
    QFETCH(int, index);
    QFETCH(QString, multiplier);
    MemorySheet sheet;
    sheet.setText("Edit54", "7.5");
    sheet.setComboIndex(index);
    ComboBox2Change(sheet);
    QCOMPARE(sheet.text("Edit54"), multiplier);
}

// No application object is created, so a test added here can't rely on an event loop.
QTEST_APPLESS_MAIN(TestExistingLength)
#include "tst_existinglength.moc"
