#include "core/fonts.h"
#include "filledsheet.h"
#include "report/checklistpage.h"
#include "report/recordedpage.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tarvik;

namespace {

using Item = RecordedPage::Item;

// An A4 sheet at 300 dpi, in device pixels.
const QSize kA4At300(2480, 3508);
const QString kTitle = QStringLiteral("構 造 チ ェ ッ ク リ ス ト");

RecordedPage drawn(const FieldStore &sheet, QSize size = kA4At300, int dpi = 300)
{
    RecordedPage page(size, dpi);
    PageCanvas canvas(page);
    DrawChecklist(canvas, sheet);
    return page;
}

// The texts drawn with their top-left corner at (x, y).
QStringList textsAt(const RecordedPage &page, int x, int y)
{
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
        if (item.kind == Item::Kind::Line && item.from == from && item.to == to)
            widths << item.penWidth;
    }
    return widths;
}

QImage rendered(const RecordedPage &page)
{
    QImage image(page.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.replay(painter, QRectF(QPointF(0, 0), QSizeF(page.size())));
    painter.end();
    return image;
}

bool isDark(const QImage &image, int x, int y)
{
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
    const QString kind =
        item.kind == Item::Kind::Line ? QStringLiteral(" rules") : QStringLiteral(" texts");
    if (item.kind == Item::Kind::Text && item.text == kTitle)
        return QStringLiteral("title");
    const int y = qMin(item.from.y(), item.kind == Item::Kind::Line ? item.to.y() : item.from.y());
    if (y < 1400)
        return QStringLiteral("table 1") + kind;
    if (y < 2300)
        return QStringLiteral("table 2") + kind;
    return QStringLiteral("table 3") + kind;
}

} // namespace

class TestChecklistPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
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
    fonts::installSubstitutions();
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
    QCOMPARE(rulesBetween(drawn(MemorySheet()), from, to), QList<int>{penWidth});
}

void TestChecklistPage::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("pointSize");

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
    QTest::newRow("T2 title") << "表ー２（ 必 要 軸 組 長 さ 算 出 表 ）" << QPoint(150, 1400) << 9;
    QTest::newRow("wind") << "風  圧  力  に  対  し  て" << QPoint(1300, 1500) << 9;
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
        if (item.kind == Item::Kind::Text && item.from == at && item.text == text)
            sizes << item.pointSize;
    }
    QCOMPARE(sizes, QList<int>{pointSize});
}

void TestChecklistPage::sheetValues_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("value");

    QTest::newRow("type 1 laid span 2F") << QPoint(1150, 600) << "11.01";
    QTest::newRow("type 2 laid span 1F") << QPoint(1300, 750) << "12.02";
    QTest::newRow("type 3 laid girder 2F") << QPoint(1450, 850) << "13.03";
    QTest::newRow("type 4 laid girder 1F") << QPoint(1600, 950) << "14.04";
    QTest::newRow("type 5 effective span 2F") << QPoint(1750, 1050) << "25.01";
    QTest::newRow("type 6 laid span 2F") << QPoint(1150, 1150) << "16.01";
    QTest::newRow("type 6 effective girder 1F") << QPoint(2200, 1150) << "26.04";
    QTest::newRow("type 1 effective girder 2F") << QPoint(2050, 600) << "21.03";
    QTest::newRow("type 6 name") << QPoint(150, 1150) << "径９mmの鉄筋";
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
        if (groups.isEmpty() || groups.last() != group)
            groups << group;
    }
    const QStringList expected{"table 1 rules", "title",         "table 1 texts", "table 2 rules",
                               "table 2 texts", "table 3 rules", "table 3 texts"};
    QCOMPARE(groups, expected);
}

void TestChecklistPage::everythingInsideTheLayout()
{
    const QRect layout(QPoint(100, 100), QPoint(2300, 3250));
    const RecordedPage page = drawn(MemorySheet());
    for (const Item &item : page.items()) {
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
    const RecordedPage page = drawn(MemorySheet(), kA4At300 * dpi / 300, dpi);
    const QFont font = fonts::pageFont(fonts::kPGothic, qRound(12.0 * dpi / 72.0));
    const int width = QFontMetrics(font).horizontalAdvance(kTitle);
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
    QCOMPARE(textsAt(page, 150, 1150), QStringList{QString()});
    QCOMPARE(textsAt(page, 950, 1150), QStringList{"1.0"});
    sheet.setComboIndex(1);
    QCOMPARE(textsAt(drawn(sheet), 150, 1150), QStringList{"石膏ボード厚12mm以上"});
}

// A text longer than its column runs on over the rule into the next column.
void TestChecklistPage::longValueNotCut()
{
    MemorySheet sheet;
    const QString longText = QStringLiteral("123456789.0123");
    sheet.setText(QStringLiteral("Edit4"), longText);
    sheet.setText(QStringLiteral("Edit25"), QString());
    const RecordedPage page = drawn(sheet);
    QCOMPARE(textsAt(page, 1150, 600), QStringList{longText});

    const QImage image = rendered(page);
    int darkBeyond = 0; // in the span 1F cell, which is empty itself
    for (int x = 1260; x < 1390; ++x) {
        for (int y = 600; y < 650; ++y)
            darkBeyond += isDark(image, x, y);
    }
    QVERIFY(darkBeyond > 0);

    // The same cell stays blank with a value of the usual width.
    sheet.setText(QStringLiteral("Edit4"), QStringLiteral("12.34"));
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
    canvas.setPenWidth(5);
    canvas.setFontSize(20);
    DrawChecklist(canvas, MemorySheet());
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
    QTest::newRow("T3 frame top, thick") << 1500 << 2340 << 2360 << QList<int>{2349, 2350};
    QTest::newRow("T3 directions, thick") << 1500 << 2840 << 2860 << QList<int>{2849, 2850};
    QTest::newRow("T3 double rule") << 1500 << 2640 << 2660 << QList<int>{2648, 2652};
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
    QCOMPARE(image.size(), kA4At300);
    QCOMPARE(darkRows(image, x, y1, y2), dark);

    const QString save = qEnvironmentVariable("TARVIK_SAVE_PAGE");
    if (!save.isEmpty()) {
        MemorySheet sheet;
        test::fillDistinct(sheet);
        QVERIFY(rendered(drawn(sheet))
                    .scaled(kA4At300 / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .save(save));
    }
}

QTEST_MAIN(TestChecklistPage)
#include "tst_checklistpage.moc"
