// The program's print and the command-line tool's PDF are the same page: the
// same words in the same faces at the same places. The printed sheet starts
// at the printer's printable area (18 pt from the left, 12 pt from the top of
// the test printer's A4 sheet); the tool's sheet is printable to its edges.

#include "app/application.h"
#include "app/form1.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "printertestsupport.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetfields.h"

#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A project with the longest wall-type name, five-character values in every
// column and a few whose results run wide.
void fillProject(FieldStore &sheet)
{
    sheet.setText("Edit2", "41.25");
    sheet.setText("Edit3", "68.75");
    sheet.setText("Edit7", "28.40");
    sheet.setText("Edit8", "39.80");
    sheet.setText("Edit9", "30.05");
    sheet.setText("Edit10", "44.95");
    const char *lengths[6] = {"05.46", "12.15", "20.80", "18.22", "19.20", "08.88"};
    for (int type = 1; type <= 6; ++type) {
        for (int column = 0; column < fields::kGridColumns; ++column)
            sheet.setText(fields::lengthField(type, column), QLatin1String(lengths[type - 1]));
    }
    sheet.setComboIndex(1);
    sheet.setText("Edit54", "1.5");
}

QString sheetText(const QList<PdfWord> &words)
{
    QStringList texts;
    for (const PdfWord &word : words)
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

} // namespace

class TestSamePage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printAndToolPdfAgree();

private:
    QTemporaryDir dir_;
    std::unique_ptr<Windows> windows_;
};

void TestSamePage::initTestCase()
{
    initApplication();
    QVERIFY2(printerInstalled(), "no printer: is the test_printer fixture running?");
    QVERIFY(dir_.isValid());
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("tarvik")));
}

void TestSamePage::printAndToolPdfAgree()
{
    MemorySheet project;
    fillProject(project);
    ProjectRecord record;
    StoreProjectRecord(project, record);
    const QString file = dir_.filePath(QStringLiteral("house.TVD"));
    writeProjectFile(file, record);

    // The tool draws the file as it stands.
    const QString toolPdf = dir_.filePath(QStringLiteral("tool.pdf"));
    QProcess tool;
    tool.start(QStringLiteral(TARVIK_CHECK_PATH), {"--no-calc", "--pdf", toolPdf, file});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() != 2, tool.readAllStandardError().constData());

    // The program opens the same file and prints it.
    ScriptedDialogs dialogs;
    dialogs.openAnswers.enqueue(file);
    dialogs.printAnswers.enqueue(true);
    Form1 &form1 = *windows_->form1;
    form1.findChild<QAction *>("Open1")->trigger();
    auto *panel = windows_->form2->findChild<TPrevX *>("PrevX");
    QVERIFY(panel);
    const QString title = uniqueJobTitle("samepage");
    panel->setProperty("Title", title);
    form1.findChild<QAction *>("Print1")->trigger();
    QCOMPARE(dialogs.errors(), QStringList());
    const QStringList printed = waitForPrintout(title);
    QCOMPARE(printed.size(), 1);

    const QList<PdfWord> byTool = pdfWords(toolPdf);
    const QList<PdfWord> byProgram = pdfWords(printed[0]);
    QVERIFY(sheetText(byTool).contains(QStringLiteral("05.46")));
    QVERIFY(
        sheetText(byTool).contains(QStringLiteral("（２）3.0cmx9.0cmの筋かいを打ち付けたもの")));
    QCOMPARE(sheetText(byProgram), sheetText(byTool));
    constexpr double kLeft = 18, kTop = 12, kTolerance = 0.3;
    for (qsizetype i = 0; i < byTool.size(); ++i) {
        const PdfWord &a = byTool.at(i);
        const PdfWord &b = byProgram.at(i);
        const QString where = QStringLiteral("%1: tool %2 %3 %4 %5, program %6 %7 %8 %9")
                                  .arg(a.text)
                                  .arg(a.xMin)
                                  .arg(a.yMin)
                                  .arg(a.xMax)
                                  .arg(a.yMax)
                                  .arg(b.xMin - kLeft)
                                  .arg(b.yMin - kTop)
                                  .arg(b.xMax - kLeft)
                                  .arg(b.yMax - kTop);
        QVERIFY2(qAbs(b.xMin - kLeft - a.xMin) < kTolerance, qPrintable(where));
        QVERIFY2(qAbs(b.xMax - kLeft - a.xMax) < kTolerance, qPrintable(where));
        QVERIFY2(qAbs(b.yMin - kTop - a.yMin) < kTolerance, qPrintable(where));
        QVERIFY2(qAbs(b.yMax - kTop - a.yMax) < kTolerance, qPrintable(where));
    }
    // As printed: the long name ends left of the multiplier's rule at x 900
    // (216 pt), and each five-character length left of the rule 100 pixels
    // (24 pt) right of its start.
    int lengths = 0;
    for (const PdfWord &word : byProgram) {
        if (word.text.startsWith(QStringLiteral("（２）")))
            QVERIFY2(word.xMax - kLeft < 216, qPrintable(QString::number(word.xMax - kLeft)));
        if (QStringList{"05.46", "12.15", "20.80", "18.22", "19.20"}.contains(word.text)) {
            ++lengths;
            QVERIFY2(word.xMax - word.xMin < 24,
                     qPrintable(QString::number(word.xMax - word.xMin)));
        }
    }
    QCOMPARE(lengths, 5 * 4);
}

QTEST_MAIN(TestSamePage)
#include "tst_samepage.moc"
