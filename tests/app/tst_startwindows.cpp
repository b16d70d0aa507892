// The program's start: the command window first; the document window once
// the command window is on screen, or at once when a command needs it before.

#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QAction>
#include <QTabWidget>
#include <QTest>

using namespace tarvik;

class TestStartWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void documentWindowFollowsTheCommandWindow();
    void aCommandMakesItFirst();
};

void TestStartWindows::initTestCase()
{
    initApplication();
}

void TestStartWindows::documentWindowFollowsTheCommandWindow()
{
    const std::unique_ptr<Windows> windows = startWindows(QStringLiteral("/usr/bin/tarvik"));
    QVERIFY(windows->form1);
    QVERIFY(!windows->form2);

    windows->form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows->form1.get()));
    QVERIFY(QTest::qWaitFor([&] { return windows->form2 != nullptr; }));
    Form2 *made = windows->form2.get();
    QVERIFY(!made->isVisible());
    QCOMPARE(&windows->form1->form2(), made);
    // The command window stays the active one.
    QVERIFY(windows->form1->isVisible());

    // Later exposures make nothing new.
    windows->form1->hide();
    windows->form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows->form1.get()));
    QCoreApplication::processEvents();
    QCOMPARE(windows->form2.get(), made);
}

void TestStartWindows::aCommandMakesItFirst()
{
    const std::unique_ptr<Windows> windows = startWindows(QStringLiteral("/usr/bin/tarvik"));
    test::ScriptedDialogs dialogs;
    windows->form1->findChild<QAction *>(QStringLiteral("New1"))->trigger();

    QVERIFY(windows->form2);
    QVERIFY(windows->form2->isVisible());
    QCOMPARE(windows->form2->findChild<QTabWidget *>(QStringLiteral("PageControl1"))
                 ->currentWidget()
                 ->objectName(),
             QStringLiteral("TabSheet3"));
    QVERIFY(dialogs.errors().isEmpty());
}

QTEST_MAIN(TestStartWindows)
#include "tst_startwindows.moc"
