/*
 * Checks how plain text lines are broken into rows and pages for a given font and page size.
 * initTestCase() sets up one fixed-pitch font for all tests. The data rows give page sizes in
 * character widths and line heights; layout() turns them into pixels, and describe() turns the
 * resulting positions back into those units, so the expectations do not depend on the font's real
 * size. Tab stops follow another width and are tested apart, with positions in pixels.
 */
#include "core/fonts.h"
#include "docwin/plaintextlayout.h"

#include <QFont>
#include <QGuiApplication>
#include <QTest>

using namespace tarvik;
using plaintext::Run;

Q_DECLARE_METATYPE(QList<Run>)

namespace {

// The page count, then the runs written as "page:row:column:text", the row and
// column counted in line heights and in widths of "a".
QStringList describe(const QList<plaintext::Page> &pages, const QFontMetricsF &metrics)
{
    const qreal unit = metrics.horizontalAdvance(QLatin1Char('a'));
    // The page count comes first because a page without runs would otherwise leave no trace in the
    // list.
    QStringList lines{QStringLiteral("%1 pages").arg(pages.size())};
    for (qsizetype page = 0; page < pages.size(); ++page) {
        for (const Run &run : pages.at(page)) {
            const qreal row = run.position.y() / metrics.lineSpacing();
            const qreal column = run.position.x() / unit;
            // arg() writes a whole number without decimals, so row 1.0 reads as "1" in the
            // expected text.
            lines << QStringLiteral("%1:%2:%3:%4").arg(page).arg(row).arg(column).arg(run.text);
        }
    }
    return lines;
}

} // namespace

class TestPlainTextLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void tabsAtEightAverageWidths();

private:
    QFont font_;
};

void TestPlainTextLayout::initTestCase()
{
    // The substitutions have to be in place before a font is looked up by the name kGothic.
    fonts::installSubstitutions();
    font_ = QFont(fonts::kGothic);
    font_.setPixelSize(20);
    const QFontMetricsF metrics(font_);
    // The fixtures count on a fixed-pitch face whose full-width characters
    // are two half-width characters wide.
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("あ")),
             2 * metrics.horizontalAdvance(QLatin1Char('a')));
    // The widest and an ordinary letter being equal shows the fixed pitch that the column counts
    // rely on.
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('W')),
             metrics.horizontalAdvance(QLatin1Char('a')));
}

void TestPlainTextLayout::layout_data()
{
    // Page sizes in widths of "a" and line heights.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qreal>("columns");
    QTest::addColumn<qreal>("rows");
    QTest::addColumn<QStringList>("runs");

    QTest::newRow("lines one below the other") << QStringList{"abc", "de"} << 10.0 << 5.0
                                               << QStringList{"1 pages", "0:0:0:abc", "0:1:0:de"};
    QTest::newRow("empty line keeps its row")
        << QStringList{"a", "", "b"} << 10.0 << 5.0 << QStringList{"1 pages", "0:0:0:a", "0:2:0:b"};
    QTest::newRow("no lines, no pages") << QStringList{} << 10.0 << 5.0 << QStringList{"0 pages"};
    QTest::newRow("one empty line is one empty page")
        << QStringList{""} << 10.0 << 5.0 << QStringList{"1 pages"};
    // Touching the right edge is still inside; a row breaks when a character would pass it.
    QTest::newRow("a line exactly as wide as the page")
        << QStringList{"abcde"} << 5.0 << 5.0 << QStringList{"1 pages", "0:0:0:abcde"};
    // Five characters end at 5.0 and the sixth would end at 6.0, past 5.5. The next source line
    // starts on a fresh row after the rest "k".
    QTest::newRow("broken before the character passing the edge")
        << QStringList{"abcdefghijk", "z"} << 5.5 << 5.0
        << QStringList{"1 pages", "0:0:0:abcde", "0:1:0:fghij", "0:2:0:k", "0:3:0:z"};
    // "aあ" is 3 wide and "い" would end at 5, past 4.5, so it moves down whole; "いう" is 4 wide and
    // fits.
    QTest::newRow("double-byte characters stay whole")
        << QStringList{"aあいう"} << 4.5 << 5.0
        << QStringList{"1 pages", "0:0:0:aあ", "0:1:0:いう"};
    // A row takes at least one character even if it is too wide, otherwise the layout could never
    // get past it.
    QTest::newRow("a character wider than the page still prints")
        << QStringList{"あい"} << 1.5 << 5.0 << QStringList{"1 pages", "0:0:0:あ", "0:1:0:い"};
    // A row needs its full height: the third would end at 3.0, past 2.5, so each page holds two.
    QTest::newRow("new page when full")
        << QStringList{"1", "2", "3", "4", "5"} << 10.0 << 2.5
        << QStringList{"3 pages", "0:0:0:1", "0:1:0:2", "1:0:0:3", "1:1:0:4", "2:0:0:5"};
    QTest::newRow("a broken line continues on the next page")
        << QStringList{"abcdef"} << 3.0 << 1.0 << QStringList{"2 pages", "0:0:0:abc", "1:0:0:def"};
}

void TestPlainTextLayout::layout()
{
    QFETCH(QStringList, lines);
    QFETCH(qreal, columns);
    QFETCH(qreal, rows);
    QFETCH(QStringList, runs);
    const QFontMetricsF metrics(font_);
    const QSizeF page(columns * metrics.horizontalAdvance(QLatin1Char('a')),
                      rows * metrics.lineSpacing());
    QCOMPARE(describe(plaintext::layout(lines, metrics, page), metrics), runs);
}

void TestPlainTextLayout::tabsAtEightAverageWidths()
{
    const QFontMetricsF metrics(font_);
    // Tab stops count in the font's average character width, not in the width of "a" used by the
    // other cases.
    const qreal tab = 8 * metrics.averageCharWidth();
    const qreal a = metrics.horizontalAdvance(QLatin1Char('a'));
    // At 2.5 stops wide the page has room for the stops at 0, 1 and 2, but not for stop 3.
    const QSizeF page(2.5 * tab, 10 * metrics.lineSpacing());
    const auto pages =
        plaintext::layout({QStringLiteral("ab\tc\t\td"), QStringLiteral("\tx")}, metrics, page);
    QCOMPARE(pages.size(), 1);
    // A tab ends a run and is not part of its text. After "c" the first tab goes to stop 2; the
    // second breaks the row, so "d" starts at the left edge and the next source line falls on row
    // 2.
    const QList<Run> expected{
        {QPointF(0, 0), QStringLiteral("ab")},
        {QPointF(tab, 0), QStringLiteral("c")},
        // The second tab after "c" would pass the right edge: next row.
        {QPointF(0, metrics.lineSpacing()), QStringLiteral("d")},
        {QPointF(tab, 2 * metrics.lineSpacing()), QStringLiteral("x")},
    };
    QCOMPARE(pages.first(), expected);
    // "c" itself fits on the page, so the break before "d" comes from the tab.
    QVERIFY(tab + a < page.width());
}

QTEST_MAIN(TestPlainTextLayout)
#include "tst_plaintextlayout.moc"
