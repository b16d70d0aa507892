/*
 * Runs CalcRequiredLength on sheets held in memory and compares the texts it leaves in the fields.
 * The rows show the path: floor areas Edit2 and Edit3 times the coefficients ZkeisuPl2 and
 * ZkeisuPl1 give Edit5 and Edit6, half of the wind inputs Edit7 to Edit10 goes to Edit13 to
 * Edit16, and the larger of earthquake and wind goes to Edit17 to Edit20, with copies in Edit50 to
 * Edit53. RecordingSheet logs the writes, so their order and the stop at a failing field can be
 * checked as well.
 */
#include "calc/requiredlength.h"
#include "core/errors.h"
#include "recordingsheet.h"

#include <QTest>

using namespace tarvik;
using tarvik::test::RecordingSheet;
using tarvik::test::setFields;

class TestRequiredLength : public QObject {
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void writesInStepOrder();
    void radioButtonsOnlySetCaptions();
    void stopsAtAFailingField_data();
    void stopsAtAFailingField();
};

namespace {

// The results in the order: Edit5 Edit6 Edit13 Edit15 Edit14 Edit16
// Edit17 Edit19 Edit18 Edit20.
const QStringList kResults{"Edit5",  "Edit6",  "Edit13", "Edit15", "Edit14",
                           "Edit16", "Edit17", "Edit19", "Edit18", "Edit20"};

} // namespace

void TestRequiredLength::results_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QStringList>("expected"); // in the order of kResults

    const QString zero = "00.00";
    // Relies on a fresh sheet whose inputs read as zero and whose coefficients are 0.15 and 0.29;
    // the rows set just the fields that differ from that.
    QTest::newRow("all zero") << "" << QStringList(10, zero);
    // 100 x 0.29 as doubles falls just under 29 and is cut to two decimals, hence 28.99. Texts are
    // compared exactly: in these rows a whole two-digit result carries a leading blank and a
    // fractional one does not.
    QTest::newRow("light roof, floors 100")
        << "Edit2=100;Edit3=100" << QStringList{" 15.00", "28.99",  zero,     zero,    zero,
                                                zero,     " 15.00", " 15.00", "28.99", "28.99"};
    // 40 x 0.5 = 20.00 exceeds 15.00 for Edit17 alone; Edit19 has no wind value and keeps the
    // earthquake result.
    QTest::newRow("upper span wind 40 beats earthquake")
        << "Edit2=100;Edit3=100;Edit7=40"
        << QStringList{" 15.00", "28.99",  " 20.00", zero,    zero,
                       zero,     " 20.00", " 15.00", "28.99", "28.99"};
    QTest::newRow("heavy walls, floors 100")
        << "Edit2=100;Edit3=100;ZkeisuPl2=0.21;ZkeisuPl1=0.33"
        << QStringList{" 21.00", " 33.00", zero,     zero,     zero,
                       zero,     " 21.00", " 21.00", " 33.00", " 33.00"};
    QTest::newRow("earthquake equals wind")
        << "Edit2=100;Edit7=30;Edit3=100;Edit10=57.98"
        << QStringList{" 15.00", "28.99",  " 15.00", zero,    zero,
                       "28.99",  " 15.00", " 15.00", "28.99", "28.99"};
    // 50 x 0.29 lies just below 14.5 as a double.
    QTest::newRow("ground floor 50 truncated")
        << "Edit3=50"
        << QStringList{zero, "14.49", zero, zero, zero, zero, zero, zero, "14.49", "14.49"};
    // 2.3 x 0.5 is 1.15, whose double lies slightly below that, so the cut gives 1.14.
    QTest::newRow("wind truncated: 57.9 and 2.3")
        << "Edit7=57.9;Edit9=2.3;Edit8=46.2;Edit10=12.5"
        << QStringList{zero,    zero,    "28.95", " 1.14", "23.10",
                       " 6.25", "28.95", " 1.14", "23.10", " 6.25"};
    // Four different inputs show the pairing: Edit15 is half of Edit9 and Edit14 half of Edit8, so
    // input and result numbers don't run in parallel.
    QTest::newRow("each wind direction")
        << "Edit7=10;Edit9=20;Edit8=30;Edit10=50"
        << QStringList{zero,     zero,    " 5.00",  " 10.00", " 15.00",
                       " 25.00", " 5.00", " 10.00", " 15.00", " 25.00"};
    QTest::newRow("padded inputs read back")
        << "Edit2= 29.00;Edit3=+29.0;Edit9=  8.00  "
        << QStringList{" 4.34", " 8.41", zero,    " 4.00", zero,
                       zero,    " 4.34", " 4.34", " 8.41", " 8.41"};
    QTest::newRow("coefficients as loaded, not as chosen")
        << "Edit2=100;Edit3=100;ZkeisuPl2=0.2;ZkeisuPl1=0.3"
        << QStringList{" 20.00", " 30.00", zero,     zero,     zero,
                       zero,     " 20.00", " 20.00", " 30.00", " 30.00"};
    // Truncation goes toward zero, giving -28.99 and not -29.00. The comparison respects the sign,
    // so a wind value of 0 beats a negative earthquake length.
    QTest::newRow("negative floor area, zero wind wins")
        << "Edit2=-10;Edit3=-100"
        << QStringList{"-1.50", "-28.99", zero, zero, zero, zero, zero, zero, zero, zero};
    QTest::newRow("negative wind, negative earthquake")
        << "Edit2=-10;Edit7=-4;Edit9=-2" << QStringList{"-1.50", zero,    " -2.00", " -1.00", zero,
                                                        zero,    "-1.50", " -1.00", zero,     zero};
    QTest::newRow("three-digit results")
        << "Edit2=1000;Edit7=1998"
        << QStringList{"150.00", zero, "999.00", zero, zero, zero, "999.00", "150.00", zero, zero};
}

void TestRequiredLength::results()
{
    QFETCH(QString, inputs);
    QFETCH(QStringList, expected);
    MemorySheet sheet;
    setFields(sheet, inputs);
    CalcRequiredLength(sheet);
    for (int i = 0; i < kResults.size(); ++i)
        QCOMPARE(sheet.text(kResults[i]), expected[i]);
    // The frame-length page carries the same required lengths.
    QCOMPARE(sheet.text("Edit50"), sheet.text("Edit17"));
    QCOMPARE(sheet.text("Edit51"), sheet.text("Edit18"));
    QCOMPARE(sheet.text("Edit52"), sheet.text("Edit19"));
    QCOMPARE(sheet.text("Edit53"), sheet.text("Edit20"));
}

void TestRequiredLength::writesInStepOrder()
{
    RecordingSheet sheet;
    setFields(sheet, "Edit2=100;Edit3=100");
    sheet.writes.clear();
    CalcRequiredLength(sheet);
    // Each copy is written right after its source, Edit50 after Edit17 and Edit52 after Edit19.
    // The results go storey by storey, not by field number: 17, 19, 18, 20.
    const QStringList expected{"Edit5",  "Edit6",  "Edit13", "Edit15", "Edit14",
                               "Edit16", "Edit17", "Edit50", "Edit19", "Edit52",
                               "Edit18", "Edit51", "Edit20", "Edit53"};
    QCOMPARE(sheet.writtenFields(), expected);
}

void TestRequiredLength::radioButtonsOnlySetCaptions()
{
    RecordingSheet sheet;
    setFields(sheet, "Edit2=100;Edit3=100");
    CalcRequiredLength(sheet);

    sheet.writes.clear();
    RadioButton2Click(sheet);
    QCOMPARE(sheet.writes, (QStringList{"text ZkeisuPl2=0.21", "text ZkeisuPl1=0.33"}));
    // The button changes the coefficients alone; Edit5 keeps 15.00 until the next calculation,
    // which gives 100 x 0.21 = 21.00.
    QCOMPARE(sheet.text("Edit5"), " 15.00");
    CalcRequiredLength(sheet);
    QCOMPARE(sheet.text("Edit5"), " 21.00");
    QCOMPARE(sheet.text("Edit6"), " 33.00");

    sheet.writes.clear();
    RadioButton1Click(sheet);
    QCOMPARE(sheet.writes, (QStringList{"text ZkeisuPl2=0.15", "text ZkeisuPl1=0.29"}));
    QCOMPARE(sheet.text("Edit6"), " 33.00");
}

void TestRequiredLength::stopsAtAFailingField_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("written");

    // Rows append their bad value to this string; a later entry for the same field replaces the
    // valid one.
    const QString valid = "Edit2=100;Edit3=100;Edit7=10;Edit8=10;Edit9=10;Edit10=10;";
    // Edit9 is first needed for Edit15, so the three results before it are already written. Inputs
    // are converted at the step that uses them, not all in advance.
    QTest::newRow("abc in Edit9") << valid + "Edit9=abc"
                                  << "'abc' は浮動小数点数ではありません"
                                  << QStringList{"Edit5", "Edit6", "Edit13"};
    QTest::newRow("empty Edit2") << valid + "Edit2="
                                 << "'' は浮動小数点数ではありません" << QStringList{};
    QTest::newRow("upper coefficient") << valid + "ZkeisuPl2=x"
                                       << "'x' は浮動小数点数ではありません" << QStringList{};
    QTest::newRow("ground coefficient")
        << valid + "ZkeisuPl1=0,29"
        << "'0,29' は浮動小数点数ではありません（数字は半角で、小数点は「.」で入力してください）" << QStringList{"Edit5"};
    QTest::newRow("comma in Edit10") << valid + "Edit10=1,5"
                                     << "'1,5' は浮動小数点数ではありません（数字は半角で、小数点は「.」で入力してください）"
                                     << QStringList{"Edit5", "Edit6", "Edit13", "Edit15", "Edit14"};
    QTest::newRow("overflow in Edit3") << valid + "Edit3=1e400"
                                       << "浮動小数点数のｵｰﾊﾞｰﾌﾛｰ" << QStringList{"Edit5"};
    QTest::newRow("product too large in Edit2") << valid + "Edit2=1e9"
                                                << "不正な浮動小数点数演算命令" << QStringList{};
    // 42949672.96 x 0.5 = 21474836.48, which is 2147483648 hundredths, one more than a signed
    // 32-bit integer can hold.
    QTest::newRow("wind just too large")
        << valid + "Edit8=42949672.96"
        << "不正な浮動小数点数演算命令" << QStringList{"Edit5", "Edit6", "Edit13", "Edit15"};
}

void TestRequiredLength::stopsAtAFailingField()
{
    QFETCH(QString, inputs);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    RecordingSheet sheet;
    // Old results that differ from every new one.
    for (const QString &name : kResults)
        sheet.setText(name, "77.77");
    setFields(sheet, inputs);
    sheet.writes.clear();
    try {
        CalcRequiredLength(sheet);
        QFAIL("no error");
    } catch (const Error &error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(sheet.writtenFields(), written);
    // Results from the failing step onward must keep their old text, so after an error the sheet
    // holds a mix of new and old results.
    for (const QString &name : kResults) {
        if (!written.contains(name))
            QCOMPARE(sheet.text(name), "77.77");
    }
    // In these rows the run stops before Edit17, so no copy is written and the four fields keep
    // the initial text of the sheet.
    for (const char *name : {"Edit50", "Edit51", "Edit52", "Edit53"})
        QCOMPARE(sheet.text(name), "00.00");
    // Edit7=10 gives 10 x 0.5 = 5.00, which shows that a logged write really replaced the old
    // 77.77.
    if (written.contains("Edit13"))
        QCOMPARE(sheet.text("Edit13"), " 5.00");
}

QTEST_APPLESS_MAIN(TestRequiredLength)
#include "tst_requiredlength.moc"
