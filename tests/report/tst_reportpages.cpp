// Rows laid out on pages: breaks only between rows, titles kept with what
// follows them, a table's head again on the page it continues on; wrapping
// within a width.
#include "report/recordedpage.h"
#include "report/reportpages.h"
#include "report/reportrows.h"

#include <QTest>

using namespace tarvik;

namespace {

// A row of a fixed height that marks its top with its name and its bottom
// with a rule.
class MarkRow : public ReportRow {
public:
    // The tests name a row by its index in the list of heights, which lets breaksBetweenRows look
    // the height up again from the drawn text.
    MarkRow(QString name, int height, bool keep = false) : name_(std::move(name)), height_(height)
    {
        keepWithNext = keep;
    }
    // Canvas and width are ignored, so the page breaks depend only on the numbers in the test data
    // and not on a font.
    int height(PageCanvas &, int) const override { return height_; }
    void draw(PageCanvas &canvas, int x, int y, int width) const override
    {
        // The name is drawn exactly at y, which is what lets placed() read a row's top from the
        // text's position.
        canvas.textOut(x, y, name_);
        canvas.line(x, y + height_, x + width, y + height_);
    }

private:
    QString name_;
    int height_;
};

PageBody smallBody()
{
    // The body runs from 100 to 900 both across and down, which leaves a margin of 100 pixels on
    // every side of the sheet.
    PageBody body;
    body.size = QSize(1000, 1000);
    body.dpi = 300;
    body.left = 100;
    body.top = 100;
    body.width = 800;
    body.bottom = 900; // 800 pixels of body
    return body;
}

// Per page: the names of the rows in order, with their tops.
QList<QList<std::pair<QString, int>>> placed(const QList<RecordedPage> &pages)
{
    QList<QList<std::pair<QString, int>>> out;
    for (const RecordedPage &page : pages) {
        QList<std::pair<QString, int>> names;
        for (const RecordedPage::Item &item : page.items())
            if (item.kind == RecordedPage::Item::Kind::Text && !item.text.startsWith('#'))
                names.append({item.text, item.from.y()});
        // A page without names still adds an empty list, so an unwanted empty page shows up in the
        // page count.
        out << names;
    }
    return out;
}

QStringList namesOf(const QList<std::pair<QString, int>> &page)
{
    QStringList names;
    for (const auto &[name, y] : page)
        names << name;
    return names;
}

} // namespace

class TestReportPages : public QObject {
    Q_OBJECT

private slots:
    void breaksBetweenRows_data();
    void breaksBetweenRows();
    void frameOnEveryPage();
    void tableHeadRepeated();
    void wrapping_data();
    void wrapping();
    void tableRowGrowsWithItsText();
};

void TestReportPages::breaksBetweenRows_data()
{
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<QList<int>>("kept"); // indexes of rows kept with the next
    QTest::addColumn<QList<QStringList>>("expected");
    // 400 + 400 = 800 fills the body exactly: a row may end on the bottom line itself.
    QTest::newRow("all on one page, the last row ending at the bottom")
        << QList<int>{400, 400} << QList<int>{} << QList<QStringList>{{"0", "1"}};
    QTest::newRow("one pixel more opens a page")
        << QList<int>{400, 401} << QList<int>{} << QList<QStringList>{{"0"}, {"1"}};
    // The title alone would still fit, since 500 + 100 = 600, but with the row after it the sum is
    // 850, so both move to the next page.
    QTest::newRow("a title goes with the row after it")
        << QList<int>{500, 100, 250} << QList<int>{1} << QList<QStringList>{{"0"}, {"1", "2"}};
    // Rows 1 and 2 are both kept, which ties rows 1 to 3 together. After the first 300 pixels
    // their 550 would end at 850, so all three move.
    QTest::newRow("a chain of kept rows moves as one")
        << QList<int>{300, 100, 100, 350} << QList<int>{1, 2}
        << QList<QStringList>{{"0"}, {"1", "2", "3"}};
    // 1200 pixels fit on no page, so the row gets one to itself and the row after it starts
    // another.
    QTest::newRow("a row higher than the body stands alone")
        << QList<int>{100, 1200, 100} << QList<int>{} << QList<QStringList>{{"0"}, {"1"}, {"2"}};
    QTest::newRow("a first row that does not fit is not preceded by an empty page")
        << QList<int>{900} << QList<int>{} << QList<QStringList>{{"0"}};
}

void TestReportPages::breaksBetweenRows()
{
    QFETCH(QList<int>, heights);
    QFETCH(QList<int>, kept);
    QFETCH(QList<QStringList>, expected);
    ReportRows rows;
    for (int i = 0; i < heights.size(); ++i)
        rows << std::make_shared<MarkRow>(QString::number(i), heights[i], kept.contains(i));
    const PageBody body = smallBody();
    const auto pages = placed(LayOutPages(rows, body, {}));
    // The page counts must agree before expected[p] is read in the loop.
    QCOMPARE(pages.size(), expected.size());
    for (int p = 0; p < pages.size(); ++p) {
        QCOMPARE(namesOf(pages[p]), expected[p]);
        // Each page starts at the body's top; the rows follow without gaps
        // and end above the bottom unless a row alone is higher than the body.
        int y = body.top;
        for (const auto &[name, top] : pages[p]) {
            QCOMPARE(top, y);
            y += heights[name.toInt()];
        }
        // A page with a single row is exempt, because that row may be higher than the body.
        if (pages[p].size() > 1)
            QVERIFY2(y <= body.bottom, qPrintable(QString::number(y)));
    }
}

void TestReportPages::frameOnEveryPage()
{
    ReportRows rows;
    // Two rows of 300 pixels fit into 800 and a third would need 900, so five rows make pages of
    // 2, 2 and 1.
    for (int i = 0; i < 5; ++i)
        rows << std::make_shared<MarkRow>(QString::number(i), 300);
    QStringList frames;
    const QList<RecordedPage> pages =
        LayOutPages(rows, smallBody(), [&](PageCanvas &canvas, int number, int count) {
            canvas.textOut(0, 950, QStringLiteral("#%1 / %2").arg(number).arg(count));
        });
    QCOMPARE(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        // The frame's text is the first item of each page, ahead of the rows, and page 1 already
        // names the total of 3. Page numbers count from 1.
        const RecordedPage::Item &first = pages[p].items().first();
        QCOMPARE(first.text, QStringLiteral("#%1 / 3").arg(p + 1));
        QCOMPARE(pages[p].size(), QSize(1000, 1000));
    }
}

void TestReportPages::tableHeadRepeated()
{
    RecordedPage scratch(QSize(1000, 1000), 300);
    PageCanvas canvas(scratch);
    TableBuilder table({{1, CellAlign::Left}, {1, CellAlign::Right}});
    table.head({"見出し", "値"});
    for (int i = 0; i < 30; ++i)
        table.row({QStringLiteral("行%1").arg(i), QString::number(i)});
    const QList<RecordedPage> pages = LayOutPages(table.rows(), smallBody(), {});
    // With a single page the repeated head would go untested.
    QVERIFY(pages.size() >= 2);
    int next = 0;
    for (const RecordedPage &page : pages) {
        QStringList texts;
        for (const RecordedPage::Item &item : page.items())
            if (item.kind == RecordedPage::Item::Kind::Text)
                texts << item.text;
        // Every page opens with the head, then the rows continue in order.
        QCOMPARE(texts.mid(0, 2), (QStringList{"見出し", "値"}));
        // Each row leaves two texts, its name and its number, so the loop steps by two and starts
        // behind the two texts of the head. The counter next runs on across pages, so a row lost,
        // doubled or swapped at a break fails here.
        for (int i = 2; i + 1 < texts.size(); i += 2) {
            QCOMPARE(texts[i], QStringLiteral("行%1").arg(next));
            QCOMPARE(texts[i + 1], QString::number(next));
            ++next;
        }
    }
    // Catches rows missing at the end, which the loop above cannot notice.
    QCOMPARE(next, 30);
}

void TestReportPages::wrapping_data()
{
    // The room is the width of a text in the same font ("" for 10 pixels).
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("expected");
    // The room equals the text's own width, so a line may fill it completely.
    QTest::newRow("fits exactly") << "2.73×9.10 = 24.84"
                                  << "2.73×9.10 = 24.84" << QStringList{"2.73×9.10 = 24.84"};
    // The room would hold the start of the second term, but the break goes back to just after the
    // plus sign, which stays at the end of its line.
    QTest::newRow("breaks after an operator")
        << "1.82×1.5+0.91×2.0+3.64×2.5"
        << "1.82×1.5+0.9" << QStringList{"1.82×1.5+", "0.91×2.0+", "3.64×2.5"};
    QTest::newRow("breaks at a blank, which is dropped")
        << "Tarvik report"
        << "Tarvik rep" << QStringList{"Tarvik", "report"};
    QTest::newRow("no place to break: between characters")
        << "1234567890"
        << "1234" << QStringList{"1234", "5678", "90"};
    QTest::newRow("Japanese breaks between characters")
        << "(1) 土塗り壁又は木ずり"
        << "(1) 土塗り壁又" << QStringList{"(1) 土塗り壁又", "は木ずり"};
    // Only the closing bracket is too wide for the first line. It may not open the next one, so 限
    // moves down with it.
    QTest::newRow("a closing mark stays with the character before it")
        << "倍率（上限）"
        << "倍率（上限" << QStringList{"倍率（上", "限）"};
    // The room is wide enough for both characters, so the break comes from the newline alone.
    QTest::newRow("kept line breaks") << "一\n二"
                                      << "一二三" << QStringList{"一", "二"};
    // At 9 points and 300 dpi a full-width character takes about 38 pixels, far more than the 10
    // of room, yet each line must still take one character.
    QTest::newRow("a character wider than the room stands alone") << "あい"
                                                                  << "" << QStringList{"あ", "い"};
}

void TestReportPages::wrapping()
{
    QFETCH(QString, text);
    QFETCH(QString, room);
    QFETCH(QStringList, expected);
    RecordedPage page(QSize(2480, 3508), 300);
    PageCanvas canvas(page);
    // The size is set before measuring, because the room and the wrapped lines must be measured in
    // the same font.
    canvas.setFontSize(9);
    const int width = room.isEmpty() ? 10 : canvas.textWidth(room);
    const QStringList lines = WrapText(canvas, text, width);
    QCOMPARE(lines, expected);
    // A line of one character is exempt, since it may be wider than the room.
    for (const QString &line : lines)
        if (line.size() > 1)
            QVERIFY2(canvas.textWidth(line) <= width, qPrintable(line));
}

void TestReportPages::tableRowGrowsWithItsText()
{
    RecordedPage page(QSize(2480, 3508), 300);
    PageCanvas canvas(page);
    const auto columns = std::make_shared<const TableColumns>(
        TableColumns{{1, CellAlign::Left}, {1, CellAlign::Right}});
    const TableRow one(columns, {TableCell("短い"), TableCell("1.00")});
    const TableRow three(columns, {TableCell("長い名前の壁\n二行目\n三行目"), TableCell("1.00")});
    const int line = reportstyle::lineHeight(reportstyle::kTextSize, 300);
    // Three lines against one differ by two line heights; whatever else a row's height includes
    // cancels out in the subtraction.
    QCOMPARE(three.height(canvas, 1000) - one.height(canvas, 1000), 2 * line);
    // Drawn, each line of the cell below the one before, inside its cell.
    three.draw(canvas, 100, 200, 1000);
    QList<RecordedPage::Item> texts;
    for (const RecordedPage::Item &item : page.items())
        if (item.kind == RecordedPage::Item::Kind::Text)
            texts << item;
    // Three lines of the first cell and one number. Only the second row is drawn, and asking for
    // heights must not leave texts on the page.
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts[1].from.y() - texts[0].from.y(), line);
    QCOMPARE(texts[2].from.y() - texts[1].from.y(), line);
    QVERIFY(texts[3].from.x() > 600); // the number aligned right in the second half
    // The row starts at 100 and is 1000 wide, so its right edge is 1100, and the number must end
    // at least the cell's padding before it.
    QVERIFY(texts[3].from.x() + canvas.textWidth("1.00") <= 1100 - reportstyle::kCellPadding);
}

// Measuring text needs fonts, so these tests run with an application object.
QTEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
