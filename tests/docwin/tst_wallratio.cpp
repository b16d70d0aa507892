/*
 * Checks the page behind the third tab of a Form2 window, a tab that shows only while the option
 * KOkuzi1 is on. The tests act on the window through DocWindowFixture, with chosen options, tab
 * clicks, key presses and text typed into cells, and then read the outcome back from the widgets.
 * A new fixture is built before a test function or data row runs and dropped after it, so they
 * share no widgets. The rows a _data() slot adds are run one by one through the slot of the same
 * name.
 */
#include "docwinfixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace tarvik;
using namespace tarvik::test;

class TestWallRatio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabFollowsTheOption();
    void switchedOffWhileShowing();
    void pageKeys_data();
    void pageKeys();
    void gridAtCreation();
    void headingsAndLabels();
    void editingTheCells();
    void entriesSurvive_data();
    void entriesSurvive();
    void button();

private:
    // Null between tests: init() fills it and cleanup() empties it. The helpers below look their
    // widgets up again on each call, so none keeps a pointer from one fixture to the next.
    std::unique_ptr<DocWindowFixture> f_;
    QTableWidget *grid()
    {
        return f_->form().findChild<QTableWidget *>(QStringLiteral("StrGrid2"));
    }
    QStringList visibleTabs()
    {
        // count() includes hidden pages and a hidden tab keeps its index, so the captions have to
        // be filtered by isTabVisible(). A position in the returned list is therefore not a page
        // index while a tab is hidden.
        QStringList captions;
        QTabWidget *pages = f_->form().pageControl();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->isTabVisible(i))
                captions << pages->tabText(i);
        return captions;
    }
    // Types into a cell through its editor, as the user does.
    void typeInto(int row, int column, const QString &text)
    {
        // The cell must already have an item and that item must be editable, or no editor opens
        // and the check below fails.
        grid()->setCurrentCell(row, column);
        grid()->editItem(grid()->item(row, column));
        auto *editor = grid()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // With the old text selected, the first typed character replaces it; otherwise the new
        // text would be mixed with what the cell held.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the text and drops the editor in posted events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // The order matters: the queued call handled first closes the editor, and only that posts
        // the deferred deletion carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // findChild() returns the first line edit it meets, so an editor left over here could be
        // taken for the new one in the next call.
        QVERIFY(!grid()->findChild<QLineEdit *>());
    }
};

void TestWallRatio::initTestCase()
{
    initApplication();
}

void TestWallRatio::init()
{
    f_ = std::make_unique<DocWindowFixture>();
}

void TestWallRatio::cleanup()
{
    // Dropped here and not left to the next init(): make_unique() builds the new fixture before
    // the assignment would free the old one, and two windows would exist at once.
    f_.reset();
}

void TestWallRatio::tabFollowsTheOption()
{
    const QStringList without{"必要軸組長さ", "軸組長さ", "テキスト変換", "印刷プレビュー",
                              "N値計算"};
    const QStringList with{"必要軸組長さ", "軸組長さ", "壁率比算定", "テキスト変換",
                           "印刷プレビュー", "N値計算"};
    QAction *option = f_->item("KOkuzi1");
    QCOMPARE(option->text(), QStringLiteral("告示の計算をする"));
    QVERIFY(!option->isChecked());
    QCOMPARE(visibleTabs(), without);

    f_->choose("KOkuzi1");
    QVERIFY(option->isChecked());
    QCOMPARE(visibleTabs(), with);
    // Ties the page to its place: the enum value Page::WallRatio is used as a tab index elsewhere
    // in these tests, and that index has to be 2.
    QCOMPARE(f_->form().pageControl()->indexOf(f_->form().page(Form2::Page::WallRatio)), 2);

    // Choosing the option a second time must undo the first, giving the same five captions as at
    // the start.
    f_->choose("KOkuzi1");
    QVERIFY(!option->isChecked());
    QCOMPARE(visibleTabs(), without);
}

void TestWallRatio::switchedOffWhileShowing()
{
    Form2 &form = f_->form();
    form.show();
    f_->choose("KOkuzi1");
    QTabBar *tabs = form.pageControl()->tabBar();
    // The page has to be the current one before the option goes off; hiding a tab that is not
    // showing would not force a change of page.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QCOMPARE(form.pageControl()->currentIndex(), 2);
    f_->choose("KOkuzi1");
    // The window falls back to the page just before the hidden one, and this forced change must
    // not bring up the top panel.
    QCOMPARE(form.pageControl()->currentWidget(), form.page(Form2::Page::Lengths));
    QVERIFY(form.topPanel()->isHidden());
}

void TestWallRatio::pageKeys_data()
{
    QTest::addColumn<bool>("optionOn");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("onTabBar"); // else in a field of the page
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    // Pages, keys and modifiers travel as int because the columns are declared so; pageKeys()
    // casts the last two back. A page's value doubles as its tab index.
    const int lengths = int(Form2::Page::Lengths);
    const int wallRatio = int(Form2::Page::WallRatio);
    const int text = int(Form2::Page::Text);
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Hidden: every key passes over the page.
    QTest::newRow("hidden, Ctrl+Tab")
        << false << lengths << false << int(Qt::Key_Tab) << ctrl << text;
    // Qt reports Tab pressed together with Shift as Key_Backtab, so the backward rows send that
    // key along with both modifiers.
    QTest::newRow("hidden, Ctrl+Shift+Tab")
        << false << text << false << int(Qt::Key_Backtab) << ctrlShift << lengths;
    QTest::newRow("hidden, Right on the tabs")
        << false << lengths << true << int(Qt::Key_Right) << 0 << text;
    QTest::newRow("hidden, Left on the tabs")
        << false << text << true << int(Qt::Key_Left) << 0 << lengths;
    // Shown: the same keys reach it.
    QTest::newRow("shown, Ctrl+Tab")
        << true << lengths << false << int(Qt::Key_Tab) << ctrl << wallRatio;
    QTest::newRow("shown, Ctrl+Shift+Tab")
        << true << text << false << int(Qt::Key_Backtab) << ctrlShift << wallRatio;
    QTest::newRow("shown, Right on the tabs")
        << true << lengths << true << int(Qt::Key_Right) << 0 << wallRatio;
}

void TestWallRatio::pageKeys()
{
    QFETCH(bool, optionOn);
    QFETCH(int, from);
    QFETCH(bool, onTabBar);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    Form2 &form = f_->form();
    form.show();
    if (optionOn)
        f_->choose("KOkuzi1");
    QTabWidget *pages = form.pageControl();
    QTabBar *tabs = pages->tabBar();
    // Clicking sets the starting page. tabRect() counts hidden tabs too, so the index in from is
    // right whether the option is on or off.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(from).center());
    QCOMPARE(pages->currentIndex(), from);

    QWidget *target = tabs;
    if (!onTabBar) {
        // The key must go to a field on the page now showing: the memo for Text, Edit4 for
        // Lengths, the only other starting page in the rows. The cast gives both branches one
        // type.
        target = from == int(Form2::Page::Text) ? static_cast<QWidget *>(&f_->memo())
                                                : form.findChild<QLineEdit *>("Edit4");
    }
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pages->currentIndex(), to);
    // The keys may change the page only; the option and its tab must be as they were before.
    QCOMPARE(f_->item("KOkuzi1")->isChecked(), optionOn);
    QCOMPARE(pages->isTabVisible(int(Form2::Page::WallRatio)), optionOn);
}

void TestWallRatio::gridAtCreation()
{
    QTableWidget *table = grid();
    QCOMPARE(table->rowCount(), 8);
    QCOMPARE(table->columnCount(), 7);
    // The column widths checked below add up to 460 and the eight rows of 20 to 160, so this size
    // leaves 12 pixels over in both directions.
    QCOMPARE(table->geometry(), QRect(41, 21, 472, 172));
    QList<int> widths;
    for (int column = 0; column < 7; ++column)
        widths << table->columnWidth(column);
    // The extra parentheses keep the commas of the braced list from being read as separators of
    // macro arguments.
    QCOMPARE(widths, (QList<int>{40, 120, 80, 40, 100, 40, 40}));
    QStringList labels;
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(table->rowHeight(row), 20);
        labels << table->item(row, 0)->text();
        // item() returns null for a cell that was never given one, so this loop also relies on the
        // grid being created with items in its empty cells, as typeInto() does.
        for (int column = 1; column < 7; ++column)
            QCOMPARE(table->item(row, column)->text(), QString());
    }
    QCOMPARE(labels, (QStringList{" 1F X1", " 1F X2", " 2F X1", " 2F X2", " 1F Y1", " 1F Y2",
                                  " 2F Y1", " 2F Y2"}));
    // Every label shows whole in its column, none cut short.
    const auto *view = static_cast<const QAbstractItemView *>(table);
    // Called through the base class because QTableView makes sizeHintForColumn() protected, while
    // it is public in QAbstractItemView.
    QVERIFY2(view->sizeHintForColumn(0) <= table->columnWidth(0),
             qPrintable(QString::number(view->sizeHintForColumn(0))));
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
}

void TestWallRatio::headingsAndLabels()
{
    struct Heading {
        const char *name;
        QString text;
        QRect geometry;
    };
    const QList<Heading> headings{
        {"StaticText1", QStringLiteral("側端部の面積(㎡)"), QRect(84, 3, 120, 16)},
        {"StaticText2", QStringLiteral("(a)必要壁量(m)"), QRect(208, 3, 120, 16)},
        {"StaticText3", QStringLiteral("(b)存在壁量"), QRect(330, 3, 100, 16)},
        {"StaticText4", QStringLiteral("b/a"), QRect(430, 3, 40, 16)},
        {"StaticText5", QStringLiteral("1以上"), QRect(470, 3, 34, 16)},
        {"Label33", QStringLiteral("張り間方向"), QRect(0, 12, 17, 65)},
        {"Label34", QStringLiteral("桁行き方向"), QRect(0, 92, 17, 65)},
    };
    for (const Heading &heading : headings) {
        auto *label = f_->form().findChild<QLabel *>(QLatin1String(heading.name));
        QVERIFY2(label, heading.name);
        QCOMPARE(label->text(), heading.text);
        QCOMPARE(label->geometry(), heading.geometry);
    }
    // Written top to bottom: one character a line.
    auto *vertical = f_->form().findChild<QLabel *>(QStringLiteral("Label33"));
    // The text has five characters, so at a width of 17 it must need at least five line heights;
    // less would mean that two characters share a line.
    QVERIFY(vertical->heightForWidth(17) >= 5 * vertical->fontMetrics().height());
    auto *note = f_->form().findChild<QLabel *>(QStringLiteral("Label35"));
    QCOMPARE(note->text(), QStringLiteral("計算式も入力"));
    QCOMPARE(note->pos(), QPoint(88, 200));
    QCOMPARE(note->font().pixelSize(), 16);
}

void TestWallRatio::editingTheCells()
{
    f_->choose("KOkuzi1");
    f_->form().showPage(f_->form().page(Form2::Page::WallRatio));
    QTableWidget *table = grid();

    // The formula must stay in the cell as typed and not turn into its result, 25.
    typeInto(0, 1, QStringLiteral("12.5*2"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("12.5*2"));

    // The row labels cannot be edited.
    table->editItem(table->item(3, 0));
    // typeInto() cannot be used for this cell, since it requires an editor to open.
    QVERIFY(!table->findChild<QLineEdit *>());
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral(" 2F X2"));

    // Tab moves to the next cell, from a row's end to the next row's first
    // free cell.
    table->setFocus();
    table->setCurrentCell(0, 5);
    QTest::keyClick(table, Qt::Key_Tab);
    // QPoint serves as a plain pair here, row first and column second; the selection check further
    // down uses it as column, row.
    QCOMPARE(QPoint(table->currentRow(), table->currentColumn()), QPoint(0, 6));
    QTest::keyClick(table, Qt::Key_Tab);
    // Column 0 holds the fixed labels, so the step from the end of row 0 lands on column 1 of row
    // 1.
    QCOMPARE(QPoint(table->currentRow(), table->currentColumn()), QPoint(1, 1));

    // Dragging selects a block.
    const QRect from = table->visualItemRect(table->item(1, 2));
    const QRect to = table->visualItemRect(table->item(3, 4));
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, from.center());
    // The move names no button as changed but the left one as held; without a held button the view
    // would not extend the selection. It goes to the viewport, whose coordinates visualItemRect()
    // uses.
    QMouseEvent move(QEvent::MouseMove, QPointF(to.center()),
                     table->viewport()->mapToGlobal(QPointF(to.center())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &move);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, to.center());
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    QCOMPARE(ranges.size(), 1);
    // Dragging from row 1, column 2 to row 3, column 4 must give one range with these inclusive
    // corners, nine cells in all.
    QCOMPARE(QRect(QPoint(ranges[0].leftColumn(), ranges[0].topRow()),
                   QPoint(ranges[0].rightColumn(), ranges[0].bottomRow())),
             QRect(QPoint(2, 1), QPoint(4, 3)));
}

void TestWallRatio::entriesSurvive_data()
{
    // "toggle" and "close" select their own branch in entriesSurvive(); other values are taken as
    // the object name of an action in form1().
    QTest::addColumn<QString>("event");
    QTest::newRow("tab hidden and shown") << "toggle";
    QTest::newRow("window closed and shown") << "close";
    QTest::newRow("project opened (cancelled)") << "Open1";
    QTest::newRow("sheet cleared") << "K41";
}

void TestWallRatio::entriesSurvive()
{
    QFETCH(QString, event);
    f_->choose("KOkuzi1");
    f_->form().showPage(f_->form().page(Form2::Page::WallRatio));
    // The last cell of the grid gets a text that is no number, and the other entry ends in a zero
    // that would be lost if it were stored as a number.
    typeInto(7, 6, QStringLiteral("OK"));
    typeInto(2, 3, QStringLiteral("1.20"));

    if (event == QLatin1String("toggle")) {
        f_->choose("KOkuzi1");
        f_->choose("KOkuzi1");
    } else if (event == QLatin1String("close")) {
        // Closing may only hide the window: the same form is shown again and its grid read below.
        f_->form().close();
        QVERIFY(!f_->form().isVisible());
        f_->form().showWindow();
    } else {
        // The answers have to be in place before the action is triggered. Both decline, so the
        // entries are expected to stay.
        f_->dialogs.confirmAnswers << Dialogs::Answer::No << Dialogs::Answer::No;
        f_->form1().findChild<QAction *>(event)->trigger();
    }
    QCOMPARE(grid()->item(7, 6)->text(), QStringLiteral("OK"));
    QCOMPARE(grid()->item(2, 3)->text(), QStringLiteral("1.20"));
    QVERIFY(f_->item("KOkuzi1")->isChecked() || event == QLatin1String("toggle"));
}

void TestWallRatio::button()
{
    // What the button does: tst_sideportionpage.
    auto *button = f_->form().findChild<QPushButton *>(QStringLiteral("Button1"));
    QCOMPARE(button->text(), QStringLiteral("壁率比計算"));
    QCOMPARE(button->geometry(), QRect(552, 168, 103, 25));
}

QTEST_MAIN(TestWallRatio)
#include "tst_wallratio.moc"
