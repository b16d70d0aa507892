// The toolkit's standard dialogs as the program shows them: in Japanese, with
// the program's own filter texts, and a printer set-up that does not offer to
// print.

#include "app/application.h"
#include "app/realdialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

// Builds the file and printer set-up dialogs with the program's own factory functions and reads
// their labels, buttons and folder from the child widgets, without ever running a dialog. The
// application is initialised once before the first dialog is made. File dialogs are tried both for
// opening and for saving, since the accept button differs between the two.
class TestStandardDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileDialogFilters_data();
    void fileDialogFilters();
    void fileDialogOpensInTheProposedFolder();
    void printerSetupButtons();
};

void TestStandardDialogs::initTestCase()
{
    initApplication();
}

void TestStandardDialogs::fileDialogFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("selected");
    // A filter is a list of label and pattern pairs parted by bars. The user should see the labels
    // only, and the index counts pairs from 1.
    QTest::newRow("project") << "Tarvik.Data(*.TVD)|*.TVD" << 1 << QStringList{"Tarvik.Data(*.TVD)"}
                             << "Tarvik.Data(*.TVD)";
    // A label whose brackets are full-width carries no pattern of its own.
    QTest::newRow("text file, open")
        << "テキストファイル（*.txt）|*.Txt|軸組み計算ファイル(*.TVT)|*.Tvt|すべてのファイル(*.*)|*"
           ".*"
        << 1
        << QStringList{"テキストファイル（*.txt）", "軸組み計算ファイル(*.TVT)",
                       "すべてのファイル(*.*)"}
        << "テキストファイル（*.txt）";
    // Four parts make two pairs, so index 2 selects the second label, the one for *.TVT.
    QTest::newRow("text file, save as")
        << "テキストファイル(*.Txt)|*.Txt|軸組み計算ファイル(*.TVT)|*.TVT" << 2
        << QStringList{"テキストファイル(*.Txt)", "軸組み計算ファイル(*.TVT)"}
        << "軸組み計算ファイル(*.TVT)";
}

void TestStandardDialogs::fileDialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QStringList, shown);
    QFETCH(QString, selected);
    FileDialogRequest request;
    request.filter = filter;
    request.filterIndex = filterIndex;
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        const std::unique_ptr<QFileDialog> dialog = makeFileDialog(nullptr, request, mode);
        // This and "buttonBox" below are object names inside Qt's own widget dialog. A native
        // platform dialog would have no such children, hence the checks for null.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QStringList items;
        for (int i = 0; i < types->count(); ++i)
            items << types->itemText(i);
        // Each label stands alone, exactly as the program words it.
        QCOMPARE(items, shown);
        QCOMPARE(types->currentText(), selected);

        // The dialog's own words are Japanese.
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        // button() returns null for a standard button the box does not hold, so the one asked for
        // must fit the mode. The "&" marking the shortcut key is part of the text compared.
        QCOMPARE(buttons
                     ->button(mode == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                              : QDialogButtonBox::Save)
                     ->text(),
                 mode == QFileDialog::AcceptOpen ? QStringLiteral("開く(&O)")
                                                 : QStringLiteral("保存(&S)"));
    }
}

void TestStandardDialogs::fileDialogOpensInTheProposedFolder()
{
    QTemporaryDir dir;
    // The folder has to exist: canonicalPath() of a missing one is empty, and the comparison below
    // would mean nothing.
    QVERIFY(dir.isValid() && QDir(dir.path()).mkdir("projects"));
    const QString folder = dir.filePath("projects");
    FileDialogRequest request;
    request.filter = QStringLiteral("Tarvik.Data(*.TVD)|*.TVD");
    // Only the folder part matters here; house.TVD itself is never created.
    request.fileName = folder + "/house.TVD";
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        const std::unique_ptr<QFileDialog> dialog = makeFileDialog(nullptr, request, mode);
        // Canonical paths resolve symbolic links, so a temporary folder reached through a link
        // still compares equal.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
    }
}

void TestStandardDialogs::printerSetupButtons()
{
    // Declared before the dialog and so destroyed after it, because a print dialog keeps a pointer
    // to its printer.
    QPrinter printer;
    const std::unique_ptr<QPrintDialog> dialog = makePrinterSetupDialog(nullptr, printer);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("プリンタの設定"));
    QStringList texts;
    // Collects push buttons at every depth, including those of nested widgets, whereas the button
    // box checked below must be a direct child of the dialog.
    for (const QPushButton *button : dialog->findChildren<QPushButton *>())
        texts << button->text();
    // Nothing prints here: the confirm button says so.
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    for (const QString &text : texts) {
        // A search for part of the text, so a label with a shortcut such as "印刷(&P)" is caught as
        // well.
        QVERIFY2(!text.contains(QStringLiteral("Print")) && !text.contains(QStringLiteral("印刷")),
                 qPrintable(text));
        // English words here would show that a button had kept the toolkit's untranslated text.
        QVERIFY2(!text.contains(QStringLiteral("Cancel")) &&
                     !text.contains(QStringLiteral("Options")) &&
                     !text.contains(QStringLiteral("Properties")),
                 qPrintable(text));
    }
}

QTEST_MAIN(TestStandardDialogs)
#include "tst_standarddialogs.moc"
