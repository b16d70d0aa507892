/*
 * Exercises MemorySheet as an in-memory store of named texts, a grid of four columns by seven
 * rows, one combo selection, a roof choice and a short flag per column. Each test builds its own
 * sheet, so the slots share no state and do not depend on their order. The combo test runs once
 * for each row of its data table.
 */
#include "sheet/memorysheet.h"
#include "sheet/sheetfields.h"

#include <QTest>

using namespace tarvik;

class TestMemorySheet : public QObject {
    Q_OBJECT

private slots:
    void defaults();
    void namesAreCaseInsensitive();
    void unknownNames();
    void combo_data();
    void combo();
    void shortColumns();
    void copyTakesEverything();
};

void TestMemorySheet::defaults()
{
    MemorySheet sheet;
    for (const QString &name : fields::numberFields()) {
        // Names come from the field list, so a field added there is checked too and has to start
        // as "00.00" unless it joins this exception.
        const QString expected = name == QLatin1String("Edit54") ? "1.0" : "00.00";
        QCOMPARE(sheet.text(name), expected);
    }
    QCOMPARE(sheet.text("ZkeisuPl2"), "0.15");
    QCOMPARE(sheet.text("ZkeisuPl1"), "0.29");
    // Row 0 holds the storey label, leading space included, which is why the number loop below
    // starts at row 1.
    QCOMPARE(sheet.cell(0, 0), " 2階");
    QCOMPARE(sheet.cell(1, 0), " 1階");
    QCOMPARE(sheet.cell(2, 0), " 2階");
    QCOMPARE(sheet.cell(3, 0), " 1階");
    for (int c = 0; c < 4; ++c) {
        for (int r = 1; r < 7; ++r)
            QCOMPARE(sheet.cell(c, r), "00.00");
        QVERIFY(!sheet.isShort(c));
    }
    QCOMPARE(sheet.comboIndex(), -1);
    QCOMPARE(sheet.comboText(), QString());
    QCOMPARE(sheet.roofChoice(), RoofChoice::Light);
    // No edit carries the numbers 11, 12 or 40 to 45.
    for (int n : {1, 11, 12, 40, 41, 42, 43, 44, 45, 59})
        QVERIFY2(!sheet.hasField(QStringLiteral("Edit%1").arg(n)), qPrintable(QString::number(n)));
}

void TestMemorySheet::namesAreCaseInsensitive()
{
    MemorySheet sheet;
    sheet.setText("EDIT2", "12.5");
    QCOMPARE(sheet.text("Edit2"), "12.5");
    QCOMPARE(sheet.text("edit2"), "12.5");
    QVERIFY(sheet.hasField("zkeisupl1"));
}

void TestMemorySheet::unknownNames()
{
    MemorySheet sheet;
    sheet.setText("Edit11", "5");
    QVERIFY(!sheet.hasField("Edit11"));
    QCOMPARE(sheet.text("Edit11"), QString());
    // Columns run from 0 to 3 and rows from 0 to 6, so each of these writes is one step outside
    // the grid.
    sheet.setCell(4, 1, "x");
    sheet.setCell(0, 7, "x");
    QCOMPARE(sheet.cell(4, 1), QString());
}

void TestMemorySheet::combo_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << -1 << -1 << "";
    QTest::newRow("first") << 0 << 0 << "径９mmの鉄筋";
    QTest::newRow("last") << 2 << 2 << "構造用合板";
    // An index past the last item clears the selection instead of being clamped: 3 gives -1, not
    // 2.
    QTest::newRow("past the end") << 3 << -1 << "";
    QTest::newRow("far negative") << -7 << -1 << "";
}

void TestMemorySheet::combo()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    QFETCH(QString, text);
    MemorySheet sheet;
    // Start from a valid selection, so that a bad index has to clear it. A setter that merely
    // ignored 3 would leave 1 here and fail.
    sheet.setComboIndex(1);
    sheet.setComboIndex(index);
    QCOMPARE(sheet.comboIndex(), expected);
    QCOMPARE(sheet.comboText(), text);
    // Setting the text selects the item that has it, or nothing.
    sheet.setComboText("石膏ボード厚12mm以上");
    QCOMPARE(sheet.comboIndex(), 1);
    // This is only the beginning of item 1, so the match has to be on the whole text, and a miss
    // has to drop the selection just made.
    sheet.setComboText("石膏");
    QCOMPARE(sheet.comboIndex(), -1);
}

void TestMemorySheet::shortColumns()
{
    MemorySheet sheet;
    sheet.setShort(2, true);
    QVERIFY(sheet.isShort(2));
    QVERIFY(!sheet.isShort(1));
    sheet.setShort(2, false);
    QVERIFY(!sheet.isShort(2));
}

void TestMemorySheet::copyTakesEverything()
{
    // Every value differs from its default and from the others.
    MemorySheet source;
    QStringList names = fields::numberFields();
    names << "ZkeisuPl2" << "ZkeisuPl1";
    // Each value contains its own field name, such as "Edit2!", so a copy that swapped two fields
    // would fail.
    for (const QString &name : names)
        source.setText(name, name + "!");
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 7; ++r)
            source.setCell(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
    source.setComboIndex(2);
    source.setRoofChoice(RoofChoice::Heavy);
    source.setShort(1, true);
    source.setShort(3, true);

    const MemorySheet copy = MemorySheet::copyOf(source);
    // The source changes afterwards; the copy keeps what it took.
    source.setText("Edit2", "99");
    source.setCell(0, 1, "x");
    source.setComboIndex(0);
    source.setRoofChoice(RoofChoice::Light);
    source.setShort(1, false);

    for (const QString &name : names)
        QCOMPARE(copy.text(name), name + "!");
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 7; ++r)
            QCOMPARE(copy.cell(c, r), QStringLiteral("%1/%2").arg(c).arg(r));
    QCOMPARE(copy.comboIndex(), 2);
    QCOMPARE(copy.comboText(), "構造用合板");
    QCOMPARE(copy.roofChoice(), RoofChoice::Heavy);
    // Column 1 was cleared in the source after the copy, so finding it still set shows that the
    // copy has its own flags.
    QCOMPARE(copy.isShort(0), false);
    QCOMPARE(copy.isShort(1), true);
    QCOMPARE(copy.isShort(2), false);
    QCOMPARE(copy.isShort(3), true);
}

QTEST_GUILESS_MAIN(TestMemorySheet)
#include "tst_memorysheet.moc"
