// Where the focus goes in the input sheet: a number field taken by a click or
// by Tab selects its whole text, 新規作成 leaves the focus in the 2F floor
// area, and after a number error the field that failed has the focus with its
// text selected, the error box opening over its page.

#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

class TestFieldFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clickSelectsWholeText_data();
    void clickSelectsWholeText();
    void tabSelectsWholeText();
    void newFocusesFloorArea();
    void numberErrorFocusesField_data();
    void numberErrorFocusesField();
    void errorInAResultLeavesTheFocus();

private:
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    Form1 &form1() { return *windows_->form1; }
    Form2 &form() { return *windows_->form2; }
    QLineEdit *edit(const QString &name) { return form().findChild<QLineEdit *>(name); }
    QString pageName() { return form().pageControl()->currentWidget()->objectName(); }
    void trigger(const QString &action) { form1().findChild<QAction *>(action)->trigger(); }
    void showPageOf(QWidget *w)
    {
        for (auto page : {Form2::Page::Required, Form2::Page::Lengths}) {
            if (form().page(page)->isAncestorOf(w))
                form().showPage(form().page(page));
        }
    }
};

void TestFieldFocus::initTestCase()
{
    initApplication();
}

void TestFieldFocus::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("tarvik")));
}

void TestFieldFocus::cleanup()
{
    windows_.reset();
    dialogs_.reset();
}

void TestFieldFocus::clickSelectsWholeText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("Edit2, on its text") << "Edit2"
                                        << "00.00" << QPoint(12, 10);
    QTest::newRow("Edit10, right of its text") << "Edit10"
                                               << " 5.25" << QPoint(38, 10);
    QTest::newRow("Edit4") << "Edit4"
                           << "12.5" << QPoint(4, 4);
    QTest::newRow("Edit58") << "Edit58"
                            << "00.00" << QPoint(20, 10);
}

void TestFieldFocus::clickSelectsWholeText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QLineEdit *e = edit(field);
    QVERIFY(e);
    form().sheet().setText(field, text);
    showPageOf(e);
    QVERIFY(QTest::qWaitForWindowActive(&form())); // focus events need it

    QTest::mouseClick(e, Qt::LeftButton, {}, at);
    QCOMPARE(form().focusWidget(), e);
    QCOMPARE(e->selectedText(), text);
    // Typing replaces the value.
    QTest::keyClicks(e, "0.52");
    QCOMPARE(e->text(), "0.52");

    // A second click in the focused field places the cursor as usual.
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(2, 10));
    QVERIFY(!e->hasSelectedText());
    QCOMPARE(e->cursorPosition(), 0);
}

void TestFieldFocus::tabSelectsWholeText()
{
    showPageOf(edit("Edit2"));
    QVERIFY(QTest::qWaitForWindowActive(&form())); // focus events need it
    form().sheet().setText("Edit3", "68.75");
    edit("Edit2")->setFocus();
    QTest::keyClick(edit("Edit2"), Qt::Key_Tab);
    QCOMPARE(form().focusWidget(), edit("Edit3"));
    QCOMPARE(edit("Edit3")->selectedText(), "68.75");
    // Enter in the first length fields moves on the same way.
    showPageOf(edit("Edit4"));
    edit("Edit4")->setFocus();
    QTest::keyClick(edit("Edit4"), Qt::Key_Return);
    QCOMPARE(form().focusWidget(), edit("Edit25"));
    QCOMPARE(edit("Edit25")->selectedText(), "00.00");
}

void TestFieldFocus::newFocusesFloorArea()
{
    // The user was typing a length on the other page.
    form().sheet().setText("Edit2", "41.25");
    showPageOf(edit("Edit21"));
    edit("Edit21")->setFocus();
    QCOMPARE(form().focusWidget(), edit("Edit21"));

    trigger("New1");
    QCOMPARE(pageName(), "TabSheet3");
    QCOMPARE(form().focusWidget(), edit("Edit2"));
    QCOMPARE(edit("Edit2")->selectedText(), "00.00");
    QTest::keyClicks(edit("Edit2"), "47.5");
    QCOMPARE(form().sheet().text("Edit2"), "47.5");
}

void TestFieldFocus::numberErrorFocusesField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("page");

    QTest::newRow("not a number, required lengths") << "Edit9"
                                                    << "1..2"
                                                    << "K22"
                                                    << "'1..2' は浮動小数点数ではありません."
                                                    << "TabSheet3";
    QTest::newRow("beyond the double range") << "Edit7"
                                             << "1e999"
                                             << "A1"
                                             << "浮動小数点数のｵｰﾊﾞｰﾌﾛｰ."
                                             << "TabSheet3";
    QTest::newRow("product too large") // 1e10 x 0.29 x 100 does not fit 32 bits
        << "Edit3"
        << "1e10"
        << "K22"
        << "不正な浮動小数点数演算命令."
        << "TabSheet3";
    QTest::newRow("not a number, lengths laid") << "Edit36"
                                                << "abc"
                                                << "GAns"
                                                << "'abc' は浮動小数点数ではありません."
                                                << "TabSheet4";
    QTest::newRow("length too large") // 3e8 x 2.0 x 100 does not fit 32 bits
        << "Edit22"
        << "3e8"
        << "A1"
        << "不正な浮動小数点数演算命令."
        << "TabSheet4";
    // A comma or full-width digits: the message says what to type instead.
    const QString advice = "（数字は半角で、小数点は「.」で入力してください）.";
    QTest::newRow("type 6 length") << "Edit57"
                                   << "1,5"
                                   << "GAns"
                                   << "'1,5' は浮動小数点数ではありません" + advice
                                   << "TabSheet4";
    QTest::newRow("full-width digits, floor area")
        << "Edit2"
        << "１２"
        << "K22"
        << "'１２' は浮動小数点数ではありません" + advice << "TabSheet3";
    QTest::newRow("full-width point, length laid")
        << "Edit23"
        << "1．82"
        << "A1"
        << "'1．82' は浮動小数点数ではありません" + advice << "TabSheet4";
}

void TestFieldFocus::numberErrorFocusesField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(QString, page);

    form().sheet().setText(field, text);
    // The document window shows another page, the focus elsewhere.
    form().showPage(form().page(Form2::Page::Text));
    form1().activateWindow();

    QString pageAtMessage;
    dialogs_->onMessage = [&](const QString &) { pageAtMessage = pageName(); };
    trigger(command);
    QCOMPARE(dialogs_->errors(), QStringList{message});
    // The box opens over the document window, showing the field's page.
    QCOMPARE(dialogs_->calls.last().parent.data(), &form());
    QCOMPARE(pageAtMessage, page);
    // Afterwards the field has the focus, its text selected to be typed over.
    QCOMPARE(pageName(), page);
    QCOMPARE(form().focusWidget(), edit(field));
    QCOMPARE(edit(field)->selectedText(), text);
    QTest::keyClicks(edit(field), "2.5");
    QCOMPARE(form().sheet().text(field), "2.5");
}

// A result field cannot take the focus: its error is shown as any other.
void TestFieldFocus::errorInAResultLeavesTheFocus()
{
    form().sheet().setText("Edit51", "xyz"); // as a damaged file may leave it
    showPageOf(edit("Edit2"));
    edit("Edit2")->setFocus();
    trigger("GAns");
    QCOMPARE(dialogs_->errors(), QStringList{"'xyz' は浮動小数点数ではありません."});
    QCOMPARE(form().focusWidget(), edit("Edit2"));
    QCOMPARE(pageName(), "TabSheet3");
}

QTEST_MAIN(TestFieldFocus)
#include "tst_fieldfocus.moc"
