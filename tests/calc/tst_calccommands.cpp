/*
 * Drives the wall-length sheet on Form2 and its panel-count dialog through the widgets a user
 * touches, then compares field texts, grid cells, total colours and messages with fixed
 * expectations. Each test row gets new windows and a new dialog script, so nothing typed in one
 * row reaches the next. Inputs go in as text, then a button, menu action or key press starts the
 * command while the script records messages and errors. The modal dialog is tested from inside: a
 * handler queued before GsetBtn is clicked receives the open dialog and does the clicks and checks
 * there.
 */
#include "app/application.h"
#include "app/form1.h"
#include "calc/gsetform.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/sheetfields.h"
#include "sheet/widgetsheet.h"
#include "verdicttexts.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

namespace {

using namespace tarvik::test;

// Every text of the sheet, to show what a command left alone.
QStringList sheetSnapshot(const FieldStore &sheet)
{
    // The number fields carry their names, so a mismatch tells which one changed. The
    // coefficients, grid cells, list index and shortage flags follow by position, which makes two
    // snapshots comparable as plain lists.
    QStringList all;
    for (const QString &name : fields::numberFields())
        all << name + '=' + sheet.text(name);
    all << sheet.text(fields::kCoefficientUpper) << sheet.text(fields::kCoefficientGround);
    for (int c = 0; c < fields::kGridColumns; ++c)
        for (int r = 0; r < fields::kGridRows; ++r)
            all << sheet.cell(c, r);
    all << QString::number(sheet.comboIndex());
    for (int c = 0; c < 4; ++c)
        all << (sheet.isShort(c) ? "short" : "normal");
    return all;
}

// The totals' background as painted: "r" red, "w" the window colour.
QString totalColours(Form2 &form)
{
    QString colours;
    for (int c = 0; c < 4; ++c) {
        // Taken from the palette's Disabled group, so the answer is what the edit holds for its
        // disabled look and does not depend on the form being visible.
        auto *edit = form.findChild<QLineEdit *>(fields::totalField(c));
        colours += edit->palette().color(QPalette::Disabled, QPalette::Base) == shortColour()
                       ? QLatin1Char('r')
                       : QLatin1Char('w');
    }
    return colours;
}

} // namespace

// Holds the windows under test and the script that answers their dialogs. The helpers find widgets
// by name, while sheet() reaches the store behind them, for values that a test sets or reads
// without going through an edit field.
class TestCalcCommands : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. init() and cleanup() run around each test function, and
    // around each row when the function has data, so a row can leave the sheet in whatever state
    // it likes.
    void initTestCase();
    void init();
    void cleanup();

    // QTest pairs a slot with the one of the same name plus _data and runs it once per row.
    // Renaming one without the other breaks the link, and QFETCH then finds no columns.
    void menuCommands_data();
    void menuCommands();
    void calculateButtonColoursAtEachMessage_data();
    void calculateButtonColoursAtEachMessage();
    void failingFieldShowsTheErrorAndStops();
    void clearButton();
    void typeSixListRunsOnlyOnTheUsersChoice();
    void radioButtonsSetTheCoefficients();
    void panelDialogLayout_data();
    void panelDialogLayout();
    void panelDialogRadioColumns();
    void panelDialogCounts_data();
    void panelDialogCounts();
    void panelDialogStartsFreshAndWritesNothing();
    void panelDialogStopsAtAFailingValue();
    void gridPainting();

private:
    // Declared before dialogs_, so plain member destruction would end the script first; cleanup()
    // resets both by hand to get the opposite order.
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    FieldStore &sheet() { return form2().sheet(); }
    template <class T> T *widget(const QString &name)
    {
        // The lookup matches type and name together, so a right name with a wrong T gives null as
        // well. Stopping with the name printed tells more than a crash in the caller.
        T *w = form2().findChild<T *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    // Takes assignments such as "Edit2=100;Edit3=100" and puts the texts into the named edits from
    // left to right. A value cannot contain a semicolon.
    void type(const QString &assignments);
    void click(const QString &button) { widget<QPushButton>(button)->click(); }
    // The menu actions are looked up in Form1, whereas the buttons and fields are found in Form2.
    void trigger(const QString &action) { form1().findChild<QAction *>(action)->trigger(); }
};

void TestCalcCommands::initTestCase()
{
    initApplication();
}

void TestCalcCommands::init()
{
    // The script comes first so that it is in place while the windows are built.
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    form2().showPage(form2().page(Form2::Page::Lengths));
}

void TestCalcCommands::cleanup()
{
    // The windows go while the script still exists, the reverse of the order in init(). QTest
    // calls this after a failed test too.
    windows_.reset();
    dialogs_.reset();
}

void TestCalcCommands::type(const QString &assignments)
{
    // Empty parts are skipped, so an empty string types nothing; one of the colour rows relies on
    // that.
    for (const QString &a : assignments.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = a.indexOf('=');
        // What follows the first equals sign is taken as it stands, blanks included: "Edit50=
        // 20.00" sets " 20.00", the padded form in which the sheet writes its own results.
        widget<QLineEdit>(a.left(eq))->setText(a.mid(eq + 1));
    }
}

void TestCalcCommands::menuCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("required"); // Edit50 afterwards
    QTest::addColumn<QString>("cell");     // StrGrid1 column 0, row 2 afterwards
    QTest::addColumn<QString>("total");    // Edit46 afterwards
    QTest::addColumn<QStringList>("notices");

    // 100 x 0.15 = 15.00 lands in Edit50. The grid and the total keep 00.00 and no message
    // appears, because this command does not compare anything.
    QTest::newRow("K22 required length only") << "K22"
                                              << " 15.00"
                                              << "00.00"
                                              << "00.00" << QStringList{};
    // 10 x 1.5 = 15.00 goes into the grid and the total. The requirements are still 00.00, so the
    // four columns pass, even the three whose total is 00.00 too: equal counts as met.
    QTest::newRow("GAns existing length against 00.00")
        << "GAns"
        << "00.00"
        << " 15.00"
        << " 15.00" << QStringList{kOk0, kOk1, kOk2, kOk3};
    // Column 0 has 15.00 against 15.00 and passes on equality; the other three now have a
    // requirement but no walls. Comparing before the requirements were written would give the four
    // OK messages of the row above.
    QTest::newRow("A1 both, required first")
        << "A1"
        << " 15.00"
        << " 15.00"
        << " 15.00" << QStringList{kOk0, kShort1, kShort2, kShort3};
}

void TestCalcCommands::menuCommands()
{
    QFETCH(QString, action);
    QFETCH(QString, required);
    QFETCH(QString, cell);
    QFETCH(QString, total);
    QFETCH(QStringList, notices);

    type("Edit2=100;Edit3=100;Edit21=10");
    trigger(action);
    QCOMPARE(widget<QLineEdit>("Edit50")->text(), required);
    // QTableWidget::item() takes row, then column, while cell() and setCell() of the sheet take
    // column, then row. Mixing them up reads another cell without an error.
    QCOMPARE(widget<QTableWidget>("StrGrid1")->item(2, 0)->text(), cell);
    QCOMPARE(widget<QLineEdit>("Edit46")->text(), total);
    // Comparing whole lists also fixes the order of the messages and rules out extra ones.
    QCOMPARE(dialogs_->notices(), notices);
    QVERIFY(dialogs_->errors().isEmpty());
}

void TestCalcCommands::calculateButtonColoursAtEachMessage_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("before"); // totals shown short before the run
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("after");

    // In the colour strings letter i stands for column i. Here 10 x 1.5 = 15.00 is under 20.00, so
    // column 0 is already red at its own message and stays red through the other three.
    QTest::newRow("upper span short")
        << "Edit21=10;Edit50= 20.00"
        << "0000" << QStringList{kShort0 + "|rwww", kOk1 + "|rwww", kOk2 + "|rwww", kOk3 + "|rwww"}
        << "rwww";
    // Columns 0 to 2 lose their red before their own message, but column 3 is still red while its
    // OK message is up and changes afterwards. That is why the last entry of the list and the end
    // state differ.
    QTest::newRow("red totals cleared; the last one after its message")
        << ""
        << "1111" << QStringList{kOk0 + "|wrrr", kOk1 + "|wwrr", kOk2 + "|wwwr", kOk3 + "|wwwr"}
        << "wwww";
    // Edit53 is the requirement of column 3. A total of 00.00 against 0.01 is enough for a
    // shortage, and this time the colour is set ahead of the message.
    QTest::newRow("last column short, red before its message")
        << "Edit53=0.01"
        << "0000" << QStringList{kOk0 + "|wwww", kOk1 + "|wwww", kOk2 + "|wwww", kShort3 + "|wwwr"}
        << "wwwr";
    // Edit30 gives 0.02 x 0.5 = 0.01 and Edit57 adds 2.11 at the starting multiplier 1.0. Neither
    // number has an exact binary form, yet their sum must count as reaching 2.12, so the red left
    // in column 2 goes away.
    QTest::newRow("0.01 and 2.11 meet 2.12")
        << "Edit30=0.02;Edit57=2.11;Edit52= 2.12"
        << "0010" << QStringList{kOk0 + "|wwrw", kOk1 + "|wwrw", kOk2 + "|wwww", kOk3 + "|wwww"}
        << "wwww";
}

void TestCalcCommands::calculateButtonColoursAtEachMessage()
{
    QFETCH(QString, inputs);
    QFETCH(QString, before);
    QFETCH(QStringList, shown);
    QFETCH(QString, after);

    type(inputs);
    // The flags are set straight in the store to stand for the result of an earlier run.
    for (int c = 0; c < 4; ++c)
        sheet().setShort(c, before.at(c) == '1');
    QStringList seen;
    // Samples the colours at the moment a message is shown; reading them after the click would
    // give the end state alone. The callback refers to locals of this function, which works
    // because click() returns before they go.
    dialogs_->onMessage = [&](const QString &text) { seen << text + '|' + totalColours(form2()); };
    click("Button3");
    QCOMPARE(seen, shown);
    QCOMPARE(totalColours(form2()), after);
}

void TestCalcCommands::failingFieldShowsTheErrorAndStops()
{
    // Edit4, Edit25, Edit30 and Edit35 feed grid row 1 at 2 x 0.5 = 1.00, and Edit21 starts row 2
    // at 2 x 1.5 = 3.00. Edit26 is next in that row and cannot be read, so the run breaks in the
    // middle of the grid.
    type("Edit4=2;Edit25=2;Edit30=2;Edit35=2;Edit21=2;Edit26=abc");
    // A red column set beforehand shows whether the broken run gets as far as the colours.
    sheet().setShort(0, true);
    click("Button3");
    QCOMPARE(dialogs_->errors(), QStringList{"'abc' は浮動小数点数ではありません."});
    QVERIFY(dialogs_->notices().isEmpty());
    auto *grid = widget<QTableWidget>("StrGrid1");
    QCOMPARE(grid->item(1, 0)->text(), " 1.00");
    QCOMPARE(grid->item(1, 3)->text(), " 1.00");
    QCOMPARE(grid->item(2, 0)->text(), " 3.00");
    // Cells worked out before the error keep their new values, while the failing cell, the total
    // and the colours stay as they were: there is no rollback.
    QCOMPARE(grid->item(2, 1)->text(), "00.00");
    QCOMPARE(widget<QLineEdit>("Edit46")->text(), "00.00");
    QCOMPARE(totalColours(form2()), "rwww");
}

void TestCalcCommands::clearButton()
{
    // A shortage, a chosen kind and heavy walls first.
    widget<QRadioButton>("RadioButton2")->click();
    auto *combo = widget<QComboBox>("ComboBox2");
    combo->setCurrentIndex(2);
    // setCurrentIndex() alone does not run the handler, so the signal a user's choice would send
    // is emitted by hand. That puts 2.5 into Edit54.
    emit combo->activated(2);
    type("Edit2=100;Edit7=3;Edit21=10;Edit55=4");
    trigger("A1");
    // Column 0 has 10 x 1.5 + 4 x 2.5 = 25.00, which covers its requirement. Column 2 has a
    // requirement and no walls, so it alone turns red.
    QCOMPARE(totalColours(form2()), "wwrw");
    QCOMPARE(widget<QTableWidget>("StrGrid1")->item(6, 0)->text(), " 10.00");

    click("Button4");
    for (const QString &name : fields::numberFields()) {
        // Edit54 is the exception because it belongs to the chosen list entry, and that choice
        // outlives the clearing.
        QCOMPARE(widget<QLineEdit>(name)->text(),
                 name == "Edit54" ? QStringLiteral("2.5") : QStringLiteral("00.00"));
    }
    auto *grid = widget<QTableWidget>("StrGrid1");
    // Row 0 holds the captions and must survive; rows 1 to 6 hold values and go back to 00.00.
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(grid->item(0, c)->text(), fields::gridCaption(c));
        for (int r = 1; r < 7; ++r)
            QCOMPARE(grid->item(r, c)->text(), "00.00");
    }
    // The red of column 2 stays although its total is 00.00 again. The list entry, the coefficient
    // and the radio choice are likewise left alone by this button.
    QCOMPARE(totalColours(form2()), "wwrw");
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(sheet().text("ZkeisuPl2"), "0.21");
    QVERIFY(widget<QRadioButton>("RadioButton2")->isChecked());
}

void TestCalcCommands::typeSixListRunsOnlyOnTheUsersChoice()
{
    auto *combo = widget<QComboBox>("ComboBox2");
    auto *multiplier = widget<QLineEdit>("Edit54");
    combo->setCurrentIndex(1); // by code: no handler
    QCOMPARE(multiplier->text(), "1.0");

    // The user picks with the keyboard.
    combo->setCurrentIndex(0);
    // A key press on the closed list moves the selection and also emits activated, so the
    // multiplier follows: 1.5 for entry 1, 2.5 for entry 2, and 1.0 again after Home.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(multiplier->text(), "1.5");
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(multiplier->text(), "2.5");
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(multiplier->text(), "1.0");

    // End selects the last entry, whose multiplier is 2.5, so Edit56 gives 3.64 x 2.5 = 9.10 in
    // row 6, column 1.
    QTest::keyClick(combo, Qt::Key_End);
    type("Edit56=3.64");
    click("Button3");
    QCOMPARE(widget<QTableWidget>("StrGrid1")->item(6, 1)->text(), " 9.10");
}

void TestCalcCommands::radioButtonsSetTheCoefficients()
{
    type("Edit2=100;Edit3=100");
    trigger("K22");
    QCOMPARE(widget<QLineEdit>("Edit5")->text(), " 15.00");

    QTest::mouseClick(widget<QRadioButton>("RadioButton2"), Qt::LeftButton);
    // The click replaces the two coefficients and nothing else. Results already on the sheet keep
    // the old factor until a command runs: then 100 x 0.21 = 21.00 and 100 x 0.33 = 33.00.
    QCOMPARE(sheet().text("ZkeisuPl2"), "0.21");
    QCOMPARE(sheet().text("ZkeisuPl1"), "0.33");
    QCOMPARE(widget<QLineEdit>("Edit5")->text(), " 15.00"); // no recalculation
    trigger("K22");
    QCOMPARE(widget<QLineEdit>("Edit5")->text(), " 21.00");
    QCOMPARE(widget<QLineEdit>("Edit6")->text(), " 33.00");

    // A choice made by code runs no handler.
    widget<QRadioButton>("RadioButton1")->setChecked(true);
    QCOMPARE(sheet().text("ZkeisuPl2"), "0.21");
    // Selects the second button again so that the following click really changes the choice. The
    // coefficients have been those of RadioButton2 all along.
    widget<QRadioButton>("RadioButton2")->setChecked(true);
    QTest::mouseClick(widget<QRadioButton>("RadioButton1"), Qt::LeftButton);
    QCOMPARE(sheet().text("ZkeisuPl2"), "0.15");
    QCOMPARE(sheet().text("ZkeisuPl1"), "0.29");
}

void TestCalcCommands::panelDialogLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size"); // empty: sized to its text
    QTest::addColumn<QString>("text");

    // A default QSize is invalid and counts as empty, which makes the test skip the size check.
    // The labels take their size from the font, so a fixed number would not hold on another
    // system.
    const QSize text;
    QTest::newRow("SetGroup") << "SetGroup" << QPoint(8, 12) << QSize(185, 49)
                              << "グリットの設定(mm)";
    QTest::newRow("RadioGroup1") << "RadioGroup1" << QPoint(8, 72) << QSize(185, 57)
                                 << "基本係数の設定(倍)";
    QTest::newRow("Button1") << "Button1" << QPoint(8, 140) << QSize(93, 25) << "本数計算実行";
    QTest::newRow("Button2") << "Button2" << QPoint(108, 140) << QSize(85, 25) << "キャンセル";
    QTest::newRow("Label1") << "Label1" << QPoint(204, 8) << text << "必要軸組み長さ（２階張間）";
    QTest::newRow("Label2") << "Label2" << QPoint(204, 52) << text
                            << "必要軸組み長さ（２階けた行き）";
    QTest::newRow("Label3") << "Label3" << QPoint(204, 92) << text << "必要軸組み長さ（１階張間）";
    QTest::newRow("Label4") << "Label4" << QPoint(204, 132) << text
                            << "必要軸組み長さ（１階けた行き）";
    QTest::newRow("Label5") << "Label5" << QPoint(228, 28) << text << " 15.00";
    QTest::newRow("Label6") << "Label6" << QPoint(228, 72) << text << " 33.00";
    QTest::newRow("Label7") << "Label7" << QPoint(228, 112) << text << "28.99";
    // This text has no padding and the next one is not a number. Both must appear untouched, so
    // opening the dialog may not parse or reformat the values.
    QTest::newRow("Label8") << "Label8" << QPoint(228, 152) << text << "abc";
    QTest::newRow("Label9") << "Label9" << QPoint(308, 28) << text << "(m)";
    QTest::newRow("Label10") << "Label10" << QPoint(308, 72) << text << "(m)";
    QTest::newRow("Label11") << "Label11" << QPoint(308, 112) << text << "(m)";
    QTest::newRow("Label12") << "Label12" << QPoint(308, 152) << text << "(m)";
}

void TestCalcCommands::panelDialogLayout()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(QString, text);

    // Edit50, Edit52, Edit51, Edit53 go to Label5..Label8 as they stand.
    sheet().setText("Edit50", " 15.00");
    sheet().setText("Edit52", " 33.00");
    sheet().setText("Edit51", "28.99");
    sheet().setText("Edit53", "abc");
    bool checked = false;
    // Runs in place of the dialog's modal loop when GsetBtn opens it, and its return value becomes
    // the result of exec.
    dialogs_->execHandlers.enqueue([&](QDialog &dialog) {
        checked = true;
        // QCOMPARE and QVERIFY leave the enclosing function with a bare return, which does not
        // compile in a handler that returns int. The inner void lambda gives them something to
        // leave; a failure is still recorded for the test.
        [&] {
            QCOMPARE(dialog.objectName(), "GsetForm");
            QCOMPARE(dialog.windowTitle(), "簡単本数計算ダイアログ");
            QCOMPARE(dialog.size(), QSize(408, 176));
            QCOMPARE(dialog.minimumSize(), QSize(408, 176));
            // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
            QCOMPARE(dialog.maximumSize(), QSize(408, 176));
            QCOMPARE(dialog.font().family(), "ＭＳ ゴシック");
            QCOMPARE(dialog.font().pixelSize(), 13);
            QWidget *w = dialog.findChild<QWidget *>(name);
            QVERIFY(w);
            QCOMPARE(w->pos(), position);
            if (!size.isEmpty())
                QCOMPARE(w->size(), size);
            QString shown;
            // Labels, buttons and group boxes keep their caption in different properties. A widget
            // of another kind leaves the string empty and fails the comparison.
            if (auto *label = qobject_cast<QLabel *>(w))
                shown = label->text();
            else if (auto *button = qobject_cast<QPushButton *>(w))
                shown = button->text();
            else if (auto *box = qobject_cast<QGroupBox *>(w))
                shown = box->title();
            QCOMPARE(shown, text);
        }();
        return int(QDialog::Rejected);
    });
    click("GsetBtn");
    // Without this flag a dialog that did not open would pass, since the checks live in the
    // handler.
    QVERIFY(checked);
    QCOMPARE(dialogs_->texts("exec"), QStringList{"GsetForm"});
}

void TestCalcCommands::panelDialogRadioColumns()
{
    dialogs_->execHandlers.enqueue([&](QDialog &dialog) {
        [&] {
            // Two columns, filled top to bottom: 450 | 455 and 1.5, 2.0 | 3.0, 4.0.
            const auto items = [&](const char *group) {
                // Each line reads "caption side y state". The captions contain no blanks, so
                // section(' ', n) picks the parts out reliably.
                QStringList lines;
                const auto buttons =
                    dialog.findChild<QGroupBox *>(group)->findChildren<QRadioButton *>(
                        Qt::FindDirectChildrenOnly);
                // The buttons come in child order. The box is 185 wide, so an x below 90 means the
                // left column.
                for (QRadioButton *b : buttons)
                    lines << QStringLiteral("%1 %2 %3 %4")
                                 .arg(b->text())
                                 .arg(b->x() < 90 ? "left" : "right")
                                 .arg(b->y())
                                 .arg(b->isChecked() ? "on" : "off");
                return lines;
            };
            const QStringList grid = items("SetGroup");
            QCOMPARE(grid.size(), 2);
            QCOMPARE(grid[0].section(' ', 0, 1), "４５０ left");
            QCOMPARE(grid[1].section(' ', 0, 1), "４５５ right");
            // The second button's state is rewritten to "on" so that this comparison is about the
            // y position: both must stand on the same line.
            QCOMPARE(grid[0].section(' ', 2), grid[1].section(' ', 2).replace("off", "on"));
            QCOMPARE(grid[0].section(' ', 3), "on");
            const QStringList kind = items("RadioGroup1");
            QCOMPARE(kind.size(), 4);
            QCOMPARE(kind[0].section(' ', 0, 1), "１．５ left");
            QCOMPARE(kind[1].section(' ', 0, 1), "２．０ left");
            QCOMPARE(kind[2].section(' ', 0, 1), "３．０ right");
            QCOMPARE(kind[3].section(' ', 0, 1), "４．０ right");
            QCOMPARE(kind[0].section(' ', 2, 2), kind[2].section(' ', 2, 2));
            QCOMPARE(kind[1].section(' ', 2, 2), kind[3].section(' ', 2, 2));
            // The numeric comparison shows that the second entry is below the first, which
            // together with the equal y values gives a two by two block.
            QVERIFY(kind[0].section(' ', 2, 2).toInt() < kind[1].section(' ', 2, 2).toInt());
            QCOMPARE(kind[0].section(' ', 3), "on");
        }();
        return int(QDialog::Rejected);
    });
    click("GsetBtn");
    QVERIFY(dialogs_->execHandlers.isEmpty());
}

void TestCalcCommands::panelDialogCounts_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QStringList>("notices");
    // The counts fit the requirement divided by twice the grid in metres times the coefficient,
    // with the fraction dropped: 15.00 / (0.90 x 1.5) = 11.1 gives 11, and 29.00 / 1.35 = 21.5
    // gives 21.
    QTest::newRow("design state 450, 1.5")
        << 0 << 0
        << QStringList{"2階張間の必要本数は11 本です。", "2階桁行の必要本数は11 本です。",
                       "1階張間の必要本数は21 本です。", "1階桁行の必要本数は21 本です。"};
    // 29.00 / (0.91 x 2.0) = 15.9 gives 15, not 16. The second message says 桁行き with the 455 grid
    // and 桁行 with 450, so the expected texts cannot be shared between the two.
    QTest::newRow("455, 2.0") << 1 << 1
                              << QStringList{"2階張間の必要本数は8 本です。",
                                             "2階桁行きの必要本数は8 本です。",
                                             "1階張間の必要本数は15 本です。",
                                             "1階桁行の必要本数は15 本です。"};
    QTest::newRow("455, 4.0") << 1 << 3
                              << QStringList{"2階張間の必要本数は4 本です。",
                                             "2階桁行きの必要本数は4 本です。",
                                             "1階張間の必要本数は7 本です。",
                                             "1階桁行の必要本数は7 本です。"};
    // 15.00 / (0.90 x 3.0) = 5.6 gives 5 and 29.00 / 2.70 = 10.7 gives 10.
    QTest::newRow("450, 3.0") << 0 << 2
                              << QStringList{"2階張間の必要本数は5 本です。",
                                             "2階桁行の必要本数は5 本です。",
                                             "1階張間の必要本数は10 本です。",
                                             "1階桁行の必要本数は10 本です。"};
}

void TestCalcCommands::panelDialogCounts()
{
    QFETCH(int, grid);
    QFETCH(int, coefficient);
    QFETCH(QStringList, notices);

    type("Edit2=100;Edit3=100");
    // Fills the requirements that the dialog reads: 15.00 for the upper storey and 29.00 for the
    // lower one.
    trigger("K22");
    // Starts at a value that no dialog result here has, so a handler that did not run fails the
    // last comparison.
    int result = -1;
    dialogs_->execHandlers.enqueue([&](QDialog &dialog) {
        // The radio buttons are named by their position in the group, not by the number they show:
        // SetGroupItem1 is 455 and RadioGroup1Item3 is 4.0.
        QTest::mouseClick(
            dialog.findChild<QRadioButton *>(QStringLiteral("SetGroupItem%1").arg(grid)),
            Qt::LeftButton);
        QTest::mouseClick(
            dialog.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item%1").arg(coefficient)),
            Qt::LeftButton);
        dialog.findChild<QPushButton *>("Button1")->click();
        dialog.findChild<QPushButton *>("Button2")->click();
        result = dialog.result();
        return result;
    });
    click("GsetBtn");
    QCOMPARE(dialogs_->notices(), notices);
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestCalcCommands::panelDialogStartsFreshAndWritesNothing()
{
    type("Edit2=100;Edit3=100");
    trigger("K22");
    const QStringList before = sheetSnapshot(sheet());
    QStringList states;
    for (int open = 0; open < 2; ++open) {
        dialogs_->execHandlers.enqueue([&](QDialog &dialog) {
            // gridIndex() and coefficientIndex() are not part of QDialog. The cast is unchecked
            // and relies on GsetBtn opening a TGsetForm.
            auto &form = static_cast<TGsetForm &>(dialog);
            states << QStringLiteral("%1 %2").arg(form.gridIndex()).arg(form.coefficientIndex());
            QTest::mouseClick(dialog.findChild<QRadioButton *>("SetGroupItem1"), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QRadioButton *>("RadioGroup1Item3"), Qt::LeftButton);
            states << QStringLiteral("%1 %2").arg(form.gridIndex()).arg(form.coefficientIndex());
            dialog.findChild<QPushButton *>("Button1")->click();
            dialog.findChild<QPushButton *>("Button2")->click();
            return dialog.result();
        });
        click("GsetBtn");
    }
    // The second "0 0" is the point: the choices made in the first opening are gone when the
    // dialog opens again.
    QCOMPARE(states, (QStringList{"0 0", "1 3", "0 0", "1 3"}));
    QCOMPARE(sheetSnapshot(sheet()), before);
    QVERIFY(dialogs_->errors().isEmpty());
}

void TestCalcCommands::panelDialogStopsAtAFailingValue()
{
    // 13.5 / 1.35 is exactly 10. Since the fraction is dropped, a quotient a hair too small would
    // lose a whole panel here.
    sheet().setText("Edit50", "13.5");
    sheet().setText("Edit52", " 15.00");
    // Full-width digits look like a number but are refused, and the error text then carries an
    // extra hint about half-width input.
    sheet().setText("Edit51", "２９");
    bool closed = false;
    QStringList seenErrors;
    dialogs_->execHandlers.enqueue([&](QDialog &dialog) {
        connect(&dialog, &QDialog::finished, &dialog, [&] { closed = true; });
        dialog.findChild<QPushButton *>("Button1")->click();
        // Copied while the dialog is still up, to show that the error is reported at the click and
        // not after closing.
        seenErrors = dialogs_->errors();
        return int(QDialog::Rejected);
    });
    click("GsetBtn");
    // The values are handled in the order Edit50, Edit52, Edit51, with a message after each count,
    // so two results have already been shown when the third value fails.
    QCOMPARE(dialogs_->notices(),
             (QStringList{"2階張間の必要本数は10 本です。", "2階桁行の必要本数は11 本です。"}));
    QCOMPARE(seenErrors, QStringList{"'２９' は浮動小数点数ではありません"
                                         "（数字は半角で、小数点は「.」で入力してください）."});
    QVERIFY(!closed);
}

void TestCalcCommands::gridPainting()
{
    // The pixel checks need a grid that has been laid out, or the cell rectangles would not match
    // the picture.
    form2().show();
    auto *grid = widget<QTableWidget>("StrGrid1");
    QVERIFY(!grid->isEnabled());
    // Three neighbours in row 1: an ordinary value, a text too long for its cell, and an empty
    // cell to its right that would catch any overflow.
    sheet().setCell(1, 1, "88.88");
    sheet().setCell(2, 1, "123456789012345678");
    sheet().setCell(3, 1, "");

    const QPalette palette = grid->palette();
    // The grid is disabled, yet the expected colours come from the Active group: cells must be
    // painted as if the grid were enabled.
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor button = palette.color(QPalette::Active, QPalette::Button);
    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    // If two of these colours were the same, the pixel comparisons below could pass without
    // proving anything.
    QVERIFY(base != button && button != light);

    const auto cellImage = [&](int row, int column) {
        // visualRect() is in viewport coordinates and the picture is of the viewport, so at a
        // device pixel ratio of 1 the rectangle indexes the image directly.
        const QRect rect = grid->visualRect(grid->model()->index(row, column));
        return std::make_pair(grid->viewport()->grab().toImage(), rect);
    };

    // The caption row: button colour, highlight line along the left edge and
    // the top.
    {
        const auto [image, rect] = cellImage(0, 1);
        QCOMPARE(image.pixelColor(rect.left() + 1, rect.bottom() - 2), button);
        QCOMPARE(image.pixelColor(rect.left(), rect.center().y()), light);
        QCOMPARE(image.pixelColor(rect.center().x(), rect.top()), light);
        // The bottom left corner already has the button colour, so the highlight along the left
        // edge stops short of it.
        QCOMPARE(image.pixelColor(rect.left(), rect.bottom()), button);
    }
    // A value cell: the grid's own colour with dark text (not greyed), its
    // ink starting 2 pixels right of and below the corner.
    {
        const auto [image, rect] = cellImage(1, 1);
        // Starts from the opposite corner and shrinks towards the first pixel that differs from
        // the background. A cell without ink keeps the start values and fails the range checks.
        int left = rect.right(), top = rect.bottom(), darkest = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c != base) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    darkest = std::min(darkest, qGray(c.rgb()));
                }
            }
        }
        // The upper bounds leave a few pixels of slack because a glyph has its own blank margin,
        // which changes with the font.
        QVERIFY2(left >= rect.left() + 2 && left <= rect.left() + 5,
                 qPrintable(QString::number(left - rect.left())));
        QVERIFY2(top >= rect.top() + 2 && top <= rect.top() + 8,
                 qPrintable(QString::number(top - rect.top())));
        // Black has a grey value of 0; greyed-out text would not get down below 80.
        QVERIFY2(darkest < 80, qPrintable(QString::number(darkest)));
        QCOMPARE(image.pixelColor(rect.left(), rect.center().y()), base);
    }
    // A long text is clipped to its cell: the empty cell beside it stays
    // plain.
    {
        const auto [image, rect] = cellImage(1, 3);
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                QCOMPARE(image.pixelColor(x, y), base);
    }
    // A selected cell looks like any other.
    {
        const auto [before, rect] = cellImage(1, 1);
        // Being selected and being the current cell are separate states with their own decoration
        // in a table view, so both are set before the second picture.
        grid->selectionModel()->select(grid->model()->index(1, 1), QItemSelectionModel::Select);
        grid->setCurrentCell(1, 1);
        const auto [after, same] = cellImage(1, 1);
        QCOMPARE(after.copy(rect), before.copy(rect));
    }
}

// Creates the QApplication that widgets need before the first slot runs. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCalcCommands)
#include "tst_calccommands.moc"
