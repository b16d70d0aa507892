/*
 * Prints the page's text through the File menu and checks the resulting PDF: its words, their
 * places, the page count and the ink colour. print() gives the job a unique title, accepts the
 * scripted print dialog and waits for the output under that title. Its result is the PDF's path
 * or, on failure, an error text or nothing, so callers check for the ".pdf" ending first. Expected
 * places come from the print font's metrics on the same printer, converted to points.
 */
#include "../preview/printertestsupport.h"
#include "docwin/textprint.h"
#include "docwinfixture.h"
#include "preview/appprinter.h"

#include <QDir>
#include <QPrinter>
#include <QTabWidget>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Device pixels of the program's printer in points.
double points(qreal pixels)
{
    // A point is 1/72 inch, so kPrinterDpi pixels, one inch, give 72.
    return pixels * 72.0 / kPrinterDpi;
}

// The printable area's corner on the sheet, in points.
constexpr double kLeft = 18;
constexpr double kTop = 12;

} // namespace

class TestTextPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shownLines_data();
    void shownLines();
    void printsTheLines();
    void fullPagesContinue();
    void wrappedPiecesPrintAsLines();
    void printsInTheColour_data();
    void printsInTheColour();
    void emptyTextIsAnEmptyJob();
    void cancelledPrintsNothing();
    void printerSetup();

private:
    std::unique_ptr<DocWindowFixture> f_;
    QString title_;
    // Prints through the File menu and returns the printed document.
    QString print()
    {
        // The unique title tells this job's output apart from that of other tests on the same
        // printer.
        title_ = uniqueJobTitle(QStringLiteral("text"));
        appPrinter().setDocName(title_);
        f_->dialogs.printAnswers << true;
        f_->choose("Print1");
        // Returned in place of a path, so the caller's check for ".pdf" fails and shows the
        // message.
        if (!f_->dialogs.errors().isEmpty())
            return f_->dialogs.errors().join(QLatin1Char('\n'));
        const QStringList printed = waitForPrintout(title_);
        // No output or more than one gives an empty string, which fails the same check.
        return printed.size() == 1 ? printed.first() : QString();
    }
    QFontMetricsF printMetrics()
    {
        // Measured on the printer, not the screen, so the values are in the printer's pixels and
        // go through points() before they are compared.
        return QFontMetricsF(docwin::printFont(f_->memo().font()), &appPrinter());
    }
};

void TestTextPrint::initTestCase()
{
    initApplication();
    // When this fails Qt Test skips the tests of the class, instead of letting each wait for a
    // printout.
    QVERIFY2(printerInstalled(), "no printer: is the test_printer fixture running?");
}

void TestTextPrint::init()
{
    f_ = std::make_unique<DocWindowFixture>();
}

void TestTextPrint::cleanup()
{
    f_.reset();
}

void TestTextPrint::shownLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("lines") << "a\nb" << QStringList{"a", "b"};
    // The break after "b" opens an empty last line, which is left out. Empty lines between others
    // stay, as the next row shows.
    QTest::newRow("empty last line not printed") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("empty lines inside kept") << "a\n\n\nb" << QStringList{"a", "", "", "b"};
    QTest::newRow("empty text") << "" << QStringList{};
    // Without word wrap a line stays one piece however long it is; breaking it to the paper's
    // width is left to printing.
    QTest::newRow("long line unwrapped")
        << QString(500, QLatin1Char('x')) << QStringList{QString(500, QLatin1Char('x'))};
}

void TestTextPrint::shownLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    f_->memo().setPlainText(text);
    QCOMPARE(docwin::shownLines(f_->memo()), lines);
}

void TestTextPrint::printsTheLines()
{
    const QString longLine(200, QLatin1Char('W'));
    f_->memo().setPlainText(QStringLiteral("ALPHA\n\nBETA\tGAMMA\n") + longLine +
                            QStringLiteral("\n２階\n"));
    const QString printed = print();
    QVERIFY2(printed.endsWith(QLatin1String(".pdf")), qPrintable(printed));
    QCOMPARE(pdfInfo(printed).pages, 1);
    const QList<PdfWord> words = pdfWords(printed);
    QStringList texts;
    for (const PdfWord &word : words)
        texts << word.text;
    // ALPHA, BETA, GAMMA, the two parts of the long line and ２階. The empty line adds no word.
    QCOMPARE(texts.size(), 6);
    QCOMPARE(texts.mid(0, 3), (QStringList{"ALPHA", "BETA", "GAMMA"}));
    QCOMPARE(texts[3] + texts[4], longLine);
    QCOMPARE(texts[5], QStringLiteral("２階"));

    const QFontMetricsF metrics = printMetrics();
    const double line = points(metrics.lineSpacing());
    const double tab = points(8 * metrics.averageCharWidth());
    // The left edge plus the width of the printable area, in points.
    const double right =
        kLeft + points(appPrinter().pageLayout().paintRectPixels(kPrinterDpi).width());
    auto near = [](double actual, double expected, double slack) {
        return qAbs(actual - expected) <= slack;
    };
    // From the printable area's top-left corner, one line below the other.
    QVERIFY2(near(words[0].xMin, kLeft, 1.5), qPrintable(QString::number(words[0].xMin)));
    // The word's top may lie a little below the line's top, so it is accepted within the first
    // line's height.
    QVERIFY2(words[0].yMin >= kTop - 1 && words[0].yMin < kTop + line,
             qPrintable(QString::number(words[0].yMin)));
    // Two lines apart, because the empty line between them takes up a row.
    QVERIFY(near(words[1].yMin - words[0].yMin, 2 * line, 1));
    // The tab stop at eight average character widths.
    QVERIFY2(near(words[2].xMin, kLeft + tab, 1.5),
             qPrintable(QString::number(words[2].xMin - kLeft)));
    QVERIFY(near(words[2].yMin, words[1].yMin, 0.5));
    // The long line breaks at the right edge and goes on at the left.
    QVERIFY2(words[3].xMax <= right + 0.5, qPrintable(QString::number(words[3].xMax - right)));
    // One more W would have passed the right edge, so the line was not broken too early.
    QVERIFY(words[3].xMax + points(metrics.horizontalAdvance(QLatin1Char('W'))) > right - 0.5);
    QVERIFY(near(words[4].xMin, kLeft, 1.5));
    QVERIFY(near(words[4].yMin - words[3].yMin, line, 1));
    QVERIFY(near(words[5].yMin - words[4].yMin, line, 1));
}

void TestTextPrint::fullPagesContinue()
{
    const QFontMetricsF metrics = printMetrics();
    // Rounded down: a row that does not fit whole goes to the next page.
    const int rowsPerPage = int(appPrinter().pageLayout().paintRectPixels(kPrinterDpi).height() /
                                metrics.lineSpacing());
    QStringList lines;
    for (int i = 1; i <= rowsPerPage + 3; ++i)
        lines << QStringLiteral("L%1").arg(i);
    f_->memo().setPlainText(lines.join(QLatin1Char('\n')));
    const QString printed = print();
    QVERIFY2(printed.endsWith(QLatin1String(".pdf")), qPrintable(printed));
    QCOMPARE(pdfInfo(printed).pages, 2);
    const QList<PdfWord> words = pdfWords(printed);
    // One word per line, so an equal count means no line was lost or printed twice at the page
    // break.
    QCOMPARE(words.size(), lines.size());
    // The first line of the second page at its top.
    const PdfWord &next = words[rowsPerPage];
    QCOMPARE(next.text, QStringLiteral("L%1").arg(rowsPerPage + 1));
    QVERIFY2(next.yMin < kTop + points(metrics.lineSpacing()),
             qPrintable(QString::number(next.yMin)));
    QCOMPARE(words.last().text, lines.last());
}

void TestTextPrint::wrappedPiecesPrintAsLines()
{
    Form2 &form = f_->form();
    // Where the text wraps depends on the editor's width, so its page is brought to the front
    // before the lines are read.
    form.showPage(form.page(Form2::Page::Text));
    f_->choose("Waordwarp1");
    QStringList words;
    // Two digits with a leading zero, w00 to w39, so the words are distinct and equally long.
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    f_->memo().setPlainText(words.join(QLatin1Char(' ')));
    const QStringList pieces = docwin::shownLines(f_->memo());
    QVERIFY2(pieces.size() > 1, qPrintable(pieces.join(QLatin1Char('|'))));
    // The space at a wrap belongs to neither piece. Joining the pieces with spaces gives back the
    // text.
    QCOMPARE(pieces.join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));

    const QString printed = print();
    QVERIFY2(printed.endsWith(QLatin1String(".pdf")), qPrintable(printed));
    // Each piece starts a printed row at the left edge.
    const QList<PdfWord> printedWords = pdfWords(printed);
    QStringList rowStarts;
    // A word starting at the left edge begins a row. A piece broken again in print would add a row
    // start and make the lists differ.
    for (const PdfWord &word : printedWords)
        if (qAbs(word.xMin - kLeft) <= 1.5)
            rowStarts << word.text;
    QStringList pieceStarts;
    for (const QString &piece : pieces)
        pieceStarts << piece.section(QLatin1Char(' '), 0, 0);
    QCOMPARE(rowStarts, pieceStarts);
}

void TestTextPrint::printsInTheColour_data()
{
    QTest::addColumn<QColor>("colour");
    // The colour the page has from the start, so this row skips the font dialog.
    QTest::newRow("black at creation") << QColor(Qt::black);
    QTest::newRow("red") << QColor(Qt::red);
    QTest::newRow("navy") << QColor(0x00, 0x00, 0x80);
    QTest::newRow("outside the standard colours") << QColor(0x12, 0x80, 0x40);
}

void TestTextPrint::printsInTheColour()
{
    QFETCH(QColor, colour);
    f_->memo().setPlainText(QStringLiteral("■■ WWW\n２階"));
    if (colour != QColor(Qt::black)) {
        f_->dialogs.fontAnswers << ScriptedDialogs::FontAnswer(f_->memo().font(), colour);
        f_->choose("Font1");
    }
    // The test printer is a greyscale device: print in colour, as chosen in
    // the print dialog, and leave the printer as it was.
    QPrinter &printer = appPrinter();
    const QPrinter::ColorMode mode = printer.colorMode();
    printer.setColorMode(QPrinter::Color);
    const QString printed = print();
    // Set back before the checks, since a failing one leaves the function and the printer is
    // shared with the other tests.
    printer.setColorMode(mode);
    QVERIFY2(printed.endsWith(QLatin1String(".pdf")), qPrintable(printed));
    // "■■", "WWW" and "２階". The solid squares give large areas of ink to judge the colour by.
    QCOMPARE(pdfWords(printed).size(), 3);
    const QString fault = inkFault(renderPdf(printed, 100, Rendering::Colour), colour);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestTextPrint::emptyTextIsAnEmptyJob()
{
    const QString printed = print();
    QVERIFY2(printed.endsWith(QLatin1String(".pdf")), qPrintable(printed));
    // An empty text still makes a job, with one blank page.
    QCOMPARE(pdfInfo(printed).pages, 1);
    QCOMPARE(pdfWords(printed).size(), 0);
}

void TestTextPrint::cancelledPrintsNothing()
{
    f_->memo().setPlainText(QStringLiteral("text"));
    const QString cancelled = uniqueJobTitle(QStringLiteral("cancelled"));
    appPrinter().setDocName(cancelled);
    // false stands for cancelling the print dialog.
    f_->dialogs.printAnswers << false;
    f_->choose("Print1");
    // The dialog did open, so it was the cancelling that stopped the job.
    QCOMPARE(f_->dialogs.texts(QStringLiteral("print")).size(), 1);
    QCOMPARE(f_->dialogs.errors(), QStringList{});
    // The queue prints in order: once a later job is out, a job of the
    // cancelled print would be out too.
    const QString printed = print();
    QVERIFY2(printed.endsWith(QLatin1String(".pdf")), qPrintable(printed));
    QDir out(qEnvironmentVariable("TARVIK_PDF_DIR"));
    // Output files start with the job title, so the pattern would find one from the cancelled
    // print.
    QCOMPARE(out.entryList({cancelled + QStringLiteral("-*")}, QDir::Files), QStringList{});
}

void TestTextPrint::printerSetup()
{
    f_->dialogs.printerSetupAnswers << true;
    f_->choose("PrintSetup1");
    QCOMPARE(f_->dialogs.calls.size(), 1);
    QCOMPARE(f_->dialogs.calls.first().kind, QStringLiteral("printerSetup"));
    // Accepting the setup leaves the resolution alone. points() and the expected places in these
    // tests depend on that value.
    QCOMPARE(appPrinter().resolution(), kPrinterDpi);
}

QTEST_MAIN(TestTextPrint)
#include "tst_textprint.moc"
