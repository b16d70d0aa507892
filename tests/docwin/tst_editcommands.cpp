/*
 * Drives the editing, alignment, wrapping and font commands of the text page through menu items,
 * key presses, context menu events and drops, then checks the page, the clipboard and the items'
 * states. Before each table row init builds new windows with "alpha beta" in the page, an input
 * field with "12" of "12.50" selected, and "clip" on the clipboard; the expected values build on
 * these. The field shows that commands meant for the page leave it alone. Font dialogs are
 * answered from a queue in the fixture, which is filled before the command is chosen.
 */
#include "core/fonts.h"
#include "docwin/editcommands.h"
#include "docwin/textpage.h"
#include "docwinfixture.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The enabled items of the Edit menu and the context menu, in order.
QStringList enabledItems(DocWindowFixture &f)
{
    // The names come out in the order of the list here, whatever the menus' order, so the expected
    // lists must keep the same order.
    QStringList names;
    for (const char *name :
         {"Cut1", "Copy1", "Paste1", "Delete1", "Selectall1", "Cut2", "Copy2", "Paste2"})
        if (f.item(name)->isEnabled())
            names << QLatin1String(name);
    return names;
}

void selectRange(QTextEdit &memo, int from, int to)
{
    // from becomes the anchor and to the caret; equal values leave a bare caret without a
    // selection.
    QTextCursor cursor(memo.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
}

// How each line sits in the page: "L" when it starts at the left margin, "R"
// when it ends at the right margin, "C" when centred; "?" otherwise.
QString lineAlignment(QTextEdit &memo)
{
    // Works in viewport pixels: the caret's x position at the start and at the end of each
    // paragraph is compared with the margins. In a page 400 wide, a line from 150 to 250 adds up
    // to 400 and counts as centred. Left is tested first, so a line that fills the width counts as
    // "L". The few pixels of tolerance absorb rounding.
    const int width = memo.viewport()->width();
    const int margin = int(memo.document()->documentMargin());
    QString placements;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        const int start = memo.cursorRect(cursor).left();
        cursor.movePosition(QTextCursor::EndOfBlock);
        const int end = memo.cursorRect(cursor).left();
        if (qAbs(start - margin) <= 2)
            placements += QLatin1Char('L');
        else if (qAbs(end - (width - margin)) <= 3)
            placements += QLatin1Char('R');
        else if (qAbs((start + end) - width) <= 4)
            placements += QLatin1Char('C');
        else
            placements += QLatin1Char('?');
    }
    return placements;
}

// Puts one of the clipboard states without text on the clipboard and on the
// mouse selection (where the platform has one). "nothing" leaves an X
// clipboard without owner, which offers data with no format at all; "data
// without a format" gives the same on any platform.
void putWithoutText(const QString &state)
{
    // Both are emptied, because a middle click under X takes the mouse selection and would
    // otherwise still find earlier text there.
    for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !QApplication::clipboard()->supportsSelection())
            continue;
        if (state == QLatin1String("nothing")) {
            QApplication::clipboard()->clear(mode);
        } else if (state == QLatin1String("data without a format")) {
            QApplication::clipboard()->setMimeData(new QMimeData, mode);
        } else if (state == QLatin1String("an empty text")) {
            QApplication::clipboard()->setText(QString(), mode);
        } else if (state == QLatin1String("an image only")) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            QApplication::clipboard()->setImage(image, mode);
        } else {
            // A misspelt state stops the program instead of letting a test pass on the old
            // clipboard.
            qFatal("unknown clipboard state %s", qPrintable(state));
        }
    }
}

QStringList clipboardStatesWithoutText()
{
    // These strings are the ones putWithoutText compares with; a new state needs a branch there
    // too.
    return {"nothing", "data without a format", "an empty text", "an image only"};
}

} // namespace

class TestEditCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void enabledStates_data();
    void enabledStates();
    void shortcutsActOnTheTextPage_data();
    void shortcutsActOnTheTextPage();
    void contextMenuCommands();
    void pasteWithoutText_data();
    void pasteWithoutText();
    void pasteFollowsTheClipboard();
    void ownPasteKeyWithText();
    void pastePlainTextOnly_data();
    void pastePlainTextOnly();
    void alignment_data();
    void alignment();
    void wordWrap();
    void font_data();
    void font();
    void textShownInTheColour_data();
    void textShownInTheColour();
    void tabStops_data();
    void tabStops();

private:
    std::unique_ptr<DocWindowFixture> f_;
    // Belongs to the form; looked up again by init, as the pointer is dead once cleanup has
    // destroyed the windows.
    QLineEdit *field_ = nullptr;
};

void TestEditCommands::initTestCase()
{
    initApplication();
}

void TestEditCommands::init()
{
    f_ = std::make_unique<DocWindowFixture>();
    // An input field on the first page, with a selection of its own.
    field_ = f_->form().findChild<QLineEdit *>(QStringLiteral("Edit2"));
    QVERIFY(field_);
    field_->setText(QStringLiteral("12.50"));
    field_->setSelection(0, 2);
    f_->memo().setPlainText(QStringLiteral("alpha beta"));
    // The clipboard outlives the windows, so it has to be reset for each row as well.
    QApplication::clipboard()->setText(QStringLiteral("clip"));
}

void TestEditCommands::cleanup()
{
    f_.reset();
}

void TestEditCommands::enabledStates_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QStringList>("enabled");
    const QStringList all{"Cut1",       "Copy1", "Paste1", "Delete1",
                          "Selectall1", "Cut2",  "Copy2",  "Paste2"};
    // Despite its name the list is not empty: pasting and selecting all need no selection.
    const QStringList none{"Paste1", "Selectall1", "Paste2"};
    for (const char *opening : {"edit menu", "context menu", "shortcut"}) {
        QTest::addRow("%s, selection", opening) << true << QString::fromLatin1(opening) << all;
        QTest::addRow("%s, no selection", opening) << false << QString::fromLatin1(opening) << none;
    }
}

void TestEditCommands::enabledStates()
{
    QFETCH(bool, selection);
    QFETCH(QString, opening);
    QFETCH(QStringList, enabled);
    // The states start opposite to the expected ones.
    selectRange(f_->memo(), 0, selection ? 0 : 5);
    f_->form().showPage(f_->form().page(Form2::Page::Text));
    // Opening the Edit menu with the opposite selection leaves the items in the wrong state on
    // purpose; only an update after the next selection change can correct it.
    f_->item("Edit1")->menu()->popup(QPoint());
    f_->item("Edit1")->menu()->hide();
    selectRange(f_->memo(), 0, selection ? 5 : 0);

    if (opening == QLatin1String("edit menu")) {
        QMenu *menu = f_->item("Edit1")->menu();
        menu->popup(QPoint());
        QVERIFY(menu->isVisible());
        menu->hide();
    } else if (opening == QLatin1String("context menu")) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                f_->memo().viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f_->memo().viewport(), &event);
        auto *popup = f_->form().findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        QVERIFY(popup->isVisible());
        popup->hide();
    } else {
        // No menu opens here. Ctrl+C with a selection puts "alpha" on the clipboard, which is
        // still text, so Paste stays enabled.
        QTest::keyClick(&f_->memo(), Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(enabledItems(*f_), enabled);
}

void TestEditCommands::shortcutsActOnTheTextPage_data()
{
    // Each row gives the key pressed with Ctrl, then the state expected in the page and on the
    // clipboard, starting from "alpha beta" and "clip".
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selectionEnd"); // the text page's selection 0..end
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("copy") << int(Qt::Key_C) << 5 << "alpha beta"
                          << "alpha"
                          << "alpha";
    QTest::newRow("copy without selection") << int(Qt::Key_C) << 0 << "alpha beta"
                                            << ""
                                            << "clip";
    QTest::newRow("cut") << int(Qt::Key_X) << 6 << "beta"
                         << ""
                         << "alpha ";
    QTest::newRow("cut without selection") << int(Qt::Key_X) << 0 << "alpha beta"
                                           << ""
                                           << "clip";
    QTest::newRow("paste over the selection") << int(Qt::Key_V) << 5 << "clip beta"
                                              << ""
                                              << "clip";
    QTest::newRow("paste at the caret") << int(Qt::Key_V) << 0 << "clipalpha beta"
                                        << ""
                                        << "clip";
    // Unlike cut, deleting leaves "clip" on the clipboard.
    QTest::newRow("delete") << int(Qt::Key_D) << 6 << "beta"
                            << ""
                            << "clip";
    QTest::newRow("delete without selection") << int(Qt::Key_D) << 0 << "alpha beta"
                                              << ""
                                              << "clip";
    QTest::newRow("select all") << int(Qt::Key_A) << 0 << "alpha beta"
                                << "alpha beta"
                                << "clip";
}

void TestEditCommands::shortcutsActOnTheTextPage()
{
    QFETCH(int, key);
    QFETCH(int, selectionEnd);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);
    Form2 &form = f_->form();
    // Another page is in front and the field gets the focus, so a shortcut must find its way to
    // the text page without either.
    form.showPage(form.page(Form2::Page::Required));
    QVERIFY(QTest::qWaitForWindowActive(&form));
    field_->setFocus();
    QCOMPARE(QApplication::focusWidget(), field_);
    selectRange(f_->memo(), 0, selectionEnd);

    QTest::keyClick(field_, Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(f_->memo().toPlainText(), text);
    QCOMPARE(f_->memo().textCursor().selectedText(), selected);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // The field neither copied, cut, pasted nor selected anything itself.
    QCOMPARE(field_->text(), QStringLiteral("12.50"));
    // A paste handled by the field would have replaced the selected "12"; a select all would have
    // widened it.
    QCOMPARE(field_->selectedText(), QStringLiteral("12"));
    // Other keys still reach the field.
    QTest::keyClick(field_, Qt::Key_End);
    // End drops the selection and goes behind the last digit, so the 7 is appended rather than
    // typed over "12".
    QTest::keyClick(field_, Qt::Key_7);
    QCOMPARE(field_->text(), QStringLiteral("12.507"));
}

void TestEditCommands::contextMenuCommands()
{
    // The steps build on each other: cutting "alpha " leaves "beta", copying its first two letters
    // puts "be" on the clipboard, and pasting at position 4, the end, gives "betabe".
    selectRange(f_->memo(), 0, 6);
    f_->choose("Cut2");
    QCOMPARE(f_->memo().toPlainText(), QStringLiteral("beta"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha "));
    selectRange(f_->memo(), 0, 2);
    f_->choose("Copy2");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("be"));
    selectRange(f_->memo(), 4, 4);
    f_->choose("Paste2");
    QCOMPARE(f_->memo().toPlainText(), QStringLiteral("betabe"));
}

void TestEditCommands::pasteWithoutText_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("path");
    // Four clipboard states times nine ways to paste give 36 rows. The texts double as row names
    // and as the keys that pasteWithoutText branches on.
    for (const QString &state : clipboardStatesWithoutText()) {
        for (const char *path : {"Ctrl+V in an input field", "Shift+Insert in an input field",
                                 "Ctrl+V in the text page", "Shift+Insert in the text page",
                                 "the paste command", "Edit menu", "context menu",
                                 "middle click in the text page", "drop on the text page"})
            QTest::addRow("%s, %s", qPrintable(state), path) << state << QString::fromLatin1(path);
    }
}

// A fresh start, 新規作成, and a paste by any way with no text on the
// clipboard: nothing changes and Paste is disabled in both menus.
void TestEditCommands::pasteWithoutText()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, path);
    f_->form1().findChild<QAction *>(QStringLiteral("New1"))->trigger();
    QTextEdit &memo = f_->memo();
    // New1 comes first, so the page is filled again afterwards. The selection matters: pasting an
    // empty text over it would delete "alpha" and so be noticed.
    memo.setPlainText(QStringLiteral("alpha beta"));
    selectRange(memo, 0, 5);
    // The preparations above must not count as a change; from here on the flag tells only of the
    // paste.
    docwin::setModified(memo, false);
    field_->setText(QStringLiteral("12.50"));
    field_->setSelection(0, 2);
    putWithoutText(clipboard);

    if (path == QLatin1String("Ctrl+V in an input field")) {
        QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    } else if (path == QLatin1String("Shift+Insert in an input field")) {
        QTest::keyClick(field_, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (path == QLatin1String("Ctrl+V in the text page")) {
        f_->form().showPage(f_->form().page(Form2::Page::Text));
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    } else if (path == QLatin1String("Shift+Insert in the text page")) {
        f_->form().showPage(f_->form().page(Form2::Page::Text));
        QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (path == QLatin1String("the paste command")) {
        auto *commands = f_->form().findChild<docwin::EditCommands *>();
        QVERIFY(commands);
        // Calls the slot directly, past the menu item, so a disabled item cannot be what prevents
        // the paste.
        commands->Paste1Click();
    } else if (path == QLatin1String("Edit menu")) {
        QMenu *menu = f_->item("Edit1")->menu();
        menu->popup(QPoint());
        QVERIFY(menu->isVisible());
        f_->choose("Paste1");
        menu->hide();
    } else if (path == QLatin1String("context menu")) {
        f_->form().showPage(f_->form().page(Form2::Page::Text));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                memo.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(memo.viewport(), &event);
        auto *popup = f_->form().findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        QVERIFY(popup->isVisible());
        f_->choose("Paste2");
        popup->hide();
    } else if (path == QLatin1String("middle click in the text page")) {
        f_->form().showPage(f_->form().page(Form2::Page::Text));
        // Under X the middle button pastes the mouse selection.
        QTest::mouseClick(memo.viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    } else if (path == QLatin1String("drop on the text page")) {
        f_->form().showPage(f_->form().page(Form2::Page::Text));
        // The drop offers what the clipboard holds. Should mimeData() give null, an empty data
        // object takes its place, since the events need one to read from.
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QMimeData none;
        const QPointF at(5, 5);
        // A drop is preceded by a drag enter, in which a widget accepts or refuses the data, so
        // both events are sent in that order.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data ? data : &none, Qt::LeftButton,
                              {});
        QApplication::sendEvent(memo.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, data ? data : &none, Qt::LeftButton, {});
        QApplication::sendEvent(memo.viewport(), &drop);
    } else {
        // Catches a name in the table that has no branch here, which would otherwise pass without
        // pasting at all.
        QFAIL("unknown path");
    }

    QCOMPARE(memo.toPlainText(), QStringLiteral("alpha beta"));
    QVERIFY(!docwin::isModified(memo));
    QCOMPARE(field_->text(), QStringLiteral("12.50"));
    QCOMPARE(field_->selectedText(), QStringLiteral("12"));
    QVERIFY(!f_->item("Paste1")->isEnabled());
    QVERIFY(!f_->item("Paste2")->isEnabled());
    QCOMPARE(f_->dialogs.errors(), QStringList{});
}

// Paste is enabled in both menus exactly while the clipboard holds text,
// also when the clipboard changes while no menu is open.
void TestEditCommands::pasteFollowsTheClipboard()
{
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    QVERIFY(f_->item("Paste1")->isEnabled());
    QVERIFY(f_->item("Paste2")->isEnabled());
    // Going back to text at the end of each round makes every state start from an enabled Paste,
    // so that each disabling is a real change.
    for (const QString &state : clipboardStatesWithoutText()) {
        putWithoutText(state);
        QVERIFY2(!f_->item("Paste1")->isEnabled(), qPrintable(state));
        QVERIFY2(!f_->item("Paste2")->isEnabled(), qPrintable(state));
        QApplication::clipboard()->setText(QStringLiteral("２階"));
        QVERIFY2(f_->item("Paste1")->isEnabled(), qPrintable(state));
        QVERIFY2(f_->item("Paste2")->isEnabled(), qPrintable(state));
    }
    // Opening a menu finds the same state.
    putWithoutText(QStringLiteral("nothing"));
    QMenu *menu = f_->item("Edit1")->menu();
    menu->popup(QPoint());
    menu->hide();
    QVERIFY(!f_->item("Paste1")->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("x"));
    menu->popup(QPoint());
    menu->hide();
    QVERIFY(f_->item("Paste1")->isEnabled());
}

// With text on the clipboard a control's own paste key pastes it.
void TestEditCommands::ownPasteKeyWithText()
{
    QApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(field_, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field_->text(), QStringLiteral("7.50"));
    selectRange(f_->memo(), 0, 0);
    QTest::keyClick(&f_->memo(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f_->memo().toPlainText(), QStringLiteral("7alpha beta"));
}

void TestEditCommands::pastePlainTextOnly_data()
{
    QTest::addColumn<QStringList>("formats"); // format, data, format, data...
    QTest::addColumn<QString>("text");
    QTest::newRow("plain text") << QStringList{"text/plain", "ab\tc"} << "ab\tcalpha beta";
    QTest::newRow("rich text with its plain form")
        << QStringList{"text/html", "<b>bold</b>", "text/plain", "bold"} << "boldalpha beta";
    QTest::newRow("markdown first")
        << QStringList{"text/markdown", "**strong**", "text/plain", "**strong**"}
        << "**strong**alpha beta";
    // Without a plain form nothing is pasted, and the page stays as it was.
    QTest::newRow("rich text only") << QStringList{"text/html", "<b>bold</b>"} << "alpha beta";
}

// The text page takes the clipboard's plain text as it stands, in the page's
// own format; rich text and markdown are not read.
void TestEditCommands::pastePlainTextOnly()
{
    QFETCH(QStringList, formats);
    QFETCH(QString, text);
    QTextEdit &memo = f_->memo();
    const QTextCharFormat before = memo.currentCharFormat();
    auto *data = new QMimeData;
    // Takes format and data in pairs; i + 1 keeps a leftover format at the end from reading past
    // the list. For four entries i is 0 and then 2.
    for (qsizetype i = 0; i + 1 < formats.size(); i += 2)
        data->setData(formats.at(i), formats.at(i + 1).toUtf8());
    // From here the clipboard owns the data object, so the test does not delete it.
    QApplication::clipboard()->setMimeData(data);
    selectRange(memo, 0, 0);

    f_->choose("Paste1");

    QCOMPARE(memo.toPlainText(), text);
    // The plain text alone could hide formatting, so the walk goes over every run of equal format
    // in each paragraph; "bold" taken from the HTML would show a heavier weight here.
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat().fontWeight(), before.fontWeight());
}

void TestEditCommands::alignment_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("placement");
    // Before the first choice no item is checked, although the text already stands at the left.
    QTest::newRow("at start") << QStringList{} << QStringList{} << "LLL";
    QTest::newRow("right") << QStringList{"Right1"} << QStringList{"Right1"} << "RRR";
    // Choosing a checked item again must keep it checked, not switch it off.
    QTest::newRow("right twice") << QStringList{"Right1", "Right1"} << QStringList{"Right1"}
                                 << "RRR";
    // The items exclude one another: the second choice takes the mark from the first.
    QTest::newRow("center") << QStringList{"Right1", "Center1"} << QStringList{"Center1"} << "CCC";
    QTest::newRow("back to left") << QStringList{"Center1", "Left1"} << QStringList{"Left1"}
                                  << "LLL";
}

void TestEditCommands::alignment()
{
    QFETCH(QStringList, choices);
    QFETCH(QStringList, checked);
    QFETCH(QString, placement);
    Form2 &form = f_->form();
    form.showPage(form.page(Form2::Page::Text));
    for (const QString &choice : choices)
        f_->choose(choice.toLatin1().constData());

    // Collecting all marks, not just the expected one, also finds a mark that an earlier choice
    // left behind.
    QStringList marks;
    for (const char *name : {"Left1", "Right1", "Center1"})
        if (f_->item(name)->isChecked())
            marks << QLatin1String(name);
    QCOMPARE(marks, checked);

    // The whole text, also a text written after the choice.
    f_->memo().clear();
    // Each paragraph yields one letter, so three lines give for example "RRR"; the differing
    // lengths make sure that the position follows from the alignment and not from one particular
    // width.
    f_->memo().append(QStringLiteral("short"));
    f_->memo().append(QStringLiteral("a somewhat longer line"));
    f_->memo().append(QStringLiteral("２階"));
    QCOMPARE(lineAlignment(f_->memo()), placement);
}

void TestEditCommands::wordWrap()
{
    Form2 &form = f_->form();
    form.showPage(form.page(Form2::Page::Text));
    QTextEdit &memo = f_->memo();
    // 400 letters without a space: the line is wider than the page, and wrapping it has to break
    // inside the word.
    memo.setPlainText(QString(400, QLatin1Char('w')));
    // Layout is done lazily. Asking for the document size finishes it, so that the line count read
    // afterwards is the current one; without that call it could be stale.
    auto rows = [&memo] {
        memo.document()->documentLayout()->documentSize();
        return memo.document()->firstBlock().layout()->lineCount();
    };
    QVERIFY(!f_->item("Waordwarp1")->isChecked());
    QCOMPARE(rows(), 1);
    QVERIFY(memo.horizontalScrollBar()->isVisible());
    QVERIFY(memo.verticalScrollBar()->isVisible());
    QVERIFY(memo.horizontalScrollBar()->maximum() > 0); // the long line scrolls

    f_->choose("Waordwarp1");
    QVERIFY(f_->item("Waordwarp1")->isChecked());
    QVERIFY(rows() > 1);
    // With wrapping nothing reaches past the right edge, so the bar at the bottom goes, while the
    // vertical one stays.
    QVERIFY(!memo.horizontalScrollBar()->isVisible());
    QVERIFY(memo.verticalScrollBar()->isVisible());

    // The same item switches back, and the page must return to all it showed at first.
    f_->choose("Waordwarp1");
    QVERIFY(!f_->item("Waordwarp1")->isChecked());
    QCOMPARE(rows(), 1);
    QVERIFY(memo.horizontalScrollBar()->isVisible());
    QVERIFY(memo.verticalScrollBar()->isVisible());
    QVERIFY(memo.horizontalScrollBar()->maximum() > 0); // the long line scrolls
}

void TestEditCommands::font_data()
{
    using FontAnswer = ScriptedDialogs::FontAnswer;
    QTest::addColumn<std::optional<FontAnswer>>("answer"); // none: cancelled
    QTest::addColumn<std::optional<QFont>>("font");        // none: the font at creation
    QTest::addColumn<QColor>("colour");
    // Differs from the font at creation in family, in size, which is given in points instead of
    // pixels, and in three style flags, so a lost attribute shows in the comparison.
    QFont chosen(fonts::kPGothic);
    chosen.setPointSize(20);
    chosen.setBold(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    QTest::newRow("cancelled") << std::optional<FontAnswer>{} << std::optional<QFont>{}
                               << QColor(Qt::black);
    // An answer without a colour must leave the page's colour alone.
    QTest::newRow("a font, the colour kept") << std::optional<FontAnswer>{FontAnswer(chosen)}
                                             << std::optional<QFont>{chosen} << QColor(Qt::black);
    QTest::newRow("a font and a colour") << std::optional<FontAnswer>{FontAnswer(chosen, Qt::red)}
                                         << std::optional<QFont>{chosen} << QColor(Qt::red);
    QTest::newRow("a colour outside the standard ones")
        << std::optional<FontAnswer>{FontAnswer(chosen, QColor(0x12, 0x34, 0x56))}
        << std::optional<QFont>{chosen} << QColor(0x12, 0x34, 0x56);
}

void TestEditCommands::font()
{
    using FontAnswer = ScriptedDialogs::FontAnswer;
    QFETCH(std::optional<FontAnswer>, answer);
    QFETCH(std::optional<QFont>, font);
    QFETCH(QColor, colour);
    QTextEdit &memo = f_->memo();
    const QFont atCreation = memo.font();
    QCOMPARE(atCreation.family(), fonts::kGothic);
    QCOMPARE(atCreation.pixelSize(), 12);
    QCOMPARE(docwin::textColour(memo), QColor(Qt::black));
    const QFont expectedFont = font.value_or(atCreation);

    f_->dialogs.fontAnswers << answer;
    f_->choose("Font1");
    // The dialog was preset with the page's font and colour.
    QCOMPARE(f_->dialogs.calls.constLast().kind, QStringLiteral("font"));
    QCOMPARE(f_->dialogs.calls.constLast().font, atCreation);
    QCOMPARE(f_->dialogs.calls.constLast().colour, QColor(Qt::black));
    QCOMPARE(memo.font(), expectedFont);
    // All three groups are checked, because a colour set for the active one alone would change
    // when the window loses focus or the page is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(memo.palette().color(group, QPalette::Text), colour);

    // The next Font command starts from the choice; cancelling it keeps it.
    f_->dialogs.fontAnswers << std::optional<FontAnswer>{};
    f_->choose("Font1");
    QCOMPARE(f_->dialogs.calls.constLast().font, expectedFont);
    QCOMPARE(f_->dialogs.calls.constLast().colour, colour);
    QCOMPARE(memo.font(), expectedFont);
    QCOMPARE(docwin::textColour(memo), colour);
    // Closing the window keeps them.
    f_->form().close();
    QCOMPARE(memo.font(), expectedFont);
    QCOMPARE(docwin::textColour(memo), colour);
    QCOMPARE(f_->dialogs.unanswered, 0);
}

void TestEditCommands::textShownInTheColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::newRow("black at creation") << QColor(Qt::black);
    QTest::newRow("red") << QColor(Qt::red);
    // Navy and teal have channels at 0x80. Navy ink blended half with white is about (128, 128,
    // 192), which inkFault still takes as a shade of navy.
    QTest::newRow("navy") << QColor(0x00, 0x00, 0x80);
    QTest::newRow("teal") << QColor(0x00, 0x80, 0x80);
}

void TestEditCommands::textShownInTheColour()
{
    QFETCH(QColor, colour);
    f_->form().showPage(f_->form().page(Form2::Page::Text));
    QTextEdit &memo = f_->memo();
    // Solid squares give pixels of full colour, which inkFault asks for at least once; thin
    // strokes alone may be blended all over.
    memo.setPlainText(QStringLiteral("■■ WWW ２階"));
    // Black is the colour at creation, so this row runs without the dialog and checks the
    // untouched page.
    if (colour != QColor(Qt::black)) {
        f_->dialogs.fontAnswers << ScriptedDialogs::FontAnswer(memo.font(), colour);
        f_->choose("Font1");
    }
    // Grabs only the viewport, so frame and scroll bars with colours of their own stay out of the
    // check.
    const QImage shown = memo.viewport()->grab().toImage();
    const QString fault = inkFault(shown, colour);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestEditCommands::tabStops_data()
{
    QTest::addColumn<std::optional<QFont>>("chosen"); // none: the font at creation
    QFont large(fonts::kPGothic);
    large.setPointSize(20);
    QFont gothic(fonts::kGothic);
    gothic.setPixelSize(16);
    QTest::newRow("at creation") << std::optional<QFont>{};
    QTest::newRow("a proportional font") << std::optional<QFont>{large};
    QTest::newRow("a larger fixed-pitch font") << std::optional<QFont>{gothic};
}

void TestEditCommands::tabStops()
{
    QFETCH(std::optional<QFont>, chosen);
    f_->form().showPage(f_->form().page(Form2::Page::Text));
    QTextEdit &memo = f_->memo();
    if (chosen) {
        f_->dialogs.fontAnswers << chosen;
        f_->choose("Font1");
    }
    // A tab at the start of a line and one after a short word both advance
    // to eight average character widths, as on the printout.
    memo.setPlainText(QStringLiteral("\tX\nab\tY"));
    // Computed from the font now in the page. With an average width of 6 pixels the stop lies at
    // 48; in the second line "ab" takes up part of that and the tab only the rest.
    const qreal stop = 8 * QFontMetricsF(memo.font(), &memo).averageCharWidth();
    // Distance in pixels from the start of a paragraph to the caret position the given number of
    // characters further on. Subtracting the start takes the page margin out.
    const auto advance = [&memo](int block, int position) {
        QTextCursor cursor(memo.document()->findBlockByNumber(block));
        const int start = memo.cursorRect(cursor).left();
        cursor.setPosition(cursor.position() + position);
        return memo.cursorRect(cursor).left() - start;
    };
    // Position 1 lies right behind the tab. cursorRect gives whole pixels while the stop may be
    // fractional, hence the pixel of tolerance.
    QVERIFY2(qAbs(advance(0, 1) - stop) <= 1,
             qPrintable(QStringLiteral("%1 vs %2").arg(advance(0, 1)).arg(stop)));
    QVERIFY2(qAbs(advance(1, 3) - stop) <= 1,
             qPrintable(QStringLiteral("%1 vs %2").arg(advance(1, 3)).arg(stop)));
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
