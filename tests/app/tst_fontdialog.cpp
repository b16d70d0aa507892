/*
 * Drives FontDialog the way its callers and its user do: preset a font and a colour, work its
 * child widgets, close it, read the choice back. Each data row builds its own dialog, so nothing
 * carries over between rows. The first two tests call accept() on a dialog that was never shown,
 * while the key test needs a visible one. Widgets are found by object name, caption or type, so
 * renaming one in the dialog breaks the lookup here.
 */
#include "app/application.h"
#include "app/fontdialog.h"
#include "core/fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QTest>

using namespace tarvik;

namespace {

QComboBox *colourBox(FontDialog &dialog)
{
    return dialog.findChild<QComboBox *>(QStringLiteral("ColourBox"));
}

// The chooser's effect box of the given caption ("下線(&U)", "取り消し線(&K)":
// the toolkit's chooser speaks Japanese).
QCheckBox *effect(FontDialog &dialog, const QString &caption)
{
    // The captions are compared whole, with the "&" of the shortcut, because text() returns it
    // too. A caption that matches nothing gives null, which the caller has to check before it
    // clicks.
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        if (box->text() == caption)
            return box;
    return nullptr;
}

QFont gothic(int points)
{
    QFont font(fonts::kGothic);
    font.setPointSize(points);
    return font;
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void presetAndRead_data();
    void presetAndRead();
    void choosingInTheDialog_data();
    void choosingInTheDialog();
    void keysInTheChooserCloseTheDialog_data();
    void keysInTheChooserCloseTheDialog();
};

void TestFontDialog::initTestCase()
{
    initApplication();
}

void TestFontDialog::presetAndRead_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("entry"); // the colour box's text
    QFont effects = gothic(14);
    effects.setUnderline(true);
    effects.setStrikeOut(true);
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setPointSize(20);
    bold.setBold(true);
    QTest::newRow("the program's face, black") << gothic(9) << QColor(Qt::black) << "黒";
    QTest::newRow("an installed face, bold, red") << bold << QColor(Qt::red) << "赤";
    QTest::newRow("underline and strike-out, navy") << effects << QColor(0, 0, 0x80) << "紺";
    // No named colour of the box matches this one, so the box has to show its catch-all entry and
    // still return the exact value.
    QTest::newRow("outside the standard colours")
        << gothic(11) << QColor(0x12, 0x34, 0x56) << "カスタム";
}

void TestFontDialog::presetAndRead()
{
    QFETCH(QFont, font);
    QFETCH(QColor, colour);
    QFETCH(QString, entry);
    FontDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("FontDialog1"));
    dialog.setCurrentFont(font);
    dialog.setCurrentColour(colour);
    QCOMPARE(colourBox(dialog)->currentText(), entry);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QFont read = dialog.currentFont();
    // The face that shows stays (the program's faces show through substitutes).
    QCOMPARE(QFontInfo(read).family(), QFontInfo(font).family());
    // Size, weight and effects are compared one by one rather than as whole QFont objects, since
    // the family name may differ while the same face shows.
    QCOMPARE(read.pointSize(), font.pointSize());
    QCOMPARE(read.bold(), font.bold());
    QCOMPARE(read.underline(), font.underline());
    QCOMPARE(read.strikeOut(), font.strikeOut());
    QCOMPARE(dialog.currentColour(), colour);
    // A later preset leaves no entry of an earlier one behind.
    dialog.setCurrentColour(Qt::black);
    // This matters most after the last row, where the box has just shown that entry: the second
    // preset must remove it from the list, not merely select another one.
    QCOMPARE(colourBox(dialog)->findText(QStringLiteral("カスタム")), -1);
}

void TestFontDialog::choosingInTheDialog_data()
{
    QTest::addColumn<QColor>("preset");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("black to blue") << QColor(Qt::black) << "青" << QColor(Qt::blue);
    QTest::newRow("a colour of its own to teal")
        << QColor(0x12, 0x34, 0x56) << "緑青" << QColor(0, 0x80, 0x80);
    // Choosing the catch-all entry again must give back the preset colour unchanged.
    QTest::newRow("a colour of its own kept")
        << QColor(0x12, 0x34, 0x56) << "カスタム" << QColor(0x12, 0x34, 0x56);
}

void TestFontDialog::choosingInTheDialog()
{
    QFETCH(QColor, preset);
    QFETCH(QString, entry);
    QFETCH(QColor, colour);
    FontDialog dialog;
    dialog.setCurrentFont(gothic(12));
    dialog.setCurrentColour(preset);
    QComboBox *box = colourBox(dialog);
    // findText() returns -1 for a missing entry, and setCurrentIndex(-1) clears the selection, so
    // the next check also catches a misspelt entry.
    box->setCurrentIndex(box->findText(entry));
    QVERIFY(box->currentIndex() >= 0);
    QCheckBox *underline = effect(dialog, QStringLiteral("下線(&U)"));
    QCheckBox *strikeOut = effect(dialog, QStringLiteral("取り消し線(&K)"));
    QVERIFY(underline && strikeOut);
    // click() toggles. gothic(12) has neither effect set, so one click on each box turns it on.
    underline->click();
    strikeOut->click();
    dialog.accept();
    QCOMPARE(dialog.currentColour(), colour);
    QVERIFY(dialog.currentFont().underline());
    QVERIFY(dialog.currentFont().strikeOut());
    // Changing the colour and the effects must leave the preset face and size alone.
    QCOMPARE(QFontInfo(dialog.currentFont()).family(), QFontInfo(gothic(12)).family());
    QCOMPARE(dialog.currentFont().pointSize(), 12);
}

void TestFontDialog::keysInTheChooserCloseTheDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Enter confirms") << int(Qt::Key_Return) << int(QDialog::Accepted);
}

void TestFontDialog::keysInTheChooserCloseTheDialog()
{
    QFETCH(int, key);
    QFETCH(int, result);
    FontDialog dialog;
    dialog.setCurrentFont(gothic(12));
    dialog.setCurrentColour(Qt::red);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *chooser = dialog.findChild<QFontDialog *>();
    QVERIFY(chooser && chooser->isVisible());
    // The key is sent to a list inside the chooser, not to the dialog itself, so the test passes
    // only if a key pressed there closes the outer dialog as well.
    QListView *families = chooser->findChild<QListView *>();
    QVERIFY(families);
    // A new QDialog already has the result 0, which is Rejected. With -1, neither Accepted nor
    // Rejected, the Esc row can't pass on a result that was never set.
    dialog.setResult(-1);
    QTest::keyClick(families, Qt::Key(key));
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.currentColour(), QColor(Qt::red));
}

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
