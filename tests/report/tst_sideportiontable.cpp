#include "calc/sideportion.h"
#include "core/cp932.h"
#include "core/fonts.h"
#include "filledsheet.h"
#include "report/checklistpage.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "report/sideportiontable.h"
#include "sheet/project.h"
#include "sheet/memorysheet.h"

#include <QTest>

using namespace tarvik;

namespace {

using Item = RecordedPage::Item;

// Rows 1F X1, 1F X2, 2F Y1, 2F Y2 typed: areas and (b); the coefficients come
// from the sheet (1F 0.29, 2F 0.15).
SidePortionResult checked()
{
    SidePortionGrid grid;
    grid.cells[0] = {"2.73*9.10", "", "", "1.82*1.5+0.91*2.0+3.64*2.0", "", ""};
    grid.cells[1] = {"24.84", "", "", "9.10*1.5", "", ""};
    grid.cells[6] = {"1000000", "", "", "0", "", ""};
    grid.cells[7] = {"10", "", "", "3.64+3.64+3.64+10×2.5", "", ""};
    return CheckSidePortions(grid, QStringLiteral("0.29"), QStringLiteral("0.15"));
}

// Table 3 of the checklist (lines 44 to 62) with those entries:
// 1F X1: 24.84 * 0.29 = 7.20, (b) 11.83, b/a 1.64; 1F X2: (b) 13.65, b/a
// 1.89; ratio 1.64 / 1.89 = 0.86 ＯＫ. 2F Y1: 1000000 * 0.15 = 150000 (too
// wide for its cell, as is the area 1000000.00), (b) 0; 2F Y2: 10 * 0.15 = 1.50,
// (b) 35.92, b/a 23.94; ratio 0.00 ＮＧ. (b) of 2F Y2 is cut before its "×",
// which would not fit whole.
// clang-format off
const QStringList kTable3 = {
    /* 44 */ "+--+------------------------------------------------------------------------------------------------+",
    /* 45 */ "|  |         側端分の面積(㎡)       | (a)必要壁量(m) |      (b)存在壁量         | b/a | 1以上| 判定 |",
    /* 46 */ "+--+--+-----------------------------+----------+-----+-------------------+------+-----+------+------+",
    /* 47 */ "|張|  | 2.73*9.10            | 24.84| ×0.29   | 7.20| 1.82*1.5+0.91*2.0+| 11.83| 1.64|  ○  |  0.86|",
    /* 48 */ "|り|1F+ ---------------------+------+----------+-----+-------------------+------+-----+------+------+",
    /* 49 */ "|間|  | 24.84                | 24.84| ×0.29   | 7.20| 9.10*1.5          | 13.65| 1.89|  ○  | ＯＫ |",
    /* 50 */ "|方+--+----------------------+------+----------+-----+-------------------+------+-----+------+------+",
    /* 51 */ "|向|  |                      |      |          |     |                   |      |     |      |      |",
    /* 52 */ "|  |2F+----------------------+------+----------+-----+-------------------+------+-----+------+------+",
    /* 53 */ "|  |  |                      |      |          |     |                   |      |     |      |      |",
    /* 54 */ "+--+--+----------------------+------+----------+-----+-------------------+------+-----+------+------+",
    /* 55 */ "|け|  |                      |      |          |     |                   |      |     |      |      |",
    /* 56 */ "|た|1F+ ---------------------+------+----------+-----+-------------------+------+-----+------+------+",
    /* 57 */ "|行|  |                      |      |          |     |                   |      |     |      |      |",
    /* 58 */ "|き+--+----------------------+------+----------+-----+-------------------+------+-----+------+------+",
    /* 59 */ "|方|  | 1000000              |######| ×0.15   |#####| 0                 |  0.00| 0.00|  ×  |  0.00|",
    /* 60 */ "|向|2F+----------------------+------+----------+-----+-------------------+------+-----+------+------+",
    /* 61 */ "|  |  | 10                   | 10.00| ×0.15   | 1.50| 3.64+3.64+3.64+10 | 35.92|23.94|  ○  | ＮＧ |",
    /* 62 */ "+--+--+----------------------+------+----------+-----+-------------------+------+-----+------+------+",
};
// clang-format on

RecordedPage drawn(const FieldStore &sheet, const SidePortionResult *result)
{
    RecordedPage page(QSize(2480, 3508), 300);
    PageCanvas canvas(page);
    Project project{.sheet = MemorySheet::copyOf(sheet)};
    if (result)
        project.sidePortions = *result;
    DrawChecklist(canvas, project);
    if (canvas.penWidth() != 1 || canvas.fontSize() != 9)
        qFatal("the canvas is left with pen %d, font %d", canvas.penWidth(), canvas.fontSize());
    return page;
}

QString describe(const Item &item)
{
    return QStringLiteral("%1 (%2,%3)-(%4,%5) pen %6 '%7' %8pt %9")
        .arg(item.kind == Item::Kind::Line ? "line" : "text")
        .arg(item.from.x())
        .arg(item.from.y())
        .arg(item.to.x())
        .arg(item.to.y())
        .arg(item.penWidth)
        .arg(item.text)
        .arg(item.pointSize)
        .arg(item.family);
}

QStringList described(const QList<Item> &items)
{
    QStringList list;
    for (const Item &item : items)
        list << describe(item);
    return list;
}

// Where a text drawn into a Table 3 cell lies.
struct Placed {
    QString text;
    int y;
    int left = -1;  // its left edge, for a text standing at the left
    int right = -1; // its right edge, for a value standing at the right
};

} // namespace

class TestSidePortionTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installSubstitutions(); }
    void textLines();
    void textWithoutEntries();
    void pageTexts();
    void pageWithoutEntries();
    void numberExactlyFits();
};

void TestSidePortionTable::textLines()
{
    MemorySheet sheet;
    test::fillDistinct(sheet);
    const SidePortionResult result = checked();
    const QStringList lines = ChecklistLines({.sheet = sheet, .sidePortions = result});
    const QStringList without = ChecklistLines({.sheet = sheet});
    QCOMPARE(lines.size(), without.size());
    QCOMPARE(lines.mid(0, 43), without.mid(0, 43));
    for (int i = 0; i < kTable3.size(); ++i) {
        QCOMPARE(lines.at(43 + i), kTable3.at(i));
        QCOMPARE(cp932::columns(lines.at(43 + i)), kChecklistWidth);
    }
}

void TestSidePortionTable::textWithoutEntries()
{
    MemorySheet sheet;
    test::fillDistinct(sheet);
    const QStringList today = ChecklistLines({.sheet = sheet});
    // An empty grid checked, or stored results without entries: the same 62
    // lines, character for character.
    const SidePortionResult empty = CheckSidePortions({}, "0.29", "0.15");
    QCOMPARE(ChecklistLines({.sheet = sheet, .sidePortions = empty}), today);
    const SidePortionResult stored = StoredSidePortions({});
    QCOMPARE(ChecklistLines({.sheet = sheet, .sidePortions = stored}), today);
    QCOMPARE(today.at(46), "|張|  |                      |      |          |     |                 "
                           "  |      |     |      |      |");
}

void TestSidePortionTable::pageTexts()
{
    MemorySheet sheet;
    test::fillDistinct(sheet);
    const SidePortionResult result = checked();
    const QList<Item> blank = drawn(sheet, nullptr).items();
    const QList<Item> items = drawn(sheet, &result).items();
    // The empty form first, unchanged; then the entries' texts.
    QCOMPARE(described(items.mid(0, blank.size())), described(blank));
    const QList<Item> added = items.mid(blank.size());

    // The area 1000000.00 is too wide for its cell at 7 points, (a) 150000
    // fits.
    // Rows 100 pixels high from y 2450, the text 34 below a row's top, 7
    // points; texts 6 pixels in from the left of their cell, values 6 pixels
    // in from the right.
    const int y0 = 2484, y1 = 2584, y6 = 3084, y7 = 3184;
    const QList<Placed> expected{
        {"2.73*9.10", y0, 266},
        {"24.84", y0, -1, 919},
        {"×0.29", y0, 931},
        {"7.20", y0, -1, 1319},
        {"", y0, 1331},
        {"11.83", y0, -1, 1919},
        {"1.64", y0, -1, 2019},
        {"○", y0},
        {"0.86", y0, -1, 2294},
        {"24.84", y1, 266},
        {"24.84", y1, -1, 919},
        {"×0.29", y1, 931},
        {"7.20", y1, -1, 1319},
        {"9.10*1.5", y1, 1331},
        {"13.65", y1, -1, 1919},
        {"1.89", y1, -1, 2019},
        {"○", y1},
        {"ＯＫ", y1},
        {"1000000", y6, 266},
        {"###", y6, -1, 919},
        {"×0.15", y6, 931},
        {"150000", y6, -1, 1319},
        {"0", y6, 1331},
        {"0.00", y6, -1, 1919},
        {"0.00", y6, -1, 2019},
        {"×", y6},
        {"0.00", y6, -1, 2294},
        {"10", y7, 266},
        {"10.00", y7, -1, 919},
        {"×0.15", y7, 931},
        {"1.50", y7, -1, 1319},
        {"", y7, 1331},
        {"35.92", y7, -1, 1919},
        {"23.94", y7, -1, 2019},
        {"○", y7},
        {"ＮＧ", y7},
    };
    QCOMPARE(added.size(), expected.size());
    RecordedPage scratch(QSize(2480, 3508), 300);
    PageCanvas measure(scratch);
    measure.setFontSize(7);
    const QString longExpressions[] = {"1.82*1.5+0.91*2.0+3.64*2.0", "3.64+3.64+3.64+10×2.5"};
    int cut = 0;
    for (int i = 0; i < added.size(); ++i) {
        const Item &item = added.at(i);
        const Placed &want = expected.at(i);
        QCOMPARE(item.kind, Item::Kind::Text);
        QCOMPARE(item.pointSize, 7);
        QCOMPARE(item.from.y(), want.y);
        if (want.text.isEmpty()) {
            // (b)'s long expression, whole when it fits, else cut at the
            // cell's width (500 pixels less the margins) after a whole
            // character.
            const QString &whole = longExpressions[cut++];
            QVERIFY2(whole.startsWith(item.text) && !item.text.isEmpty(), qPrintable(item.text));
            QVERIFY(measure.textWidth(item.text) <= 488);
            if (item.text != whole)
                QVERIFY(measure.textWidth(whole.left(item.text.size() + 1)) > 488);
        } else {
            QCOMPARE(item.text, want.text);
        }
        if (want.left >= 0)
            QCOMPARE(item.from.x(), want.left);
        if (want.right >= 0)
            QCOMPARE(item.from.x() + measure.textWidth(item.text), want.right);
    }
    // The marks and verdicts stand in the middle of their cells.
    const int markWidth = measure.textWidth("○");
    QCOMPARE(added.at(7).from.x(), 2031 + (88 - markWidth) / 2);
    QCOMPARE(added.at(17).from.x(), 2131 + (163 - measure.textWidth("ＯＫ")) / 2);
}

void TestSidePortionTable::pageWithoutEntries()
{
    MemorySheet sheet;
    test::fillDistinct(sheet);
    const SidePortionResult empty = CheckSidePortions({}, "0.29", "0.15");
    QCOMPARE(described(drawn(sheet, &empty).items()), described(drawn(sheet, nullptr).items()));
}

namespace {

// One row whose values are all "1" but the one in the cell tested.
SidePortionResult oneRow(int cell, const QString &value)
{
    SidePortionResult result;
    result.grid.cells[0] = {"1", "", "", "1", "", ""};
    SidePortionRow &row = result.rows[0];
    row = {true, "1", "0.29", "1", "1", "1", "○"};
    (cell == 1 ? row.area : row.existing) = value;
    return result;
}

} // namespace

// A number exactly as wide as its cell is shown whole, right-aligned; wider
// shows "###". On the page at the area's value, whose 113 pixels a number
// text can fill exactly (the 88 pixels of (b) no digits and point do); in the
// text checklist by columns, at the area's and (b)'s values.
void TestSidePortionTable::numberExactlyFits()
{
    const int cell = 1, left = 800, right = 925;
    RecordedPage scratch(QSize(2480, 3508), 300);
    PageCanvas measure(scratch);
    measure.setFontSize(7);
    const int room = right - left - 2 * 6;
    // A value of exactly the cell's room: digits with a sign, a point and
    // blanks around them as the texts may hold.
    QString exact;
    for (int after = 0; after <= 2 && exact.isEmpty(); ++after)
        for (int blanks = 0; blanks <= 12 && exact.isEmpty(); ++blanks)
            for (const QString sign : {"", "-"})
                for (int digits = 1; digits <= 7 && exact.isEmpty(); ++digits)
                    for (int decimals = 0; decimals <= 3 && exact.isEmpty(); ++decimals) {
                        const QString text = QString(blanks, QLatin1Char(' ')) + sign +
                                             QString(digits, '9') +
                                             (decimals ? "." + QString(decimals, '9') : QString()) +
                                             QString(after, QLatin1Char(' '));
                        if (measure.textWidth(text) == room)
                            exact = text;
                    }
    QVERIFY2(!exact.isEmpty(), "no value of exactly the cell's width");
    QString wider = exact;
    for (qsizetype i = 0; i < wider.size(); ++i)
        if (wider[i] == ' ') {
            wider[i] = '9'; // a digit is wider than a blank
            break;
        }
    if (wider == exact)
        wider += '9';
    QVERIFY(measure.textWidth(wider) > room);

    // The texts in the cell, each with where it ends.
    const auto shownIn = [&](const QString &value) -> QStringList {
        RecordedPage page(QSize(2480, 3508), 300);
        PageCanvas canvas(page);
        DrawSidePortionEntries(canvas, oneRow(cell, value));
        QStringList texts;
        for (const Item &item : page.items())
            if (item.from.x() > left && item.from.x() < right)
                texts << QStringLiteral("%1 to %2")
                             .arg(item.text)
                             .arg(item.from.x() + measure.textWidth(item.text));
        return texts;
    };
    QCOMPARE(shownIn(exact), QStringList{QStringLiteral("%1 to %2").arg(exact).arg(right - 6)});
    QCOMPARE(shownIn(wider).size(), 1);
    QVERIFY(shownIn(wider).first().startsWith("### to "));

    // The text checklist: the narrow cells of the area and of (b) hold 6
    // columns.
    for (const int column : {1, 5}) {
        const SidePortionResult withSix = oneRow(column, "123.45");
        const SidePortionResult withSeven = oneRow(column, "1234.56");
        const QString six = SidePortionTextLine("|張|", &withSix, 0);
        const QString seven = SidePortionTextLine("|張|", &withSeven, 0);
        QVERIFY2(six.contains("|123.45|"), qPrintable(six));
        QVERIFY2(seven.contains("|######|"), qPrintable(seven));
    }
}

QTEST_MAIN(TestSidePortionTable)
#include "tst_sideportiontable.moc"
