// An open preview follows the paper chosen in the printer set-up at once.

#include "app/application.h"
#include "app/form1.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QAction>
#include <QPageSize>
#include <QPrinter>
#include <QTest>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

namespace {

// The set-up dialog as the user leaves it with another paper chosen.
class PaperDialogs : public ScriptedDialogs {
public:
    QPageSize::PageSizeId paper = QPageSize::A4;

    bool printerSetup(QWidget *parent, QPrinter &printer) override
    {
        printer.setPageSize(QPageSize(paper));
        return ScriptedDialogs::printerSetup(parent, printer);
    }
};

} // namespace

class TestPreviewPaper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void previewFollowsThePaper_data();
    void previewFollowsThePaper();

private:
    std::unique_ptr<Windows> windows_;
    TPrevX &prevx() { return *windows_->form2->findChild<TPrevX *>("PrevX"); }
    void trigger(const char *name)
    {
        windows_->form1->findChild<QAction *>(QLatin1String(name))->trigger();
    }
};

void TestPreviewPaper::initTestCase()
{
    initApplication();
    QVERIFY2(printerInstalled(), "no printer: is the test_printer fixture running?");
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("tarvik")));
}

void TestPreviewPaper::cleanup()
{
    appPrinter().setPageSize(QPageSize(QPageSize::A4));
    keepProgramSettings(appPrinter());
}

void TestPreviewPaper::previewFollowsThePaper_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("a4");
    QTest::addColumn<QSize>("letter");
    // The sheet at zoom percent of its size on a 96 dpi screen, plus a rim of
    // 10 pixels on each side: A4 is 2479 x 3508 printer pixels at 300 dpi,
    // Letter 2550 x 3300.
    QTest::newRow("zoom 50") << 50 << QSize(417, 581) << QSize(428, 548);
    QTest::newRow("zoom 100") << 100 << QSize(813, 1143) << QSize(836, 1076);
}

void TestPreviewPaper::previewFollowsThePaper()
{
    QFETCH(int, zoom);
    QFETCH(QSize, a4);
    QFETCH(QSize, letter);
    PaperDialogs dialogs;
    trigger("N4");
    prevx().setProperty("ZoomScale", zoom);
    QVERIFY(QTest::qWaitForWindowExposed(windows_->form2.get()));
    QCOMPARE(prevx().size(), a4);

    dialogs.paper = QPageSize::Letter;
    dialogs.printerSetupAnswers.enqueue(true);
    trigger("PrintSetup1");
    QVERIFY(dialogs.errors().isEmpty());
    // At once, before any later repaint.
    QCOMPARE(prevx().size(), letter);
    // The repaint that is due draws the new sheet: its black border ends
    // 10 pixels inside the panel's right edge.
    const QImage image = prevx().grab().toImage();
    QCOMPARE(qGray(image.pixel(letter.width() - 11, 200)), 0);
    QCOMPARE(qGray(image.pixel(letter.width() - 10, 200)) > 128, true);

    // And back, from the document window's own set-up command.
    dialogs.paper = QPageSize::A4;
    dialogs.printerSetupAnswers.enqueue(true);
    windows_->form2->findChild<QAction *>(QStringLiteral("PrintSetup1"))->trigger();
    QCOMPARE(prevx().size(), a4);
    QCOMPARE(dialogs.unanswered, 0);
    prevx().setProperty("ZoomScale", 50);
}

QTEST_MAIN(TestPreviewPaper)
#include "tst_previewpaper.moc"
