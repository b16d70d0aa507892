// The 計算書 of three fixed projects, read back from the PDF's word boxes as
// a reviewer's tools read it: every number the verdict rests on is there,
// nothing overlaps, everything stands inside the margins, rows stay whole
// and every page is numbered "n / N".
#include "pdftools.h"
#include "calcreportprojects.h"
#include "core/version.h"
#include "report/calcreport.h"
#include "report/recordedpage.h"
#include "sheet/projectextension.h"
#include "sheet/projectrecord.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace tarvik;
using namespace tarvik::test;

namespace {

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

struct Page {
    double width = 0, height = 0;
    QList<Word> words;
};

// The pages' words with their boxes in points, as pdftotext -bbox-layout
// gives them.
QList<Page> pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {"-bbox-layout", path, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(path));
    QList<Page> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            pages.append({a.value("width").toDouble(), a.value("height").toDouble(), {}});
        } else if (xml.name() == QLatin1String("word")) {
            Word word{{},
                      a.value("xMin").toDouble(),
                      a.value("yMin").toDouble(),
                      a.value("xMax").toDouble(),
                      a.value("yMax").toDouble()};
            word.text = xml.readElementText();
            pages.last().words << word;
        }
    }
    return pages;
}

constexpr double kMargin = 15 / 25.4 * 72; // 15 mm in points

QString describe(const Word &w)
{
    return QStringLiteral("'%1' (%2, %3)-(%4, %5)")
        .arg(w.text)
        .arg(w.xMin, 0, 'f', 1)
        .arg(w.yMin, 0, 'f', 1)
        .arg(w.xMax, 0, 'f', 1)
        .arg(w.yMax, 0, 'f', 1);
}

// The page and the word's index where text is a whole word; -1 when none.
std::pair<int, int> find(const QList<Page> &pages, const QString &text, int from = 0)
{
    for (int p = from; p < pages.size(); ++p)
        for (int i = 0; i < pages[p].words.size(); ++i)
            if (pages[p].words[i].text == text)
                return {p, i};
    return {-1, -1};
}

// The first word that starts with text.
std::pair<int, int> findStart(const QList<Page> &pages, const QString &text)
{
    for (int p = 0; p < pages.size(); ++p)
        for (int i = 0; i < pages[p].words.size(); ++i)
            if (pages[p].words[i].text.startsWith(text))
                return {p, i};
    return {-1, -1};
}

// True when one line of a page (words whose tops lie within 2 points) holds
// every text as a whole word.
bool oneLineHolds(const QList<Page> &pages, const QStringList &texts)
{
    for (const Page &page : pages) {
        for (const Word &first : page.words) {
            if (first.text != texts.first())
                continue;
            bool all = true;
            for (const QString &text : texts) {
                bool found = false;
                for (const Word &w : page.words)
                    found |= w.text == text && qAbs(w.yMin - first.yMin) < 2;
                all &= found;
            }
            if (all)
                return true;
        }
    }
    return false;
}

} // namespace

class TestCalcReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void report_data();
    void report();
    void rowsStayWhole();
    void addedSections_data();
    void addedSections();
    void absentSections();
    void assistantInputs();

private:
    QString writePdf(const ReportFixture &fixture, const QString &name);
    QTemporaryDir dir_;
};

void TestCalcReport::initTestCase()
{
    TARVIK_NEEDS_PDF_TOOLS();
    QVERIFY(dir_.isValid());
    // TARVIK_KEEP_REPORTS=1 keeps the PDFs to look at (the folder is logged).
    if (qEnvironmentVariableIsSet("TARVIK_KEEP_REPORTS")) {
        dir_.setAutoRemove(false);
        qInfo("reports in %s", qPrintable(dir_.path()));
    }
}

QString TestCalcReport::writePdf(const ReportFixture &fixture, const QString &name)
{
    const QString path = dir_.filePath(name + QStringLiteral(".pdf"));
    WriteCalcReportPdf(path, fixture.project, {name, QStringLiteral("Tarvik test")});
    if (!dir_.autoRemove()) {
        // Kept to look at: the project beside its report, to open in the program.
        ProjectRecord record;
        StoreProjectRecord(fixture.project.sheet, record);
        ProjectExtension extension;
        extension.rule = fixture.project.rule.rule;
        extension.rule2025 = fixture.project.rule.values;
        extension.sidePortions = fixture.project.sidePortionGrid;
        extension.details = fixture.project.details;
        extension.building = fixture.project.building;
        extension.lwAssistant = fixture.project.lwAssistant;
        extension.columns = fixture.project.columns;
        extension.nValue = fixture.project.nValue;
        WriteProjectFileWithExtension(dir_.filePath(name + QStringLiteral(".TVD")), record,
                                      extension);
    }
    return path;
}

void TestCalcReport::report_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("minimumPages");
    QTest::newRow("older rule") << 0 << 1;
    QTest::newRow("new rule, added and quasi-bearing walls, side portions") << 1 << 2;
    QTest::newRow("one storey") << 2 << 1;
    QTest::newRow("building, columns, N値") << 3 << 3;
}

void TestCalcReport::report()
{
    QFETCH(int, which);
    QFETCH(int, minimumPages);
    const ReportFixture fixture = which == 0   ? olderRuleHouse()
                                  : which == 1 ? newRuleHouse()
                                  : which == 2 ? oneStoreyHouse()
                                               : buildingHouse();
    const QList<Page> pages = pdfPages(writePdf(fixture, QStringLiteral("report%1").arg(which)));
    QVERIFY(pages.size() >= minimumPages);
    QCOMPARE(qsizetype(CalcReportPages(fixture.project).size()), pages.size());

    // Every number the verdict rests on, as a word of its own.
    for (const QString &number : fixture.numbers)
        QVERIFY2(find(pages, number).first >= 0, qPrintable(number + " is missing"));
    // The sections in order, each title once.
    int page = 0;
    for (const char *title : {"1.", "2.", "3.", "4.", "5.", "6.", "7."}) {
        const auto [p, i] = find(pages, QString::fromLatin1(title), page);
        QVERIFY2(p >= 0, title);
        page = p;
    }

    for (int p = 0; p < pages.size(); ++p) {
        const Page &sheet = pages[p];
        QCOMPARE(qRound(sheet.width), 595); // A4 portrait
        QCOMPARE(qRound(sheet.height), 842);
        const QList<Word> &words = sheet.words;
        for (const Word &w : words) {
            // Inside the margins (a tenth of a point for the PDF's rounding).
            QVERIFY2(w.xMin >= kMargin - 0.1 && w.yMin >= kMargin - 0.1 &&
                         w.xMax <= sheet.width - kMargin + 0.1 &&
                         w.yMax <= sheet.height - kMargin + 0.1,
                     qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(describe(w))));
        }
        for (int i = 0; i < words.size(); ++i) {
            for (int j = i + 1; j < words.size(); ++j) {
                const Word &a = words[i], &b = words[j];
                const double across = qMin(a.xMax, b.xMax) - qMax(a.xMin, b.xMin);
                const double down = qMin(a.yMax, b.yMax) - qMax(a.yMin, b.yMin);
                QVERIFY2(across <= 0.1 || down <= 0.1,
                         qPrintable(QStringLiteral("page %1: %2 overlaps %3")
                                        .arg(p + 1)
                                        .arg(describe(a), describe(b))));
            }
        }
        // The foot: "n / N" and the program with its version, the lowest line.
        double lowest = 0;
        for (const Word &w : words)
            lowest = qMax(lowest, w.yMax);
        QList<Word> foot;
        for (const Word &w : words)
            if (w.yMax > lowest - 2)
                foot << w;
        std::sort(foot.begin(), foot.end(),
                  [](const Word &a, const Word &b) { return a.xMin < b.xMin; });
        QStringList texts;
        for (const Word &w : foot)
            texts << w.text;
        QCOMPARE(
            texts.join(' '),
            QStringLiteral("%1 / %2 Tarvik %3").arg(p + 1).arg(pages.size()).arg(ProgramVersion()));
        // The head: the rule's name on every page.
        const QString rule = which == 0 ? "令和7年改正前の壁量基準" : "令和7年4月施行の壁量基準";
        bool headed = false;
        for (const Word &w : words)
            headed |= w.text == rule && w.yMax < 100;
        QVERIFY2(headed, qPrintable(QStringLiteral("page %1 has no head").arg(p + 1)));
    }
}

// Rows of several lines stay on one page, each cell's lines together: a
// wrapped (b) expression with its b/a, a long wall name with its last
// product, and the long details in section 1.
void TestCalcReport::rowsStayWhole()
{
    const QList<Page> pages = pdfPages(writePdf(newRuleHouse(), QStringLiteral("rows")));
    const auto samePage = [&](const QStringList &words) {
        int page = -1;
        double top = 1e9, bottom = 0;
        for (const QString &text : words) {
            // "…" ends a word's beginning: the cell wraps the rest.
            const auto [p, i] = text.endsWith(QStringLiteral("…"))
                                    ? findStart(pages, text.chopped(1))
                                    : find(pages, text);
            if (p < 0)
                return QStringLiteral("'%1' is missing").arg(text);
            if (page >= 0 && p != page)
                return QStringLiteral("'%1' on page %2, not %3").arg(text).arg(p + 1).arg(page + 1);
            page = p;
            top = qMin(top, pages[p].words[i].yMin);
            bottom = qMax(bottom, pages[p].words[i].yMax);
        }
        // Within one row: at most a few lines high.
        if (bottom - top > 80)
            return QStringLiteral("spread over %1 pt").arg(bottom - top);
        return QString();
    };
    const QList<QStringList> rows{
        {"X1", "2.73×9.10", "1.82×1.5+0.91×2.0+…", "23.75", "2.17"},
        {"N50", "3.7", "10.10"},
        {"筋かい45×…", "7.5", "7.0（上限）", "6.37"},
        {"準防火地域"},
        {"一級建築士事務所"},
    };
    for (const QStringList &row : rows) {
        const QString fault = samePage(row);
        QVERIFY2(fault.isEmpty(), qPrintable(row.join(' ') + ": " + fault));
    }
}

// The building's working of Lw, the column sizes and the joints, each value
// on the line of what it belongs to.
void TestCalcReport::addedSections_data()
{
    QTest::addColumn<QStringList>("line");
    // Section 1: the building data's inputs and the working (by hand from the
    // unit loads: W2' 1.9049, W1 4.2192, α2 0.4515, h 6.75, T 0.2025, A2 1.2612).
    QTest::newRow("roof") << QStringList{"屋根", "スレート屋根"};
    QTest::newRow("wall") << QStringList{"外壁", "サイディング"};
    QTest::newRow("solar") << QStringList{"太陽光発電設備等", "あり（200", "N/㎡）"};
    QTest::newRow("pitch") << QStringList{"屋根勾配(寸)", "4"};
    QTest::newRow("W2'") << QStringList{"W2'", "1.9049"};
    QTest::newRow("W1") << QStringList{"W1", "4.2192"};
    QTest::newRow("α2") << QStringList{"α2", "0.4515"};
    QTest::newRow("h") << QStringList{"h", "6.75"};
    QTest::newRow("T") << QStringList{"T", "0.2025"};
    QTest::newRow("A2") << QStringList{"A2", "1.2612"};
    QTest::newRow("Lw1") << QStringList{"Lw1", "44"};
    QTest::newRow("Lw2") << QStringList{"Lw2", "25"};
    // Section 6: the perimeter columns of the official example at Fc 17.7,
    // 105 mm, l = 3000 − 105 and 3000 − 120.
    QTest::newRow("inputs 2F") << QStringList{"2階", "105", "17.7", "2895"};
    QTest::newRow("inputs 1F") << QStringList{"1階", "105", "17.7", "2880"};
    QTest::newRow("2F perimeter") << QStringList{"2階", "外周", "84", "1/34.4", "ＯＫ"};
    QTest::newRow("1F perimeter") << QStringList{"1階", "外周", "105", "1/27.4", "ＯＫ"};
    QTest::newRow("1F inner, for reference") << QStringList{"1階", "内部（参考）"};
    // Section 7: the 2F corner column, A = 1.5 + 0.5 (brace top):
    // N = 2.00×0.8 − 0.4 = 1.20; the 1F corner column under it:
    // N = 3.00×0.8 + 2.00×0.8 − 1.0 = 3.00 → (ち) 20 kN.
    QTest::newRow("2F column input") << QStringList{"X1Y1上", "2階", "○", "1.5", "30×90", "上端"};
    QTest::newRow("1F column input") << QStringList{"X1Y1", "1階", "○", "3.0", "X1Y1上"};
    QTest::newRow("2F column N")
        << QStringList{"X1Y1上", "2.00×0.8", "−", "0.4", "2.00", "0.8", "1.20", "(に)", "7.5"};
    QTest::newRow("1F column N") << QStringList{"X1Y1", "3.00×0.8", "2.00×0.8", "1.0",
                                                "3.00", "2.00", "(ち)", "20"};
}

void TestCalcReport::addedSections()
{
    QFETCH(QStringList, line);
    static const QList<Page> pages = pdfPages(writePdf(buildingHouse(), QStringLiteral("added")));
    QVERIFY2(oneLineHolds(pages, line), qPrintable(line.join(' ')));
}

// Without a building and columns the column sizes and the joints say so,
// under their numbered headings.
void TestCalcReport::absentSections()
{
    const QList<Page> pages = pdfPages(writePdf(newRuleHouse(), QStringLiteral("absent")));
    for (const QString &heading : {QStringLiteral("6."), QStringLiteral("7.")}) {
        const auto [p, i] = find(pages, heading);
        QVERIFY2(p >= 0, qPrintable(heading));
        const Word &title = pages[p].words[i];
        bool said = false;
        for (const Word &w : pages[p].words)
            said |= w.text == QStringLiteral("記入なし") && w.yMin > title.yMax &&
                    w.yMin < title.yMax + 40;
        QVERIFY2(said, qPrintable(heading + " has no 記入なし"));
    }
}

// Lw adopted from the assistant's weights: section 1 lists what was typed.
void TestCalcReport::assistantInputs()
{
    ReportFixture fixture = newRuleHouse();
    Project &p = fixture.project;
    p.lwAssistant = LwWeights{"6.5", "0.2", "115.2", "253.4", "60", "60"};
    const LwResult adopted = ComputeLw(*p.lwAssistant);
    QVERIFY(adopted.error.isEmpty());
    p.rule.values.lw2 = LwFieldText(adopted.adopted2);
    p.rule.values.lw1 = LwFieldText(adopted.adopted1);
    p.rule.lwBasis = LwBasisNote(p.rule.values, p.building, p.lwAssistant, "60.00", "60.00");
    const QList<Page> pages = pdfPages(writePdf(fixture, QStringLiteral("assistant")));
    for (const QStringList &line : QList<QStringList>{{"荷重から", "h", "6.5"},
                                                      {"荷重から", "Σw2", "115.2"},
                                                      {"荷重から", "Σw1", "253.4"},
                                                      {"荷重から", "Af2", "60"},
                                                      {"荷重から", "Co", "0.2"}})
        QVERIFY2(oneLineHolds(pages, line), qPrintable(line.join(' ')));
    // Not the building's working: the project has no building data.
    QCOMPARE(find(pages, QStringLiteral("W2'")).first, -1);
}

QTEST_MAIN(TestCalcReport)
#include "tst_calcreport.moc"
