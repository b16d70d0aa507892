#include "app/application.h"
#include "app/form1.h"
#include "core/errors.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QAction>
#include <QTabWidget>
#include <QTest>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

namespace {
const QString kNoPrinter = QStringLiteral("プリンタが登録されていません");
const QString kNoPrinterBox = kNoPrinter + QStringLiteral(".");

// Runs the paints that are due and what they leave queued.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
} // namespace

// The printing system answers, but knows no printer.
class TestNoPrinter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void panelOperations();
    void paint();
    void commands_data();
    void commands();
};

void TestNoPrinter::initTestCase()
{
    initApplication();
    QVERIFY2(!printerInstalled(), "a printer is installed: CUPS_SERVER must lead nowhere");
}

void TestNoPrinter::panelOperations()
{
    TPrevX panel;
    try {
        panel.OpenPage();
        QFAIL("OpenPage without a printer did not fail");
    } catch (const PrinterError &error) {
        QCOMPARE(error.message(), kNoPrinter);
    }
    QCOMPARE(panel.PageCount(), 0);
    QCOMPARE(panel.PrinterPixelsY(), 0);
    QVERIFY(!panel.PageCanvas());
    QVERIFY(!panel.Page(1));
    try {
        panel.PrintPages();
        QFAIL("PrintPages without a printer did not fail");
    } catch (const PrinterError &error) {
        QCOMPARE(error.message(), kNoPrinter);
    }
    // The zoom is still the panel's own setting.
    panel.setProperty("ZoomScale", 75);
    QCOMPARE(panel.ZoomScale(), 75);
}

void TestNoPrinter::paint()
{
    ScriptedDialogs dialogs;
    TPrevX panel;
    panel.resize(417, 581);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    settle();
    // Once for the panel being shown, not again for a plain repaint.
    QCOMPARE(dialogs.errors(), QStringList{kNoPrinterBox});
    panel.repaint();
    settle();
    QCOMPARE(dialogs.errors(), QStringList{kNoPrinterBox});

    // Only the panel's colour: no sheet.
    const QImage image = panel.grab().toImage();
    const QRgb rim = panel.palette().button().color().rgb();
    for (const QPoint &point : {QPoint(10, 10), QPoint(200, 300), QPoint(416, 580)})
        QCOMPARE(image.pixel(point), rim);
    QCOMPARE(panel.size(), QSize(417, 581));

    // A zoom change and showing the panel again report it again.
    panel.setProperty("ZoomScale", 100);
    settle();
    QCOMPARE(dialogs.errors(), QStringList(2, kNoPrinterBox));
    panel.hide();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    settle();
    QCOMPARE(dialogs.errors(), QStringList(3, kNoPrinterBox));
}

void TestNoPrinter::commands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("showsPreview");
    QTest::newRow("print") << "Print1" << false;
    QTest::newRow("preview") << "N4" << true;
}

void TestNoPrinter::commands()
{
    QFETCH(QString, action);
    QFETCH(bool, showsPreview);
    Windows windows = createWindows(QStringLiteral("tarvik"));
    ScriptedDialogs dialogs;
    dialogs.printAnswers.enqueue(true);
    windows.form1->findChild<QAction *>(action)->trigger();
    // The command's own error, before anything is drawn.
    QCOMPARE(dialogs.errors(), QStringList{kNoPrinterBox});
    auto *panel = windows.form2->findChild<TPrevX *>("PrevX");
    QCOMPARE(panel->PageCount(), 0);
    QVERIFY(!panel->PageCanvas());
    QCOMPARE(windows.form2->isVisible(), showsPreview);
    if (showsPreview) {
        QCOMPARE(windows.form2->pageControl()->currentWidget()->objectName(), "TabSheet2");
        // The preview page's paint does not show the same box again.
        QVERIFY(QTest::qWaitForWindowExposed(windows.form2.get()));
        settle();
        QVERIFY(panel->isVisible());
        QCOMPARE(dialogs.errors(), QStringList{kNoPrinterBox});
        // Another look at the page is another show: it reports again.
        windows.form2->pageControl()->setCurrentIndex(int(Form2::Page::Text));
        windows.form2->pageControl()->setCurrentIndex(int(Form2::Page::Preview));
        settle();
        QCOMPARE(dialogs.errors(), QStringList(2, kNoPrinterBox));
    } else {
        // The panel is shown later: its first paint reports the printer.
        windows.form2->showPage(windows.form2->page(Form2::Page::Preview));
        QVERIFY(QTest::qWaitForWindowExposed(windows.form2.get()));
        settle();
        QCOMPARE(dialogs.errors(), QStringList(2, kNoPrinterBox));
    }
}

QTEST_MAIN(TestNoPrinter)
#include "tst_noprinter.moc"
