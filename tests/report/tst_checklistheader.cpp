// The head of both checklists: the project's details and the summary of the
// verdicts, only for a project with details; without them both checklists
// are the form alone.
#include "calc/sideportion.h"
#include "core/cp932.h"
#include "core/fonts.h"
#include "filledsheet.h"
#include "report/checklistheader.h"
#include "report/checklistpage.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "sheet/project.h"
#include "sheet/memorysheet.h"
#include "sheet/projectdetails.h"

#include <QTest>

using namespace tarvik;

namespace {

using Item = RecordedPage::Item;

// The site carries a blank at each end and the designer one inside. The heads expected below show
// the outer blanks gone and the inner one kept, so this one record tests the trimming too.
const ProjectDetails kDetails{QStringLiteral("山田邸新築工事"), QStringLiteral(" 東京都世田谷区 "),
                              QStringLiteral("佐藤 一郎"), QStringLiteral("2026/12/16")};

// The four checks: span 2F short, span 1F sufficient, girder 2F equal
// (sufficient), girder 1F with a required text that is no number.
void setChecks(FieldStore &sheet)
{
    // The required lengths lie in Edit50 to Edit53 and the existing ones in Edit46 to Edit49, both
    // in the order span 2F, span 1F, girder 2F, girder 1F. The leading blanks here must not reach
    // the head: " 20.00" comes out as "20.00".
    sheet.setText(QStringLiteral("Edit50"), QStringLiteral(" 20.00"));
    sheet.setText(QStringLiteral("Edit46"), QStringLiteral(" 15.00"));
    sheet.setText(QStringLiteral("Edit51"), QStringLiteral("12.34"));
    sheet.setText(QStringLiteral("Edit47"), QStringLiteral("15.00"));
    // Equal lengths mark the border of the verdict: 15.00 against 15.00 must give ＯＫ, which a
    // plain "greater than" would miss.
    sheet.setText(QStringLiteral("Edit52"), QStringLiteral("15.00"));
    sheet.setText(QStringLiteral("Edit48"), QStringLiteral("15.00"));
    // A text that can't be compared is shown as typed, and its verdict becomes "－" instead of ＯＫ
    // or ＮＧ.
    sheet.setText(QStringLiteral("Edit53"), QStringLiteral("abc"));
    sheet.setText(QStringLiteral("Edit49"), QStringLiteral(" 9.10"));
}

// Two pairs checked: 1F span short, 1F girder sufficient.
SidePortionResult twoPairsChecked()
{
    // The first value is the storey, the second is true for the span and false for the girder
    // direction, the text is the ratio and the last value the verdict. The pairs not set here keep
    // their defaults and must add nothing to the head.
    SidePortionResult result;
    result.pairs[0] = {1, true, true, true, QStringLiteral("0.42"), false};
    result.pairs[2] = {1, false, true, true, QStringLiteral("0.75"), true};
    return result;
}

// Draws one checklist and hands back the recording. A null sides or details leaves that part of
// the project unset, which is how the tests get the bare form to compare with.
RecordedPage drawn(const FieldStore &sheet, const SidePortionResult *sides,
                   const ProjectDetails *details)
{
    // A4 at 300 dpi: 210 mm / 25.4 * 300 is about 2480 pixels, 297 mm about 3508. boundsOf() must
    // use the same size and resolution, or its rectangles would not fit the items recorded here.
    RecordedPage page(QSize(2480, 3508), 300);
    PageCanvas canvas(page);
    Project project{.sheet = MemorySheet::copyOf(sheet)};
    if (sides)
        project.sidePortions = *sides;
    if (details)
        project.details = *details;
    DrawChecklist(canvas, project);
    return page;
}

// Every item as one text, to compare pages.
QStringList described(const QList<Item> &items)
{
    // Position, pen, size, face and text all go into the line, so two equal lists mean the same
    // items in the same order. The family and the text are filled in by one arg() call, which
    // keeps a percent sign in the one from being read as a place for the other.
    QStringList texts;
    for (const Item &item : items)
        texts << QStringLiteral("%1 %2,%3 %4,%5 pen %6 %7pt %8 %9")
                     .arg(int(item.kind))
                     .arg(item.from.x())
                     .arg(item.from.y())
                     .arg(item.to.x())
                     .arg(item.to.y())
                     .arg(item.penWidth)
                     .arg(item.pointSize)
                     .arg(item.family, item.text);
    return texts;
}

// The rectangle a text item covers on the page.
QRect boundsOf(const Item &item)
{
    // Measuring needs a page but none of its items, so an empty one serves for the items of every
    // page made by drawn().
    return RecordedPage(QSize(2480, 3508), 300).bounds(item);
}

} // namespace

// The slots run in the order declared here. A slot whose name ends in _data isn't a test itself:
// Qt calls it first to fill the rows, then runs the test of the same name once for each row.
class TestChecklistHeader : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so that the texts are drawn and measured with the
    // substituted fonts from the start.
    void initTestCase() { fonts::installSubstitutions(); }
    void textHead();
    void textHeadWithoutSidePortions();
    void detailsLine_data();
    void detailsLine();
    void textCutAtWidth_data();
    void textCutAtWidth();
    void withoutDetailsTextIsTheForm_data();
    void withoutDetailsTextIsTheForm();
    void pageHead();
    void pageHeadClearOfTheForm();
    void pageLongDetails_data();
    void pageLongDetails();
    void withoutDetailsPageIsTheForm_data();
    void withoutDetailsPageIsTheForm();
};

void TestChecklistHeader::textHead()
{
    MemorySheet sheet;
    setChecks(sheet);
    const SidePortionResult sides = twoPairsChecked();
    const QStringList lines = ChecklistLines({.sheet = sheet, .sidePortions = sides, .details = kDetails});
    // Five lines: the details, the span checks, the girder checks, the side portions and a blank
    // line that parts the head from the form. In both lines of checks the upper storey stands
    // left.
    const QStringList head{
        QStringLiteral("物件名：山田邸新築工事  建築場所：東京都世田谷区  設計者：佐藤 一郎  "
                       "作成日：2026/12/16"),
        QStringLiteral(
            "２階張り間 必要 20.00 存在 15.00 ＮＧ   １階張り間 必要 12.34 存在 15.00 ＯＫ"),
        QStringLiteral("２階けた行 必要 15.00 存在 15.00 ＯＫ   １階けた行 必要 abc 存在 9.10 －"),
        QStringLiteral("1階張り間方向 壁率比 0.42 ＮＧ   1階桁行き方向 壁率比 0.75 ＯＫ"),
        QString(),
    };
    QCOMPARE(lines.mid(0, head.size()), head);
    // The 62 lines follow unchanged, beginning with the banner.
    QCOMPARE(lines.size(), head.size() + kChecklistLineCount);
    // Index 5 here, the first line after the blank one.
    QCOMPARE(lines.at(head.size()),
             QStringLiteral("***************************************************"));
    // The same project without details must give exactly the rest, so the head is put in front and
    // changes nothing behind it.
    QCOMPARE(lines.mid(head.size()), ChecklistLines({.sheet = sheet, .sidePortions = sides}));
}

void TestChecklistHeader::textHeadWithoutSidePortions()
{
    // No pair checked (or no result at all): no side-portion line.
    MemorySheet sheet;
    // One filled detail is enough to bring up the whole head, the summary included.
    const ProjectDetails dateOnly{{}, {}, {}, QStringLiteral("2027/01/05")};
    // A fresh sheet reads 00.00 in all eight fields, and 0 against 0 counts as sufficient, hence
    // four times ＯＫ. The blank line follows the girder checks directly.
    const QStringList expected{
        QStringLiteral("作成日：2027/01/05"),
        QStringLiteral(
            "２階張り間 必要 00.00 存在 00.00 ＯＫ   １階張り間 必要 00.00 存在 00.00 ＯＫ"),
        QStringLiteral(
            "２階けた行 必要 00.00 存在 00.00 ＯＫ   １階けた行 必要 00.00 存在 00.00 ＯＫ"),
        QString(),
    };
    // A result whose pairs are all unchecked has to look the same as no result at all; the next
    // calls try both, then the head by itself, where a null pointer stands for the missing result.
    const SidePortionResult unchecked;
    QCOMPARE(ChecklistLines({.sheet = sheet, .sidePortions = unchecked, .details = dateOnly}).mid(0, 4), expected);
    QCOMPARE(ChecklistLines({.sheet = sheet, .details = dateOnly}).mid(0, 4), expected);
    QCOMPARE(ChecklistHeaderLines(dateOnly, sheet, nullptr), expected);
}

void TestChecklistHeader::detailsLine_data()
{
    QTest::addColumn<ProjectDetails>("details");
    QTest::addColumn<QString>("line");
    QTest::newRow("all") << kDetails
                         << QStringLiteral("物件名：山田邸新築工事  建築場所：東京都世田谷区  "
                                           "設計者：佐藤 一郎  作成日：2026/12/16");
    // A value of blanks counts as empty: its label goes with it, and so does the separator,
    // leaving two spaces between the name and the designer and none at the end.
    QTest::newRow("name and designer")
        << ProjectDetails{QStringLiteral("B邸"), QStringLiteral("   "), QStringLiteral("鈴木"), {}}
        << QStringLiteral("物件名：B邸  設計者：鈴木");
    QTest::newRow("site only") << ProjectDetails{{}, QStringLiteral("横浜市"), {}, {}}
                               << QStringLiteral("建築場所：横浜市");
}

void TestChecklistHeader::detailsLine()
{
    QFETCH(ProjectDetails, details);
    QFETCH(QString, line);
    QCOMPARE(DetailsLine(details), line);
}

void TestChecklistHeader::textCutAtWidth_data()
{
    QTest::addColumn<ProjectDetails>("details");
    QTest::addColumn<QStringList>("lines");
    // Sixty double-byte characters take 120 columns, with the label 128, so the name can't fit
    // even on a line of its own.
    const QString a60 = QString(60, QChar(u'あ'));
    const QString a45 = QString(45, QChar(u'あ'));
    const QString date = QStringLiteral("2026/12/16");
    // "物件名：" takes 8 columns and "…" 2: 45 double-byte characters reach
    // column 98; the 46th would take 99 and 100, and with "…" 102.
    QTest::newRow("a name longer than the line")
        << ProjectDetails{a60, {}, {}, {}} << QStringList{QStringLiteral("物件名：") + a45 + "…"};
    // 8 columns of label, 91 of text and 2 for "…" make 101, the full width; a 92nd letter would
    // make 102.
    QTest::newRow("single-byte") << ProjectDetails{QString(120, QLatin1Char('x')), {}, {}, {}}
                                 << QStringList{QStringLiteral("物件名：") +
                                                QString(91, QLatin1Char('x')) + "…"};
    // 101 columns exactly: one line as it is.
    QTest::newRow("exactly 101 columns")
        << ProjectDetails{QString(93, QLatin1Char('x')), {}, {}, {}}
        << QStringList{QStringLiteral("物件名：") + QString(93, QLatin1Char('x'))};
    // Together too long: a line each, the date kept.
    QTest::newRow("a long name and a date")
        << ProjectDetails{QString(40, QChar(u'邸')), QStringLiteral("東京都世田谷区"),
                          QStringLiteral("佐藤 一郎"), date}
        << QStringList{QStringLiteral("物件名：") + QString(40, QChar(u'邸')),
                       QStringLiteral("建築場所：東京都世田谷区"),
                       QStringLiteral("設計者：佐藤 一郎"), QStringLiteral("作成日：") + date};
}

void TestChecklistHeader::textCutAtWidth()
{
    QFETCH(ProjectDetails, details);
    QFETCH(QStringList, lines);
    MemorySheet sheet;
    const QStringList checklist = ChecklistLines({.sheet = sheet, .details = details});
    QCOMPARE(checklist.mid(0, lines.size()), lines);
    // The summary must follow at once. This catches a details line too many, which the comparison
    // of the first lines would not notice.
    QVERIFY(checklist.at(lines.size()).startsWith(QStringLiteral("２階張り間")));
    // The lines expected equal those produced by now, so this holds both to the limit. Columns are
    // counted, not characters, as a double-byte character takes two.
    for (const QString &line : lines)
        QVERIFY(cp932::columns(line) <= 101);
}

void TestChecklistHeader::withoutDetailsTextIsTheForm_data()
{
    QTest::addColumn<ProjectDetails>("details");
    QTest::newRow("empty") << ProjectDetails();
    // The site is a single full-width blank (U+3000), which has to count as blank just like the
    // ordinary spaces of the name.
    QTest::newRow("blanks") << ProjectDetails{QStringLiteral("  "), QStringLiteral("　"), {}, {}};
}

void TestChecklistHeader::withoutDetailsTextIsTheForm()
{
    QFETCH(ProjectDetails, details);
    MemorySheet sheet;
    test::fillDistinct(sheet);
    // Checked side portions are present on purpose: verdicts alone must not bring up a head when
    // there are no details.
    const SidePortionResult sides = twoPairsChecked();
    const QStringList lines = ChecklistLines({.sheet = sheet, .sidePortions = sides, .details = details});
    QCOMPARE(lines.size(), kChecklistLineCount);
    QCOMPARE(lines, ChecklistLines({.sheet = sheet, .sidePortions = sides}));
    QCOMPARE(lines.first(), QStringLiteral("***************************************************"));
}

void TestChecklistHeader::pageHead()
{
    MemorySheet sheet;
    setChecks(sheet);
    const SidePortionResult sides = twoPairsChecked();
    const RecordedPage form = drawn(sheet, &sides, nullptr);
    const RecordedPage page = drawn(sheet, &sides, &kDetails);
    // The form first, unchanged; the head after it.
    QCOMPARE(described(page.items().mid(0, form.items().size())), described(form.items()));
    // What remains after the form's items is the head. This slice is right only while the head is
    // drawn last.
    const QList<Item> head = page.items().mid(form.items().size());

    struct Placed {
        QString text;
        int x, y, size;
    };
    // The details each in a room of its own along the strip above the title
    // (x from the left edge on, see below), the summary beside the title.
    constexpr int kAnyX = -1;
    // The summary stands in two columns, at x 1150 and 1725, its rows 36 pixels apart: 102, 138,
    // 174, 210. Only the first detail has a fixed x; those after it start where the measured
    // widths put them, which depends on the font.
    const QList<Placed> expected{
        {QStringLiteral("物件名：山田邸新築工事"), 100, 62, 7},
        {QStringLiteral("建築場所：東京都世田谷区"), kAnyX, 62, 7},
        {QStringLiteral("設計者：佐藤 一郎"), kAnyX, 62, 7},
        {QStringLiteral("作成日：2026/12/16"), kAnyX, 62, 7},
        {QStringLiteral("２階張り間 必要 20.00 存在 15.00 ＮＧ"), 1150, 102, 7},
        {QStringLiteral("１階張り間 必要 12.34 存在 15.00 ＯＫ"), 1150, 138, 7},
        {QStringLiteral("２階けた行 必要 15.00 存在 15.00 ＯＫ"), 1150, 174, 7},
        {QStringLiteral("１階けた行 必要 abc 存在 9.10 －"), 1150, 210, 7},
        {QStringLiteral("1階張り間方向 壁率比 0.42 ＮＧ"), 1725, 102, 7},
        {QStringLiteral("1階桁行き方向 壁率比 0.75 ＯＫ"), 1725, 138, 7},
    };
    QCOMPARE(head.size(), expected.size());
    for (int i = 0; i < head.size(); ++i) {
        // The head consists of texts alone and draws no rule.
        QCOMPARE(head.at(i).kind, Item::Kind::Text);
        QCOMPARE(head.at(i).text, expected.at(i).text);
        if (expected.at(i).x != kAnyX)
            QCOMPARE(head.at(i).from.x(), expected.at(i).x);
        QCOMPARE(head.at(i).from.y(), expected.at(i).y);
        QCOMPARE(head.at(i).pointSize, expected.at(i).size);
    }
    // The rooms follow each other with a gap, the last ending by the
    // tables' right edge.
    for (int i = 1; i < 4; ++i)
        QVERIFY(boundsOf(head.at(i)).left() > boundsOf(head.at(i - 1)).right() + 20);
    // 2300 is the right edge of the tables, so the strip may not run wider than they do.
    QVERIFY(boundsOf(head.at(3)).right() <= 2300);
    // The pen and font are left as the form leaves them.
    RecordedPage scratch(QSize(2480, 3508), 300);
    PageCanvas canvas(scratch);
    DrawChecklist(canvas, Project{.sheet = sheet, .sidePortions = sides, .details = kDetails});
    QCOMPARE(canvas.penWidth(), 1);
    // The head is written in 7 points, so 9 here means that the size was set back afterwards.
    QCOMPARE(canvas.fontSize(), 9);
}

// The head overlaps nothing the form draws: the details line ends above the
// title, the summary lies right of the title and above Table 1, all within
// the tables' width.
void TestChecklistHeader::pageHeadClearOfTheForm()
{
    MemorySheet sheet;
    // Every value cell should hold a text, so that an overlap with a filled form would be found.
    test::fillDistinct(sheet);
    const SidePortionResult sides = twoPairsChecked();
    const RecordedPage form = drawn(sheet, &sides, nullptr);
    const RecordedPage page = drawn(sheet, &sides, &kDetails);
    const QList<Item> head = page.items().mid(form.items().size());
    QVERIFY(!head.isEmpty());
    QRect formTexts;
    for (const Item &item : form.items()) {
        if (item.kind == Item::Kind::Text && !item.text.isEmpty())
            formTexts |= boundsOf(item);
    }
    for (const Item &item : head) {
        const QRect bounds = boundsOf(item);
        QVERIFY2(bounds.right() <= 2300 && bounds.left() >= 100, qPrintable(item.text));
        // Only texts are compared below. Staying above y 250, where the first rule of the tables
        // lies, is what keeps the head clear of the rules.
        QVERIFY2(bounds.bottom() < 250, qPrintable(item.text)); // Table 1's frame
        for (const Item &other : form.items()) {
            // An empty text covers nothing and is passed over.
            if (other.kind == Item::Kind::Text && !other.text.isEmpty())
                QVERIFY2(!bounds.intersects(boundsOf(other)),
                         qPrintable(item.text + QStringLiteral(" / ") + other.text));
        }
    }
}

void TestChecklistHeader::pageLongDetails_data()
{
    QTest::addColumn<ProjectDetails>("details");
    QTest::addColumn<QStringList>("shortened"); // the labels of the values shortened
    // At 7 points a full-width character is about 29 pixels wide, so 80 of them need some 2300
    // pixels, more than the 2200 between the tables' edges.
    const QString long80 = QString(80, QChar(u'邸'));
    QTest::newRow("a long name")
        << ProjectDetails{long80, QStringLiteral("東京都"), QStringLiteral("佐藤"),
                          QStringLiteral("2026/12/16")}
        << QStringList{QStringLiteral("物件名：")};
    QTest::newRow("everything long")
        << ProjectDetails{long80, long80, long80, QStringLiteral("2026/12/16")}
        << QStringList{QStringLiteral("物件名："), QStringLiteral("建築場所："),
                       QStringLiteral("設計者：")};
    QTest::newRow("a long name, the others short, no date")
        << ProjectDetails{long80, QStringLiteral("横浜市"), QStringLiteral("鈴木"), {}}
        << QStringList{QStringLiteral("物件名：")};
    // The date is free text and may be a whole phrase. Even then it stays uncut, and the name
    // gives up the room.
    QTest::newRow("a long date typed")
        << ProjectDetails{long80, QStringLiteral("横浜市"), QStringLiteral("鈴木"),
                          QStringLiteral("令和8年12月16日（水）着工予定・確認申請前")}
        << QStringList{QStringLiteral("物件名：")};
}

// However long the details, each keeps its label and a room of its own on
// the strip; only a value too long for its room is shortened, with "…",
// and never the date.
void TestChecklistHeader::pageLongDetails()
{
    QFETCH(ProjectDetails, details);
    QFETCH(QStringList, shortened);
    MemorySheet sheet;
    const RecordedPage form = drawn(sheet, nullptr, nullptr);
    const RecordedPage page = drawn(sheet, nullptr, &details);
    QList<Item> strip;
    // The details all have their top edge at y 62 and the summary starts at 102, so the height
    // alone tells the two apart.
    for (const Item &item : page.items().mid(form.items().size()))
        if (item.from.y() == 62)
            strip << item;

    // DetailItems() gives the filled details in the order drawn, which lets strip and filled be
    // walked with one index.
    const QList<DetailItem> filled = DetailItems(details);
    QCOMPARE(strip.size(), filled.size());
    for (qsizetype i = 0; i < strip.size(); ++i) {
        const QString whole = filled[i].label + filled[i].value;
        const QString &shown = strip[i].text;
        if (shortened.contains(filled[i].label)) {
            QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
            // Without its last character, the "…", the text shown must be the beginning of the
            // whole one: cut at the end, with nothing altered before it.
            QVERIFY2(whole.startsWith(shown.chopped(1)), qPrintable(shown));
            // At least three characters of the value must survive beside the "…". For a label of 4
            // characters that means 8 or more in all.
            QVERIFY2(shown.size() > filled[i].label.size() + 3, qPrintable(shown));
        } else {
            QCOMPARE(shown, whole);
        }
        QVERIFY(boundsOf(strip[i]).left() >= 100 && boundsOf(strip[i]).right() <= 2300);
        if (i > 0)
            QVERIFY2(boundsOf(strip[i]).left() > boundsOf(strip[i - 1]).right(), qPrintable(shown));
    }
    // The strip ends above the title.
    for (const Item &item : strip)
        QVERIFY(boundsOf(item).bottom() < 100);
}

void TestChecklistHeader::withoutDetailsPageIsTheForm_data()
{
    // The same rows as for the text, so both checklists agree on what counts as having no details.
    withoutDetailsTextIsTheForm_data();
}

void TestChecklistHeader::withoutDetailsPageIsTheForm()
{
    QFETCH(ProjectDetails, details);
    MemorySheet sheet;
    test::fillDistinct(sheet);
    const SidePortionResult sides = twoPairsChecked();
    QCOMPARE(described(drawn(sheet, &sides, &details).items()),
             described(drawn(sheet, &sides, nullptr).items()));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// below it; without that the link fails.
QTEST_MAIN(TestChecklistHeader)
#include "tst_checklistheader.moc"
