// Recorded pages as one PDF, and the checklist's PDF of a house checked by the
// rule in force since April 2025, read back with poppler's tools: its pages,
// its title, and every word's box at least 5 mm inside the sheet.
#include "pdftools.h"
#include "sheet/project.h"
#include "core/errors.h"
#include "house2025.h"
#include "report/checklistpage.h"
#include "report/checklistpdf.h"
#include "report/pagespdf.h"
#include "report/recordedpage.h"
#include "sheet/memorysheet.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// 5 mm in points.
constexpr double kRimPoints = 5.0 / 25.4 * 72.0;

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

struct Word {
    QString text;
    QRectF box; // points from the sheet's top-left corner
};

struct Page {
    QSizeF size;
    QList<Word> words;
    QString text() const
    {
        QString all;
        for (const Word &word : words)
            all += word.text;
        return all;
    }
};

// The pages of the PDF with their words, as pdftotext -bbox-layout finds
// them.
QList<Page> pagesOf(const QString &pdf)
{
    QList<Page> pages;
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {"-bbox-layout", pdf, "-"}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            pages.append({QSizeF(a.value("width").toDouble(), a.value("height").toDouble()), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                             QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
            pages.last().words.append({xml.readElementText(), box});
        }
    }
    return pages;
}

QString infoOf(const QString &pdf, const QString &key)
{
    const QString report = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(report).captured(1).trimmed();
}

} // namespace

class TestPagesPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesInOrder();
    void noPages();
    void house2025();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir dir_;
};

void TestPagesPdf::initTestCase()
{
    QVERIFY(dir_.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Tarvik"));
}

QString TestPagesPdf::write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Each page on a sheet of its own, in order, at its place: a text 600
// pixels down at 300 dpi stands 144 points down.
void TestPagesPdf::pagesInOrder()
{
    QList<RecordedPage> pages;
    for (const char *word : {"first", "second", "third"}) {
        RecordedPage page(QSize(2480, 3508), 300);
        PageCanvas canvas(page);
        canvas.textOut(500, 600, QString::fromLatin1(word));
        pages << page;
    }
    const QString pdf = write("three.pdf", PagesPdf(pages, {"三頁", "maker"}));
    TARVIK_NEEDS_PDF_TOOLS();
    QCOMPARE(infoOf(pdf, "Pages"), "3");
    QCOMPARE(infoOf(pdf, "Page size"), "595 x 842 pts (A4)");
    QCOMPARE(infoOf(pdf, "Title"), "三頁");
    QCOMPARE(infoOf(pdf, "Creator"), "maker");
    const QList<Page> read = pagesOf(pdf);
    QCOMPARE(read.size(), 3);
    const char *words[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read[i].words.size(), 1);
        QCOMPARE(read[i].words[0].text, QString::fromLatin1(words[i]));
        QVERIFY(qAbs(read[i].words[0].box.left() - 120) < 1);
        QVERIFY(read[i].words[0].box.top() > 143 && read[i].words[0].box.top() < 150);
    }
}

void TestPagesPdf::noPages()
{
    QVERIFY_THROWS_EXCEPTION(GeneralError, PagesPdf({}, {}));
}

// The house of the new rule with three quasi-bearing walls and long
// details: two pages, the form and its head on the first, Table 4 whole on
// the second, every word 5 mm inside the sheet.
void TestPagesPdf::house2025()
{
    MemorySheet sheet;
    fillHouse2025(sheet);
    const ProjectRule rule = house2025Rule(2, 3);
    const QString pdf = write("house.pdf", ChecklistPdf({.sheet = sheet, .rule = rule, .details = kLongDetails},
                                                        {kLongDetails.name, {}}));
    TARVIK_NEEDS_PDF_TOOLS();
    QCOMPARE(infoOf(pdf, "Pages"), "2");
    QCOMPARE(infoOf(pdf, "Title"), kLongDetails.name);
    const QList<Page> pages = pagesOf(pdf);
    QCOMPARE(pages.size(), 2);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QRectF inside = QRectF(QPointF(0, 0), pages[p].size)
                                  .adjusted(kRimPoints, kRimPoints, -kRimPoints, -kRimPoints);
        for (const Word &word : pages[p].words)
            QVERIFY2(inside.contains(word.box),
                     qPrintable(QStringLiteral("page %1: %2 at %3,%4 - %5,%6")
                                    .arg(p + 1)
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.top())
                                    .arg(word.box.right())
                                    .arg(word.box.bottom())));
    }
    const QString first = pages[0].text();
    for (const QString &text :
         {"構造チェックリスト", "表－３（壁率比算出表）", "作成日：2026/12/16", "建築場所：",
          "設計者：", "令和7年4月施行の壁量基準", "1/2"})
        QVERIFY2(first.contains(text), qPrintable(text + " in " + first));
    const QString second = pages[1].text();
    for (const QString &text :
         {"表－４（追加の壁・準耐力壁等）", "採用倍率", "追加）面材耐力壁1", "追加）面材耐力壁2",
          "準耐）腰壁1", "準耐）腰壁2", "準耐）腰壁3", "準耐力壁等の計", "準耐力壁等の算入", "2/2",
          "作成日：2026/12/16"})
        QVERIFY2(second.contains(text), qPrintable(text + " in " + second));
    QVERIFY(!first.contains("表－４"));
}

QTEST_MAIN(TestPagesPdf)
#include "tst_pagespdf.moc"
