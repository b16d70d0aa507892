/*
 * Checks the printed checklist page by recording what DrawChecklist() paints and comparing the
 * recorded rules and texts with positions typed by hand. One test compares the entire page in
 * drawing order, and tables of single rules, texts and values then name the place that differs.
 * Where the recording can't tell, as with the pixels a pen covers or a text running over a rule,
 * the page is replayed into an image and its dark pixels are read. The font substitutions have to
 * be installed first, because the title's position follows from its measured width.
 */
#include "core/fonts.h"
#include "filledsheet.h"
#include "report/checklistpage.h"
#include "report/recordedpage.h"
#include "sheet/project.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tarvik;

namespace {

using Item = RecordedPage::Item;

// An A4 sheet at 300 dpi, in device pixels.
const QSize kA4At300(2480, 3508);
// Serves to find the title among the items and to measure it. The blanks between the characters
// count in the width, so changing them moves the title.
const QString kTitle = QStringLiteral("構 造 チ ェ ッ ク リ ス ト");

// The project gets a sheet and nothing else, so the page is the bare form: no head, and Table 3
// with its fixed texts only.
RecordedPage drawn(const FieldStore &sheet, QSize size = kA4At300, int dpi = 300)
{
    RecordedPage page(size, dpi);
    PageCanvas canvas(page);
    DrawChecklist(canvas, Project{.sheet = MemorySheet::copyOf(sheet)});
    return page;
}

// The texts drawn with their top-left corner at (x, y).
QStringList textsAt(const RecordedPage &page, int x, int y)
{
    // All matches are returned, not the first one, so that a comparison with a list of one also
    // fails when a text is drawn twice or not at all.
    QStringList texts;
    for (const Item &item : page.items()) {
        if (item.kind == Item::Kind::Text && item.from == QPoint(x, y))
            texts << item.text;
    }
    return texts;
}

// The pen widths of the rules drawn from one point to the other.
QList<int> rulesBetween(const RecordedPage &page, QPoint from, QPoint to)
{
    QList<int> widths;
    for (const Item &item : page.items()) {
        // The direction counts: a rule drawn from right to left isn't found with its ends swapped.
        // The frame of Table 3 has such rules.
        if (item.kind == Item::Kind::Line && item.from == from && item.to == to)
            widths << item.penWidth;
    }
    return widths;
}

QImage rendered(const RecordedPage &page)
{
    QImage image(page.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and replaying paints only the rules and texts, so the
    // white ground has to be laid first.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The target is as large as the page, so one recorded pixel becomes one image pixel and the
    // tests can use page coordinates on the image.
    page.replay(painter, QRectF(QPointF(0, 0), QSizeF(page.size())));
    // The painter must be done with the image before the image is handed out.
    painter.end();
    return image;
}

bool isDark(const QImage &image, int x, int y)
{
    // Half of the grey range: the faint edge of a smoothed glyph doesn't count as dark.
    return qGray(image.pixel(x, y)) < 128;
}

// The dark pixels of column x from y1 to y2 (inclusive).
QList<int> darkRows(const QImage &image, int x, int y1, int y2)
{
    QList<int> rows;
    for (int y = y1; y <= y2; ++y) {
        if (isDark(image, x, y))
            rows << y;
    }
    return rows;
}

// Which part of the page an item belongs to, by where it lies.
QString groupOf(const Item &item)
{
    // Sorts by height alone. The borders 1400 and 2300 are the heights of the captions of Tables 2
    // and 3, so each caption already falls to its own table.
    const QString kind =
        item.kind == Item::Kind::Line ? QStringLiteral(" rules") : QStringLiteral(" texts");
    // Asked first, since the title at y 100 would otherwise count among the texts of Table 1.
    if (item.kind == Item::Kind::Text && item.text == kTitle)
        return QStringLiteral("title");
    // The upper end of a rule decides, as a rule may be drawn upwards: the left frame of Table 3
    // runs from 3250 to 2350.
    const int y = qMin(item.from.y(), item.kind == Item::Kind::Line ? item.to.y() : item.from.y());
    if (y < 1400)
        return QStringLiteral("table 1") + kind;
    if (y < 2300)
        return QStringLiteral("table 2") + kind;
    return QStringLiteral("table 3") + kind;
}

// One item of the page as a line of text: a rule with its ends and pen width,
// a text with its top-left corner, its face and size in points.
QString describe(const Item &item)
{
    // The wording must match that of the two lambdas in expectedPage() character for character,
    // since the lines are compared as plain strings.
    if (item.kind == Item::Kind::Line)
        return QStringLiteral("rule (%1, %2)-(%3, %4) pen %5")
            .arg(item.from.x())
            .arg(item.from.y())
            .arg(item.to.x())
            .arg(item.to.y())
            .arg(item.penWidth);
    // The item's text is filled in last, so a percent sign in it can't be taken for a place still
    // to be filled.
    return QStringLiteral("text (%1, %2) %3 %4pt \"%5\"")
        .arg(item.from.x())
        .arg(item.from.y())
        .arg(item.family)
        .arg(item.pointSize)
        .arg(item.text);
}

// The face the page asks for: the page canvas's default.
const QString kPageFace = QStringLiteral("ＭＳ Ｐゴシック");

// The whole page of the sheet fillDistinct() fills, item by item, typed from
// the page's layout: Table 1 rules, the title, Table 1 texts (the fixed texts
// in the order of the layout, then the field values row by row), Table 2
// rules and texts likewise, Table 3 rules and texts.
QStringList expectedPage()
{
    QStringList page;
    // Writes a rule in the form describe() gives it. The ends have to be passed in the direction
    // in which the page draws them.
    const auto rule = [&page](int x1, int y1, int x2, int y2, int pen) {
        page << QStringLiteral("rule (%1, %2)-(%3, %4) pen %5")
                    .arg(x1)
                    .arg(y1)
                    .arg(x2)
                    .arg(y2)
                    .arg(pen);
    };
    // Nine points is the size of every text but the title, hence the default.
    const auto text = [&page](int x, int y, const QString &text, int points = 9) {
        page << QStringLiteral("text (%1, %2) %3 %4pt \"%5\"")
                    .arg(x)
                    .arg(y)
                    .arg(kPageFace)
                    .arg(points)
                    .arg(text);
    };

    // Table 1 rules, 1 pixel: the frame, the full-width rules, the header
    // rules, the column rules.
    rule(100, 250, 100, 1300, 1);
    rule(2300, 250, 2300, 1300, 1);
    rule(100, 250, 2300, 250, 1);
    rule(100, 1300, 2300, 1300, 1);
    // The first row, 550 to 700, is 150 pixels high because the name of wall type 1 takes two
    // lines, at 600 and 650. The other rows are 100 high.
    for (int y : {550, 700, 800, 900, 1000, 1100, 1200})
        rule(100, y, 2300, y, 1);
    // The two header rules start at 1100: the columns for the name and the multiplier have an
    // undivided header.
    rule(1100, 350, 2300, 350, 1);
    rule(1100, 450, 2300, 450, 1);
    rule(900, 250, 900, 1300, 1);
    // The rules from 1100 to 1550 stop at 1200, above the totals row, while those from 1700 on run
    // to 1300. Totals exist only under the effective lengths, so the space before them stays
    // undivided.
    rule(1100, 250, 1100, 1200, 1);
    rule(1250, 450, 1250, 1200, 1);
    // The rules between directions start at 350, one header line above the rules between storeys,
    // which start at 450.
    rule(1400, 350, 1400, 1200, 1);
    rule(1550, 450, 1550, 1200, 1);
    rule(1700, 250, 1700, 1300, 1);
    rule(1850, 450, 1850, 1300, 1);
    rule(2000, 350, 2000, 1300, 1);
    rule(2150, 450, 2150, 1300, 1);

    // The title, 12 points, its left edge at half its own width.
    const QFont titleFont = fonts::pageFont(fonts::kPGothic, 50); // 12 points at 300 dpi
    // Measured, not typed as a number, because the width depends on the font that stands in for
    // the page's face on the machine at hand. The font has to be the one the page uses, or the x
    // below is wrong.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(kTitle);
    text(titleWidth / 2, 100, kTitle, 12);

    // Table 1 texts.
    text(150, 200, "表－１（ 軸 組 長 さ 算 出 表 ）");
    text(1000, 300, "倍");
    text(1000, 400, "率");
    text(1200, 300, "当 該 軸 組 長 さ (ｍ)");
    text(1800, 300, "軸 組 長 さ（ｍ）");
    text(1200, 400, "張り間");
    text(1450, 400, "けた行");
    text(1780, 400, "張り間");
    text(2100, 400, "けた行");
    text(150, 500, "軸 組 の 種 類");
    for (int x : {1150, 1450, 1750, 2050})
        text(x, 500, "２階");
    // Over the effective lengths the captions for the ground storey stand at 1880 and 2180, 20
    // pixels left of the values at 1900 and 2200.
    for (int x : {1300, 1600, 1880, 2180})
        text(x, 500, "１階");
    text(150, 600, "（１）土塗り壁又は木ずりを柱の片側 に");
    text(150, 650, "打ち付けたもの");
    text(150, 750, "（２）3.0cmx9.0cmの筋かいを打ち付けたもの");
    text(150, 850, "（３）4.5cmx9.0cmの筋かいを打ち付けたもの");
    text(150, 950, "（４）２）の筋かいをタスキに入れたもの");
    text(150, 1050, "（５）３）の筋かいをタスキに入れたもの");
    // Five multipliers are fixed texts. The sixth belongs to the chosen wall type and comes with
    // the field values further down.
    text(950, 600, "0.5");
    text(950, 750, "1.5");
    text(950, 850, "2.0");
    text(950, 950, "3.0");
    text(950, 1050, "4.0");
    text(250, 1250, "合     計");
    // The type-6 name and multiplier, then each wall type's lengths laid at
    // x 1150, 1300, 1450, 1600 and effective lengths at x 1750, 1900, 2050,
    // 2200; the totals under the effective lengths.
    text(150, 1150, "径９mmの鉄筋");
    text(950, 1150, "2.5");
    // The values tell their own place: the first digit is 1 for laid and 2 for effective lengths,
    // the second is the row, the decimals are the column. 23.04 is thus the effective length of
    // type 3, girder 1F. The comma operator works from left to right, so the order of the items
    // holds.
    text(1150, 600, "11.01"), text(1300, 600, "11.02"), text(1450, 600, "11.03");
    text(1600, 600, "11.04"), text(1750, 600, "21.01"), text(1900, 600, "21.02");
    text(2050, 600, "21.03"), text(2200, 600, "21.04");
    text(1150, 750, "12.01"), text(1300, 750, "12.02"), text(1450, 750, "12.03");
    text(1600, 750, "12.04"), text(1750, 750, "22.01"), text(1900, 750, "22.02");
    text(2050, 750, "22.03"), text(2200, 750, "22.04");
    text(1150, 850, "13.01"), text(1300, 850, "13.02"), text(1450, 850, "13.03");
    text(1600, 850, "13.04"), text(1750, 850, "23.01"), text(1900, 850, "23.02");
    text(2050, 850, "23.03"), text(2200, 850, "23.04");
    text(1150, 950, "14.01"), text(1300, 950, "14.02"), text(1450, 950, "14.03");
    text(1600, 950, "14.04"), text(1750, 950, "24.01"), text(1900, 950, "24.02");
    text(2050, 950, "24.03"), text(2200, 950, "24.04");
    text(1150, 1050, "15.01"), text(1300, 1050, "15.02"), text(1450, 1050, "15.03");
    text(1600, 1050, "15.04"), text(1750, 1050, "25.01"), text(1900, 1050, "25.02");
    text(2050, 1050, "25.03"), text(2200, 1050, "25.04");
    text(1150, 1150, "16.01"), text(1300, 1150, "16.02"), text(1450, 1150, "16.03");
    text(1600, 1150, "16.04"), text(1750, 1150, "26.01"), text(1900, 1150, "26.02");
    text(2050, 1150, "26.03"), text(2200, 1150, "26.04");
    // No 30.xx value stands under the laid lengths: the totals start at x 1750.
    text(1750, 1250, "30.01"), text(1900, 1250, "30.02"), text(2050, 1250, "30.03");
    text(2200, 1250, "30.04");

    // Table 2 rules, 1 pixel.
    rule(100, 1450, 2300, 1450, 1);
    rule(100, 2100, 2300, 2100, 1);
    rule(100, 1450, 100, 2100, 1);
    rule(2300, 1450, 2300, 2100, 1);
    rule(100, 1900, 2300, 1900, 1);
    rule(100, 2000, 2300, 2000, 1);
    // Ends at 1950, because the last column, the required lengths, has no second header line.
    rule(250, 1550, 1950, 1550, 1);
    // This rule and the next two leave gaps at 250 to 450, 850 to 1100 and 1450 to 1650. The floor
    // area, the earthquake length and the wind coefficient have one column each and need no
    // dividing header.
    rule(450, 1700, 850, 1700, 1);
    rule(1100, 1700, 1450, 1700, 1);
    rule(1650, 1700, 2300, 1700, 1);
    for (int x : {250, 1100, 1950})
        rule(x, 1450, x, 2100, 1);
    // The columns start lower the finer they divide: 1450 for the main groups, 1550 within a
    // group, 1700 for the pairs under a shared caption.
    for (int x : {450, 850, 1450, 1650})
        rule(x, 1550, x, 2100, 1);
    for (int x : {650, 1270, 1800, 2130})
        rule(x, 1700, x, 2100, 1);

    // Table 2 texts.
    text(150, 1400, "表ー２（ 必 要 軸 組 長 さ 算 出 表 ）");
    text(400, 1500, "地  震  力  に  対  し  て");
    text(1300, 1500, "風  圧  力  に  対  し  て");
    text(2000, 1500, "必要軸組長さ(m)");
    text(550, 1600, "係数（m/㎡)");
    text(1150, 1600, "壁の見付面積(㎡)");
    text(1700, 1600, "軸組長さ(m)");
    text(1460, 1650, "係数(m/㎡)");
    text(260, 1700, "床面積 ㎡");
    text(880, 1700, "軸組長さ(ｍ)");
    text(460, 1750, "令43(1)");
    text(680, 1750, "令43(２)");
    text(460, 1850, "(３)の建物");
    text(680, 1850, "の建物");
    for (int x : {1130, 1680, 1960})
        text(x, 1850, "張り間");
    for (int x : {1300, 1830, 2150})
        text(x, 1850, "けた行");
    text(150, 1950, "２階");
    text(150, 2050, "１階");
    // The coefficients belong to the fixed texts, drawn before any field value, and don't come
    // from the boxes on the sheet.
    text(500, 1950, "0.21");
    text(500, 2050, "0.33");
    text(700, 1950, "0.15");
    text(700, 2050, "0.29");
    text(1500, 1950, "0.50");
    text(1500, 2050, "0.50");
    // The upper storey's values, then the ground storey's.
    text(350, 1950, "40.02"), text(900, 1950, "40.05"), text(1150, 1950, "40.07");
    text(1300, 1950, "40.09"), text(1700, 1950, "40.13"), text(1850, 1950, "40.15");
    text(2000, 1950, "40.17"), text(2200, 1950, "40.19");
    // Each ground value is 0.01 above the upper one in the same column, as 40.02 and 40.03 for the
    // floor area, so two storeys swapped would show.
    text(350, 2050, "40.03"), text(900, 2050, "40.06"), text(1150, 2050, "40.08");
    text(1300, 2050, "40.10"), text(1700, 2050, "40.14"), text(1850, 2050, "40.16");
    text(2000, 2050, "40.18"), text(2200, 2050, "40.20");

    // Table 3 rules: the frame as one outline and the main dividers, 2
    // pixels; the cell dividers, the double rules and the halving rules, 1.
    rule(100, 2350, 2300, 2350, 2);
    // The outline goes round clockwise, so the bottom rule runs from right to left and the left
    // one upwards. rules_data() lists their ends the same way.
    rule(2300, 2350, 2300, 3250, 2);
    rule(2300, 3250, 100, 3250, 2);
    rule(100, 3250, 100, 2350, 2);
    for (int x : {260, 925, 1325, 1925, 2025, 2125})
        rule(x, 2350, x, 3250, 2);
    rule(100, 2450, 2300, 2450, 2);
    rule(100, 2850, 2300, 2850, 2);
    // The thin columns begin below the header at 2450, where the thick ones above run through from
    // 2350.
    for (int x : {180, 800, 1200, 1825})
        rule(x, 2450, x, 3250, 1);
    // Each double rule lies 2 pixels either side of the middle of its direction's block: 2650 for
    // 2450 to 2850, and 3050 for 2850 to 3250.
    for (int y : {2648, 2652, 3048, 3052})
        rule(180, y, 2300, y, 1);
    // Each storey's band is halved, 2450 to 2650 at 2550 for instance. The rules stop at 2125, so
    // the verdict cell stays whole.
    for (int y : {2550, 2750, 2950, 3150})
        rule(260, y, 2125, y, 1);

    // Table 3 texts.
    text(150, 2300, "表－３（ 壁  率  比 算 出 表 ）");
    text(400, 2400, "側端部分の面積 (㎡)");
    text(1000, 2400, "(a)必要壁量 (m)");
    text(1500, 2400, "(b)存在壁量 (m)");
    text(1960, 2400, "b/a");
    text(2060, 2400, ">1");
    text(2160, 2400, "判定");
    // The direction's name runs downwards in the narrow column, one text for each character, 50
    // pixels apart.
    text(120, 2500, "張"), text(120, 2550, "り"), text(120, 2600, "間");
    text(120, 2650, "方"), text(120, 2700, "向");
    text(120, 2900, "桁"), text(120, 2950, "行"), text(120, 3000, "き");
    text(120, 3050, "方"), text(120, 3100, "向");
    // Here the ground storey comes first, the other way round from Tables 1 and 2.
    text(200, 2550, "1F");
    text(200, 2750, "2F");
    text(200, 2950, "1F");
    text(200, 3150, "2F");
    return page;
}

} // namespace

// The class has no fields: each test builds its own sheet and page, so the tests don't depend on
// one another beyond the fonts installed at the start.
class TestChecklistPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholePage();
    void rules_data();
    void rules();
    void texts_data();
    void texts();
    void sheetValues_data();
    void sheetValues();
    void groupsInOrder();
    void everythingInsideTheLayout();
    void titleAtHalfItsWidth_data();
    void titleAtHalfItsWidth();
    void coefficientsAreConstant();
    void typeSixWithoutSelection();
    void longValueNotCut();
    void finalPenAndFont();
    void renderedRules_data();
    void renderedRules();
};

void TestChecklistPage::initTestCase()
{
    // Needed before the first page is drawn, since both the page and expectedPage() measure the
    // title.
    fonts::installSubstitutions();
}

// Every item of the page, in order, and nothing else.
void TestChecklistPage::wholePage()
{
    MemorySheet sheet;
    test::fillDistinct(sheet);
    QStringList items;
    const RecordedPage page = drawn(sheet);
    for (const Item &item : page.items())
        items << describe(item);
    const QStringList expected = expectedPage();
    // Finds the first difference for the log and decides nothing; the comparison after the loop
    // does that. value() gives an empty string past the end, so the loop can run over the longer
    // of the two lists.
    for (qsizetype i = 0; i < qMax(items.size(), expected.size()); ++i) {
        if (items.value(i) != expected.value(i)) {
            // Items are counted from 1 in the message.
            qWarning().noquote() << "item" << i + 1 << "\n  drawn:   " << items.value(i)
                                 << "\n  expected:" << expected.value(i);
            // One item missing or added shifts all that follow, so further differences would tell
            // nothing new.
            break;
        }
    }
    QCOMPARE(items, expected);
}

void TestChecklistPage::rules_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("penWidth");

    // table 1
    QTest::newRow("T1 frame left") << QPoint(100, 250) << QPoint(100, 1300) << 1;
    QTest::newRow("T1 frame bottom") << QPoint(100, 1300) << QPoint(2300, 1300) << 1;
    QTest::newRow("T1 below header") << QPoint(100, 550) << QPoint(2300, 550) << 1;
    QTest::newRow("T1 above totals") << QPoint(100, 1200) << QPoint(2300, 1200) << 1;
    QTest::newRow("T1 header 350") << QPoint(1100, 350) << QPoint(2300, 350) << 1;
    QTest::newRow("T1 multiplier right") << QPoint(1100, 250) << QPoint(1100, 1200) << 1;
    QTest::newRow("T1 span 1F laid") << QPoint(1250, 450) << QPoint(1250, 1200) << 1;
    QTest::newRow("T1 effective") << QPoint(1700, 250) << QPoint(1700, 1300) << 1;
    QTest::newRow("T1 girder 1F effective") << QPoint(2150, 450) << QPoint(2150, 1300) << 1;
    // table 2
    QTest::newRow("T2 frame top") << QPoint(100, 1450) << QPoint(2300, 1450) << 1;
    QTest::newRow("T2 frame right") << QPoint(2300, 1450) << QPoint(2300, 2100) << 1;
    QTest::newRow("T2 between storeys") << QPoint(100, 2000) << QPoint(2300, 2000) << 1;
    QTest::newRow("T2 header 1550") << QPoint(250, 1550) << QPoint(1950, 1550) << 1;
    QTest::newRow("T2 coefficients") << QPoint(450, 1700) << QPoint(850, 1700) << 1;
    QTest::newRow("T2 projected areas") << QPoint(1100, 1700) << QPoint(1450, 1700) << 1;
    QTest::newRow("T2 lengths") << QPoint(1650, 1700) << QPoint(2300, 1700) << 1;
    QTest::newRow("T2 required") << QPoint(1950, 1450) << QPoint(1950, 2100) << 1;
    QTest::newRow("T2 wind") << QPoint(1650, 1550) << QPoint(1650, 2100) << 1;
    QTest::newRow("T2 required girder") << QPoint(2130, 1700) << QPoint(2130, 2100) << 1;
    // table 3: the frame as one outline, the main dividers 2 pixels wide
    QTest::newRow("T3 frame top") << QPoint(100, 2350) << QPoint(2300, 2350) << 2;
    QTest::newRow("T3 frame right") << QPoint(2300, 2350) << QPoint(2300, 3250) << 2;
    // The ends stand in drawing order, right to left; swapped, the rule would not be found.
    QTest::newRow("T3 frame bottom") << QPoint(2300, 3250) << QPoint(100, 3250) << 2;
    QTest::newRow("T3 frame left") << QPoint(100, 3250) << QPoint(100, 2350) << 2;
    QTest::newRow("T3 storey column") << QPoint(260, 2350) << QPoint(260, 3250) << 2;
    QTest::newRow("T3 verdict column") << QPoint(2125, 2350) << QPoint(2125, 3250) << 2;
    QTest::newRow("T3 below header") << QPoint(100, 2450) << QPoint(2300, 2450) << 2;
    QTest::newRow("T3 between directions") << QPoint(100, 2850) << QPoint(2300, 2850) << 2;
    QTest::newRow("T3 direction column") << QPoint(180, 2450) << QPoint(180, 3250) << 1;
    QTest::newRow("T3 existing narrow") << QPoint(1825, 2450) << QPoint(1825, 3250) << 1;
    QTest::newRow("T3 double rule upper") << QPoint(180, 2648) << QPoint(2300, 2648) << 1;
    QTest::newRow("T3 double rule lower") << QPoint(180, 3052) << QPoint(2300, 3052) << 1;
    QTest::newRow("T3 halving rule") << QPoint(260, 2550) << QPoint(2125, 2550) << 1;
    QTest::newRow("T3 last halving rule") << QPoint(260, 3150) << QPoint(2125, 3150) << 1;
}

void TestChecklistPage::rules()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, penWidth);
    // An empty sheet will do, as no rule depends on a value. The list of one width also demands
    // that the rule is drawn exactly once.
    QCOMPARE(rulesBetween(drawn(MemorySheet()), from, to), QList<int>{penWidth});
}

void TestChecklistPage::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("pointSize");

    // Qt Test turns a plain literal streamed into a QString column into a QString, reading it as
    // UTF-8.
    QTest::newRow("T1 title") << "表－１（ 軸 組 長 さ 算 出 表 ）" << QPoint(150, 200) << 9;
    QTest::newRow("倍") << "倍" << QPoint(1000, 300) << 9;
    QTest::newRow("当該") << "当 該 軸 組 長 さ (ｍ)" << QPoint(1200, 300) << 9;
    QTest::newRow("T1 girder effective") << "けた行" << QPoint(2100, 400) << 9;
    QTest::newRow("T1 last 2F") << "２階" << QPoint(2050, 500) << 9;
    QTest::newRow("T1 1F girder") << "１階" << QPoint(1880, 500) << 9;
    QTest::newRow("type 1") << "（１）土塗り壁又は木ずりを柱の片側 に" << QPoint(150, 600) << 9;
    QTest::newRow("type 1, second line") << "打ち付けたもの" << QPoint(150, 650) << 9;
    QTest::newRow("type 4") << "（４）２）の筋かいをタスキに入れたもの" << QPoint(150, 950) << 9;
    QTest::newRow("type 5 multiplier") << "4.0" << QPoint(950, 1050) << 9;
    QTest::newRow("totals") << "合     計" << QPoint(250, 1250) << 9;
    // This caption has the long-vowel mark "ー" where those of Tables 1 and 3 have "－". Texts are
    // compared character by character, so the two must not be made alike here.
    QTest::newRow("T2 title") << "表ー２（ 必 要 軸 組 長 さ 算 出 表 ）" << QPoint(150, 1400) << 9;
    QTest::newRow("wind") << "風  圧  力  に  対  し  て" << QPoint(1300, 1500) << 9;
    // The opening bracket is full-width here and single-byte in the next row, again a difference
    // the comparison sees.
    QTest::newRow("coefficient, full-width bracket") << "係数（m/㎡)" << QPoint(550, 1600) << 9;
    QTest::newRow("coefficient, wind") << "係数(m/㎡)" << QPoint(1460, 1650) << 9;
    QTest::newRow("floor area") << "床面積 ㎡" << QPoint(260, 1700) << 9;
    QTest::newRow("令43(２)") << "令43(２)" << QPoint(680, 1750) << 9;
    QTest::newRow("T2 required girder") << "けた行" << QPoint(2150, 1850) << 9;
    QTest::newRow("T2 ground storey") << "１階" << QPoint(150, 2050) << 9;
    QTest::newRow("T3 title") << "表－３（ 壁  率  比 算 出 表 ）" << QPoint(150, 2300) << 9;
    QTest::newRow("side area") << "側端部分の面積 (㎡)" << QPoint(400, 2400) << 9;
    QTest::newRow(">1") << ">1" << QPoint(2060, 2400) << 9;
    QTest::newRow("span direction, first") << "張" << QPoint(120, 2500) << 9;
    QTest::newRow("span direction, last") << "向" << QPoint(120, 2700) << 9;
    QTest::newRow("girder direction, first") << "桁" << QPoint(120, 2900) << 9;
    QTest::newRow("girder direction, last") << "向" << QPoint(120, 3100) << 9;
    QTest::newRow("T3 girder 2F") << "2F" << QPoint(200, 3150) << 9;
}

void TestChecklistPage::texts()
{
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(int, pointSize);

    const RecordedPage page = drawn(MemorySheet());
    QList<int> sizes;
    for (const Item &item : page.items()) {
        // Place and text must both match. A text moved by one pixel leaves the list empty and
        // fails the row.
        if (item.kind == Item::Kind::Text && item.from == at && item.text == text)
            sizes << item.pointSize;
    }
    QCOMPARE(sizes, QList<int>{pointSize});
}

void TestChecklistPage::sheetValues_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("value");

    // The expected values follow the pattern of fillDistinct(): 11.01 is laid, type 1, first
    // column.
    QTest::newRow("type 1 laid span 2F") << QPoint(1150, 600) << "11.01";
    QTest::newRow("type 2 laid span 1F") << QPoint(1300, 750) << "12.02";
    QTest::newRow("type 3 laid girder 2F") << QPoint(1450, 850) << "13.03";
    QTest::newRow("type 4 laid girder 1F") << QPoint(1600, 950) << "14.04";
    QTest::newRow("type 5 effective span 2F") << QPoint(1750, 1050) << "25.01";
    QTest::newRow("type 6 laid span 2F") << QPoint(1150, 1150) << "16.01";
    QTest::newRow("type 6 effective girder 1F") << QPoint(2200, 1150) << "26.04";
    QTest::newRow("type 1 effective girder 2F") << QPoint(2050, 600) << "21.03";
    QTest::newRow("type 6 name") << QPoint(150, 1150) << "径９mmの鉄筋";
    // 2.5 is none of the five fixed multipliers, so the count of places in the test stays at one.
    QTest::newRow("type 6 multiplier") << QPoint(950, 1150) << "2.5";
    QTest::newRow("total span 2F") << QPoint(1750, 1250) << "30.01";
    QTest::newRow("total girder 1F") << QPoint(2200, 1250) << "30.04";
    QTest::newRow("floor area 2F") << QPoint(350, 1950) << "40.02";
    QTest::newRow("floor area 1F") << QPoint(350, 2050) << "40.03";
    QTest::newRow("earthquake 2F") << QPoint(900, 1950) << "40.05";
    QTest::newRow("projected girder 2F") << QPoint(1300, 1950) << "40.09";
    QTest::newRow("projected span 1F") << QPoint(1150, 2050) << "40.08";
    QTest::newRow("wind span 2F") << QPoint(1700, 1950) << "40.13";
    QTest::newRow("wind girder 1F") << QPoint(1850, 2050) << "40.16";
    QTest::newRow("required span 1F") << QPoint(2000, 2050) << "40.18";
    QTest::newRow("required girder 2F") << QPoint(2200, 1950) << "40.19";
}

void TestChecklistPage::sheetValues()
{
    QFETCH(QPoint, at);
    QFETCH(QString, value);

    MemorySheet sheet;
    test::fillDistinct(sheet);
    const RecordedPage page = drawn(sheet);
    QCOMPARE(textsAt(page, at.x(), at.y()), QStringList{value});
    // Only its own place holds it.
    int places = 0;
    // The condition adds 1 for each match. The count works because no other field or fixed text on
    // the page reads the same as the value sought.
    for (const Item &item : page.items())
        places += item.kind == Item::Kind::Text && item.text == value;
    QCOMPARE(places, 1);
}

void TestChecklistPage::groupsInOrder()
{
    MemorySheet sheet;
    test::fillDistinct(sheet);
    QStringList groups;
    const RecordedPage page = drawn(sheet);
    for (const Item &item : page.items()) {
        const QString group = groupOf(item);
        // A run of items of one group gives one entry. A group that came back after another would
        // be entered again, so the list of seven also shows that no two groups are mixed.
        if (groups.isEmpty() || groups.last() != group)
            groups << group;
    }
    const QStringList expected{"table 1 rules", "title",         "table 1 texts", "table 2 rules",
                               "table 2 texts", "table 3 rules", "table 3 texts"};
    QCOMPARE(groups, expected);
}

void TestChecklistPage::everythingInsideTheLayout()
{
    // A QRect made from two corners includes both, so rules lying on x 2300 or y 3250 still count
    // as inside.
    const QRect layout(QPoint(100, 100), QPoint(2300, 3250));
    const RecordedPage page = drawn(MemorySheet());
    for (const Item &item : page.items()) {
        // For a text only the top-left corner is tested, not how far it runs.
        QVERIFY2(layout.contains(item.from), qPrintable(item.text));
        if (item.kind == Item::Kind::Line) {
            QVERIFY(layout.contains(item.to));
            // Rules are horizontal or vertical.
            QVERIFY(item.from.x() == item.to.x() || item.from.y() == item.to.y());
        }
    }
}

void TestChecklistPage::titleAtHalfItsWidth_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("600 dpi") << 600;
    QTest::newRow("150 dpi") << 150;
}

// The title's left edge is half its own width at 12 points on the page's
// printer, not the page's centre; the rules keep their pixel positions.
void TestChecklistPage::titleAtHalfItsWidth()
{
    QFETCH(int, dpi);
    // The sheet keeps its size on paper: 4960 x 7016 pixels at 600 dpi, 1240 x 1754 at 150.
    const RecordedPage page = drawn(MemorySheet(), kA4At300 * dpi / 300, dpi);
    // 12 points are 50 pixels at 300 dpi, 100 at 600 and 25 at 150, so the title's x changes with
    // the resolution.
    const QFont font = fonts::pageFont(fonts::kPGothic, qRound(12.0 * dpi / 72.0));
    const int width = QFontMetrics(font).horizontalAdvance(kTitle);
    // With no width the title would be expected at x 0, and the test would say nothing about
    // halving.
    QVERIFY(width > 0);

    QList<QPoint> titles;
    for (const Item &item : page.items()) {
        if (item.kind == Item::Kind::Text && item.text == kTitle) {
            QCOMPARE(item.pointSize, 12);
            titles << item.from;
        }
    }
    QCOMPARE(titles, QList<QPoint>{QPoint(width / 2, 100)});
    QCOMPARE(rulesBetween(page, QPoint(100, 250), QPoint(100, 1300)), QList<int>{1});
}

void TestChecklistPage::coefficientsAreConstant()
{
    // Both the roof choice and the coefficient boxes are varied from what the page prints, so a
    // value taken from either would show up in the lists below.
    for (RoofChoice roof : {RoofChoice::Light, RoofChoice::Heavy}) {
        MemorySheet sheet;
        test::fillDistinct(sheet); // coefficient boxes "0.99" and "0.88"
        sheet.setRoofChoice(roof);
        const RecordedPage page = drawn(sheet);
        QCOMPARE(textsAt(page, 500, 1950), QStringList{"0.21"});
        QCOMPARE(textsAt(page, 700, 1950), QStringList{"0.15"});
        QCOMPARE(textsAt(page, 500, 2050), QStringList{"0.33"});
        QCOMPARE(textsAt(page, 700, 2050), QStringList{"0.29"});
        QCOMPARE(textsAt(page, 1500, 1950), QStringList{"0.50"});
        QCOMPARE(textsAt(page, 1500, 2050), QStringList{"0.50"});
    }
}

// With nothing chosen the type-6 name is empty: no numbered prefix is added.
void TestChecklistPage::typeSixWithoutSelection()
{
    MemorySheet sheet;
    const RecordedPage page = drawn(sheet);
    // The empty name is still drawn: the list holds one empty string, which isn't the same as an
    // empty list.
    QCOMPARE(textsAt(page, 150, 1150), QStringList{QString()});
    // The multiplier of a fresh sheet reads 1.0 although no type is chosen.
    QCOMPARE(textsAt(page, 950, 1150), QStringList{"1.0"});
    sheet.setComboIndex(1);
    QCOMPARE(textsAt(drawn(sheet), 150, 1150), QStringList{"石膏ボード厚12mm以上"});
}

// A text longer than its column runs on over the rule into the next column.
void TestChecklistPage::longValueNotCut()
{
    MemorySheet sheet;
    // Fourteen characters at 9 points, with digits around half of the 37.5 pixels of a full-width
    // one, take some 250 pixels; the next rule is 100 pixels from the text's start.
    const QString longText = QStringLiteral("123456789.0123");
    sheet.setText(QStringLiteral("Edit4"), longText);
    // Empties the neighbouring cell, span 1F, so that dark pixels found there can come from the
    // long text alone.
    sheet.setText(QStringLiteral("Edit25"), QString());
    const RecordedPage page = drawn(sheet);
    QCOMPARE(textsAt(page, 1150, 600), QStringList{longText});

    const QImage image = rendered(page);
    int darkBeyond = 0; // in the span 1F cell, which is empty itself
    // The area keeps 10 pixels off the rules at 1250 and 1400 and lies between the rows' rules at
    // 550 and 700, so no rule is counted as text.
    for (int x = 1260; x < 1390; ++x) {
        for (int y = 600; y < 650; ++y)
            darkBeyond += isDark(image, x, y);
    }
    QVERIFY(darkBeyond > 0);

    // The same cell stays blank with a value of the usual width.
    sheet.setText(QStringLiteral("Edit4"), QStringLiteral("12.34"));
    // The counterpart: five characters end before the area, which shows that the dark pixels above
    // came from the length of the text.
    const QImage usual = rendered(drawn(sheet));
    int darkUsual = 0;
    for (int x = 1260; x < 1390; ++x) {
        for (int y = 600; y < 650; ++y)
            darkUsual += isDark(usual, x, y);
    }
    QCOMPARE(darkUsual, 0);
}

void TestChecklistPage::finalPenAndFont()
{
    RecordedPage page(kA4At300, 300);
    PageCanvas canvas(page);
    // Pen and font start with values the page doesn't use, so a rule or text drawn with whatever
    // was set before would be noticed.
    canvas.setPenWidth(5);
    canvas.setFontSize(20);
    DrawChecklist(canvas, Project());
    QCOMPARE(canvas.penWidth(), 1);
    QCOMPARE(canvas.fontSize(), 9);
    // Table 1's rules are thin whatever the pen was before.
    QCOMPARE(rulesBetween(page, QPoint(100, 250), QPoint(2300, 250)), QList<int>{1});
}

void TestChecklistPage::renderedRules_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("y2");
    QTest::addColumn<QList<int>>("dark");

    // Columns crossing rules, top to bottom.
    QTest::newRow("T1 frame top, thin") << 500 << 240 << 260 << QList<int>{250};
    QTest::newRow("T1 header rules") << 1500 << 340 << 360 << QList<int>{350};
    QTest::newRow("T2 between storeys") << 600 << 1990 << 2010 << QList<int>{2000};
    // A pen of 2 pixels covers the row above and the row named, 2349 and 2350, while a pen of 1
    // covers just its own row. The rows here hold this for the thick rules.
    QTest::newRow("T3 frame top, thick") << 1500 << 2340 << 2360 << QList<int>{2349, 2350};
    QTest::newRow("T3 directions, thick") << 1500 << 2840 << 2860 << QList<int>{2849, 2850};
    QTest::newRow("T3 double rule") << 1500 << 2640 << 2660 << QList<int>{2648, 2652};
    // The scan starts below the header rule at 2450 and ends above the double rule at 2648, so
    // apart from the halving rule a dark row would mean something written in a cell meant to be
    // empty.
    QTest::newRow("T3 halving rule and empty cells") << 1500 << 2460 << 2640 << QList<int>{2550};
}

// The page replayed 1:1 on an A4 sheet at 300 dpi.
void TestChecklistPage::renderedRules()
{
    QFETCH(int, x);
    QFETCH(int, y1);
    QFETCH(int, y2);
    QFETCH(QList<int>, dark);

    const QImage image = rendered(drawn(MemorySheet()));
    // Makes sure of the 1:1 scale, without which the rows in the table would not be page
    // coordinates.
    QCOMPARE(image.size(), kA4At300);
    QCOMPARE(darkRows(image, x, y1, y2), dark);

    const QString save = qEnvironmentVariable("TARVIK_SAVE_PAGE");
    // Set to a file name, the variable has the filled page saved at half size for looking at by
    // eye. Each data row writes the same file again, and a failed save fails the test. Unset or
    // empty, nothing is written.
    if (!save.isEmpty()) {
        MemorySheet sheet;
        test::fillDistinct(sheet);
        QVERIFY(rendered(drawn(sheet))
                    .scaled(kA4At300 / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .save(save));
    }
}

// Supplies main(). The moc output must be included in this source file, as the class with Q_OBJECT
// is declared here and not in a header.
QTEST_MAIN(TestChecklistPage)
#include "tst_checklistpage.moc"
