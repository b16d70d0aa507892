// The version dialog shows each of its texts whole, in the faces the program
// draws them in: no label cuts its text.

#include "app/aboutbox.h"
#include "app/application.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tarvik;

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textsFit_data();
    void textsFit();
    void versionStaysInItsPlace();
};

void TestAboutBox::initTestCase()
{
    initApplication();
}

void TestAboutBox::textsFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ProductName") << "Tarvik";
    QTest::newRow("Version") << "Version 1.81";
    QTest::newRow("Comments") << "結果は設計者が必ず確かめてください。";
}

void TestAboutBox::textsFit()
{
    QFETCH(QString, text);
    AboutBox dialog;
    auto *label = dialog.findChild<QLabel *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
        QVERIFY(metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height());
    } else {
        QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
                 qPrintable(QStringLiteral("%1 pixels of text in %2")
                                .arg(metrics.horizontalAdvance(text))
                                .arg(room.width())));
    }
    // Inside the panel's frame.
    const QWidget *panel = label->parentWidget();
    QCOMPARE(panel->objectName(), "Panel1");
    QVERIFY(panel->contentsRect().contains(label->geometry()));

    auto *ok = dialog.findChild<QPushButton *>("OKButton");
    QVERIFY(ok->fontMetrics().horizontalAdvance(ok->text()) < ok->width());
}

// The version keeps its place; only its width follows the text, as a label
// sized to its text does.
void TestAboutBox::versionStaysInItsPlace()
{
    AboutBox dialog;
    auto *version = dialog.findChild<QLabel *>("Version");
    QCOMPARE(version->pos(), QPoint(90, 39));
    QCOMPARE(version->height(), 16);
    QVERIFY(version->width() >= 82);
    QCOMPARE(version->font().pixelSize(), 16);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
