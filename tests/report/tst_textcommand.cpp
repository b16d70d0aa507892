#include "app/application.h"
#include "app/form1.h"
#include "expectedchecklists.h"
#include "filledsheet.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

namespace {

// How the document window stands before the command.
enum class Before { NeverShown, OnRequiredPage, OnPreviewPage, HiddenOnLengthsPage };

} // namespace

// Lets Before be stored in the test data table and fetched again. The macro has to stand at global
// scope, so it follows the closed namespace.
Q_DECLARE_METATYPE(Before)

class TestTextCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheChecklistOnTheTextPage_data();
    void showsTheChecklistOnTheTextPage();
    void secondRunReplacesTheText();
    void takesTheSheetsTexts();
    void valuesStayPlainText();

private:
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    // trigger() runs the connected slots before it returns, so callers can check the result on the
    // next line.
    void textMu() { form1().findChild<QAction *>(QStringLiteral("TextMu"))->trigger(); }
    // The split keeps empty parts, so a stray blank line at either end shows up as an extra entry.
    QStringList memoLines() { return form2().memo()->toPlainText().split(QLatin1Char('\n')); }
    QString currentPage() { return form2().pageControl()->currentWidget()->objectName(); }
};

void TestTextCommand::initTestCase()
{
    initApplication();
}

void TestTextCommand::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("tarvik")));
}

void TestTextCommand::cleanup()
{
    windows_.reset();
    // The command reports nothing.
    QCOMPARE(dialogs_->calls.size(), 0);
    dialogs_.reset();
}

void TestTextCommand::showsTheChecklistOnTheTextPage_data()
{
    QTest::addColumn<Before>("before");
    QTest::newRow("never shown") << Before::NeverShown;
    QTest::newRow("showing the required-length page") << Before::OnRequiredPage;
    QTest::newRow("showing the preview page") << Before::OnPreviewPage;
    QTest::newRow("closed while on the lengths page") << Before::HiddenOnLengthsPage;
}

void TestTextCommand::showsTheChecklistOnTheTextPage()
{
    QFETCH(Before, before);
    switch (before) {
    case Before::NeverShown: break;
    case Before::OnRequiredPage: form2().showPage(form2().page(Form2::Page::Required)); break;
    case Before::OnPreviewPage: form2().showPage(form2().page(Form2::Page::Preview)); break;
    case Before::HiddenOnLengthsPage:
        form2().showPage(form2().page(Form2::Page::Lengths));
        // The lengths page stays current in the hidden window, so the command has to show the
        // window and change the page as well.
        form2().close();
        break;
    }
    // Makes sure the expected end state does not hold already; otherwise the checks after the
    // command would prove nothing.
    QVERIFY(!form2().isVisible() || currentPage() != QLatin1String("TabSheet1"));

    textMu();
    QVERIFY(form2().isVisible());
    QCOMPARE(currentPage(), QStringLiteral("TabSheet1"));
    // The sheet's defaults, one line to a paragraph, no empty line before
    // the banner and none after the last rule.
    const QStringList lines = memoLines();
    QCOMPARE(lines, test::defaultChecklist());
    // toPlainText() gives "\n" for a line break inside a paragraph too, so only the block count
    // proves 62 separate paragraphs.
    QCOMPARE(form2().memo()->document()->blockCount(), 62);
    QCOMPARE(lines.first(), QStringLiteral("***************************************************"));
    QCOMPARE(lines.at(4).left(1), QStringLiteral("\t"));
    QCOMPARE(lines.last(),
             QStringLiteral("+--+--+----------------------+------+----------+-----+----"
                            "---------------+------+-----+------+------+"));
    // The new text counts as unsaved.
    QVERIFY(form2().memo()->document()->isModified());
}

// The page is cleared first: the user's edits go and the lines are not
// doubled.
void TestTextCommand::secondRunReplacesTheText()
{
    textMu();
    form2().memo()->append(QStringLiteral("a note of the user"));
    // The first run and the note may both have set the flag; once cleared, only the second run can
    // set it again.
    form2().memo()->document()->setModified(false);
    form2().showPage(form2().page(Form2::Page::Required));

    textMu();
    QCOMPARE(currentPage(), QStringLiteral("TabSheet1"));
    QCOMPARE(memoLines(), test::defaultChecklist());
    QVERIFY(form2().memo()->document()->isModified());
}

void TestTextCommand::takesTheSheetsTexts()
{
    if (!form2().sheet().hasField(QStringLiteral("Edit2")))
        QSKIP("the document window has no input fields yet");
    test::fillDistinct(form2().sheet());
    textMu();
    QCOMPARE(memoLines(), test::kFilledChecklist);
    // The eight values of this row all differ, so two swapped fields would show.
    QCOMPARE(memoLines().at(23),
             QStringLiteral("|６）径９mmの鉄筋                       |2.5| 16.01| "
                            "16.02| 16.03| 16.04| 26.01| 26.02| 26.03| 26.04|"));
}

// A field's text is put on the page as it stands, never read as markup.
void TestTextCommand::valuesStayPlainText()
{
    if (!form2().sheet().hasField(QStringLiteral("Edit2")))
        QSKIP("the document window has no input fields yet");
    form2().sheet().setText(QStringLiteral("Edit2"), QStringLiteral("<b>7</b>"));
    textMu();
    // Read as markup, the cell would hold just 7. The eight typed characters stand between the
    // usual four and two blanks, making the cell 14 columns instead of the 11 that a value like
    // 40.00 takes.
    QCOMPARE(memoLines().at(37),
             QStringLiteral("| ２階 |    <b>7</b>  |    0.21  |   0.15  |  00.00 "
                            "|00.00 |00.00 | 0.50 |00.00 |00.00 | 00.00 | 00.00 |"));
}

QTEST_MAIN(TestTextCommand)
#include "tst_textcommand.moc"
