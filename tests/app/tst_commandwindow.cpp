/*
 * Drives the program's command window through its menu actions and checks what the window, the
 * document window and the dialogs then show. A test builds its windows with make(), scripts the
 * dialogs it expects, triggers actions by object name and compares the outcome; cleanup() then
 * drops the windows and the calculator paths. The calculator tests run small shell scripts in
 * place of a real calculator, two of them held open by a FIFO so that the test decides when they
 * end. Steps posted with later() run inside the wait of the command triggered after them, which is
 * how a test acts while that command has not returned yet.
 */
#include "app/aboutbox.h"
#include "app/application.h"
#include "app/calculator.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <sys/stat.h>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

namespace {

// Searches all descendants of the window by object name and gives null if none matches. The
// callers use the result unchecked, so the name has to exist in the window passed: "KOkuzi1" is
// looked up in form2(), the menu commands in form1().
QAction *action(QWidget &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

// The menu as "name caption" lines, separators as "name -", submenus indented.
QStringList menuLines(const QMenu *menu, const QString &indent)
{
    QStringList lines;
    // Visits the items in menu order, so the resulting list fixes order as well as names and
    // captions. A submenu follows the line of the item that opens it.
    for (QAction *item : menu->actions()) {
        lines << indent + item->objectName() + QLatin1Char(' ') +
                     (item->isSeparator() ? QStringLiteral("-") : item->text());
        // Two more spaces per level: with the indent "  " for K1's items, the entries under K9
        // come out as "    PrintSetup1 設定(&1)".
        if (item->menu())
            lines << menuLines(item->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

// A calculator stand-in that runs until its gate (a FIFO named by the
// environment when it starts) is opened and closed by the test.
QString gatedCalculator(const QTemporaryDir &dir)
{
    // Gives an empty string if the script cannot be written; the tests check for that before they
    // use it. The script lives in the caller's folder and vanishes with it.
    const QString script = dir.filePath("calc.sh");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Opening a FIFO to read blocks until a writer opens it, and cat ends when the last writer
    // closes. The shell reads the variable from the environment it inherited at its start, so
    // changing it later does not move a running script to another gate.
    file.write("#!/bin/sh\ncat \"$TARVIK_TEST_GATE\" > /dev/null\n");
    file.close();
    // The script is started as a program by its path, so it needs the execute bit.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Makes a FIFO that only the owner may read and write and returns its path, or an empty string if
// mkfifo fails, for instance because the name is already taken.
QString makeGate(const QTemporaryDir &dir, const char *name)
{
    const QString path = dir.filePath(QLatin1String(name));
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

// Lets the calculator waiting at this gate end.
void release(const QString &gate)
{
    QFile fifo(gate);
    // Opening for writing waits until the script has the FIFO open for reading, so this cannot run
    // ahead of a script that is still starting. Closing without a byte written is enough: cat sees
    // the end of its input.
    if (fifo.open(QIODevice::WriteOnly))
        fifo.close();
}

// Posts the step instead of calling it, so it runs when the thread next handles events. Posted
// just before a command that waits in an event loop, it runs during that wait. If the context is
// destroyed first, the step is dropped.
void later(QObject *context, std::function<void()> step)
{
    QMetaObject::invokeMethod(context, std::move(step), Qt::QueuedConnection);
}

} // namespace

// Qt Test calls the private slots in the order they are declared, with initTestCase() once at the
// start and cleanup() after each test and each data row. A new test therefore has to go above the
// closing one.
class TestCommandWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void menuTree();
    void noShortcuts();
    void optionSwitch_data();
    void optionSwitch();
    void captionAndSize();
    void wholeBoundsOnScreen();
    void disabledAndEmptyItems();
    void viewCommands();
    void calculatorMissing();
    void calculatorRunsAndWaits();
    void calculatorWaitsNest();
    void aboutBox();
    // Last: it ends the program's event loops for the rest of this run.
    void closingWaitsForTheCalculator();

private:
    // Empty until make() has run and again after cleanup(), so form1() and form2() may only be
    // used between the two.
    std::unique_ptr<Windows> windows_;
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    // The default command line has no "/c" in it, so a test that needs the Option1 menu shown must
    // pass its own.
    void make(const QString &commandLine = QStringLiteral("/usr/bin/tarvik"));
};

void TestCommandWindow::initTestCase()
{
    initApplication();
}

void TestCommandWindow::make(const QString &commandLine)
{
    // The command line goes in as one string, program path included, which lets optionSwitch() try
    // a match at any place in it.
    windows_ = std::make_unique<Windows>(createWindows(commandLine));
}

void TestCommandWindow::cleanup()
{
    windows_.reset();
    // The paths a test set point into its temporary folder, which is gone by now, and they are not
    // held by the windows. Without this they would carry over into the next test.
    setCalculatorCandidates({});
}

void TestCommandWindow::menuTree()
{
    make();
    QStringList lines;
    // actions() also lists hidden entries, so Option1 and its items belong in the expected list
    // although this command line does not show them.
    for (QAction *top : form1().menuBar()->actions()) {
        lines << top->objectName() + QLatin1Char(' ') + top->text();
        lines << menuLines(top->menu(), QStringLiteral("  "));
    }
    const QStringList expected{
        "K1 ファイル(&F)",
        "  New1 新規作成(&N)",
        "  Open1 開く(&O)",
        "  Save1 保存(&S)",
        "  Details1 物件情報...",
        "  N2 -",
        "  K9 プリンタ(&P)",
        "    PrintSetup1 設定(&1)",
        "    Print1 印刷(&2)",
        "  N4 印刷プレビュー",
        "  SavePdf1 PDFに保存(&D)...",
        "  SaveReportPdf1 計算書をPDFに保存...",
        "  PrintReport1 計算書を印刷...",
        "  PreviewReport1 計算書のプレビュー",
        "  N1 -",
        "  Exit2 終了(&Q)",
        "Anser1 計算(&G)",
        "  K22 必要軸組長さ計算(&H)",
        "  GAns 軸組長さ計算(&G)",
        "  K2 壁率比を計算(&K)",
        "  N3 -",
        "  A1 全ての計算を実行(&A)",
        "  N5 -",
        "  K41 クリア(&C)",
        "GoTo1 表示(&V)",
        "  VHlong 必要軸組長さ(&1)",
        "  VLong 軸組長さ(&2)",
        "  N6 -",
        "  TextMu テキスト変換(&T)",
        "Option1 オプション(&O)",
        "  CallExe1 電卓(&C)",
        "  JWCAD2 JW_CADファイル書き出し",
        "K7 軸組長さ計算について(&Z)",
        "  About1 ﾊﾞｰｼﾞｮﾝ情報(&2)",
    };
    // Compares the whole tree at once, so an added, removed, renamed or moved item fails here
    // until the list above is changed with it.
    QCOMPARE(lines, expected);
}

void TestCommandWindow::noShortcuts()
{
    make();
    // Looks at actions at any depth below the window, submenus included. The "&" letters in the
    // captions are menu mnemonics and do not count as shortcuts.
    for (QAction *item : form1().findChildren<QAction *>())
        QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->objectName()));
}

void TestCommandWindow::optionSwitch_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("shown");
    // The switch is the text "/c" at any place in the command line, matched by case; it need not
    // be an argument of its own.
    QTest::newRow("no switch") << "/opt/tarvik/tarvik" << false;
    QTest::newRow("switch alone") << "/opt/tarvik/tarvik /c" << true;
    QTest::newRow("upper case does not count") << "/opt/tarvik/tarvik /C" << false;
    QTest::newRow("inside a longer argument") << "/opt/tarvik/tarvik x/cy" << true;
    // "/srv/calc/tarvik" holds "/c" at the start of "/calc", so the folder alone turns the menu
    // on.
    QTest::newRow("inside the program path") << "/srv/calc/tarvik" << true;
    // Has a "c" after a dash, a "c" before a slash and a slash before "d", but nowhere "/c".
    QTest::newRow("other arguments") << "/opt/tarvik/tarvik -c c/ /d" << false;
}

void TestCommandWindow::optionSwitch()
{
    QFETCH(QString, commandLine);
    QFETCH(bool, shown);
    make(commandLine);
    QAction *option = action(form1(), "Option1");
    QCOMPARE(option->isVisible(), shown);
    QCOMPARE(option->isEnabled(), shown);
    int visibleTopMenus = 0;
    for (QAction *top : form1().menuBar()->actions())
        visibleTopMenus += top->isVisible() ? 1 : 0;
    // The top entries are K1, Anser1, GoTo1, Option1 and K7. Only Option1 depends on the switch,
    // so five are visible with it and four without.
    QCOMPARE(visibleTopMenus, shown ? 5 : 4);
}

void TestCommandWindow::captionAndSize()
{
    make();
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // The caption shows the folder with a closing separator. A root folder already ends in one and
    // must not get a second.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    QCOMPARE(form1().windowTitle(), QStringLiteral("Tarvik  フォルダ名  [ %1 ]").arg(folder));
    QCOMPARE(form1().pos(), QPoint(0, 0));
    // Equal minimum and maximum fix the height at 92, while the width may go from 550 to that of
    // the primary screen. The window has not been shown here, so no frame is taken off yet.
    QCOMPARE(form1().minimumHeight(), 92);
    QCOMPARE(form1().maximumHeight(), 92);
    QCOMPARE(form1().minimumWidth(), 550);
    QCOMPARE(form1().maximumWidth(), QGuiApplication::primaryScreen()->geometry().width());
    QCOMPARE(form1().height(), 92);
    // Dragging cannot make it narrower, wider or of another height.
    form1().resize(100, 300);
    // The asked 100 x 300 is pulled into the limits: the width up to 550, the height down to 92.
    QCOMPARE(form1().size(), QSize(550, 92));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Tarvik"));
}

void TestCommandWindow::wholeBoundsOnScreen()
{
    // The window's bounds include the frame the window system draws (the
    // offscreen one draws 2 pixels): 557 x 92 at the top left corner.
    make();
    form1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    QCOMPARE(form1().frameGeometry(), QRect(0, 0, 557, 92));
    // The frame's margins are read from the native window, so the window has to be on screen
    // first.
    const QMargins frame = form1().windowHandle()->frameMargins();
    // The limits hold for the bounds with the frame, so the inside gets what the frame leaves:
    // with 2 pixels on each side the height is 92 - 2 - 2 = 88 and the least width 550 - 2 - 2 =
    // 546.
    QCOMPARE(form1().height(), 92 - frame.top() - frame.bottom());
    QCOMPARE(form1().minimumHeight(), form1().maximumHeight());
    QCOMPARE(form1().minimumWidth(), 550 - frame.left() - frame.right());
}

void TestCommandWindow::disabledAndEmptyItems()
{
    make("tarvik /c");
    // A command that cannot be used stays on the menu greyed out instead of disappearing.
    QVERIFY(!action(form1(), "JWCAD2")->isEnabled());
    QVERIFY(action(form1(), "JWCAD2")->isVisible());
    QVERIFY(action(form1(), "K2")->isEnabled());
    QVERIFY(action(form1(), "Anser1")->isEnabled());
    // "壁率比を計算(&K)" shows the wall-ratio page with the option on; with no
    // side-portion entries there is nothing to report.
    ScriptedDialogs dialogs;
    action(form1(), "K2")->trigger();
    QVERIFY(dialogs.calls.isEmpty());
    QVERIFY(form2().isVisible());
    QVERIFY(action(form2(), "KOkuzi1")->isChecked());
    QCOMPARE(form2().pageControl()->currentWidget()->objectName(), "TabSheet5");
}

void TestCommandWindow::viewCommands()
{
    make();
    QVERIFY(!form2().isVisible());
    action(form1(), "VLong")->trigger();
    QVERIFY(form2().isVisible());
    QCOMPARE(form2().pageControl()->currentWidget()->objectName(), "TabSheet4");
    // The document window is already open, so this command only has to change the page.
    action(form1(), "VHlong")->trigger();
    QCOMPARE(form2().pageControl()->currentWidget()->objectName(), "TabSheet3");
    QVERIFY(action(form1(), "Anser1")->isEnabled());
    // Closing the document window hides it; showing it again finds it as left.
    form2().close();
    QVERIFY(!form2().isVisible());
    action(form1(), "VLong")->trigger();
    QVERIFY(form2().isVisible());
}

void TestCommandWindow::calculatorMissing()
{
    make("tarvik /c");
    setCalculatorCandidates(
        {QStringLiteral("/nonexistent/calc-a"), QStringLiteral("/nonexistent/calc-b")});
    ScriptedDialogs dialogs;
    action(form1(), "CallExe1")->trigger();
    // Two paths were tried, yet the list holds a single error: the failure is reported once for
    // the command, not once per path.
    QCOMPARE(dialogs.errors(), QStringList{"Exec Error 2."});
    QVERIFY(!form2().isVisible());
}

void TestCommandWindow::calculatorRunsAndWaits()
{
    make("tarvik /c");
    QTemporaryDir dir;
    // The script creates this file as its only action, so its existence after the command proves
    // that the script ran to that point.
    const QString marker = dir.filePath("ran");
    const QString script = dir.filePath("calc.sh");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The first path does not exist. That no error is shown afterwards proves that the search went
    // on quietly to the second one.
    setCalculatorCandidates({QStringLiteral("/nonexistent/calc"), script});
    ScriptedDialogs dialogs;
    action(form1(), "CallExe1")->trigger();
    // The command returns only after the calculator has ended.
    QVERIFY(QFile::exists(marker));
    QVERIFY(dialogs.calls.isEmpty());

    // A file that exists but may not be run reports the system's number.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Permission bits do not bind root as they bind other users, so the number is only checked for
    // an ordinary user.
    if (geteuid() != 0) {
        action(form1(), "CallExe1")->trigger();
        // 13 is EACCES. The first path is still absent, but the number comes from the file that
        // was found and refused.
        QCOMPARE(dialogs.errors(), QStringList{"Exec Error 13."});
    }
}

void TestCommandWindow::calculatorWaitsNest()
{
    make("tarvik /c");
    QTemporaryDir dir;
    const QString script = gatedCalculator(dir);
    // One gate per calculator, so that the two can be ended separately and in a chosen order.
    const QString outerGate = makeGate(dir, "outer");
    const QString innerGate = makeGate(dir, "inner");
    QVERIFY(!script.isEmpty() && !outerGate.isEmpty() && !innerGate.isEmpty());
    setCalculatorCandidates({script});
    ScriptedDialogs dialogs;

    QStringList steps;
    // Has to be set before the command, because the script takes over the environment when it
    // starts.
    qputenv("TARVIK_TEST_GATE", outerGate.toLocal8Bit());
    later(&form1(), [&] {
        steps << "outer waiting";
        // The first script already has its own copy of the variable, so this only points the next
        // one to the inner gate.
        qputenv("TARVIK_TEST_GATE", innerGate.toLocal8Bit());
        later(&form1(), [&] {
            steps << "inner waiting";
            // The first calculator ends while the second one is still open.
            release(outerGate);
            // The inner command can return only after this, so both calculators are let go from
            // within the innermost wait.
            release(innerGate);
        });
        action(form1(), "CallExe1")->trigger();
        steps << "inner returned";
    });
    // Starts the chain: this wait runs the first step, which starts the second calculator, whose
    // wait runs the second step.
    action(form1(), "CallExe1")->trigger();
    steps << "outer returned";
    qunsetenv("TARVIK_TEST_GATE");

    const QStringList expected{"outer waiting", "inner waiting", "inner returned",
                               "outer returned"};
    // The outer command returns last although its calculator was let go first, because the inner
    // call sits on top of it on the stack and has to return before it.
    QCOMPARE(steps, expected);
    QVERIFY(dialogs.calls.isEmpty());
}

void TestCommandWindow::closingWaitsForTheCalculator()
{
    make("tarvik /c");
    QTemporaryDir dir;
    const QString script = gatedCalculator(dir);
    const QString gate = makeGate(dir, "gate");
    QVERIFY(!script.isEmpty() && !gate.isEmpty());
    setCalculatorCandidates({script});
    qputenv("TARVIK_TEST_GATE", gate.toLocal8Bit());
    ScriptedDialogs dialogs;
    // The window must be visible beforehand, or the visibility checks below would say nothing
    // about closing.
    form1().show();

    // Starts as true so that the test fails if the posted step never runs.
    bool closedAtOnce = true;
    later(&form1(), [&] {
        form1().close();
        closedAtOnce = !form1().isVisible();
        release(gate);
    });
    action(form1(), "CallExe1")->trigger();
    // Removed again so that nothing started later inherits a path whose folder is about to go.
    qunsetenv("TARVIK_TEST_GATE");
    QVERIFY(!closedAtOnce);
    // The command has returned, but the delayed close is still waiting in the event queue, so the
    // window is visible until a loop runs.
    QVERIFY(form1().isVisible());

    // Once the calculator has ended, the window closes and the program ends:
    // the running event loop is told to quit with 0.
    QEventLoop loop;
    // The stand-in answer comes one pass after the queued close, so it can
    // only end a loop that the close left running.
    later(&loop, [&loop] { later(&loop, [&loop] { loop.exit(1); }); });
    // 0 can only come from the program's own quit, since the fallback ends the loop with 1.
    // Without the fallback, a quit that never came would leave the test hanging here.
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!form1().isVisible());
    QVERIFY(dialogs.calls.isEmpty());
}

void TestCommandWindow::aboutBox()
{
    make();
    ScriptedDialogs dialogs;
    QString seen;
    // The handler has to be queued before the command is triggered, because the box opens and
    // closes within that call.
    dialogs.execHandlers.enqueue([&](QDialog &dialog) {
        seen = dialog.windowTitle();
        auto *ok = dialog.findChild<QPushButton *>("OKButton");
        // The check macros leave the function with a plain return, which a lambda that returns a
        // result does not allow. Hence the inner one without a result.
        [&] {
            QVERIFY(ok);
            QCOMPARE(ok->text(), "O K");
            QVERIFY(ok->isDefault());
            QCOMPARE(dialog.size(), QSize(298, 191));
            QCOMPARE(dialog.findChild<QLabel *>("ProductName")->text(), "Tarvik");
            QCOMPARE(dialog.findChild<QLabel *>("Version")->text(), "Version 1.81");
            QCOMPARE(dialog.findChild<QLabel *>("Version")->pos(), QPoint(90, 39));
            QVERIFY(dialog.findChild<QLabel *>("Comments")->wordWrap());
        }();
        ok->click();
        return dialog.result();
    });
    action(form1(), "About1")->trigger();
    // Stays empty if the handler was never called, so this also proves that the box was opened.
    QCOMPARE(seen, "ﾊﾞｰｼﾞｮﾝ情報");
    QCOMPARE(dialogs.unanswered, 0);
    // A new dialog each time: no AboutBox outlives its use.
    QVERIFY(form1().findChildren<AboutBox *>().isEmpty());
}

QTEST_MAIN(TestCommandWindow)
#include "tst_commandwindow.moc"
