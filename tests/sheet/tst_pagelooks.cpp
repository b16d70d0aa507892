// How the input pages' frames and grid look: each group box's frame line runs
// through its caption, clear of the controls below it; the results grid fills
// its frame.

#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

using namespace tarvik;

namespace {

// The row of a group box's top frame line: the first pixel from the top, a
// few pixels in from the right edge, that is clearly darker than the window.
int frameLineRow(QGroupBox &box)
{
    const QImage image = box.grab().toImage();
    const int window = qGray(box.palette().window().color().rgb());
    const int x = image.width() - 4;
    for (int y = 0; y < image.height(); ++y) {
        if (qGray(image.pixel(x, y)) < window - 40)
            return y;
    }
    return -1;
}

} // namespace

class TestPageLooks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void groupBoxFrames_data();
    void groupBoxFrames();
    void resultGridFillsItsFrame();

private:
    std::unique_ptr<Windows> windows_;
    test::ScriptedDialogs dialogs_;
};

void TestPageLooks::initTestCase()
{
    initApplication();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    windows_->form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows_->form2.get()));
}

void TestPageLooks::groupBoxFrames_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    // The topmost control inside: headings at y 16, the calculation buttons at
    // y 16, the building kind's radio buttons (on the page) 20 below its top.
    QTest::addColumn<int>("firstControlTop");
    QTest::newRow("当該軸組長さ") << "GroupBox2"
                                  << "当該軸組長さ" << 16;
    QTest::newRow("軸組長さ") << "GroupBox3"
                              << "軸組長さ" << 16;
    QTest::newRow("必要軸組長さ") << "GroupBox5"
                                  << "必要軸組長さ" << 16;
    QTest::newRow("合計") << "GroupBox4"
                          << "合        計" << 16;
    QTest::newRow("軸組長さ計算") << "GroupBox6"
                                  << "軸組長さ計算" << 16;
    QTest::newRow("43条の判別") << "RadioGroup1"
                                << "43条の判別" << 20;
}

void TestPageLooks::groupBoxFrames()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(int, firstControlTop);
    Form2 &form = *windows_->form2;
    auto *group = form.findChild<QGroupBox *>(box);
    QVERIFY(group);
    QCOMPARE(group->title(), caption);
    form.showPage(group->parentWidget());
    QVERIFY(group->isVisible());
    const int line = frameLineRow(*group);
    QVERIFY2(line >= 0, "no frame line");
    // The line runs through the caption's line of text, above every control.
    QVERIFY2(line < group->fontMetrics().height(), qPrintable(QString::number(line)));
    QVERIFY2(line < firstControlTop, qPrintable(QString::number(line)));
    for (const QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            QVERIFY2(child->y() > line, qPrintable(child->objectName()));
    }
}

void TestPageLooks::resultGridFillsItsFrame()
{
    Form2 &form = *windows_->form2;
    auto *grid = form.findChild<QTableWidget *>(QStringLiteral("StrGrid1"));
    QVERIFY(grid);
    form.showPage(form.page(Form2::Page::Lengths));
    QCOMPARE(grid->geometry(), QRect(4, 40, 200, 177));
    // The cells reach the frame on the right and at the bottom: no strip of
    // the background between.
    QCOMPARE(grid->columnViewportPosition(3) + grid->columnWidth(3), grid->viewport()->width());
    QVERIFY(grid->rowViewportPosition(6) + grid->rowHeight(6) >= grid->viewport()->height());
    // The columns are alike: the last one at most a few pixels wider.
    for (int column = 0; column < 3; ++column)
        QCOMPARE(grid->columnWidth(column), 49);
    QVERIFY(grid->columnWidth(3) - 49 <= 4);
}

QTEST_MAIN(TestPageLooks)
#include "tst_pagelooks.moc"
