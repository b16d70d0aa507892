// One typical use of the program from start to end, through its menus and
// widgets as a user drives them: new project, typing, all calculations, the
// text checklist saved as a file, the preview, the project saved, cleared and
// opened again.

#include "app/application.h"
#include "app/form1.h"
#include "core/cp932.h"
#include "preview/prevx.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

class TestTypicalUse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fromNewProjectToReopenedFile();

private:
    void trigger(QWidget &window, const char *name)
    {
        QAction *action = window.findChild<QAction *>(QLatin1String(name));
        QVERIFY2(action, name);
        action->trigger();
    }
    void type(Form2 &form, const char *field, const QString &text)
    {
        auto *edit = form.findChild<QLineEdit *>(QLatin1String(field));
        QVERIFY2(edit && edit->isEnabled() && !edit->isReadOnly(), field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

void TestTypicalUse::initTestCase()
{
    initApplication();
}

void TestTypicalUse::fromNewProjectToReopenedFile()
{
    QTemporaryDir dir;
    Windows windows = createWindows(QStringLiteral("tarvik"));
    Form1 &form1 = *windows.form1;
    Form2 &form2 = *windows.form2;
    ScriptedDialogs dialogs;
    form1.show();

    // 1. A new project shows the required-length page.
    trigger(form1, "New1");
    QVERIFY(form2.isVisible());
    QCOMPARE(form2.pageControl()->currentWidget()->objectName(), "TabSheet3");

    // 2. Heavy walls, floor areas and projected areas; then the walls laid.
    form2.findChild<QRadioButton *>("RadioButton2")->click();
    type(form2, "Edit2", "50");
    type(form2, "Edit3", "80");
    type(form2, "Edit7", "30");
    type(form2, "Edit8", "45.5");
    type(form2, "Edit9", "20");
    type(form2, "Edit10", "40");
    trigger(form1, "VLong");
    type(form2, "Edit22", "8");  // 4.5cm x 9.0cm bracing, span 2F: 16.00 against 15.00
    type(form2, "Edit27", "10"); // span 1F: 20.00 against 26.40, short
    type(form2, "Edit32", "6");  // girder 2F: 12.00 against 10.50
    type(form2, "Edit38", "10"); // type 4, girder 1F: 30.00 against 26.40

    // 3. All calculations: four verdicts, the short total red.
    trigger(form1, "A1");
    QCOMPARE(dialogs.notices(), QStringList({"２階張り間 ＯＫ", "1階の張り間長さが足りません",
                                             "２階けた行 ＯＫ", "１階けた行 ＯＫ"}));
    FieldStore &sheet = form2.sheet();
    QCOMPARE(sheet.text("Edit5"), "10.50");   // 50 x 0.21
    QCOMPARE(sheet.text("Edit6"), "26.40");   // 80 x 0.33
    QCOMPARE(sheet.text("Edit13"), " 15.00"); // 30 x 0.5 beats the earthquake's 10.50
    QCOMPARE(sheet.text("Edit50"), " 15.00");
    QCOMPARE(sheet.text("Edit14"), "22.75"); // 45.5 x 0.5
    QCOMPARE(sheet.text("Edit51"), "26.40");
    QCOMPARE(sheet.text("Edit47"), " 20.00");
    QVERIFY(sheet.isShort(1));
    QVERIFY(!sheet.isShort(0) && !sheet.isShort(2) && !sheet.isShort(3));

    // 4. The text checklist, saved as a text file from the document window.
    trigger(form1, "TextMu");
    QCOMPARE(form2.pageControl()->currentWidget()->objectName(), "TabSheet1");
    QTextEdit *memo = form2.findChild<QTextEdit *>("Memo1");
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 62);
    QCOMPARE(lines.at(39),
             "| １階 |    80  |    0.33  |   0.29  |  26.40 |45.5 |40 | 0.50 |22.75 | "
             "20.00 | 26.40 | 26.40 |");
    const QString textFile = dir.filePath("check");
    dialogs.saveAnswers.enqueue(textFile);
    trigger(form2, "Save1");
    QCOMPARE(form2.windowTitle(), "check.Txt");
    QFile saved(textFile + ".Txt");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QCOMPARE(bytes, cp932::encode(lines.join(QStringLiteral("\r\n"))));

    // 5. The preview of the checklist page.
    trigger(form1, "N4");
    QCOMPARE(form2.pageControl()->currentWidget()->objectName(), "TabSheet2");
    auto *prevx = form2.findChild<TPrevX *>("PrevX");
    QVERIFY(prevx);
    QCOMPARE(prevx->PageCount(), 1);
    QVERIFY(dialogs.errors().isEmpty());

    // 6. The project saved, cleared, and opened again.
    const QString project = dir.filePath("house");
    dialogs.saveAnswers.enqueue(project);
    trigger(form1, "Save1");
    QCOMPARE(QFileInfo(project + ".TVD").size(), 486);
    trigger(form1, "K41");
    QCOMPARE(sheet.text("Edit2"), "00.00");
    QCOMPARE(sheet.text("Edit47"), "00.00");
    // The cleared sheet is not saved: Open asks, and is told not to save it.
    dialogs.confirmAnswers.enqueue(Dialogs::Answer::No);
    dialogs.openAnswers.enqueue(project + ".TVD");
    trigger(form1, "Open1");
    QCOMPARE(dialogs.texts("confirm"), QStringList{"プロジェクトの変更を保存しますか?"});
    QCOMPARE(form1.windowTitle(), project + ".TVD");
    QCOMPARE(sheet.text("Edit2"), "50");
    QCOMPARE(sheet.text("Edit8"), "45.5");
    QCOMPARE(sheet.text("Edit47"), " 20.0"); // six characters stored in a field of five
    QCOMPARE(sheet.text("ZkeisuPl1"), "0.33");
    QCOMPARE(sheet.cell(3, 4), " 30.0"); // " 30.00" cut the same way
    // The colour is not stored: the red total stays red until calculated again.
    QVERIFY(sheet.isShort(1));
    QVERIFY(dialogs.errors().isEmpty());
    QCOMPARE(dialogs.unanswered, 0);
}

QTEST_MAIN(TestTypicalUse)
#include "tst_typicaluse.moc"
