// The Lw assistant from the page 必要軸組長さ: the formulas shown, "採用"
// writing Lw, errors named in the dialog with nothing written.
#include "app/application.h"
#include "app/form1.h"
#include "calc/lwdialog.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"
#include "sheet/sheetstate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

// Drives the dialog through the real page. init() builds a fresh set of windows before each row; a
// slot fills the page's fields, then openAssistant() clicks the page's button and runs a script
// while the dialog is up. Widgets are looked up by object name and used without a null check, so
// renaming one in the application breaks the lookup here.
class TestLwDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initApplication(); }
    void init();
    void cleanup();

    void startsFromTheSheetsAreas_data();
    void startsFromTheSheetsAreas();
    void adoptWritesLw_data();
    void adoptWritesLw();
    void formulasShown();
    void errorsWriteNothing_data();
    void errorsWriteNothing();
    void cancelWritesNothing();

private:
    // Made anew by init() and dropped by cleanup() around each data row, so no field text carries
    // over. form2() and edit() are valid only between the two.
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    Form2 &form2() { return *windows_->form2; }
    QLineEdit *edit(const char *name) { return form2().findChild<QLineEdit *>(name); }
    // Opens the assistant from the page, runs script in it and returns the
    // dialog's result.
    int openAssistant(const std::function<void(LwDialog &)> &script)
    {
        // Differs from both Rejected (0) and Accepted (1), so it shows that no dialog came up.
        int result = -1;
        // The handler captures locals by reference and must therefore run within the click()
        // below, before openAssistant() returns.
        dialogs_->execHandlers << [&](QDialog &dialog) {
            // Casting to a reference throws std::bad_cast if some other dialog appears, instead of
            // handing the script a wrong object.
            auto &lw = dynamic_cast<LwDialog &>(dialog);
            script(lw);
            result = lw.result();
            return result;
        };
        form2().findChild<QPushButton *>("LwButton")->click();
        return result;
    }
};

namespace {

// Values go by position into the five named fields. A shorter list leaves the remaining fields
// alone; a longer one would read past the end of names.
void fill(LwDialog &dialog, const QStringList &values)
{
    // h, Σw2, Σw1, Af2, Af1 ("-" leaves the field as it is)
    const char *names[] = {"HEdit", "W2Edit", "W1Edit", "Af2Edit", "Af1Edit"};
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i) != "-")
            dialog.findChild<QLineEdit *>(names[i])->setText(values.at(i));
}

} // namespace

void TestLwDialog::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    // click() is used rather than setChecked() so that handlers of the clicked() signal run too.
    form2().findChild<QRadioButton *>("RuleRadio2")->click();
}

void TestLwDialog::cleanup()
{
    windows_.reset();
    dialogs_.reset();
}

void TestLwDialog::startsFromTheSheetsAreas_data()
{
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<QString>("edit3");
    QTest::addColumn<QString>("af2");
    QTest::addColumn<QString>("af1");
    QTest::addColumn<bool>("two");
    QTest::newRow("two storeys") << "50"
                                 << "100.5"
                                 << "50"
                                 << "100.5" << true;
    // An area of 00.00 counts as no upper floor: the dialog starts with Af2 empty instead of
    // copying the zeros, and with one storey chosen.
    QTest::newRow("no 2F area: one storey") << "00.00"
                                            << "80"
                                            << ""
                                            << "80" << false;
}

void TestLwDialog::startsFromTheSheetsAreas()
{
    QFETCH(QString, edit2);
    QFETCH(QString, edit3);
    QFETCH(QString, af2);
    QFETCH(QString, af1);
    QFETCH(bool, two);
    // The areas must be on the page before the assistant opens, as it takes its starting values
    // from there.
    edit("Edit2")->setText(edit2);
    edit("Edit3")->setText(edit3);
    // QCOMPARE returns from the lambda only. After a failed check the rest of the script, reject()
    // included, is skipped, while openAssistant() carries on.
    openAssistant([&](LwDialog &dialog) {
        QCOMPARE(dialog.windowTitle(), "Lwの計算");
        QCOMPARE(dialog.findChild<QLineEdit *>("Af2Edit")->text(), af2);
        QCOMPARE(dialog.findChild<QLineEdit *>("Af1Edit")->text(), af1);
        QCOMPARE(dialog.findChild<QRadioButton *>("TwoStoreys")->isChecked(), two);
        QCOMPARE(dialog.findChild<QComboBox *>("CoCombo")->currentText(), "0.2");
        dialog.reject();
    });
}

void TestLwDialog::adoptWritesLw_data()
{
    QTest::addColumn<bool>("two");
    // Position in CoCombo: 0 selects 0.2 and 1 selects 0.3.
    QTest::addColumn<int>("coIndex");
    QTest::addColumn<QStringList>("values");
    // The page shows two decimals, so a value of exactly 20 is expected as "20.00", whereas the
    // adopted Decimal prints without trailing zeros.
    QTest::addColumn<QString>("lw2");
    QTest::addColumn<QString>("lw1");
    // h 6: T 0.18; α2 = 1/3; A2 = 1 + (√3 − 1/3) · 0.36/1.54 = 1.32697;
    // Lw2 = 1.32697 · 0.2 · 100 / (0.0196 · 50) = 27.081 -> 27.09;
    // Lw1 = 0.2 · 300 / (0.0196 · 100) = 30.612 -> 30.62.
    QTest::newRow("two storeys, Co 0.2")
        << true << 0 << QStringList{"6", "100", "300", "50", "100"} << "27.09"
        << "30.62";
    // Co 0.3: Lw1 = 90 / 1.96 = 45.918 -> 45.92; Lw2 = 27.081 · 1.5 = 40.622 -> 40.63.
    QTest::newRow("two storeys, Co 0.3 (soft ground)")
        << true << 1 << QStringList{"6", "100", "300", "50", "100"} << "40.63"
        << "45.92";
    // One storey: 0.2 · 150 / 1.96 = 15.306 -> 15.31; Lw 2F left empty.
    QTest::newRow("one storey") << false << 0 << QStringList{"3.5", "-", "150", "-", "100"} << ""
                                << "15.31";
    // Exactly 0.2 · 98 / (0.0196 · 50) = 20: not rounded up.
    QTest::newRow("exact value stays") << false << 0 << QStringList{"4", "-", "98", "-", "50"} << ""
                                       << "20.00";
}

void TestLwDialog::adoptWritesLw()
{
    QFETCH(bool, two);
    QFETCH(int, coIndex);
    QFETCH(QStringList, values);
    QFETCH(QString, lw2);
    QFETCH(QString, lw1);
    // One-storey rows end with LwEdit2 empty, which a field that was empty from the start could
    // not show.
    edit("LwEdit2")->setText("1");
    // Comes after the write above and before the assistant, so that changedSinceSave() below
    // speaks for the adoption and not for that write.
    form2().sheetState().newProject();
    const int result = openAssistant([&](LwDialog &dialog) {
        dialog.findChild<QRadioButton *>(two ? "TwoStoreys" : "OneStorey")->setChecked(true);
        dialog.findChild<QComboBox *>("CoCombo")->setCurrentIndex(coIndex);
        fill(dialog, values);
        // Adopting also closes the dialog, so the script needs no accept() of its own.
        dialog.findChild<QPushButton *>("AdoptButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(edit("LwEdit2")->text(), lw2);
    QCOMPARE(edit("LwEdit1")->text(), lw1);
    QVERIFY(form2().sheetState().changedSinceSave());
    QVERIFY(dialogs_->errors().isEmpty());
}

void TestLwDialog::formulasShown()
{
    // No button is pressed before the checks: the working follows the fields as they are filled.
    openAssistant([&](LwDialog &dialog) {
        fill(dialog, {"6", "100", "300", "50", "100"});
        dialog.findChild<QRadioButton *>("TwoStoreys")->setChecked(true);
        const QStringList lines =
            dialog.findChild<QLabel *>("ResultText")->text().split(QLatin1Char('\n'));
        // value() gives an empty string for a missing line, so too short a text fails the
        // comparison instead of stopping the program.
        QCOMPARE(lines.value(0), "T = 0.03 × h = 0.03 × 6 = 0.1800");
        QCOMPARE(lines.value(1), "α2 = Σw2 / Σw1 = 100 / 300 = 0.3333");
        QCOMPARE(lines.value(2), "A2 = 1 + (1/√α2 − α2) × 2T / (1 + 3T) = 1.3270");
        // Each Lw on two lines, the formula and then its values, so the
        // working stays readable at the dialog's size.
        QCOMPARE(lines.value(3), "Lw2 = A2 × Co × Σw2 / (0.0196 × Af2)");
        // Lw2 is worked out from the unrounded A2. With the 1.3270 shown, the product would be
        // 27.0816 and print as 27.082; with 1.32697 it is 27.081. The adopted value then goes up
        // to 27.09.
        QCOMPARE(lines.value(4), "      = 1.3270 × 0.2 × 100 / (0.0196 × 50) = 27.081 → 27.09 cm/㎡");
        QCOMPARE(lines.value(5), "Lw1 = A1 × Co × Σw1 / (0.0196 × Af1)");
        QCOMPARE(lines.value(6), "      = 1 × 0.2 × 300 / (0.0196 × 100) = 30.612 → 30.62 cm/㎡");
        QCOMPARE(dialog.findChild<QLabel *>("ErrorLabel")->text(), "");
        dialog.reject();
    });
}

void TestLwDialog::errorsWriteNothing_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("error");
    // Both weights are valid by themselves; the fault lies only in their relation, with Σw2 a
    // single unit too large.
    QTest::newRow("Σw2 above Σw1")
        << QStringList{"6", "301", "300", "50", "100"} << "Σw2 が Σw1 より大きくなっています";
    // The message carries the upper limit, so it comes from reading the typed text and not from
    // the later calculation, whose message for a zero area has none.
    QTest::newRow("zero area") << QStringList{"6", "100", "300", "0", "100"}
                               << "Af2 は0より大きく1000㎡以下の値にしてください";
    QTest::newRow("zero weight") << QStringList{"6", "100", "0", "50", "100"}
                                 << "Σw1 は0より大きく10000kN以下の値にしてください";
    QTest::newRow("height zero") << QStringList{"0", "100", "300", "50", "100"}
                                 << "建物の高さ h は0より大きく20m以下の値にしてください";
    QTest::newRow("height negative") << QStringList{"-3", "100", "300", "50", "100"}
                                     << "建物の高さ h は0より大きく20m以下の値にしてください";
    QTest::newRow("weight not a number")
        << QStringList{"6", "100", "abc", "50", "100"} << "Σw1 に数値を入力してください";
    // 1e2 equals the valid weight 100, so the way of writing it is the only fault.
    QTest::newRow("weight with an exponent")
        << QStringList{"6", "1e2", "300", "50", "100"} << "Σw2 は指数を使わずに入力してください";
    QTest::newRow("area with three decimals")
        << QStringList{"6", "100", "300", "50", "100.125"} << "Af1 は小数2桁までの値にしてください";
    // The first input at fault is named.
    QTest::newRow("two faults") << QStringList{"6", "100", "300", "1e300", "x"}
                                << "Af2 は指数を使わずに入力してください";
    // Each input within its range, yet an Lw no sheet takes.
    QTest::newRow("Lw above 200") << QStringList{"6", "900", "1000", "1", "100"}
                                  << "Lw2 が 200 cm/㎡ を超えます。Σw2 と Af2 を確かめてください";
}

void TestLwDialog::errorsWriteNothing()
{
    QFETCH(QStringList, values);
    QFETCH(QString, error);
    // Two different texts, so that a cleared, overwritten or swapped field would show afterwards.
    edit("LwEdit2")->setText("11.11");
    edit("LwEdit1")->setText("22.22");
    const int result = openAssistant([&](LwDialog &dialog) {
        dialog.findChild<QRadioButton *>("TwoStoreys")->setChecked(true);
        fill(dialog, values);
        // QDialog::result() is 0 both before closing and after a rejection, so the next check
        // rules out that the click accepted the dialog.
        dialog.findChild<QPushButton *>("AdoptButton")->click();
        // Still open, the value at fault named.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(dialog.findChild<QLabel *>("ErrorLabel")->text(), error);
        // The working is emptied on a fault, so no figures from earlier input remain beside the
        // message.
        QCOMPARE(dialog.findChild<QLabel *>("ResultText")->text(), "");
        dialog.reject();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(edit("LwEdit2")->text(), "11.11");
    QCOMPARE(edit("LwEdit1")->text(), "22.22");
    // Faults belong in the dialog's own label; none may come up as a separate error message.
    QVERIFY(dialogs_->errors().isEmpty());
}

void TestLwDialog::cancelWritesNothing()
{
    edit("LwEdit1")->setText("22.22");
    openAssistant([&](LwDialog &dialog) {
        // The same values that adoptWritesLw() turns into 27.09 and 30.62, so nothing but the
        // cancelling keeps them off the page.
        fill(dialog, {"6", "100", "300", "50", "100"});
        dialog.findChild<QPushButton *>("CancelButton")->click();
    });
    QCOMPARE(edit("LwEdit1")->text(), "22.22");
}

// Widgets need a QApplication, which this macro creates; the guiless variants do not.
QTEST_MAIN(TestLwDialog)
#include "tst_lwdialog.moc"
