// Every text of the checklist page ends before the rule on its right: the
// fixed texts, the type-6 names and the widest ordinary value ("dd.dd") of
// every field, on an A4 sheet at 300 dpi (9 points are 38 pixels). The test
// sets up no fonts of its own: the page's faces are whatever every program
// gets.

#include "report/checklistpage.h"
#include "report/recordedpage.h"
#include "sheet/project.h"
#include "sheet/memorysheet.h"
#include "sheet/sheetfields.h"

#include <QTest>

using namespace tarvik;

namespace {

// The cells of the page: a text drawn with its top-left corner at x and its
// top between top and bottom must end left of the rule at right. A cell
// without a rule on its right (a table's title) ends at the frame's edge.
struct Cell {
    int x, top, bottom, right;
};

constexpr int kAnyX = -1; // the page title, whose x follows its width

constexpr Cell kCells[] = {
    {kAnyX, 100, 100, 2300},
    // Table 1: heading
    {150, 200, 200, 2300},
    {1000, 300, 400, 1100},
    {1200, 300, 300, 1700},
    {1800, 300, 300, 2300},
    {1200, 400, 400, 1400},
    {1450, 400, 400, 1700},
    {1780, 400, 400, 2000},
    {2100, 400, 400, 2300},
    // Table 1: the wall types' names, multipliers and the storey captions
    // above the eight value columns, then the values and totals
    {150, 500, 1150, 900},
    {250, 1250, 1250, 900},
    {950, 600, 1150, 1100},
    {1150, 500, 1150, 1250},
    {1300, 500, 1150, 1400},
    {1450, 500, 1150, 1550},
    {1600, 500, 1150, 1700},
    {1750, 500, 1250, 1850},
    {1880, 500, 500, 2000},
    {1900, 600, 1250, 2000},
    {2050, 500, 1250, 2150},
    {2180, 500, 500, 2300},
    {2200, 600, 1250, 2300},
    // Table 2: heading
    {150, 1400, 1400, 2300},
    {400, 1500, 1500, 1100},
    {1300, 1500, 1500, 1950},
    {2000, 1500, 1500, 2300},
    {550, 1600, 1600, 850},
    {1150, 1600, 1600, 1450},
    {1700, 1600, 1600, 1950},
    {1460, 1650, 1650, 1650},
    {260, 1700, 1700, 450},
    {880, 1700, 1700, 1100},
    {460, 1750, 1850, 650},
    {680, 1750, 1850, 850},
    {1130, 1850, 1850, 1270},
    {1300, 1850, 2050, 1450},
    {1680, 1850, 1850, 1800},
    {1830, 1850, 1850, 1950},
    {1960, 1850, 1850, 2130},
    {2150, 1850, 1850, 2300},
    // Table 2: the storeys, the constant coefficients and the values
    {150, 1950, 2050, 250},
    {500, 1950, 2050, 650},
    {700, 1950, 2050, 850},
    {1500, 1950, 2050, 1650},
    {350, 1950, 2050, 450},
    {900, 1950, 2050, 1100},
    {1150, 1950, 2050, 1270},
    {1700, 1950, 2050, 1800},
    {1850, 1950, 2050, 1950},
    {2000, 1950, 2050, 2130},
    {2200, 1950, 2050, 2300},
    // Table 3
    {150, 2300, 2300, 2300},
    {400, 2400, 2400, 925},
    {1000, 2400, 2400, 1325},
    {1500, 2400, 2400, 1925},
    {1960, 2400, 2400, 2025},
    {2060, 2400, 2400, 2125},
    {2160, 2400, 2400, 2300},
    {120, 2500, 3100, 180},
    {200, 2550, 3150, 260},
};

// Air between a text's end and the rule: the thick rules reach a pixel to
// the left of their x.
constexpr int kAir = 2;

const Cell *cellOf(const RecordedPage::Item &item)
{
    for (const Cell &cell : kCells) {
        if ((cell.x == kAnyX || cell.x == item.from.x()) && item.from.y() >= cell.top &&
            item.from.y() <= cell.bottom)
            return &cell;
    }
    return nullptr;
}

// Every number field and effective length holds the value; the type-6 list
// shows the item.
MemorySheet sheetOf(const QString &value, int comboIndex)
{
    MemorySheet sheet;
    for (const QString &name : fields::numberFields())
        sheet.setText(name, value);
    sheet.setText(QStringLiteral("Edit54"), QStringLiteral("2.5"));
    for (int column = 0; column < fields::kGridColumns; ++column) {
        for (int row = 1; row < fields::kGridRows; ++row)
            sheet.setCell(column, row, value);
    }
    sheet.setComboIndex(comboIndex);
    return sheet;
}

} // namespace

class TestPageFits : public QObject {
    Q_OBJECT

private slots:
    void textsEndBeforeTheirRule_data();
    void textsEndBeforeTheirRule();
};

void TestPageFits::textsEndBeforeTheirRule_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("comboIndex");
    // Each digit in every place, and each of the type-6 names.
    for (int digit = 0; digit <= 9; ++digit) {
        const QString value = QStringLiteral("%1%1.%1%1").arg(digit);
        QTest::newRow(qPrintable(value)) << value << digit % 3;
    }
    QTest::newRow("05.46") << "05.46" << 1;
    QTest::newRow("negative") << "-9.99" << 1;
}

void TestPageFits::textsEndBeforeTheirRule()
{
    QFETCH(QString, value);
    QFETCH(int, comboIndex);

    RecordedPage page(QSize(2480, 3508), 300);
    PageCanvas canvas(page);
    DrawChecklist(canvas, Project{.sheet = sheetOf(value, comboIndex)});
    RecordedPage scratch(page.size(), page.pixelsPerInchY());
    PageCanvas measure(scratch);

    QStringList spilling;
    for (const RecordedPage::Item &item : page.items()) {
        if (item.kind != RecordedPage::Item::Kind::Text)
            continue;
        const Cell *cell = cellOf(item);
        QVERIFY2(cell, qPrintable(QStringLiteral("no cell for \"%1\" at %2, %3")
                                      .arg(item.text)
                                      .arg(item.from.x())
                                      .arg(item.from.y())));
        // Measured as the page measures its title, in the face it draws in.
        measure.setFontSize(item.pointSize);
        const int end = item.from.x() + measure.textWidth(item.text);
        if (end > cell->right - kAir)
            spilling << QStringLiteral("\"%1\" at %2, %3 ends at %4, its rule is at %5")
                            .arg(item.text)
                            .arg(item.from.x())
                            .arg(item.from.y())
                            .arg(end)
                            .arg(cell->right);
    }
    QVERIFY2(spilling.isEmpty(), qPrintable(spilling.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPageFits)
#include "tst_pagefits.moc"
