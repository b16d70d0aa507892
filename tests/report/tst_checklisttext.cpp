#include "core/cp932.h"
#include "expectedchecklists.h"
#include "filledsheet.h"
#include "report/checklisttext.h"
#include "sheet/project.h"
#include "sheet/memorysheet.h"
#include "sheet/sheetfields.h"

#include <QTest>

using namespace tarvik;
using tarvik::test::kFilledChecklist;

namespace {

// The table lines (1-based): Table 1, Table 2 and Table 3 without titles.
bool isTableLine(int line)
{
    return (line >= 6 && line <= 27) || (line >= 30 && line <= 41) || line >= 44;
}

// The lines that hold field values.
bool isValueLine(int line)
{
    // The width of these lines follows the texts on the sheet, because values go in without
    // padding or cutting, as the rows of oddValueShiftsOnlyItsLine_data show.
    return line == 13 || line == 16 || line == 18 || line == 20 || line == 22 || line == 24 ||
           line == 26 || line == 38 || line == 40;
}

// The lines of a sheet and of the default sheet that differ, 1-based.
QList<int> changedLines(const QStringList &lines)
{
    const QStringList defaults = ChecklistLines({.sheet = MemorySheet()});
    QList<int> changed;
    // Past the end of the shorter list value() gives a null string, which equals an empty one. A
    // surplus line therefore counts as changed when it holds text.
    for (qsizetype i = 0; i < qMax(lines.size(), defaults.size()); ++i) {
        if (lines.value(i) != defaults.value(i))
            changed << int(i + 1);
    }
    return changed;
}

} // namespace

class TestChecklistText : public QObject {
    Q_OBJECT

private slots:
    void filledSheet();
    void blankAndTabLines();
    void tableLinesAreFullWidth_data();
    void tableLinesAreFullWidth();
    void oddValueShiftsOnlyItsLine_data();
    void oddValueShiftsOnlyItsLine();
    void typeSixName_data();
    void typeSixName();
    void coefficientsAreConstant_data();
    void coefficientsAreConstant();
};

void TestChecklistText::filledSheet()
{
    // The sizes are compared before the loop because at() needs an index that is valid in both
    // lists.
    QCOMPARE(kFilledChecklist.size(), kChecklistLineCount);
    MemorySheet sheet;
    test::fillDistinct(sheet);
    const QStringList lines = ChecklistLines({.sheet = sheet});
    QCOMPARE(lines.size(), kFilledChecklist.size());
    for (int i = 0; i < lines.size(); ++i) {
        // QCOMPARE leaves the test at the first mismatch, so both lines are printed beforehand,
        // one above the other, where a shifted column shows.
        if (lines.at(i) != kFilledChecklist.at(i))
            qWarning().noquote() << "line" << i + 1 << "\n  got:  " << lines.at(i)
                                 << "\n  want: " << kFilledChecklist.at(i);
        QCOMPARE(lines.at(i), kFilledChecklist.at(i));
    }
}

void TestChecklistText::blankAndTabLines()
{
    const QStringList lines = ChecklistLines({.sheet = MemorySheet()});
    QCOMPARE(lines.at(3), QString());                   // line 4
    QCOMPARE(lines.at(27), QStringLiteral(" "));        // line 28: one space
    QCOMPARE(lines.at(41), QString());                  // line 42
    QVERIFY(lines.at(4).startsWith(QLatin1Char('\t'))); // line 5
    QCOMPARE(lines.at(4).mid(1), QStringLiteral("表－１ （  軸  組  長  さ  算  出  表  )"));
}

void TestChecklistText::tableLinesAreFullWidth_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("lengthText");
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<bool>("valueLinesToo");

    // Value lines can be checked here because index 0 picks 径９mmの鉄筋, which is exactly twelve
    // columns: five full-width characters and "mm".
    QTest::newRow("default sheet, type 6 chosen") << false << QString() << 0 << true;
    QTest::newRow("filled sheet") << true << QString() << 0 << true;
    QTest::newRow("no type 6 chosen") << false << QString() << -1 << false;
    QTest::newRow("empty values") << true << QStringLiteral("") << 0 << false;
    // Ten characters instead of five widen a value line, but the ruled lines without values must
    // keep their 101 columns.
    QTest::newRow("long values") << true << QStringLiteral("123456.789") << 1 << false;
}

// Every ruled line is 101 columns counted in code page 932 bytes; a value
// line too when its number texts have five characters and the type-6 name
// twelve columns.
void TestChecklistText::tableLinesAreFullWidth()
{
    QFETCH(bool, filled);
    QFETCH(QString, lengthText);
    QFETCH(int, comboIndex);
    QFETCH(bool, valueLinesToo);

    MemorySheet sheet;
    if (filled)
        test::fillDistinct(sheet);
    // A null text leaves the sheet's numbers alone. An empty text is not null, so it does
    // overwrite them.
    if (!lengthText.isNull()) {
        for (const QString &name : fields::numberFields())
            sheet.setText(name, lengthText);
        for (int type = 1; type <= 6; ++type)
            sheet.setCell(0, type, lengthText);
    }
    // Set after the filling, so that the row's index decides which type-6 name is shown.
    sheet.setComboIndex(comboIndex);
    const QStringList lines = ChecklistLines({.sheet = sheet});
    for (int line = 1; line <= lines.size(); ++line) {
        if (!isTableLine(line) || (isValueLine(line) && !valueLinesToo))
            continue;
        const int width = cp932::columns(lines.at(line - 1));
        if (width != kChecklistWidth)
            qWarning().noquote() << "line" << line << lines.at(line - 1);
        QCOMPARE(width, kChecklistWidth);
    }
}

void TestChecklistText::oddValueShiftsOnlyItsLine_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");

    // The value stands after one fixed space and is not padded: "1" in place of "00.00" makes the
    // line four columns narrower.
    QTest::newRow("one digit laid, type 1")
        << "Edit4"
        << "1" << 13
        << "|１）土塗り壁又は木ずりを柱の片側 に    |0.5| 1| 00.00| 00.00| 00.00| 00.00| 00.00| "
           "00.00| 00.00|";
    // Six characters are not cut to five, so the line grows by one column to 102.
    QTest::newRow("six characters laid, type 5, girder 1F")
        << "Edit39"
        << "123.45" << 22
        << "|５）３）の筋かいをタスキに入れたもの   |4.0| 00.00| 00.00| 00.00| 123.45| 00.00| "
           "00.00| 00.00| 00.00|";
    QTest::newRow("empty multiplier of type 6")
        << "Edit54"
        << "" << 24
        << "|６）径９mmの鉄筋                       || 00.00| 00.00| 00.00| 00.00| 00.00| 00.00| "
           "00.00| 00.00|";
    // The field's own spaces are kept after the fixed one, which gives two spaces before the 7 and
    // one behind it.
    QTest::newRow("total with spaces kept") << "Edit48"
                                            << " 7 " << 26
                                            << "|  合      計                                      "
                                               "                     | 00.00| 00.00| "
                                               " 7 | 00.00|";
    QTest::newRow("ground floor area")
        << "Edit3"
        << "1234.5" << 40
        << "| １階 |    1234.5  |    0.33  |   0.29  |  00.00 |00.00 |00.00 | 0.50 |00.00 |00.00 | "
           "00.00 | 00.00 |";
    QTest::newRow("upper required girder")
        << "Edit19"
        << "x" << 38
        << "| ２階 |    00.00  |    0.21  |   0.15  |  00.00 |00.00 |00.00 | 0.50 |00.00 |00.00 | "
           "00.00 | x |";
}

void TestChecklistText::oddValueShiftsOnlyItsLine()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, expected);

    MemorySheet sheet;
    sheet.setComboIndex(0);
    sheet.setText(field, text);
    const QStringList lines = ChecklistLines({.sheet = sheet});
    QCOMPARE(lines.at(line - 1), expected);

    MemorySheet reference;
    reference.setComboIndex(0);
    const QStringList referenceLines = ChecklistLines({.sheet = reference});
    for (int i = 0; i < kChecklistLineCount; ++i) {
        if (i != line - 1)
            QCOMPARE(lines.at(i), referenceLines.at(i));
    }
}

void TestChecklistText::typeSixName_data()
{
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("columns");

    // The 23 blanks do not shrink as the name grows, so the name's width adds directly to the
    // line: 89 columns without a name, 89 + 20 = 109 with 石膏ボード厚12mm以上.
    const QString tail =
        QStringLiteral("                       |1.0| 00.00| 00.00| 00.00| 00.00| 00.00| 00.00| "
                       "00.00| 00.00|");
    QTest::newRow("no selection") << -1 << "|６）" + tail << 89;
    QTest::newRow("径９mmの鉄筋") << 0 << "|６）径９mmの鉄筋" + tail << 101;
    QTest::newRow("石膏ボード厚12mm以上") << 1 << "|６）石膏ボード厚12mm以上" + tail << 109;
    QTest::newRow("構造用合板") << 2 << "|６）構造用合板" + tail << 99;
}

void TestChecklistText::typeSixName()
{
    QFETCH(int, comboIndex);
    QFETCH(QString, expected);
    QFETCH(int, columns);

    MemorySheet sheet;
    sheet.setComboIndex(comboIndex);
    const QStringList lines = ChecklistLines({.sheet = sheet});
    QCOMPARE(lines.at(23), expected);
    QCOMPARE(cp932::columns(lines.at(23)), columns);
    // Against the default sheet (no selection) only line 24 can differ.
    const QList<int> changed = changedLines(lines);
    QVERIFY(changed.isEmpty() || changed == QList<int>{24});
}

void TestChecklistText::coefficientsAreConstant_data()
{
    QTest::addColumn<RoofChoice>("roof");
    QTest::addColumn<QString>("upperCoefficient");
    QTest::addColumn<QString>("groundCoefficient");

    QTest::newRow("light roof, its coefficients") << RoofChoice::Light << "0.15"
                                                  << "0.29";
    QTest::newRow("heavy roof, its coefficients") << RoofChoice::Heavy << "0.21"
                                                  << "0.33";
    // Texts that belong to neither roof show that the fields themselves are not read for these two
    // lines.
    QTest::newRow("heavy roof, other texts") << RoofChoice::Heavy << "9.99"
                                             << "";
}

// Both storey lines print the heavy and the light coefficient side by side, 0.21 and 0.15 above,
// 0.33 and 0.29 below, whatever the roof choice or the coefficient fields hold.
void TestChecklistText::coefficientsAreConstant()
{
    QFETCH(RoofChoice, roof);
    QFETCH(QString, upperCoefficient);
    QFETCH(QString, groundCoefficient);

    MemorySheet sheet;
    sheet.setRoofChoice(roof);
    sheet.setText(fields::kCoefficientUpper, upperCoefficient);
    sheet.setText(fields::kCoefficientGround, groundCoefficient);
    const QStringList lines = ChecklistLines({.sheet = sheet});
    QCOMPARE(lines.at(37), QStringLiteral("| ２階 |    00.00  |    0.21  |   0.15  |  00.00 |00.00 "
                                          "|00.00 | 0.50 |00.00 |00.00 | 00.00 | 00.00 |"));
    QCOMPARE(lines.at(39), QStringLiteral("| １階 |    00.00  |    0.33  |   0.29  |  00.00 |00.00 "
                                          "|00.00 | 0.50 |00.00 |00.00 | 00.00 | 00.00 |"));
    // An empty list means that no other line follows the roof or the coefficients either.
    QCOMPARE(changedLines(lines), QList<int>{});
}

// The tests compare only texts, so they run without an application object.
QTEST_APPLESS_MAIN(TestChecklistText)
#include "tst_checklisttext.moc"
