// The page 建物仕様: shown under the new rule, the official example typed
// gives Lw 25 / 44 after "Lwに採用", following the building data keeps the
// Lw fields read-only and up to date, errors name the field, the
// building data and the Lw assistant's inputs are saved and opened with the
// project, and the text checklist names the basis of Lw.
#include "app/application.h"
#include "app/commands.h"
#include "app/form1.h"
#include "calc/lwdialog.h"
#include "scripteddialogs.h"
#include "sheet/buildingpage.h"
#include "sheet/form2.h"
#include "sheet/sheetstate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

class TestBuildingPage : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, while init() and cleanup() run around each test and each
    // data row.
    void initTestCase() { initApplication(); }
    void init();
    void cleanup();

    void shownUnderTheNewRule();
    void officialExampleAdopted();
    void followingKeepsLwCurrent();
    void errorsNameTheField_data();
    void errorsNameTheField();
    void savedAndOpened();
    void assistantInputsKept();
    void assistantShowsWholeLines();

private:
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Shared by all tests of the run, so each test that saves uses a file name of its own. The
    // directory goes with the test object.
    QTemporaryDir dir_;
    Form2 &form2() { return *windows_->form2; }
    // Looks a widget up by object name and type. A wrong name or a wrong type gives null, and most
    // callers dereference the result unchecked.
    template <typename T = QLineEdit> T *find(const char *name)
    {
        return form2().findChild<T *>(QLatin1String(name));
    }
    // The menu actions belong to Form1, so they are not found through find(), which searches
    // Form2.
    QAction *action(const char *name) { return windows_->form1->findChild<QAction *>(name); }
    QWidget *buildingPage() { return find<QWidget>("BuildingPage"); }
    // Types into a field as the user does: the old text selected, the new typed.
    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = find(name);
        // A failed check returns from this helper only. The calling test runs on with the failure
        // recorded.
        QVERIFY2(edit, name);
        edit->setFocus();
        edit->selectAll();
        // Key events make the field send textEdited, which setText() does not. An empty text sends
        // no key at all and leaves the old text standing, so this helper cannot clear a field.
        QTest::keyClicks(edit, text);
    }
    void choose(const char *name, const QString &key)
    {
        auto *combo = find<QComboBox>(name);
        QVERIFY2(combo, name);
        // Looks for the item's key, not its label, so the tests do not depend on the wording
        // shown.
        const int index = combo->findData(key);
        QVERIFY2(index >= 0, qPrintable(key));
        combo->setCurrentIndex(index);
        // setCurrentIndex() does not send activated, which is the signal of a choice made by the
        // user, so it is sent by hand.
        emit combo->activated(index);
    }
    // Fills both floor areas on the sheet first, then the building page. The fields it leaves
    // alone, such as the ceiling insulation and C0, stay at their defaults, and the expected 25 /
    // 44 depends on those too.
    void typeOfficialExample()
    {
        type("Edit2", "60");
        type("Edit3", "60");
        form2().showPage(buildingPage());
        choose("RoofCombo", "slate");
        choose("SolarCombo", "standard");
        choose("WallCombo", "siding");
        type("StoreyHeight2Edit", "3.0");
        type("StoreyHeight1Edit", "3.0");
        type("RoofRiseEdit", "0.5");
        type("EavesEdit", "0.5");
        type("PitchEdit", "4");
        choose("RoofLoadCombo", "computed");
    }
    // Gives each row of the working as "name=value", so a test can look for a line without knowing
    // its row.
    QStringList workingValues()
    {
        QStringList values;
        auto *grid = find<QTableWidget>("WorkingGrid");
        for (int row = 0; row < grid->rowCount(); ++row)
            values << grid->item(row, 0)->text() + '=' + grid->item(row, 1)->text();
        return values;
    }
};

// The scripted dialogs are in place before the windows exist and outlive them, see cleanup(). The
// new rule is chosen here because the building page is hidden under the other one.
void TestBuildingPage::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
    find<QRadioButton>("RuleRadio2")->click();
}

void TestBuildingPage::cleanup()
{
    // The reverse of the order in init().
    windows_.reset();
    dialogs_.reset();
}

void TestBuildingPage::shownUnderTheNewRule()
{
    QTabWidget *tabs = form2().pageControl();
    const int index = tabs->indexOf(buildingPage());
    QCOMPARE(tabs->tabText(index), "建物仕様");
    // After the pages the program's page numbers name, which keep their places.
    QVERIFY(index > tabs->indexOf(form2().page(Form2::Page::Preview)));
    QVERIFY(tabs->isTabVisible(index));
    form2().showPage(buildingPage());
    // The page is made the current one first, so this also tests that the view leaves a page that
    // is being hidden.
    find<QRadioButton>("RuleRadio1")->click();
    // The index found earlier is still good, because a hidden tab keeps its place in the tab
    // widget.
    QVERIFY(!tabs->isTabVisible(index));
    QVERIFY(tabs->currentWidget() != buildingPage());
    // The other pages are still found where they were.
    QCOMPARE(form2().page(Form2::Page::Preview)->objectName(), "TabSheet2");
    QCOMPARE(form2().page(Form2::Page::WallRatio)->objectName(), "TabSheet5");
}

void TestBuildingPage::officialExampleAdopted()
{
    typeOfficialExample();
    const QStringList working = workingValues();
    QVERIFY2(working.contains("Z(屋根面積/床面積)=1.3327"), qPrintable(working.join(' ')));
    QVERIFY(working.contains("A2=1.2612"));
    QVERIFY(working.contains("Lw2=25"));
    QVERIFY(working.contains("Lw1=44"));
    QCOMPARE(find<QLabel>("BuildingErrorLabel")->text(), "");
    // Starts the change tracking afresh, so that changedSinceSave() below answers for the adoption
    // and not for the typing before it.
    form2().sheetState().newProject();

    find<QPushButton>("AdoptLwButton")->click();
    QCOMPARE(find("LwEdit2")->text(), "25");
    QCOMPARE(find("LwEdit1")->text(), "44");
    QVERIFY(form2().sheetState().changedSinceSave());
    // Adopting copies the values once. The fields stay open for typing, unlike in
    // followingKeepsLwCurrent().
    QVERIFY(!find("LwEdit1")->isReadOnly());
    QVERIFY(dialogs_->errors().isEmpty());

    // The text checklist names the building data as the basis.
    action("TextMu")->trigger();
    const QStringList lines = form2().memo()->toPlainText().split('\n');
    // C0=0.2 was never typed: the note also names values that are at their defaults.
    QVERIFY2(lines.contains("注) Lwの根拠: 建物仕様から算定: スレート屋根・太陽光あり・"
                            "サイディング・階高3.0/3.0m・C0=0.2"),
             qPrintable(lines.join('\n')));

    // Typed over: the basis is the typed value.
    type("LwEdit1", "45");
    action("TextMu")->trigger();
    QVERIFY(form2().memo()->toPlainText().contains("注) Lwの根拠: Lw入力値"));
}

// Checks that the box writes Lw at once, without the adopt button, and again after each change of
// the building data or the floor areas. Clicking it off gives the fields back to the user.
void TestBuildingPage::followingKeepsLwCurrent()
{
    typeOfficialExample();
    find<QCheckBox>("LwFollowsCheck")->click();
    QCOMPARE(find("LwEdit2")->text(), "25");
    QCOMPARE(find("LwEdit1")->text(), "44");
    QVERIFY(find("LwEdit2")->isReadOnly());
    QVERIFY(find("LwEdit1")->isReadOnly());
    // The assistant would write into the same fields, so its button is off while they follow.
    QVERIFY(!find<QPushButton>("LwButton")->isEnabled());

    action("A1")->trigger();
    // Up to date at this point, so that the check after the heavier wall shows the effect of that
    // change alone.
    QVERIFY(!form2().sheetState().resultsOutOfDate());
    // A heavier 1F wall: Lw follows, the results are out of date.
    choose("WallCombo", "earth");
    // 44 with the siding, 51 with the earth wall, with nothing else changed.
    QCOMPARE(find("LwEdit1")->text(), "51");
    QVERIFY(form2().sheetState().requiredOutOfDate());

    // The floor areas come from the sheet: 2F of half the area.
    type("Edit2", "30");
    // With the 2F area cut from 60 to 30, Lw2 goes from 25 to 31 without a visit to the building
    // page.
    QCOMPARE(find("LwEdit2")->text(), "31");

    find<QCheckBox>("LwFollowsCheck")->click();
    QVERIFY(!find("LwEdit1")->isReadOnly());
    QVERIFY(find<QPushButton>("LwButton")->isEnabled());
    QVERIFY(dialogs_->errors().isEmpty());
}

// One field is spoiled per row while the rest of the example stays valid, so the message can only
// come from that field. It gives both the label on the page and the key in the file.
void TestBuildingPage::errorsNameTheField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("negative height")
        << QByteArray("StoreyHeight1Edit") << "-3"
        << "建物仕様「１階の階高(m)」(storeyHeight1): 0より大きく10以下の数値にしてください";
    QTest::newRow("pitch over 20") << QByteArray("PitchEdit") << "25"
                                   << "建物仕様「屋根勾配(寸)」(pitch): 0から20までの数値にしてください";
    QTest::newRow("no ceiling insulation")
        << QByteArray("CeilingInsulationEdit") << ""
        << "建物仕様「天井断熱材(N/㎡)」(ceilingInsulation): 数値を入力してください";
}

void TestBuildingPage::errorsNameTheField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    typeOfficialExample();
    // A value the example would not give (it gives 44), so an unwanted adoption would show.
    find("LwEdit1")->setText("30");
    // type() cannot empty a field, and clear() does not send textEdited, so the signal is sent by
    // hand as if the user had deleted the text.
    if (text.isEmpty())
        find(field.constData())->clear(), emit find(field.constData())->textEdited(QString());
    else
        type(field.constData(), text);
    QCOMPARE(find<QLabel>("BuildingErrorLabel")->text(), error);
    // The working is emptied too, so no figures from before the error stay beside the message.
    QCOMPARE(find<QTableWidget>("WorkingGrid")->rowCount(), 0);
    QVERIFY(!find<QPushButton>("AdoptLwButton")->isEnabled());
    // Adopted anyway (as a shortcut would): the error box names the field,
    // nothing is written.
    runCommand([this] { AdoptBuildingLw(form2()); });
    QCOMPARE(dialogs_->errors().size(), 1);
    // Only the start is compared, as the box may say more after the error.
    QVERIFY2(dialogs_->errors().first().startsWith(error), qPrintable(dialogs_->errors().first()));
    QCOMPARE(find("LwEdit1")->text(), "30");
}

void TestBuildingPage::savedAndOpened()
{
    typeOfficialExample();
    find<QCheckBox>("LwFollowsCheck")->click();
    const QString path = dir_.filePath("b.TVD");
    // The answer has to be queued before the action that opens the file dialog.
    dialogs_->saveAnswers << path;
    action("Save1")->trigger();
    QVERIFY(dialogs_->errors().isEmpty());

    action("New1")->trigger();
    // New must drop the building data and stop the following; otherwise the checks after opening
    // could pass on leftovers.
    QVERIFY(!buildingInputs(form2()));
    QVERIFY(!find<QCheckBox>("LwFollowsCheck")->isChecked());
    QVERIFY(!find("LwEdit1")->isReadOnly());

    dialogs_->openAnswers << path;
    action("Open1")->trigger();
    QVERIFY(dialogs_->errors().isEmpty());
    const std::optional<Building> opened = buildingInputs(form2());
    QVERIFY(opened);
    QCOMPARE(opened->roof, "slate");
    QCOMPARE(opened->solar, "standard");
    QCOMPARE(opened->storeyHeight2, "3.0");
    QVERIFY(opened->lwFollows);
    QCOMPARE(find("LwEdit1")->text(), "44");
    QVERIFY(find("LwEdit1")->isReadOnly());
    // Opening a project that follows must leave it unchanged, even though its Lw fields depend on
    // the building data.
    QVERIFY(!form2().sheetState().changedSinceSave());
}

void TestBuildingPage::assistantInputsKept()
{
    type("Edit2", "50");
    type("Edit3", "100");
    // Runs in place of the dialog's own event loop and returns what exec() would. It stands ready
    // before the click on LwButton opens the dialog.
    dialogs_->execHandlers << [](QDialog &dialog) {
        // Casting to a reference throws if some other dialog opens, instead of going on with a
        // null pointer.
        auto &lw = dynamic_cast<LwDialog &>(dialog);
        lw.findChild<QLineEdit *>("HEdit")->setText("6");
        lw.findChild<QLineEdit *>("W2Edit")->setText("100");
        lw.findChild<QLineEdit *>("W1Edit")->setText("300");
        lw.findChild<QPushButton *>("AdoptButton")->click();
        return lw.result();
    };
    find<QPushButton>("LwButton")->click();
    QCOMPARE(find("LwEdit1")->text(), "30.62");
    const QString path = dir_.filePath("w.TVD");
    dialogs_->saveAnswers << path;
    action("Save1")->trigger();
    action("New1")->trigger();
    dialogs_->openAnswers << path;
    action("Open1")->trigger();

    // Opened again with the kept inputs.
    QStringList shown;
    // Only reads the fields and then rejects, so the adopted Lw and its basis are left alone.
    dialogs_->execHandlers << [&shown](QDialog &dialog) {
        for (const char *name : {"HEdit", "W2Edit", "W1Edit"})
            shown << dialog.findChild<QLineEdit *>(name)->text();
        dialog.reject();
        return dialog.result();
    };
    find<QPushButton>("LwButton")->click();
    // The outer parentheses keep the commas in the braces from being taken for further arguments
    // of the macro.
    QCOMPARE(shown, (QStringList{"6", "100", "300"}));

    action("TextMu")->trigger();
    // The basis has come through saving, opening and a cancelled dialog. Co=0.2 was not entered by
    // the test.
    QVERIFY2(form2().memo()->toPlainText().contains(
                 "注) Lwの根拠: 荷重から算定 (Σw2=100kN, Σw1=300kN, h=6m, Co=0.2)"),
             qPrintable(form2().memo()->toPlainText()));
}

// Measures the result text in the real dialog, with long decimals to make the lines wide. The
// handler collects its findings and they are checked after the click, because the QTest checks
// return without a value and the handler must return one.
void TestBuildingPage::assistantShowsWholeLines()
{
    type("Edit2", "50");
    type("Edit3", "100");
    bool resizable = false;
    QStringList cut; // lines wider than the label, at each size tried
    dialogs_->execHandlers << [&](QDialog &dialog) {
        auto &lw = dynamic_cast<LwDialog &>(dialog);
        lw.findChild<QLineEdit *>("HEdit")->setText("6.75");
        lw.findChild<QLineEdit *>("W2Edit")->setText("114.29");
        lw.findChild<QLineEdit *>("W1Edit")->setText("253.15");
        lw.show();
        // A dialog of fixed size has equal minimum and maximum sizes.
        resizable = lw.minimumSize() != lw.maximumSize();
        auto *text = lw.findChild<QLabel *>("ResultText");
        // At the size it opens with, and at the smallest it can take.
        for (const QSize size : {lw.size(), lw.minimumSizeHint()}) {
            lw.resize(size);
            // Lets the layout take up the new size; the label would otherwise be measured at its
            // old one.
            QCoreApplication::processEvents();
            const QStringList lines = text->text().split('\n');
            for (const QString &line : lines) {
                if (text->fontMetrics().horizontalAdvance(line) > text->contentsRect().width())
                    cut << line;
            }
            // The lines must fit in height as well: five lines of 20 pixels need 100.
            if (text->contentsRect().height() < text->fontMetrics().lineSpacing() * lines.size())
                cut << QStringLiteral("(height)");
        }
        lw.reject();
        return lw.result();
    };
    find<QPushButton>("LwButton")->click();
    // Shows that the dialog did open. Without it, an empty list of cut lines could mean that
    // nothing was measured.
    QVERIFY(dialogs_->execHandlers.isEmpty());
    QVERIFY(resizable);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

QTEST_MAIN(TestBuildingPage)
#include "tst_buildingpage.moc"
