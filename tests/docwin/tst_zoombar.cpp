/*
 * Checks the bar with the zoom buttons and the scale list above the pages of a Form2 window. The
 * scale is read from the ZoomScale property of the panel PrevX, which both the buttons and the
 * list change, while the list keeps showing the last value chosen in it. Whether the bar shows
 * depends on how the page was reached: clickTab() switches as the user does, showPage() as a
 * command does, and the tests combine the two.
 */
#include "docwinfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace tarvik;
using namespace tarvik::test;

class TestZoomBar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void atCreation();
    void zoomSequences_data();
    void zoomSequences();
    void shownOnlyOnTheUsersSwitch();

private:
    std::unique_ptr<DocWindowFixture> f_;
    QWidget *bar() { return f_->form().topPanel(); }
    QWidget *panel() { return f_->form().findChild<QWidget *>(QStringLiteral("PrevX")); }
    QComboBox *list() { return f_->form().findChild<QComboBox *>(QStringLiteral("ComboBox1")); }
    QToolButton *button(const char *name)
    {
        return f_->form().findChild<QToolButton *>(QLatin1String(name));
    }
    // A real click on the tab, which is what makes the bar appear or go away. Clicking the tab
    // that is already current changes no page, so tests first go to another one.
    void clickTab(int index)
    {
        QTabBar *tabs = f_->form().pageControl()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
};

void TestZoomBar::initTestCase()
{
    initApplication();
}

void TestZoomBar::init()
{
    f_ = std::make_unique<DocWindowFixture>();
}

void TestZoomBar::cleanup()
{
    f_.reset();
}

void TestZoomBar::atCreation()
{
    // isHidden() reads the widget's own flag, so the check means something even while the window
    // itself is not on screen.
    QVERIFY(bar()->isHidden());
    QVERIFY(panel());
    QCOMPARE(panel()->property("ZoomScale").toInt(), 50);
    QCOMPARE(list()->currentText(), QStringLiteral("50"));
    QStringList items;
    for (int i = 0; i < list()->count(); ++i)
        items << list()->itemText(i);
    QCOMPARE(items, (QStringList{"25", "50", "75", "100", "125", "150", "200"}));
    QVERIFY(!list()->isEditable());

    struct Placed {
        const char *name;
        QString text;
        int x;
    };
    for (const Placed &placed : {Placed{"SpeedButton1", QStringLiteral("ZoomUP"), 0},
                                 Placed{"SpeedButton2", QStringLiteral("ZoomDoun"), 64}}) {
        QToolButton *speed = button(placed.name);
        QCOMPARE(speed->text(), placed.text);
        // The buttons are 65 wide and start at 0 and 64, so they overlap by one pixel column.
        QCOMPARE(speed->geometry(), QRect(placed.x, 0, 65, 33));
        QVERIFY(speed->autoRaise());
    }
    auto *label = f_->form().findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(label->text(), QStringLiteral("倍率"));
    QCOMPARE(label->x(), 204);
    QCOMPARE(list()->x(), 240);
    QCOMPARE(list()->width(), 97);
    QCOMPARE(bar()->height(), 29);
}

void TestZoomBar::zoomSequences_data()
{
    // Steps: "+" ZoomUP, "-" ZoomDoun, a number: that item chosen in the list.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("scales");
    QTest::addColumn<QString>("listed");
    QStringList fifteenUps;
    QList<int> upScales;
    for (int i = 1; i <= 17; ++i) {
        fifteenUps << "+";
        // Ten per click from 50: the fifteenth click reaches 200, and the sixteenth and
        // seventeenth must leave it there.
        upScales << qMin(50 + 10 * i, 200);
    }
    QTest::newRow("up to 200 and no further") << fifteenUps << upScales << "50";
    QTest::newRow("down stops at 30")
        << QStringList{"-", "-", "-", "-"} << QList<int>{40, 30, 30, 30} << "50";
    // A scale of 25, below the lowest value the button reaches, is not raised to 30 by a click on
    // "-"; "+" then adds ten and gives 35.
    QTest::newRow("from the list's 25")
        << QStringList{"25", "-", "+"} << QList<int>{25, 25, 35} << "25";
    QTest::newRow("list choices") << QStringList{"200", "+", "100", "-"}
                                  << QList<int>{200, 200, 100, 90} << "100";
}

void TestZoomBar::zoomSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, scales);
    QFETCH(QString, listed);
    f_->form().showPage(f_->form().page(Form2::Page::Preview));
    // The bar shows only after a switch by the user, and the preview is already current, so the
    // test leaves it and comes back by clicks.
    clickTab(int(Form2::Page::Text));
    clickTab(int(Form2::Page::Preview));
    QVERIFY(bar()->isVisible());

    QList<int> seen;
    for (const QString &step : steps) {
        if (step == QLatin1String("+")) {
            QTest::mouseClick(button("SpeedButton1"), Qt::LeftButton);
        } else if (step == QLatin1String("-")) {
            QTest::mouseClick(button("SpeedButton2"), Qt::LeftButton);
        } else {
            // Chosen with the keyboard, as from the open list.
            const int target = list()->findText(step);
            // Without this check an unknown number would give -1, an index the arrow keys never
            // reach, and the loop below would not end.
            QVERIFY(target >= 0);
            list()->setFocus();
            // One key moves one item, so the list passes through the values between: from 50 to
            // 200 it takes five steps down. The scale is recorded only after the loop.
            while (list()->currentIndex() != target)
                QTest::keyClick(list(),
                                list()->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
        seen << panel()->property("ZoomScale").toInt();
    }
    QCOMPARE(seen, scales);
    // The buttons leave the list alone: after 200, "+", 100 and "-" the scale is 90 and the list
    // still says 100.
    QCOMPARE(list()->currentText(), listed);
}

void TestZoomBar::shownOnlyOnTheUsersSwitch()
{
    Form2 &form = f_->form();
    // A command's switch to the preview page leaves the bar hidden.
    form.showPage(form.page(Form2::Page::Preview));
    QVERIFY(bar()->isHidden());

    clickTab(int(Form2::Page::Text));
    QVERIFY(bar()->isHidden());
    QVERIFY(!bar()->isEnabled());
    clickTab(int(Form2::Page::Preview));
    QVERIFY(bar()->isVisible());
    QVERIFY(bar()->isEnabled());

    // A command's switch away leaves it shown.
    form.showPage(form.page(Form2::Page::Required));
    QVERIFY(bar()->isVisible());
    // Only now, with a click to a page other than the preview, is the bar hidden and disabled
    // again.
    clickTab(int(Form2::Page::Lengths));
    QVERIFY(bar()->isHidden());
    QVERIFY(!bar()->isEnabled());
}

QTEST_MAIN(TestZoomBar)
#include "tst_zoombar.moc"
