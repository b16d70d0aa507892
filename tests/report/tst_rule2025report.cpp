// The text checklist and the checklist page under the wall-quantity rule in
// force since April 2025; under the older rule both stay as they were.
#include "calc/rule2025.h"
#include "core/cp932.h"
#include "report/checklistpage.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "report/rule2025report.h"
#include "sheet/project.h"
#include "sheet/memorysheet.h"
#include "sheet/projectdetails.h"

#include <QTest>

using namespace tarvik;
using Item = RecordedPage::Item;

namespace {

// The sheet as the new rule's calculation left it (Lw 18.34 / 30.7, wind
// 0.60), the texts typed out.
void fillSheet(MemorySheet &sheet)
{
    const QStringList assignments{"Edit2=40.00",  "Edit5= 7.34",  "Edit7=20.00",  "Edit9=22.00",
                                  "Edit13=12.00", "Edit15=13.20", "Edit17=12.00", "Edit19=13.20",
                                  "Edit3=60.00",  "Edit6=18.42",  "Edit8=30.00",  "Edit10=33.00",
                                  "Edit14=18.00", "Edit16=19.80", "Edit18=18.42", "Edit20=19.80",
                                  "Edit50=12.00", "Edit51=18.42", "Edit52=13.20", "Edit53=19.80"};
    for (const QString &a : assignments)
        sheet.setText(a.section('=', 0, 0), a.section('=', 1));
}

ProjectRule newRule()
{
    ProjectRule rule;
    rule.rule = WallRule::Since2025;
    rule.values.lw2 = "18.34";
    rule.values.lw1 = "30.7";
    rule.values.windCoefficient = "0.60";
    ExtraWall added;
    added.name = "面材+筋かい";
    added.multiplier = "7.5";
    added.lengths = {"1.82", "", "0.91", ""};
    ExtraWall quasi;
    quasi.name = "腰壁";
    quasi.multiplier = "0.6";
    quasi.lengths = {"", "3.64", "", "40"};
    ExtraWall blank; // a row with nothing typed is left out
    rule.values.addedTypes = {added, blank};
    rule.values.quasiWalls = {quasi};
    return rule;
}

QList<RecordedPage> drawn(const FieldStore &sheet, const ProjectRule *rule,
                          const ProjectDetails *details = nullptr)
{
    Project project{.sheet = MemorySheet::copyOf(sheet)};
    if (rule)
        project.rule = *rule;
    if (details)
        project.details = *details;
    return ChecklistPages(project);
}

QStringList textsAt(const RecordedPage &page, int x, int y)
{
    QStringList texts;
    for (const Item &item : page.items())
        if (item.kind == Item::Kind::Text && item.from == QPoint(x, y))
            texts << item.text;
    return texts;
}

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

class TestRule2025Report : public QObject {
    Q_OBJECT

private slots:
    void textUnderTheNewRule();
    void textTable4();
    void textTable4EveryWall();
    void olderRuleTextUnchanged();
    void pageUnderTheNewRule();
    void olderRulePageUnchanged();
    void detailsWithTheNewRule();
    void lwBasisNote_data();
    void lwBasisNote();
};

void TestRule2025Report::textUnderTheNewRule()
{
    MemorySheet sheet;
    fillSheet(sheet);
    const ProjectRule rule = newRule();
    const QStringList lines = ChecklistLines({.sheet = sheet, .rule = rule});
    QCOMPARE(lines.at(3), "令和7年4月施行の壁量基準");
    QCOMPARE(lines.at(34), "|      |           |Lw(cm/㎡) | Lw/100  |軸組長さ+------+------+係数  "
                           "|張り間|けた行| 張り間| けた行|");
    QCOMPARE(lines.at(35),
             "|階数  | 床面積 ㎡ |  令和7年 | 4月施行 |     (m)|張り間|けた行|(m/㎡)|  "
             "    |      |       |       |");
    QCOMPARE(lines.at(37), "| ２階 |    40.00  |   18.34  | 0.1834  |   7.34 |20.00 |22.00 | 0.60 "
                           "|12.00 |13.20 | 12.00 | 13.20 |");
    QCOMPARE(lines.at(39), "| １階 |    60.00  |    30.7  |  0.307  |  18.42 |30.00 |33.00 | 0.60 "
                           "|18.00 |19.80 | 18.42 | 19.80 |");
    for (int i : {34, 35, 37, 39})
        QCOMPARE(cp932::columns(lines.at(i)), 101);
}

void TestRule2025Report::textTable4()
{
    MemorySheet sheet;
    fillSheet(sheet);
    const ProjectRule rule = newRule();
    const QStringList lines = ChecklistLines({.sheet = sheet, .rule = rule});
    const QString rowBorder = "+---------------------------------------+---+------+------+------+-"
                              "-----+------+------+------+------+";
    // Table 2's note on the basis of Lw comes after Table 2, before the blank line.
    QCOMPARE(lines.at(41), "注) Lwの根拠: Lw入力値");
    QCOMPARE(lines.at(42), "");
    QCOMPARE(lines.at(43), "表－３（ 壁率比の計算表 ）");
    const QStringList table4 = lines.mid(63);
    const QStringList expected{
        "",
        "表－４（ 追加の壁・準耐力壁等 ）",
        "+---------------------------------------+---+---------------------------+-------------"
        "--------------+",
        "|                                       | 倍|  当 該 軸 組 長 さ (ｍ)   |      軸 組 長 "
        "さ（ｍ）    |",
        "|                                       |   +-------------+-------------+-------------+"
        "-------------+",
        "|                                       |   |   張り間    |   けた行    |   張り間    "
        "|    けた行   |",
        "|                                       |   +------+------+------+------+------+------+"
        "------+------+",
        "|   軸 組 の 種 類                      | 率| ２階 | １階 | ２階 |  1階 | ２階 | １階 | "
        "２階 | １階 |",
        rowBorder,
        // 7.5 counted as 7.0: 1.82 x 7 = 12.74, 0.91 x 7 = 6.37.
        "|追加）面材+筋かい（倍率7.5）" + spaces(11) +
            "|7.0|  1.82|      |  0.91|      | 12.74| 00.00|  6.37| 00.00|",
        rowBorder,
        // 3.64 x 0.6 = 2.184 rounded down; 40 x 0.6 = 24.
        "|準耐）腰壁" + spaces(29) +
            "|0.6|      |  3.64|      |    40| 00.00|  2.18| 00.00| 24.00|",
        rowBorder,
        "|  準耐力壁等の計" + spaces(55) + "| 00.00|  2.18| 00.00| 24.00|",
        // Half of 12.00, 18.42, 13.20, 19.80, rounded down.
        "|  算入の上限（必要軸組長さの１／２、切り捨て）" + spaces(25) +
            "|  6.00|  9.21|  6.60|  9.90|",
        // Below the cap, and above it (24.00 counts 9.90).
        "|  準耐力壁等の算入（表－１の合計に含む）" + spaces(31) + "| 00.00|  2.18| 00.00|  9.90|",
        "+----------------------------------------------------------------+------+------+------+"
        "------+------+",
    };
    QCOMPARE(table4, expected);
    for (const QString &line : table4.mid(2))
        QCOMPARE(cp932::columns(line), 101);
}

// Every added type and quasi-bearing wall has its row, however many; a
// name too long for the label cell is shortened with "…" so that the typed
// multiplier of a capped wall still shows, and every line keeps the width.
void TestRule2025Report::textTable4EveryWall()
{
    MemorySheet sheet;
    fillSheet(sheet);
    ProjectRule rule = newRule();
    rule.values.addedTypes[0].name = "構造用合板９ｍｍ両面張り＋筋かい４５×９０たすき掛け";
    for (int i = 2; i <= 5; ++i)
        rule.values.quasiWalls.append({QStringLiteral("垂れ壁%1").arg(i), "0.5", {"1", "", "", ""}});
    const QStringList lines = ChecklistLines({.sheet = sheet, .rule = rule});
    const QStringList table4 = lines.mid(lines.indexOf("表－４（ 追加の壁・準耐力壁等 ）") - 1);
    QCOMPARE(table4.at(1), "表－４（ 追加の壁・準耐力壁等 ）");

    QStringList labels;
    for (const QString &line : table4)
        if (line.startsWith("|追加）") || line.startsWith("|準耐）"))
            labels << line.section('|', 1, 1).trimmed();
    QCOMPARE(labels, (QStringList{"追加）構造用合板９ｍｍ両面…（倍率7.5）", "準耐）腰壁",
                                  "準耐）垂れ壁2", "準耐）垂れ壁3", "準耐）垂れ壁4",
                                  "準耐）垂れ壁5"}));
    QCOMPARE(cp932::columns(labels.first()), 39);
    for (const QString &line : table4.mid(2))
        QCOMPARE(cp932::columns(line), 101);
    // The quasi-bearing sum takes in all five: 2.18 on the ground span and
    // 24.00 on the ground girder from 腰壁, 0.50 on the upper span from each
    // of the four others.
    QCOMPARE(table4.at(table4.size() - 4),
             "|  準耐力壁等の計" + spaces(55) + "|  2.00|  2.18| 00.00| 24.00|");
}

void TestRule2025Report::olderRuleTextUnchanged()
{
    MemorySheet sheet;
    fillSheet(sheet);
    ProjectRule older = newRule(); // the new rule's values kept, the older rule chosen
    older.rule = WallRule::Before2025;
    const QStringList lines = ChecklistLines({.sheet = sheet, .rule = older});
    QCOMPARE(lines, ChecklistLines({.sheet = sheet}));
    QCOMPARE(lines.size(), 62);
    QCOMPARE(lines.at(3), "");
    QCOMPARE(lines.at(37), "| ２階 |    40.00  |    0.21  |   0.15  |   7.34 |20.00 |22.00 | 0.50 "
                           "|12.00 |13.20 | 12.00 | 13.20 |");
}

void TestRule2025Report::pageUnderTheNewRule()
{
    MemorySheet sheet;
    fillSheet(sheet);
    const ProjectRule rule = newRule();
    const QList<RecordedPage> pages = drawn(sheet, &rule);
    QCOMPARE(pages.size(), 2);
    const RecordedPage &page = pages.first();
    QCOMPARE(textsAt(page, 1300, 200), QStringList{"令和7年4月施行の壁量基準"});
    QCOMPARE(textsAt(page, 460, 1750), QStringList{"Lw(cm/㎡)"});
    QCOMPARE(textsAt(page, 680, 1750), QStringList{"Lw/100"});
    QCOMPARE(textsAt(page, 500, 1950), QStringList{"18.34"});
    QCOMPARE(textsAt(page, 700, 1950), QStringList{"0.1834"});
    QCOMPARE(textsAt(page, 500, 2050), QStringList{"30.7"});
    QCOMPARE(textsAt(page, 700, 2050), QStringList{"0.307"});
    QCOMPARE(textsAt(page, 1500, 1950), QStringList{"0.60"});
    QCOMPARE(textsAt(page, 1500, 2050), QStringList{"0.60"});
    // Table 4 heads the second page, under the title and the rule's name:
    // the wall's name, its typed and counted multipliers and its values in
    // one row; the quasi-bearing wall's row; what counted.
    const RecordedPage &next = pages.at(1);
    QCOMPARE(textsAt(next, 150, 200), QStringList{"表－４（ 追加の壁・準耐力壁等 ）"});
    QCOMPARE(textsAt(next, 1300, 200), QStringList{"令和7年4月施行の壁量基準"});
    const auto rowOf = [&](const QString &name) {
        QStringList texts;
        int y = -1;
        for (const Item &item : next.items()) {
            if (item.text == name)
                y = item.from.y();
            if (y >= 0 && item.kind == Item::Kind::Text && item.from.y() == y)
                texts << item.text;
        }
        return texts;
    };
    QCOMPARE(rowOf("追加）面材+筋かい"), (QStringList{"追加）面材+筋かい", "7.5", "7.0", "1.82",
                                                     "12.74", "00.00", "0.91", "6.37", "00.00"}));
    QCOMPARE(rowOf("準耐）腰壁"), (QStringList{"準耐）腰壁", "0.6", "0.6", "00.00", "3.64", "2.18",
                                              "00.00", "40", "24.00"}));
    QCOMPARE(rowOf("準耐力壁等の算入（表－１の合計に含む）"),
             (QStringList{"準耐力壁等の算入（表－１の合計に含む）", "00.00", "2.18", "00.00",
                          "9.90"}));
    // Nothing drawn within 5 mm of the sheet's edges.
    for (const RecordedPage &each : pages)
        for (const Item &item : each.items())
            QVERIFY(QRect(60, 60, 2360, 3388).contains(each.bounds(item)));
}

void TestRule2025Report::olderRulePageUnchanged()
{
    MemorySheet sheet;
    fillSheet(sheet);
    ProjectRule older = newRule();
    older.rule = WallRule::Before2025;
    const QList<RecordedPage> withRule = drawn(sheet, &older);
    const QList<RecordedPage> without = drawn(sheet, nullptr);
    QCOMPARE(withRule.size(), 1);
    QCOMPARE(without.size(), 1);
    QCOMPARE(withRule[0].items().size(), without[0].items().size());
    for (int i = 0; i < without[0].items().size(); ++i) {
        QCOMPARE(withRule[0].items().at(i).text, without[0].items().at(i).text);
        QCOMPARE(withRule[0].items().at(i).from, without[0].items().at(i).from);
        QCOMPARE(withRule[0].items().at(i).to, without[0].items().at(i).to);
    }
    QCOMPARE(textsAt(without[0], 500, 1950), QStringList{"0.21"});
    QVERIFY(textsAt(without[0], 1300, 200).isEmpty());
}

// The details' head and the new rule together: the head comes first in the
// text, the rule's name and Table 4 stay; on the page the rule's name joins
// the details in their strip, clear of Table 1's title and of the summary.
void TestRule2025Report::detailsWithTheNewRule()
{
    MemorySheet sheet;
    fillSheet(sheet);
    const ProjectRule rule = newRule();
    const ProjectDetails details{"山田邸", "", "", "2026/12/16"};
    const QStringList lines = ChecklistLines({.sheet = sheet, .rule = rule, .details = details});
    QCOMPARE(lines.at(0), "物件名：山田邸  作成日：2026/12/16");
    QVERIFY(lines.at(1).startsWith("２階張り間 必要 "));
    QCOMPARE(lines.at(3), "");
    QCOMPARE(lines.at(4), "***************************************************");
    QCOMPARE(lines.at(7), "令和7年4月施行の壁量基準");
    QCOMPARE(lines.at(4 + 63 + 1), "表－４（ 追加の壁・準耐力壁等 ）");
    QCOMPARE(lines.mid(4), ChecklistLines({.sheet = sheet, .rule = rule}));

    const QList<RecordedPage> pages = drawn(sheet, &rule, &details);
    const RecordedPage &page = pages.first();
    QVERIFY(textsAt(page, 1300, 200).isEmpty());
    QCOMPARE(textsAt(pages.at(1), 150, 200), QStringList{"表－４（ 追加の壁・準耐力壁等 ）"});
    QStringList strip;
    const Item *ruleName = nullptr;
    for (const Item &item : page.items()) {
        if (item.kind == Item::Kind::Text && item.from.y() == 62) {
            strip << item.text;
            if (item.text == kRule2025Name)
                ruleName = &item;
        }
    }
    QCOMPARE(strip, (QStringList{"物件名：山田邸", "作成日：2026/12/16", "令和7年4月施行の壁量基準"}));
    QVERIFY(ruleName);
    // Clear of every other text of the page.
    for (const Item &item : page.items())
        if (&item != ruleName && item.kind == Item::Kind::Text)
            QVERIFY2(!page.bounds(item).intersects(page.bounds(*ruleName)), qPrintable(item.text));
    QCOMPARE(textsAt(page, 1150, 210).size(), 1);
}

void TestRule2025Report::lwBasisNote_data()
{
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("typed") << QString() << QStringList{"注) Lwの根拠: Lw入力値"};
    QTest::newRow("weights, one line")
        << "荷重から算定 (Σw2=100kN, Σw1=300kN, h=6m, Co=0.2)"
        << QStringList{"注) Lwの根拠: 荷重から算定 (Σw2=100kN, Σw1=300kN, h=6m, Co=0.2)"};
    // Wider than the checklist: split before the arrow.
    QTest::newRow("building data, two lines")
        << "建物仕様から算定: スレート屋根・太陽光あり・サイディング・階高2.9/3.0m・C0=0.2 → "
           "W1=4.1820, W2=1.8863, A2=1.2591"
        << QStringList{"注) Lwの根拠: 建物仕様から算定: スレート屋根・太陽光あり・サイディング・"
                       "階高2.9/3.0m・C0=0.2",
                       "    → W1=4.1820, W2=1.8863, A2=1.2591"};
}

void TestRule2025Report::lwBasisNote()
{
    QFETCH(QString, basis);
    QFETCH(QStringList, lines);
    MemorySheet sheet;
    fillSheet(sheet);
    ProjectRule rule = newRule();
    rule.lwBasis = basis;
    const QStringList text = ChecklistLines({.sheet = sheet, .rule = rule});
    QCOMPARE(text.mid(41, lines.size()), lines);
    QCOMPARE(text.at(41 + lines.size()), "");
    QCOMPARE(text.at(42 + lines.size()), "表－３（ 壁率比の計算表 ）");
    for (const QString &line : lines)
        QVERIFY(cp932::columns(line) <= 101);

    // On the page, under Table 2 and above Table 3's title.
    const RecordedPage page = drawn(sheet, &rule).first();
    QCOMPARE(textsAt(page, 150, 2130), QStringList{lines.at(0)});
    QCOMPARE(textsAt(page, 150, 2190), lines.mid(1));

    // The older rule: no note.
    ProjectRule older = rule;
    older.rule = WallRule::Before2025;
    QVERIFY(textsAt(drawn(sheet, &older).first(), 150, 2130).isEmpty());
    for (const QString &line : ChecklistLines({.sheet = sheet, .rule = older}))
        QVERIFY(!line.startsWith("注) Lwの根拠"));
}

QTEST_MAIN(TestRule2025Report)
#include "tst_rule2025report.moc"
