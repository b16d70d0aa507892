// The checklist over several pages: every mark at least 5 mm inside the
// paper, what the form does not hold on the pages after it, Table 4 whole
// (every row, its headings, the quasi-bearing sums, caps and counted values)
// however many pages it takes, and the form's page unchanged for a project
// without the newer features.
#include "sheet/project.h"
#include "calc/sideportion.h"
#include "core/errors.h"
#include "core/fonts.h"
#include "filledsheet.h"
#include "house2025.h"
#include "report/checklistpage.h"
#include "report/recordedpage.h"
#include "sheet/memorysheet.h"

#include <QTest>
#include <deque>

using namespace tarvik;
using namespace tarvik::test;
using Item = RecordedPage::Item;

Q_DECLARE_METATYPE(tarvik::ProjectRule)
Q_DECLARE_METATYPE(tarvik::ProjectDetails)

namespace {

// 5 mm at 300 dpi, rounded up.
constexpr int kRim = 60;

QStringList textsOf(const RecordedPage &page)
{
    QStringList texts;
    for (const Item &item : page.items())
        if (item.kind == Item::Kind::Text)
            texts << item.text;
    return texts;
}

const Item *textItem(const RecordedPage &page, const QString &text)
{
    for (const Item &item : page.items())
        if (item.kind == Item::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

QString describe(const Item &item)
{
    return QStringLiteral("%1 (%2,%3)-(%4,%5) pen %6 '%7' %8pt")
        .arg(item.kind == Item::Kind::Line ? "line" : "text")
        .arg(item.from.x())
        .arg(item.from.y())
        .arg(item.to.x())
        .arg(item.to.y())
        .arg(item.penWidth)
        .arg(item.text)
        .arg(item.pointSize);
}

// The marks of a page outside the rectangle.
QStringList outside(const RecordedPage &page, const QRect &area)
{
    QStringList out;
    for (const Item &item : page.items()) {
        const QRect bounds = page.bounds(item);
        if (!area.contains(bounds))
            out << QStringLiteral("%1 covers %2,%3 - %4,%5")
                       .arg(describe(item))
                       .arg(bounds.left())
                       .arg(bounds.top())
                       .arg(bounds.right())
                       .arg(bounds.bottom());
    }
    return out;
}

// The pairs of texts of a page that overlap, among the texts from index
// `from` on and all the others.
QStringList overlapping(const RecordedPage &page, qsizetype from = 0)
{
    QStringList out;
    const QList<Item> &items = page.items();
    for (qsizetype i = from; i < items.size(); ++i) {
        if (items[i].kind != Item::Kind::Text || items[i].text.isEmpty())
            continue;
        for (qsizetype j = 0; j < items.size(); ++j) {
            if (j == i || (j >= from && j < i) || items[j].kind != Item::Kind::Text ||
                items[j].text.isEmpty())
                continue;
            if (page.bounds(items[i]).intersects(page.bounds(items[j])))
                out << describe(items[i]) + QStringLiteral(" / ") + describe(items[j]);
        }
    }
    return out;
}

// The pages of a printer whose printable area is the A4 sheet less margins
// (left, top, right, bottom in pixels at 300 dpi), drawn as the preview
// panel draws them.
QList<RecordedPage> printerPages(const FieldStore &sheet, const ProjectDetails *details,
                                 const ProjectRule *rule, const QMargins &margins)
{
    const QRect paper(0, 0, 2480, 3508);
    const QRect printable = paper.marginsRemoved(margins);
    std::deque<RecordedPage> pages;
    const auto make = [&]() -> RecordedPage & {
        pages.emplace_back(printable.size(), 300);
        pages.back().setMarkArea(MarkArea(paper, printable, 300));
        return pages.back();
    };
    PageCanvas canvas(make(), make);
    Project project{.sheet = MemorySheet::copyOf(sheet)};
    if (details)
        project.details = *details;
    if (rule)
        project.rule = *rule;
    DrawChecklist(canvas, project);
    return QList<RecordedPage>(pages.begin(), pages.end());
}

} // namespace

class TestChecklistPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installSubstitutions(); }
    void markArea_data();
    void markArea();
    void marksInsideThePaper_data();
    void marksInsideThePaper();
    void onPrinterPages_data();
    void onPrinterPages();
    void formPageUnchanged();
    void table4EveryRow();
    void table4GoesOn();
    void onePageCanvas();
};

void TestChecklistPages::markArea_data()
{
    QTest::addColumn<QRect>("printable");
    QTest::addColumn<QRect>("area");
    const QRect paper(0, 0, 2480, 3508);
    QTest::newRow("whole sheet") << paper << QRect(kRim, kRim, 2480 - 2 * kRim, 3508 - 2 * kRim);
    // The test printer's A4: 18 pt at the sides, 12 pt at the top and 24 pt
    // at the foot. Only the top lies within 5 mm of the paper.
    QTest::newRow("narrow top margin")
        << QRect(75, 50, 2329, 3358) << QRect(0, kRim - 50, 2329, 3358 - (kRim - 50));
    QTest::newRow("margins wider than 5 mm")
        << QRect(100, 100, 2280, 3308) << QRect(0, 0, 2280, 3308);
}

void TestChecklistPages::markArea()
{
    QFETCH(QRect, printable);
    QFETCH(QRect, area);
    QCOMPARE(MarkArea(QRect(0, 0, 2480, 3508), printable, 300), area);
    // A page taken for the whole sheet.
    QCOMPARE(RecordedPage(QSize(2480, 3508), 300).markArea(),
             QRect(kRim, kRim, 2480 - 2 * kRim, 3508 - 2 * kRim));
}

void TestChecklistPages::marksInsideThePaper_data()
{
    QTest::addColumn<bool>("distinct");
    QTest::addColumn<ProjectRule>("rule");
    QTest::addColumn<ProjectDetails>("details");
    QTest::addColumn<int>("pages");
    const ProjectRule older;
    QTest::newRow("the form") << true << older << ProjectDetails() << 1;
    QTest::newRow("the form with details") << true << older << kLongDetails << 1;
    QTest::newRow("new rule, nothing added") << false << house2025Rule(0, 0) << ProjectDetails() << 2;
    QTest::newRow("new rule, three quasi-bearing walls, details")
        << false << house2025Rule(2, 3) << kLongDetails << 2;
    QTest::newRow("new rule, three pages of walls")
        << false << house2025Rule(50, 50) << kLongDetails << 3;
}

// Every rule and text of every page within 5 mm of the paper's edges; no
// two texts over each other; each page numbered when there are several.
void TestChecklistPages::marksInsideThePaper()
{
    QFETCH(bool, distinct);
    QFETCH(ProjectRule, rule);
    QFETCH(ProjectDetails, details);
    QFETCH(int, pages);
    MemorySheet sheet;
    if (distinct)
        fillDistinct(sheet);
    else
        fillHouse2025(sheet);

    const QList<RecordedPage> drawn = ChecklistPages({.sheet = MemorySheet::copyOf(sheet), .rule = rule, .details = details});
    QCOMPARE(drawn.size(), pages);
    const QRect inside(kRim, kRim, 2480 - 2 * kRim, 3508 - 2 * kRim);
    for (qsizetype p = 0; p < drawn.size(); ++p) {
        const QStringList out = outside(drawn[p], inside);
        QVERIFY2(out.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(p + 1) + out.join('\n')));
        // The form's own texts are as the form has them (a value may run
        // on into the next column); what comes with the newer features
        // covers nothing.
        const qsizetype added = p == 0 ? ChecklistPages({.sheet = MemorySheet::copyOf(sheet)}).first().items().size() : 0;
        const QStringList over = overlapping(drawn[p], added);
        QVERIFY2(over.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(p + 1) + over.join('\n')));
        if (pages > 1)
            QVERIFY2(textItem(drawn[p], QStringLiteral("%1 / %2").arg(p + 1).arg(pages)),
                     qPrintable(textsOf(drawn[p]).join('|')));
    }
}

void TestChecklistPages::onPrinterPages_data()
{
    QTest::addColumn<QMargins>("margins");
    // The test printer's A4 (18 pt, 12 pt, 18 pt, 24 pt), and a printer
    // that prints to 3 mm of every edge.
    QTest::newRow("test printer") << QMargins(75, 50, 75, 100);
    QTest::newRow("3 mm margins") << QMargins(35, 35, 35, 35);
}

// On a printer's page the form stands where it does on any printer, and
// what the project adds stays 5 mm inside the paper: the last row of Table 4
// is printed whole.
void TestChecklistPages::onPrinterPages()
{
    QFETCH(QMargins, margins);
    MemorySheet sheet;
    fillHouse2025(sheet);
    const ProjectRule rule = house2025Rule(2, 3);
    const QList<RecordedPage> pages = printerPages(sheet, &kLongDetails, &rule, margins);
    QCOMPARE(pages.size(), 2);
    const QRect paper = QRect(0, 0, 2480, 3508).translated(-margins.left(), -margins.top());
    const QRect inside = paper.adjusted(kRim, kRim, -kRim, -kRim) &
                         QRect(QPoint(0, 0), pages.first().size());
    for (const RecordedPage &page : pages) {
        const QStringList out = outside(page, inside);
        QVERIFY2(out.isEmpty(), qPrintable(out.join('\n')));
    }
    const Item *counted = textItem(pages[1], QStringLiteral("準耐力壁等の算入（表－１の合計に含む）"));
    QVERIFY(counted);
    QVERIFY(textItem(pages[1], QStringLiteral("準耐）腰壁 3")));
    // The form's Table 1 title where the form puts it, on any printer.
    QVERIFY(textItem(pages[0], QStringLiteral("表－１（ 軸 組 長 さ 算 出 表 ）")));
    QCOMPARE(textItem(pages[0], QStringLiteral("表－１（ 軸 組 長 さ 算 出 表 ）"))->from,
             QPoint(150, 200));
}

// A project of the older rule keeps its one page, item for item, with or
// without a rule value given.
void TestChecklistPages::formPageUnchanged()
{
    MemorySheet sheet;
    fillDistinct(sheet);
    RecordedPage form(QSize(2480, 3508), 300);
    PageCanvas canvas(form);
    DrawChecklist(canvas, {.sheet = MemorySheet::copyOf(sheet)});
    const ProjectRule older;
    const QList<RecordedPage> pages = ChecklistPages({.sheet = MemorySheet::copyOf(sheet), .rule = older});
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().items().size(), form.items().size());
    for (qsizetype i = 0; i < form.items().size(); ++i)
        QCOMPARE(describe(pages.first().items()[i]), describe(form.items()[i]));
    QVERIFY(!textItem(form, QStringLiteral("1 / 1")));
}

// Table 4 on the second page: the headings, every wall with its typed and
// counted multiplier, its lengths and effective lengths under their
// headings, then the quasi-bearing sum, cap and counted value per storey
// and direction.
void TestChecklistPages::table4EveryRow()
{
    MemorySheet sheet;
    fillHouse2025(sheet);
    const ProjectRule rule = house2025Rule(3, 4);
    const QList<RecordedPage> pages = ChecklistPages({.sheet = MemorySheet::copyOf(sheet), .rule = rule});
    QCOMPARE(pages.size(), 2);
    // The first page ends with Table 3 and its number.
    QVERIFY(!textItem(pages[0], QStringLiteral("表－４（ 追加の壁・準耐力壁等 ）")));
    const RecordedPage &page = pages[1];
    for (const QString &heading :
         {"表－４（ 追加の壁・準耐力壁等 ）", "名称", "倍率", "採用倍率", "当 該 軸 組 長 さ (ｍ)",
          "軸 組 長 さ（ｍ）", "構 造 チ ェ ッ ク リ ス ト", "令和7年4月施行の壁量基準"})
        QVERIFY2(textItem(page, heading), qPrintable(heading));

    // The columns' centres, from the storey captions under the headings.
    QList<int> captionX;
    for (const Item &item : page.items())
        if (item.text == u"２階" || item.text == u"１階")
            captionX << page.bounds(item).center().x();
    QCOMPARE(captionX.size(), 8);
    std::sort(captionX.begin(), captionX.end());
    const auto columnOf = [&](const Item &item) {
        const QRect bounds = page.bounds(item);
        for (int c = 0; c < 8; ++c)
            if (qAbs(captionX[c] - (bounds.left() + bounds.right()) / 2) < 75)
                return c;
        return -1;
    };
    // The texts on the row of a name, by column (-1 for the others).
    const auto row = [&](const QString &name) {
        QMap<int, QString> cells;
        const Item *label = textItem(page, name);
        if (!label)
            return cells;
        for (const Item &item : page.items())
            if (item.kind == Item::Kind::Text && item.from.y() == label->from.y() &&
                item.text != name)
                cells.insert(item.from.x() < 1100 ? -item.from.x() : columnOf(item), item.text);
        return cells;
    };

    for (int i = 1; i <= 3; ++i) {
        const QMap<int, QString> cells = row(QStringLiteral("追加）面材耐力壁 %1").arg(i));
        QCOMPARE(cells.values().mid(0, 2), (QStringList{"7.0", "7.5"})); // counted, typed (by x)
        QCOMPARE(cells.value(0), "1.82");
        QCOMPARE(cells.value(4), "12.74"); // 1.82 x 7.0
        QCOMPARE(cells.value(5), "00.00");
    }
    for (int i = 1; i <= 4; ++i) {
        const QMap<int, QString> cells = row(QStringLiteral("準耐）腰壁 %1").arg(i));
        QCOMPARE(cells.value(1), "3.64");
        QCOMPARE(cells.value(3), QString::number(i));
        QCOMPARE(cells.value(5), "2.18"); // 3.64 x 0.6 rounded down
        QCOMPARE(cells.value(7), QStringLiteral("%1.%2").arg(i * 6 / 10).arg(i * 6 % 10) + "0");
    }
    // 4 x 2.18 = 8.72 and 0.6 x (1 + 2 + 3 + 4) = 6.00; the caps are half the
    // required lengths 12.00, 18.42, 13.20, 19.80.
    const QMap<int, QString> sum = row(QStringLiteral("準耐力壁等の計"));
    QCOMPARE(sum.value(5), "8.72");
    QCOMPARE(sum.value(7), "6.00");
    const QMap<int, QString> cap = row(QStringLiteral("算入の上限（必要軸組長さの１／２、切り捨て）"));
    QCOMPARE(cap.values(), (QStringList{"6.00", "9.21", "6.60", "9.90"}));
    const QMap<int, QString> counted = row(QStringLiteral("準耐力壁等の算入（表－１の合計に含む）"));
    QCOMPARE(counted.value(5), "8.72");
    QCOMPARE(counted.value(7), "6.00");
}

// A table longer than a page goes on on the next one under its title and
// headings again; no wall is left out or shown twice.
void TestChecklistPages::table4GoesOn()
{
    MemorySheet sheet;
    fillHouse2025(sheet);
    const ProjectRule rule = house2025Rule(40, 45);
    const QList<RecordedPage> pages = ChecklistPages({.sheet = MemorySheet::copyOf(sheet), .rule = rule, .details = kLongDetails});
    QCOMPARE(pages.size(), 3);
    QStringList names;
    for (qsizetype p = 1; p < pages.size(); ++p) {
        QVERIFY(textItem(pages[p], p == 1 ? QStringLiteral("表－４（ 追加の壁・準耐力壁等 ）")
                                          : QStringLiteral("表－４（ 追加の壁・準耐力壁等 ）（続き）")));
        QVERIFY(textItem(pages[p], QStringLiteral("採用倍率")));
        // Each page after the first is headed by the details.
        QVERIFY(textItem(pages[p], QStringLiteral("作成日：2026/12/16")));
        for (const QString &text : textsOf(pages[p]))
            if (text.startsWith(u"追加）") || text.startsWith(u"準耐）"))
                names << text;
    }
    QStringList expected;
    for (int i = 1; i <= 40; ++i)
        expected << QStringLiteral("追加）面材耐力壁 %1").arg(i);
    for (int i = 1; i <= 45; ++i)
        expected << QStringLiteral("準耐）腰壁 %1").arg(i);
    QCOMPARE(names, expected);
    QVERIFY(textItem(pages[2], QStringLiteral("準耐力壁等の算入（表－１の合計に含む）")));
    QVERIFY(textItem(pages[2], QStringLiteral("3 / 3")));
}

// A canvas of one page cannot take a drawing of more: it says so rather
// than leave pages out.
void TestChecklistPages::onePageCanvas()
{
    MemorySheet sheet;
    fillHouse2025(sheet);
    const ProjectRule rule = house2025Rule(1, 1);
    RecordedPage page(QSize(2480, 3508), 300);
    PageCanvas canvas(page);
    QVERIFY_THROWS_EXCEPTION(GeneralError, DrawChecklist(canvas, {.sheet = MemorySheet::copyOf(sheet), .rule = rule}));
}

QTEST_MAIN(TestChecklistPages)
#include "tst_checklistpages.moc"
