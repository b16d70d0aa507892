#include "app/application.h"
#include "core/errors.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "report/recordedpage.h"
#include "scripteddialogs.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <dlfcn.h>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

namespace {

const QString kNoPrinter = QStringLiteral("プリンタが登録されていません");

// A panel that counts its paints.
class CountingPanel : public TPrevX {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        TPrevX::paintEvent(event);
    }
};

// Points this process's printing system at a server nobody runs, as if no
// printer were installed, until destroyed.
class PrintersGone {
public:
    PrintersGone()
    {
        setServer_ = reinterpret_cast<void (*)(const char *)>(
            dlsym(dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD), "cupsSetServer"));
        if (setServer_)
            setServer_("/nonexistent/tarvik-test/cups.sock");
    }
    ~PrintersGone()
    {
        if (setServer_)
            setServer_(nullptr); // back to CUPS_SERVER
    }
    bool active() const { return setServer_ != nullptr; }

private:
    void (*setServer_)(const char *) = nullptr;
};

// The screen geometry of the test printer's A4 sheet at one zoom.
struct Sheet {
    int PW, PH, OX, OY, HR, VR;
};

bool isWhite(QRgb pixel)
{
    return qGray(pixel) > 240;
}
bool isDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

// Non-white pixels strictly inside the rectangle.
int inkInside(const QImage &image, const QRect &area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += isWhite(image.pixel(x, y)) ? 0 : 1;
    return ink;
}

Sheet sheetAtZoom50()
{
    return {397, 561, 12, 8, 373, 537};
}

} // namespace

class TestPrevX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void programPrinter();
    void afterCreate();
    void zoomScale_data();
    void zoomScale();
    void panelSize_data();
    void panelSize();
    void blankSheetBeforeAnyPage();
    void pageShowsOnceClosed();
    void openPageTwiceLeavesOnePage();
    void setFromPage_data();
    void setFromPage();
    void noPrinterKeepsTheOldPage();
};

void TestPrevX::initTestCase()
{
    initApplication();
    // The test printer must be there: these tests never skip.
    QVERIFY2(printerInstalled(), "no printer: is the test_printer fixture running?");
}

void TestPrevX::programPrinter()
{
    // The test printer is an A4 sheet with margins of 18 pt left and right,
    // 12 pt at the top and 24 pt at the bottom; the program's printer works
    // on it at 300 dpi from the printable area's corner.
    QPrinter &printer = appPrinter();
    QCOMPARE(printer.printerName(), "tarvik-pdf");
    QCOMPARE(printer.resolution(), 300);
    QCOMPARE(printer.logicalDpiY(), 300);
    QCOMPARE(printer.logicalDpiX(), 300);
    QCOMPARE(printer.pageLayout().fullRectPixels(300), QRect(0, 0, 2479, 3508));
    QCOMPARE(printer.pageLayout().paintRectPixels(300), QRect(75, 50, 2329, 3358));
    QCOMPARE(QSize(printer.width(), printer.height()), QSize(2329, 3358));
    QVERIFY(!printer.fullPage());
}

void TestPrevX::afterCreate()
{
    TPrevX panel;
    QCOMPARE(panel.objectName(), "PrevX");
    QCOMPARE(panel.property("ZoomScale").toInt(), 25);
    QCOMPARE(panel.property("Title").toString(), QString());
    QCOMPARE(panel.PageNo(), 1);
    QCOMPARE(panel.PageCount(), 0);
    QCOMPARE(panel.FromPage(), 1);
    QCOMPARE(panel.ToPage(), 9999);
    QCOMPARE(panel.PrinterPixelsY(), 0);
    QVERIFY(!panel.PageCanvas());
    QVERIFY(!panel.Page(1));
    panel.setProperty("Title", QStringLiteral("見積"));
    QCOMPARE(panel.Title(), QStringLiteral("見積"));
}

void TestPrevX::zoomScale_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("repaints");
    QTest::newRow("lowest accepted") << 50 << 25 << 25 << true;
    QTest::newRow("highest accepted") << 50 << 200 << 200 << true;
    QTest::newRow("inside the range") << 25 << 137 << 137 << true;
    QTest::newRow("just below") << 50 << 24 << 50 << false;
    QTest::newRow("just above") << 50 << 201 << 50 << false;
    QTest::newRow("zero") << 50 << 0 << 50 << false;
    QTest::newRow("negative") << 50 << -50 << 50 << false;
    QTest::newRow("same value") << 50 << 50 << 50 << false;
    QTest::newRow("same value at the bound") << 200 << 200 << 200 << false;
}

void TestPrevX::zoomScale()
{
    QFETCH(int, start);
    QFETCH(int, request);
    QFETCH(int, expected);
    QFETCH(bool, repaints);
    CountingPanel panel;
    panel.setProperty("ZoomScale", start);
    QCOMPARE(panel.ZoomScale(), start);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();
    const QSize before = panel.size();
    panel.paints = 0;

    // The zoom bar sets the scale through the property.
    panel.setProperty("ZoomScale", request);
    QCoreApplication::processEvents();
    QCOMPARE(panel.ZoomScale(), expected);
    QCOMPARE(panel.paints > 0, repaints);
    if (!repaints)
        QCOMPARE(panel.size(), before);
    else
        QVERIFY(panel.size() != before);
}

void TestPrevX::panelSize_data()
{
    // A4 at 300 dpi on a 96 dpi screen: scale = 96 / 300 x zoom / 100.
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QRect>("printable"); // in panel pixels
    QTest::newRow("25") << 25 << QSize(218, 301) << QRect(16, 14, 186, 269);
    QTest::newRow("50") << 50 << QSize(417, 581) << QRect(22, 18, 373, 537);
    QTest::newRow("100") << 100 << QSize(813, 1143) << QRect(34, 26, 745, 1075);
    QTest::newRow("200") << 200 << QSize(1607, 2265) << QRect(58, 42, 1491, 2149);
}

void TestPrevX::panelSize()
{
    QFETCH(int, zoom);
    QFETCH(QSize, panel);
    QFETCH(QRect, printable);
    TPrevX prevx;
    QCOMPARE(prevx.logicalDpiY(), 96);
    prevx.resize(50, 50); // any stored size gives way to the sheet's
    prevx.setProperty("ZoomScale", zoom == 25 ? 50 : 25);
    prevx.setProperty("ZoomScale", zoom);
    QCOMPARE(prevx.size(), panel);

    const QImage image = prevx.grab().toImage();
    QCOMPARE(image.size(), panel);
    const int right = panel.width() - 11; // the sheet's last column
    const int bottom = panel.height() - 11;
    const int midY = panel.height() / 2;
    const int midX = panel.width() / 2;
    // The rim around the sheet keeps the panel's colour.
    const QRgb rim = prevx.palette().button().color().rgb();
    QCOMPARE(image.pixel(9, midY), rim);
    QCOMPARE(image.pixel(right + 1, midY), rim);
    QCOMPARE(image.pixel(midX, bottom + 1), rim);
    QCOMPARE(image.pixel(midX, 9), rim);
    // The sheet's black border.
    QVERIFY(isDark(image.pixel(10, midY)));
    QVERIFY(isDark(image.pixel(right, midY)));
    QVERIFY(isDark(image.pixel(midX, 10)));
    QVERIFY(isDark(image.pixel(midX, bottom)));
    // White paper between the border and the printable area.
    QVERIFY(isWhite(image.pixel(11, midY)));
    QVERIFY(isWhite(image.pixel(printable.left() - 1, midY)));
    QVERIFY(isWhite(image.pixel(printable.right() + 1, midY)));
    QVERIFY(isWhite(image.pixel(midX, printable.bottom() + 1)));
    // The dotted frame: black and white along each edge.
    auto dotted = [&](QPoint from, QPoint step, int length) {
        int black = 0, white = 0;
        for (int i = 0; i < length; ++i) {
            const QRgb pixel = image.pixel(from + step * i);
            black += isDark(pixel) ? 1 : 0;
            white += isWhite(pixel) ? 1 : 0;
        }
        return black > length / 4 && white > length / 4;
    };
    QVERIFY(dotted(printable.topLeft(), {1, 0}, printable.width()));
    QVERIFY(dotted(printable.bottomLeft(), {1, 0}, printable.width()));
    QVERIFY(dotted(printable.topLeft(), {0, 1}, printable.height()));
    QVERIFY(dotted(printable.topRight(), {0, 1}, printable.height()));
}

void TestPrevX::blankSheetBeforeAnyPage()
{
    TPrevX prevx;
    prevx.setProperty("ZoomScale", 50);
    const Sheet s = sheetAtZoom50();
    const QImage image = prevx.grab().toImage();
    image.save(QStringLiteral("/tmp/tarvik-prevx-blank.png"));
    // Nothing but white inside the frame, and between frame and border.
    const QRect printable(s.OX + 10, s.OY + 10, s.HR, s.VR);
    QCOMPARE(inkInside(image, printable.adjusted(1, 1, -1, -1)), 0);
    QCOMPARE(inkInside(image, QRect(11, 11, s.PW - 2, s.OY - 1)), 0);
    QCOMPARE(inkInside(image, QRect(11, 11, s.OX - 1, s.PH - 2)), 0);
}

void TestPrevX::pageShowsOnceClosed()
{
    TPrevX prevx;
    prevx.setProperty("ZoomScale", 50);
    const Sheet s = sheetAtZoom50();
    const QRect printable(s.OX + 10, s.OY + 10, s.HR, s.VR);

    prevx.OpenPage();
    QCOMPARE(prevx.PrinterPixelsY(), 300);
    QCOMPARE(prevx.PageCount(), 1);
    QVERIFY(prevx.Page(1));
    QCOMPARE(prevx.Page(1)->size(), QSize(2329, 3358));
    QCOMPARE(prevx.Page(1)->pixelsPerInchY(), 300);
    QVERIFY(prevx.PageCanvas());
    // A band 20 printer pixels high across the printable area at y 1000, and
    // a 12-point text.
    prevx.PageCanvas()->setPenWidth(20);
    prevx.PageCanvas()->line(0, 1000, 2329, 1000);
    prevx.PageCanvas()->setFontSize(12);
    prevx.PageCanvas()->textOut(300, 2000, QStringLiteral("構造 Tarvik"));
    QCOMPARE(prevx.Page(1)->items().size(), 2);

    // While drawing, the sheet shows no picture.
    QCOMPARE(inkInside(prevx.grab().toImage(), printable.adjusted(1, 1, -1, -1)), 0);

    prevx.ClosePage();
    QVERIFY(!prevx.PageCanvas());
    const QImage image = prevx.grab().toImage();
    image.save(QStringLiteral("/tmp/tarvik-prevx-page.png"));
    // The band lands at 1000 / 3358 of the printable height and spans its
    // width; above and below it the paper stays white.
    const int bandY = printable.top() + 1000 * s.VR / 3358;
    QVERIFY(isDark(image.pixel(printable.left() + 2, bandY)));
    QVERIFY(isDark(image.pixel(printable.center().x(), bandY)));
    QVERIFY(isDark(image.pixel(printable.right() - 2, bandY)));
    QCOMPARE(inkInside(image, QRect(printable.left() + 1, bandY - 40, s.HR - 2, 30)), 0);
    // The text sits around 2000 / 3358 of the height, from 300 / 2329 of the
    // width.
    const QRect textArea(printable.left() + 300 * s.HR / 2329 - 1,
                         printable.top() + 2000 * s.VR / 3358 - 1, 120, 12);
    QVERIFY(inkInside(image, textArea) > 0);
    QCOMPARE(inkInside(image, textArea.translated(0, -30)), 0);
}

void TestPrevX::openPageTwiceLeavesOnePage()
{
    TPrevX prevx;
    prevx.OpenPage();
    prevx.PageCanvas()->line(100, 100, 200, 200);
    // Opened again before the first page was closed: its drawing is gone.
    prevx.OpenPage();
    prevx.PageCanvas()->textOut(150, 250, QStringLiteral("second"));
    prevx.ClosePage();
    QCOMPARE(prevx.PageCount(), 1);
    QVERIFY(!prevx.Page(2));
    const auto &items = prevx.Page(1)->items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].kind, RecordedPage::Item::Kind::Text);
    QCOMPARE(items[0].text, QStringLiteral("second"));
    QCOMPARE(items[0].from, QPoint(150, 250));

    // And once more after closing.
    prevx.OpenPage();
    prevx.ClosePage();
    QCOMPARE(prevx.PageCount(), 1);
    QVERIFY(prevx.Page(1)->isEmpty());
}

void TestPrevX::setFromPage_data()
{
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<int>("value");
    QTest::newRow("no page, 1") << false << 1;
    QTest::newRow("no page, 0") << false << 0;
    QTest::newRow("one page, 1 (already 1)") << true << 1;
    QTest::newRow("one page, 2 (beyond the count)") << true << 2;
    QTest::newRow("one page, 0") << true << 0;
    QTest::newRow("one page, negative") << true << -3;
    QTest::newRow("one page, 9999") << true << 9999;
}

void TestPrevX::setFromPage()
{
    QFETCH(bool, withPage);
    QFETCH(int, value);
    TPrevX prevx;
    if (withPage) {
        prevx.OpenPage();
        prevx.ClosePage();
    }
    prevx.SetFromPage(value);
    // With at most one page, the first page to print stays 1.
    QCOMPARE(prevx.FromPage(), 1);
    QCOMPARE(prevx.ToPage(), 9999);
    QCOMPARE(prevx.PageCount(), withPage ? 1 : 0);
}

void TestPrevX::noPrinterKeepsTheOldPage()
{
    TPrevX prevx;
    prevx.setProperty("ZoomScale", 50);
    prevx.OpenPage();
    prevx.PageCanvas()->line(0, 10, 100, 10);
    prevx.ClosePage();
    prevx.OpenPage();
    prevx.PageCanvas()->line(0, 20, 100, 20);
    tarvik::PageCanvas *openCanvas = prevx.PageCanvas();
    prevx.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prevx));
    QCoreApplication::processEvents();

    ScriptedDialogs dialogs;
    {
        PrintersGone gone;
        QVERIFY2(gone.active(), "cannot switch the printing system off");
        QVERIFY(!printerInstalled());
        try {
            prevx.OpenPage();
            QFAIL("OpenPage without a printer did not fail");
        } catch (const PrinterError &error) {
            QCOMPARE(error.message(), kNoPrinter);
        }
        // The open page and its canvas are untouched.
        QCOMPARE(prevx.PageCount(), 1);
        QCOMPARE(prevx.PageCanvas(), openCanvas);
        QCOMPARE(prevx.Page(1)->items().size(), 1);
        QCOMPARE(prevx.Page(1)->items()[0].from, QPoint(0, 20));
        QVERIFY_THROWS_EXCEPTION(PrinterError, prevx.PrintPages());

        // A paint shows only the panel's colour and reports the error once
        // the paint is over, not for every repaint.
        const QImage image = prevx.grab().toImage();
        const QRgb rim = prevx.palette().button().color().rgb();
        QCOMPARE(image.pixel(prevx.width() / 2, prevx.height() / 2), rim);
        QCOMPARE(image.pixel(10, 10), rim);
        QVERIFY(dialogs.errors().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.errors(), QStringList{kNoPrinter + "."});
        prevx.update();
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.errors(), QStringList{kNoPrinter + "."});
    }
    QVERIFY(printerInstalled());
    prevx.ClosePage();
    QCOMPARE(prevx.Page(1)->items()[0].from, QPoint(0, 20));
}

QTEST_MAIN(TestPrevX)
#include "tst_prevx.moc"
