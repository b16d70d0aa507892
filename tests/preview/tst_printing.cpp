/*
 * Drives the program's print and preview commands against the test printer and checks both the
 * recorded page in the panel and the document that comes out. A command draws into the PrevX
 * panel's page, the page is replayed on the shared printer at 300 dpi, and the finished document
 * is found again by the job title set on the panel beforehand. The two windows, the panel in Form2
 * and the printer outlive a single test, so page, title, zoom, sheet text and current tab carry
 * over unless something puts them back. The tests run in the order the slots are declared, and
 * some starting conditions rest on that order.
 */
#include "app/application.h"
#include "app/commands.h"
#include "app/form1.h"
#include "core/errors.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "printertestsupport.h"
#include "report/recordedpage.h"
#include "report/checklistpage.h"
#include "report/reportcommands.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/project.h"

#include "../report/house2025.h"

#include <QAction>
#include <QPrintEngine>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Tells ink from paper in a grey rendering. The pages are rendered without anti-aliasing, so a
// black rule on white leaves no blended edge pixels and the middle of the scale is a sufficient
// limit.
bool isDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The print dialog as the user may leave it: with a page range or only the
// even pages chosen, which Qt hands to the printing system.
class SelectingDialogs : public ScriptedDialogs {
public:
    // Alternating option names and values, for example "page-ranges", "2-3". Empty means that the
    // print engine's property is not touched.
    QStringList cupsOptions;
    // When set, pages 2 to 3 are chosen. A one-page document has neither, so a selection that took
    // effect would leave nothing to print.
    bool pageRange = false;

    // Changes the caller's printer first and then lets the base class give the scripted answer, as
    // a real dialog has already stored the choices when it returns. The changes are made whatever
    // the answer is.
    bool print(QWidget *parent, QPrinter &printer) override
    {
        if (pageRange) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
        }
        // QPrinter has no setter for these options, so they go in through the print engine's
        // property.
        if (!cupsOptions.isEmpty())
            printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                               cupsOptions);
        return ScriptedDialogs::print(parent, printer);
    }

    // A printer of another resolution chosen in the set-up dialog.
    bool printerSetup(QWidget *parent, QPrinter &printer) override
    {
        // Set before the answer is given, so the cancelled case also hands back a printer whose
        // resolution was changed.
        printer.setResolution(600);
        return ScriptedDialogs::printerSetup(parent, printer);
    }
};

// Joins the words without separators. A phrase that the document splits into several words is
// still found by contains(), but the end of one word and the start of the next can also form a
// match.
QString printedText(const QString &path)
{
    QString text;
    for (const PdfWord &word : pdfWords(path))
        text += word.text;
    return text;
}

} // namespace

// The declaration order of the slots matters: previewPage expects the window's starting tab, and
// the tests after it switch to the preview tab without switching back.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void printPagesReplaysOneToOne();
    void print1PrintsOneSheet_data();
    void print1PrintsOneSheet();
    void print1Cancelled();
    void drawingFailureWhilePrinting_data();
    void drawingFailureWhilePrinting();
    void drawingFailureWhilePreviewing();
    void print1PrintsTheChecklist();
    void printerSetupKeepsTheResolution_data();
    void printerSetupKeepsTheResolution();
    void previewPage();
    void previewTwiceShowsTheLatest();
    void printsEveryPageInsideThePaper();
    void previewPagesThrough();

private:
    // Empty until initTestCase has run initApplication and built the windows; the helpers below
    // dereference it unchecked. One pair serves all the tests.
    std::unique_ptr<Windows> windows_;
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    TPrevX &prevx() { return *form2().findChild<TPrevX *>("PrevX"); }
    // Searches Form1 only, because Form2 has actions of its own under some of the same names, such
    // as PrintSetup1. The command has run by the time trigger() returns, so its effects can be
    // checked on the next line.
    void trigger(const char *action)
    {
        form1().findChild<QAction *>(QLatin1String(action))->trigger();
    }
};

void TestPrinting::initTestCase()
{
    initApplication();
    QVERIFY2(printerInstalled(), "no printer: is the test_printer fixture running?");
    // Documents are collected from this directory. Checking it here gives one clear failure
    // instead of a wait that finds nothing in each printing test.
    QVERIFY(!qEnvironmentVariable("TARVIK_PDF_DIR").isEmpty());
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("tarvik")));
}

void TestPrinting::cleanup()
{
    // Each test starts from the program's settings.
    keepProgramSettings(appPrinter());
    // print1PrintsOneSheet checks that printing leaves the window hidden, which only means
    // something if it was hidden before. The current tab is not reset here.
    form2().hide();
}

// Uses a panel of its own instead of the window's, so drawing, closing and printing are tested
// without any menu command.
void TestPrinting::printPagesReplaysOneToOne()
{
    TPrevX panel;
    const QString title = uniqueJobTitle("pages");
    panel.setProperty("Title", title);
    panel.OpenPage();
    tarvik::PageCanvas &canvas = *panel.PageCanvas();
    canvas.setPenWidth(4);
    canvas.line(100, 1000, 2300, 1000);
    canvas.setFontSize(12);
    canvas.textOut(500, 600, QStringLiteral("Tarvik 構造"));
    panel.ClosePage();
    // With a single page this keeps the first page to print at 1.
    panel.SetFromPage(1);
    panel.PrintPages();

    const QStringList printed = waitForPrintout(title);
    QCOMPARE(printed.size(), 1);
    const PdfInfo info = pdfInfo(printed[0]);
    QCOMPARE(info.pages, 1);
    QCOMPARE(info.pageSize, "595 x 842 pts (A4)");
    QCOMPARE(info.title, title);

    // 300 device pixels to the inch from the printable area's corner, which
    // lies 18 pt from the left and 12 pt from the top of the sheet.
    const QList<PdfWord> words = pdfWords(printed[0]);
    // The space in the drawn text separates it into two words, which come back in reading order.
    QCOMPARE(words.size(), 2);
    QCOMPARE(words[0].text, "Tarvik");
    QCOMPARE(words[1].text, QStringLiteral("構造"));
    // One device pixel is 72 / 300 = 0.24 pt, so x 500 lies 120 pt from the printable area and 138
    // pt from the sheet's edge.
    QVERIFY2(qAbs(words[0].xMin - (18 + 500 * 0.24)) < 1.0,
             qPrintable(QString::number(words[0].xMin)));
    // The y given to textOut is the top of the text: 12 + 144 = 156 pt. The range from 155 to 162
    // is wider downwards because the word's box may begin a little below that.
    QVERIFY2(words[0].yMin > 12 + 600 * 0.24 - 1 && words[0].yMin < 12 + 600 * 0.24 + 6,
             qPrintable(QString::number(words[0].yMin)));
    // 12 points high, give or take the face's own spacing.
    QVERIFY2(words[1].yMax - words[1].yMin > 9 && words[1].yMax - words[1].yMin < 18,
             qPrintable(QString::number(words[1].yMax - words[1].yMin)));

    // The rule, rendered at the printer's resolution: from x 75 + 100 to
    // 75 + 2300 at y 50 + 1000, 4 pixels wide.
    const QImage sheet = renderPdf(printed[0], 300);
    // 595 x 842 pt at 300 dpi is about 2479.2 x 3508.3 pixels, so the renderer's rounding may
    // shift either side by one.
    QVERIFY2(qAbs(sheet.width() - 2480) <= 1 && qAbs(sheet.height() - 3508) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(sheet.width()).arg(sheet.height())));
    // The rule runs from x 175 to 2375 around y 1050. The dark probes lie 2 pixels inside its
    // ends. The light ones lie 4 pixels beyond them, which leaves room for a square pen cap of
    // half the width, and 6 pixels above and below.
    QVERIFY(isDark(sheet, 1200, 1050));
    QVERIFY(isDark(sheet, 75 + 102, 1050));
    QVERIFY(isDark(sheet, 75 + 2298, 1050));
    QVERIFY(!isDark(sheet, 75 + 96, 1050));
    QVERIFY(!isDark(sheet, 75 + 2304, 1050));
    QVERIFY(!isDark(sheet, 1200, 1044));
    QVERIFY(!isDark(sheet, 1200, 1056));
}

void TestPrinting::print1PrintsOneSheet_data()
{
    // Every row but the first selects pages that a one-page document lacks or skips. All rows
    // expect the same single sheet, so a selection passed on to the printing system shows up as a
    // missing document.
    QTest::addColumn<bool>("pageRange");
    QTest::addColumn<QStringList>("cupsOptions");
    QTest::newRow("whole document") << false << QStringList();
    QTest::newRow("pages 2 to 3") << true << QStringList{"page-ranges", "2-3"};
    QTest::newRow("even pages only") << false << QStringList{"page-set", "even"};
    QTest::newRow("range and even pages")
        << true << QStringList{"page-ranges", "2-3", "page-set", "even"};
}

void TestPrinting::print1PrintsOneSheet()
{
    QFETCH(bool, pageRange);
    QFETCH(QStringList, cupsOptions);
    SelectingDialogs dialogs;
    dialogs.pageRange = pageRange;
    dialogs.cupsOptions = cupsOptions;
    dialogs.printAnswers.enqueue(true);
    const QString title = uniqueJobTitle("print1");
    // Has to be set before the command runs: the job takes its name from the panel, and
    // waitForPrintout looks for that name.
    prevx().setProperty("Title", title);

    trigger("Print1");
    QCOMPARE(dialogs.texts("print").size(), 1);
    QVERIFY(dialogs.errors().isEmpty());
    // The document window stays as it was; the panel keeps the printed page.
    QVERIFY(!form2().isVisible());
    QCOMPARE(prevx().PageCount(), 1);
    QVERIFY(!prevx().PageCanvas());

    const QStringList printed = waitForPrintout(title);
    QCOMPARE(printed.size(), 1);
    const PdfInfo info = pdfInfo(printed[0]);
    QCOMPARE(info.pages, 1);
    QCOMPARE(info.pageSize, "595 x 842 pts (A4)");
    QCOMPARE(appPrinter().resolution(), 300);
}

void TestPrinting::print1PrintsTheChecklist()
{
    ScriptedDialogs dialogs;
    dialogs.printAnswers.enqueue(true);
    // Goes into the window's own sheet, because Print1 prints what the window holds. The value
    // stays there for the tests that follow.
    form2().sheet().setText("Edit2", "47.11");
    trigger("K22"); // 47.11 x 0.15 gives 7.06
    const QString title = uniqueJobTitle("checklist");
    prevx().setProperty("Title", title);

    trigger("Print1");
    QVERIFY(dialogs.errors().isEmpty());
    const QStringList printed = waitForPrintout(title);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(pdfInfo(printed[0]).pages, 1);
    QString text;
    for (const PdfWord &word : pdfWords(printed[0]))
        text += word.text;
    QVERIFY2(text.contains("構造チェックリスト"), qPrintable(text));
    QVERIFY2(text.contains("表－１（軸組長さ算出表）"), qPrintable(text));
    QVERIFY2(text.contains("47.11"), qPrintable(text));
    // 47.11 x 0.15 is 7.0665, which is cut to two decimals; rounding would print 7.07.
    QVERIFY2(text.contains("7.06"), qPrintable(text));
}

void TestPrinting::print1Cancelled()
{
    ScriptedDialogs dialogs;
    dialogs.printAnswers.enqueue(false);
    TPrevX &panel = prevx();
    // A line with recognisable end points marks the old page, so that a redrawn page can be told
    // from an untouched one.
    panel.OpenPage();
    panel.PageCanvas()->line(1, 2, 3, 4);
    panel.ClosePage();
    trigger("Print1");
    QCOMPARE(dialogs.texts("print").size(), 1);
    QVERIFY(dialogs.errors().isEmpty());
    // Nothing was drawn again: the old page is still there.
    QCOMPARE(panel.Page(1)->items().size(), 1);
    QCOMPARE(panel.Page(1)->items()[0].to, QPoint(3, 4));
}

void TestPrinting::drawingFailureWhilePrinting_data()
{
    QTest::addColumn<bool>("failsFirst");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("notPrinted");
    QTest::newRow("after the checklist")
        << false
        << QStringList{"構造チェックリスト", "表－１（軸組長さ算出表）", "3.25", "12.34",
                       "表ー２（必要軸組長さ算出表）", "47.11", "表－３"}
        << QStringList{"読めない欄"};
    // The page is still sent when the drawing fails at once: one document with one page is
    // expected, with none of the checklist's text on it.
    QTest::newRow("before anything is drawn")
        << true << QStringList{} << QStringList{"構造チェックリスト", "3.25", "47.11"};
}

// The page is printed as far as it was drawn, and the failure reaches the
// error box after that.
void TestPrinting::drawingFailureWhilePrinting()
{
    QFETCH(bool, failsFirst);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, notPrinted);
    ScriptedDialogs dialogs;
    Project project;
    project.sheet.setText("Edit21", "3.25");
    project.sheet.setText("Edit46", "12.34");
    project.sheet.setText("Edit2", "47.11");
    const QString title = uniqueJobTitle("failing");
    TPrevX &panel = prevx();
    panel.setProperty("Title", title);
    QStringList printedBeforeTheError;
    bool closedBeforeTheError = false;
    // Runs while the error box is being shown. If the job were sent only after the box, the wait
    // in here would give up without a path and the size check below would fail; likewise an open
    // canvas at this moment means that the page was not closed first.
    dialogs.onMessage = [&](const QString &) {
        closedBeforeTheError = !panel.PageCanvas();
        printedBeforeTheError = waitForPrintout(title);
    };

    // runCommand stands in for a menu command: it catches the error that printDrawing lets through
    // and shows it in the box, with a full stop added to the message.
    runCommand([&] {
        reportcommands::printDrawing(panel, [&](PageCanvas &canvas) {
            if (!failsFirst)
                DrawChecklist(canvas, project);
            // In the first row the whole checklist is already on the canvas at this point, so all
            // of it has to appear on paper although the drawing failed.
            throw GeneralError(QStringLiteral("読めない欄 Edit99"));
        });
    });

    QCOMPARE(dialogs.errors(), QStringList{QStringLiteral("読めない欄 Edit99.")});
    QVERIFY(closedBeforeTheError);
    QCOMPARE(printedBeforeTheError.size(), 1);
    QCOMPARE(pdfInfo(printedBeforeTheError[0]).pages, 1);
    const QString text = printedText(printedBeforeTheError[0]);
    for (const QString &word : printed)
        QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" missing in ") + text));
    for (const QString &word : notPrinted)
        QVERIFY2(!text.contains(word), qPrintable(word + QStringLiteral(" printed in ") + text));
    QCOMPARE(panel.PageCount(), 1);
}

// The failure reaches the error box; the page stays open and is not shown,
// and the next preview starts over.
void TestPrinting::drawingFailureWhilePreviewing()
{
    ScriptedDialogs dialogs;
    TPrevX &panel = prevx();
    // The line from (7, 7) marks the earlier page. It must be gone afterwards, which shows that
    // the failed preview had already replaced that page when the error came.
    panel.OpenPage();
    panel.PageCanvas()->line(7, 7, 9, 9);
    panel.ClosePage();

    runCommand([&] {
        reportcommands::previewDrawing(panel, [](PageCanvas &canvas) {
            canvas.line(1, 1, 2, 2);
            throw GeneralError(QStringLiteral("読めない欄 Edit2"));
        });
    });

    QCOMPARE(dialogs.errors(), QStringList{QStringLiteral("読めない欄 Edit2.")});
    // A canvas that still exists means that the page was not closed. This differs from printing,
    // where the page is closed before the error is reported.
    QVERIFY(panel.PageCanvas());
    QCOMPARE(panel.PageCount(), 1);
    for (const RecordedPage::Item &item : panel.Page(1)->items())
        QVERIFY(item.from != QPoint(7, 7));

    runCommand([&] { reportcommands::previewChecklist(panel, Project()); });
    // The list of errors keeps growing within a test, so a count of 1 means that the second
    // preview added none.
    QCOMPARE(dialogs.errors().size(), 1);
    QVERIFY(!panel.PageCanvas());
    QCOMPARE(panel.PageCount(), 1);
    QVERIFY(!panel.Page(1)->isEmpty());
}

void TestPrinting::printerSetupKeepsTheResolution_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestPrinting::printerSetupKeepsTheResolution()
{
    QFETCH(bool, accepted);
    SelectingDialogs dialogs;
    // Both answers are tested, since the dialog sets 600 dpi on the printer it is given in either
    // case.
    dialogs.printerSetupAnswers.enqueue(accepted);
    trigger("PrintSetup1");
    QCOMPARE(dialogs.texts("printerSetup").size(), 1);
    QVERIFY(dialogs.errors().isEmpty());
    // The page is still drawn at 300 dpi on the chosen printer.
    QCOMPARE(appPrinter().resolution(), 300);
    QCOMPARE(appPrinter().printerName(), "tarvik-pdf");
    // A new panel takes its page size from the printer as it is now. At 600 dpi the page would
    // have about twice as many pixels each way, and drawings made for 300 dpi would come out at
    // half size.
    TPrevX panel;
    panel.OpenPage();
    QCOMPARE(panel.PrinterPixelsY(), 300);
    QCOMPARE(panel.Page(1)->size(), QSize(2329, 3358));
}

void TestPrinting::previewPage()
{
    ScriptedDialogs dialogs;
    QWidget *zoomBar = form2().topPanel();
    // isHidden() tells whether the bar itself was hidden. isVisible() would be false for any child
    // here, because the window is not shown yet.
    const bool zoomBarShown = !zoomBar->isHidden();
    // Holds because no earlier slot switches the tab; N4 is first triggered below.
    QCOMPARE(form2().pageControl()->currentWidget()->objectName(), "TabSheet3");

    trigger("N4");
    QVERIFY(dialogs.errors().isEmpty());
    QVERIFY(form2().isVisible());
    QCOMPARE(form2().pageControl()->currentWidget()->objectName(), "TabSheet2");
    QCOMPARE(!zoomBar->isHidden(), zoomBarShown);

    // PrevX at the top-left corner of ScrollBox1 on the preview page.
    auto *scrollBox = form2().page(Form2::Page::Preview)->findChild<QScrollArea *>("ScrollBox1");
    QVERIFY(scrollBox);
    QCOMPARE(scrollBox->widget(), &prevx());
    QCOMPARE(prevx().pos(), QPoint(0, 0));
    // A panel created on its own starts at 25, so 50 is what the document window sets.
    QCOMPARE(prevx().ZoomScale(), 50);
    QCOMPARE(prevx().PageCount(), 1);
    QVERIFY(!prevx().PageCanvas());
    QVERIFY(QTest::qWaitForWindowExposed(&form2()));
    QCoreApplication::processEvents();
    // At zoom 50 the scale is 96 / 300 x 0.5 = 0.16: 2479 x 3508 printer pixels become 397 x 561,
    // and the rim of 10 pixels on each side makes 417 x 581.
    QCOMPARE(prevx().size(), QSize(417, 581));
    // The scroll box scrolls over the sheet.
    QCOMPARE(scrollBox->verticalScrollBar()->maximum() > 0, scrollBox->viewport()->height() < 581);
    prevx().grab().save(QStringLiteral("/tmp/tarvik-n4-preview.png"));
    QVERIFY(dialogs.errors().isEmpty());

    // The zoom bar's request resizes the panel.
    prevx().setProperty("ZoomScale", 100);
    // Checked without processing events first: setting the property resizes the panel at once.
    QCOMPARE(prevx().size(), QSize(813, 1143));
    // The panel is shared, so the zoom is put back for the tests that follow.
    prevx().setProperty("ZoomScale", 50);
}

void TestPrinting::previewTwiceShowsTheLatest()
{
    ScriptedDialogs dialogs;
    // A page of the test's own, then the preview: only the new page remains.
    TPrevX &panel = prevx();
    panel.OpenPage();
    panel.PageCanvas()->line(7, 7, 9, 9);
    panel.ClosePage();
    trigger("N4");
    // The second run must replace the first one's page instead of adding to it, so the count below
    // stays at 1.
    trigger("N4");
    QVERIFY(dialogs.errors().isEmpty());
    QCOMPARE(panel.PageCount(), 1);
    QVERIFY(!panel.Page(2));
    for (const RecordedPage::Item &item : panel.Page(1)->items())
        QVERIFY(item.from != QPoint(7, 7));
}

// A house of the rule in force since April 2025 with three quasi-bearing
// walls and long details prints on two sheets, each word at least 5 mm
// inside the paper, down to Table 4's last row.
void TestPrinting::printsEveryPageInsideThePaper()
{
    ScriptedDialogs dialogs;
    MemorySheet sheet;
    fillHouse2025(sheet);
    const ProjectRule rule = house2025Rule(2, 3);
    const QString title = uniqueJobTitle("pages2025");
    TPrevX &panel = prevx();
    panel.setProperty("Title", title);
    runCommand(
        [&] { reportcommands::printChecklist(panel, Project{.sheet = MemorySheet::copyOf(sheet), .rule = rule, .details = kLongDetails}); });
    QVERIFY(dialogs.errors().isEmpty());
    QCOMPARE(panel.PageCount(), 2);

    const QStringList printed = waitForPrintout(title);
    // Both sheets belong to one job and therefore arrive in one document, not in two files.
    QCOMPARE(printed.size(), 1);
    QCOMPARE(pdfInfo(printed[0]).pages, 2);
    // 5 mm in points, about 14.17. On A4 a word must therefore lie between 14.17 and 580.83 across
    // and between 14.17 and 827.83 down.
    const double rim = 5.0 / 25.4 * 72.0;
    QString text;
    for (const PdfWord &word : pdfWords(printed[0])) {
        QVERIFY2(word.xMin >= rim && word.yMin >= rim && word.xMax <= 595 - rim &&
                     word.yMax <= 842 - rim,
                 qPrintable(QStringLiteral("%1 at %2,%3 - %4,%5")
                                .arg(word.text)
                                .arg(word.xMin)
                                .arg(word.yMin)
                                .arg(word.xMax)
                                .arg(word.yMax)));
        // Collects the words of both sheets, so the page mark "2/2" and the end of the tables can
        // be looked for together.
        text += word.text;
    }
    for (const QString &expected : {"構造チェックリスト", "準耐）腰壁3", "準耐力壁等の算入", "2/2"})
        QVERIFY2(text.contains(expected), qPrintable(expected + " in " + text));
}

// The preview pages through a document of several pages with the zoom bar's
// page buttons; a document of one page has none.
void TestPrinting::previewPagesThrough()
{
    ScriptedDialogs dialogs;
    TPrevX &panel = prevx();
    auto *previous = form2().findChild<QToolButton *>("PrevPageButton");
    auto *next = form2().findChild<QToolButton *>("NextPageButton");
    auto *number = form2().findChild<QLabel *>("PageLabel");
    QVERIFY(previous && next && number);

    MemorySheet sheet;
    fillHouse2025(sheet);
    const ProjectRule rule = house2025Rule(2, 3);
    runCommand(
        [&] { reportcommands::previewChecklist(panel, Project{.sheet = MemorySheet::copyOf(sheet), .rule = rule, .details = kLongDetails}); });
    QVERIFY(dialogs.errors().isEmpty());
    // previewChecklist is given only the panel, so unlike the N4 command it is followed here by
    // showing the window and choosing the tab. The buttons must be on screen before they are
    // clicked.
    form2().show();
    form2().pageControl()->setCurrentWidget(form2().page(Form2::Page::Preview));
    QVERIFY(QTest::qWaitForWindowExposed(&form2()));
    QCOMPARE(panel.PageCount(), 2);
    QCOMPARE(panel.PageNo(), 1);
    QVERIFY(!next->isHidden() && !number->isHidden() && !previous->isHidden());
    QCOMPARE(number->text(), "1 / 2");
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    // Kept as the reference: the second page has to look different, and going back has to give
    // exactly this picture again.
    const QImage first = panel.grab().toImage();

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(panel.PageNo(), 2);
    QCOMPARE(number->text(), "2 / 2");
    QVERIFY(previous->isEnabled());
    QVERIFY(!next->isEnabled());
    const QImage second = panel.grab().toImage();
    QVERIFY(first != second);
    panel.grab().save(QStringLiteral("/tmp/tarvik-preview-page2.png"));

    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(panel.PageNo(), 1);
    QCOMPARE(panel.grab().toImage(), first);
    // Out of range: nothing happens.
    panel.ShowPage(3);
    panel.ShowPage(0);
    QCOMPARE(panel.PageNo(), 1);

    // A project of the older rule: one page, no page buttons.
    MemorySheet plain;
    // The project gets no rule, so the default one applies. The same panel now goes from two pages
    // to one, which must also hide the buttons that the previous document had brought up.
    runCommand([&] { reportcommands::previewChecklist(panel, Project{.sheet = MemorySheet::copyOf(plain)}); });
    QCOMPARE(panel.PageCount(), 1);
    QCOMPARE(panel.PageNo(), 1);
    QVERIFY(next->isHidden() && number->isHidden() && previous->isHidden());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
