/*
 * Checks the document window as it stands after start-up: its menus, the empty text page and the
 * bounds of the window. Application set-up runs once in initTestCase, then init builds a fresh
 * pair of windows for each test function and cleanup destroys them, so a moved, resized or shown
 * window does not reach the next test. The menu tests flatten a QMenu into text lines, which makes
 * a wrong order, caption or shortcut show up as a plain list difference.
 */
#include "core/fonts.h"
#include "docwinfixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The menu as "name caption shortcut" lines, separators as "name -".
QStringList menuLines(const QMenu *menu)
{
    QStringList lines;
    for (QAction *item : menu->actions()) {
        // Separators have no caption to compare, so they get a dash; their object names still pin
        // where they stand, as in "  N1 -".
        QString line = QStringLiteral("  ") + item->objectName() + QLatin1Char(' ') +
                       (item->isSeparator() ? QStringLiteral("-") : item->text());
        // The portable form spells a shortcut the same in every language and on every platform,
        // for example Ctrl+X.
        if (!item->shortcut().isEmpty())
            line += QLatin1Char(' ') + item->shortcut().toString(QKeySequence::PortableText);
        // The empty brackets say that an item can be checked, not whether it is; menuBar looks at
        // the state separately.
        if (item->isCheckable())
            line += QStringLiteral(" [ ]");
        lines << line;
    }
    return lines;
}

} // namespace

class TestDocWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuBar();
    void contextMenu();
    void textPageAtCreation();
    void sizeLimits();
    void maximisedBelowTheCommandWindow();

private:
    // Owns both windows; filled by init and empty again after cleanup.
    std::unique_ptr<DocWindowFixture> f_;
};

void TestDocWindow::initTestCase()
{
    // Runs before the first fixture, whose constructor creates the windows.
    initApplication();
}

void TestDocWindow::init()
{
    f_ = std::make_unique<DocWindowFixture>();
}

void TestDocWindow::cleanup()
{
    f_.reset();
}

void TestDocWindow::menuBar()
{
    QMenuBar *bar = f_->form().menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
    QStringList lines;
    for (QAction *top : bar->actions()) {
        lines << top->objectName() + QLatin1Char(' ') + top->text();
        // Appends the lines of the drop-down right after its heading, so the list reads from top
        // to bottom, menu by menu.
        lines << menuLines(top->menu());
    }
    const QStringList expected{
        "file1 &File",
        "  Open1 &Open",
        "  Close1 &Close",
        "  Save1 &Save",
        "  Saveas1 Save &as..",
        "  Print1 &Print",
        "  PrintSetup1 P&rint Setup..",
        "  N1 -",
        "  Exit1 E&xit",
        "Edit1 &Edit",
        "  Cut1 Cu&t Ctrl+X",
        "  Copy1 &Copy Ctrl+C",
        "  Paste1 &Paste Ctrl+V",
        "  Delete1 De&lete Ctrl+D",
        "  N2 -",
        "  Selectall1 Select &all Ctrl+A",
        "Character1 &Character",
        "  Left1 &Left [ ]",
        "  Right1 &Right [ ]",
        "  Center1 &Center [ ]",
        "  N3 -",
        "  Waordwarp1 &Waord warp [ ]",
        "  N4 -",
        "  Font1 &Font...",
        "Option1 Option(&O)",
        "  KOkuzi1 告示の計算をする [ ]",
    };
    QCOMPARE(lines, expected);
    for (const char *name : {"Left1", "Right1", "Center1", "Waordwarp1", "KOkuzi1"})
        QVERIFY2(!f_->item(name)->isChecked(), name);
}

void TestDocWindow::contextMenu()
{
    auto *popup = f_->memo().findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    QVERIFY(popup);
    QCOMPARE(menuLines(popup), (QStringList{"  Cut2 Cut", "  Copy2 Copy", "  Paste2 Paste"}));
    QCOMPARE(f_->memo().contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestDocWindow::textPageAtCreation()
{
    QTextEdit &memo = f_->memo();
    QCOMPARE(memo.objectName(), QStringLiteral("Memo1"));
    QCOMPARE(memo.toPlainText(), QString());
    QVERIFY(!memo.document()->isModified());
    QCOMPARE(memo.font().family(), fonts::kGothic);
    QCOMPARE(memo.font().pixelSize(), 12);
    QVERIFY(!memo.font().bold() && !memo.font().italic() && !memo.font().underline());
    QCOMPARE(memo.palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(!memo.acceptRichText());
    QCOMPARE(memo.document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
    QCOMPARE(memo.wordWrapMode(), QTextOption::NoWrap);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(f_->form().windowTitle(), QStringLiteral("Tarvik入力＆表示"));
}

void TestDocWindow::sizeLimits()
{
    Form2 &form = f_->form();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    QCOMPARE(form.minimumSize(), QSize(550, 400));
    // A screen narrower than 550 pixels must not push the maximum width below the minimum, hence
    // the larger of the two.
    QCOMPARE(form.maximumSize(), QSize(qMax(550, screenWidth), 500));
    QCOMPARE(form.geometry().size(), QSize(707, 443));
    form.show();
    form.resize(100, 100);
    // 100 by 100 is raised to the minimum in both directions.
    QCOMPARE(form.size(), QSize(550, 400));
    // Both directions overshoot now: the width stops at the screen's width, or at 550 on a narrow
    // screen, and 900 becomes 500.
    form.resize(screenWidth + 500, 900);
    QCOMPARE(form.size(), QSize(qMax(550, screenWidth), 500));
}

void TestDocWindow::maximisedBelowTheCommandWindow()
{
    // The bounds are the whole window's, frame included, as far as the
    // window system reports a frame (the offscreen one draws 2 pixels).
    Form2 &form = f_->form();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry(), QRect(82, 149, 707, 443));
    // Leaves the start position, so that the bounds before maximising are known and differ from
    // the ones expected after it.
    form.move(100, 160);
    form.resize(580, 410);
    const QRect before = form.frameGeometry();
    QCOMPARE(before.topLeft(), QPoint(100, 160));

    // Maximised: the screen's width, 480 high, directly below the 92-pixel
    // command window, which it does not cover. (The offscreen window system
    // reports the maximised state once more afterwards, as no window manager
    // does; scripts/wm-check.sh maximises and restores under openbox.)
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    QCOMPARE(form.frameGeometry(), QRect(0, 92, screenWidth, 480));
    // The window takes the bounds but does not stay in the maximised state.
    QVERIFY(!(form.windowState() & Qt::WindowMaximized));
    QVERIFY(!form.frameGeometry().intersects(f_->form1().frameGeometry()));
    QVERIFY(before != form.frameGeometry());
}

QTEST_MAIN(TestDocWindow)
#include "tst_docwindow.moc"
