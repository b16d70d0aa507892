/*
 * Checks the two input pages of the sheet window against fixed tables: place, size, face and
 * colour of the widgets, then how they behave under mouse and keyboard. The tables use a widget's
 * object name as the row name, and the test body finds the widget again by that name. Values are
 * set either through the FieldStore, with the widgets read afterwards, or by clicks and keys, with
 * the store or the focus read. Colours are checked on grabbed images as well as in palettes. The
 * windows are built anew for each test row, so a row may rely on the default values.
 */
#include "app/application.h"
#include "app/form1.h"
#include "core/fonts.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/sheetfields.h"
#include "sheet/widgetsheet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

namespace {

// What a widget shows as its text.
QString shownText(const QWidget *w)
{
    // No class asked for here derives from another of them, so the order of the casts does not
    // matter. QAbstractButton covers push buttons and radio buttons together.
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *box = qobject_cast<const QGroupBox *>(w))
        return box->title();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    // A plain frame or the result table ends here. The empty text equals the "" that the widget
    // table lists for Panel2 and StrGrid1.
    return {};
}

// The colour painted at a point well inside a widget, away from its text.
QColor paintedAt(QWidget *w, QPoint point)
{
    // Points are given in logical pixels while the grabbed image is in device pixels. At a ratio
    // of 2 the point (44, 10) is read at (88, 20).
    return w->grab().toImage().pixelColor(point * w->devicePixelRatioF());
}

// A default QSize is -1 x -1 and so not valid, which widgets() uses to compare with the size hint
// instead of a fixed size.
const QSize kSizedToText; // the label takes the size of its text

// The contrast ratio of two colours as the accessibility guidelines define
// it: from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        // Undoes the sRGB gamma of one channel, given from 0 to 1: a straight line near black, a
        // power curve above it.
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        // The three weights add up to 1, so white has luminance 1 and black 0.
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero: luminances 0.5 and 0 give 0.55 / 0.05 = 11.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The darkest pixel of a widget as painted.
int darkestPainted(QWidget *w)
{
    // The scan runs over the image's own pixels, so no device ratio is applied here, unlike in
    // paintedAt(). An empty image would give 255, the lightest value.
    const QImage image = w->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    }
    return darkest;
}

} // namespace

// Holds one set of windows per test row. Qt Test calls init() and cleanup() around each row of a
// data table too, not just around each test function.
class TestInputPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void widgets_data();
    void widgets();
    void fonts_data();
    void fonts();
    void valueBoxes_data();
    void valueBoxes();
    void editsAreExactlyTheNumberFields();
    void resultGrid();
    void captionRowDrawnAsFixedRow();
    void defaultsEqualMemorySheet();
    void textRoundTrip();
    void cellRoundTrip();
    void comboRoundTrip_data();
    void comboRoundTrip();
    void roofChoiceRoundTrip();
    void shortTotalTurnsRedAndBack();
    void focus_data();
    void focus();
    void comboTakesNoText();
    void radioButtonsAreOneChoice();
    void enterKey_data();
    void enterKey();
    void tabOrder_data();
    void tabOrder();
    void closeButtonHidesWindowKeepingValues();
    void resultsAreReadable_data();
    void resultsAreReadable();
    void labelsShowTheirTexts();
    void fieldsShowTheWidestValue();

private:
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    Form2 &form() { return *windows_->form2; }
    // Looks through the whole window for a child of this name and of type T. A name that exists
    // under another class also gives null, as widget<QLabel>("Edit2") would. The warning names the
    // widget before a caller fails on the null pointer.
    template <class T = QWidget> T *widget(const QString &name)
    {
        auto *w = form().findChild<T *>(name);
        if (!w)
            qWarning("no widget %s", qPrintable(name));
        return w;
    }
    void showPageOf(QWidget *w);
};

// Runs once, before the first window is built.
void TestInputPages::initTestCase()
{
    initApplication();
}

// The scripted dialogs are set up before the windows, so they are already there while the windows
// are built.
void TestInputPages::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("tarvik")));
}

// The reverse of init(): the windows go first. Left to the destructor, the order would be the
// other way round, since dialogs_ is declared after windows_.
void TestInputPages::cleanup()
{
    windows_.reset();
    dialogs_.reset();
}

// Brings up the page that holds the widget, which clicks, focus and painting depend on. A widget
// on neither of the two pages changes nothing.
void TestInputPages::showPageOf(QWidget *w)
{
    for (auto page : {Form2::Page::Required, Form2::Page::Lengths}) {
        if (form().page(page)->isAncestorOf(w))
            form().showPage(form().page(page));
    }
}

// The row name is the object name that widgets() looks up, so it must be spelt exactly as in the
// form. Positions are relative to the parent named in the row, not to the page.
void TestInputPages::widgets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");

    const auto row = [](const char *name, const char *kind, const char *parent, QPoint pos,
                        QSize size, const QString &text) {
        QTest::newRow(name) << kind << parent << pos << size << text;
    };
    const QString zero = QStringLiteral("00.00");

    // The page of the required lengths.
    row("Label11", "QLabel", "TabSheet3", {48, 8}, {84, 12}, "地震力に対して");
    row("Label3", "QLabel", "TabSheet3", {32, 24}, {144, 12}, "床面積    係数  軸組長さ");
    row("Label4", "QLabel", "TabSheet3", {4, 44}, {24, 12}, "２階");
    row("Label2", "QLabel", "TabSheet3", {8, 68}, {18, 12}, "1階");
    row("Label12", "QLabel", "TabSheet3", {9, 96}, {312, 12},
        "壁の見付面積(㎡)    軸組長さ (m)   必要軸組長さ (m)");
    row("Label6", "QLabel", "TabSheet3", {8, 116}, {312, 12},
        "張り間  けた行  係数  張り間  けた行  張り間  けた行");
    row("Label31", "QLabel", "TabSheet3", {104, 136}, {33, 21}, "0.50");
    // The storeys of the projected-area rows, right of each row.
    row("Label36", "QLabel", "TabSheet3", {329, 140}, {18, 12}, "2階");
    row("Label37", "QLabel", "TabSheet3", {329, 164}, {18, 12}, "1階");
    row("Label32", "QLabel", "TabSheet3", {104, 164}, {33, 17}, "0.50");
    row("Edit2", "QLineEdit", "TabSheet3", {32, 40}, {48, 20}, zero);
    row("Edit3", "QLineEdit", "TabSheet3", {32, 64}, {48, 20}, zero);
    row("ZkeisuPl2", "QLabel", "TabSheet3", {84, 40}, {33, 21}, "0.15");
    row("ZkeisuPl1", "QLabel", "TabSheet3", {84, 64}, {33, 21}, "0.29");
    row("Edit5", "QLineEdit", "TabSheet3", {124, 40}, {48, 20}, zero);
    row("Edit6", "QLineEdit", "TabSheet3", {124, 64}, {48, 20}, zero);
    row("RadioGroup1", "QGroupBox", "TabSheet3", {188, 12}, {149, 77}, "43条の判別");
    row("RadioButton1", "QRadioButton", "TabSheet3", {196, 32}, {129, 17}, "屋根の軽い建築物");
    row("RadioButton2", "QRadioButton", "TabSheet3", {196, 64}, {133, 17}, "壁重量の重い建築物");
    // Index i describes one column of the projected-area table: its left edge, the upper-storey
    // field and the ground-storey field. For i = 2 that is Edit13 at (140, 136) and Edit14 at
    // (140, 160). The numbers jump from 10 to 13, so they are listed and not computed.
    const int windLefts[] = {8, 56, 140, 184, 232, 284};
    const int windUpper[] = {7, 9, 13, 15, 17, 19};
    const int windGround[] = {8, 10, 14, 16, 18, 20};
    for (int i = 0; i < 6; ++i) {
        for (auto [top, n] : {std::pair{136, windUpper[i]}, std::pair{160, windGround[i]}}) {
            // The name lives just for this turn of the loop. That is enough, because newRow()
            // keeps its own copy.
            const QByteArray name = "Edit" + QByteArray::number(n);
            row(name.constData(), "QLineEdit", "TabSheet3", {windLefts[i], top}, {41, 20}, zero);
        }
    }

    // The page of the lengths laid.
    row("Panel2", "QFrame", "TabSheet4", {0, 0}, {213, 233}, "");
    row("Label26", "QLabel", "Panel2", {48, 16}, kSizedToText, "軸組みの種類");
    row("Label9", "QLabel", "Panel2", {8, 52}, kSizedToText, "１）土塗り壁又は木ずりを");
    row("Label10", "QLabel", "Panel2", {32, 68}, kSizedToText, "柱及び間柱に打ち付けたもの");
    row("Label5", "QLabel", "Panel2", {8, 96}, kSizedToText, "２）3.0cmx9.0cmの筋かい");
    row("Label7", "QLabel", "Panel2", {8, 124}, kSizedToText, "３）4.5cmx9.0cmの筋かい");
    row("Label13", "QLabel", "Panel2", {8, 144}, kSizedToText, "４）2)の筋かいを");
    row("Label14", "QLabel", "Panel2", {32, 156}, kSizedToText, "たすき掛けに入れたもの");
    row("Label15", "QLabel", "Panel2", {8, 172}, kSizedToText, "５）3)の筋かいを");
    row("Label16", "QLabel", "Panel2", {32, 184}, kSizedToText, "たすき掛けに入れたもの");
    row("Label27", "QLabel", "Panel2", {8, 208}, kSizedToText, "６）");
    row("ComboBox2", "QComboBox", "Panel2", {32, 204}, {169, 21}, "");
    row("Label17", "QLabel", "TabSheet4", {224, 20}, kSizedToText, "倍率");
    row("Panel3", "QLabel", "TabSheet4", {224, 68}, {29, 17}, "0.5");
    row("Panel4", "QLabel", "TabSheet4", {224, 96}, {29, 17}, "1.5");
    row("Panel5", "QLabel", "TabSheet4", {224, 124}, {29, 17}, "2.0");
    row("Panel6", "QLabel", "TabSheet4", {224, 152}, {29, 17}, "3.0");
    row("Panel7", "QLabel", "TabSheet4", {224, 180}, {29, 17}, "4.0");
    row("Edit54", "QLineEdit", "TabSheet4", {224, 208}, {29, 20}, "1.0");

    row("GroupBox2", "QGroupBox", "TabSheet4", {264, 8}, {213, 225}, "当該軸組長さ");
    row("Label8", "QLabel", "GroupBox2", {28, 16}, kSizedToText, "張り間          けた行");
    row("Label18", "QLabel", "GroupBox2", {16, 40}, kSizedToText, "2 階");
    row("Label19", "QLabel", "GroupBox2", {68, 40}, kSizedToText, "1 階");
    row("Label28", "QLabel", "GroupBox2", {120, 40}, kSizedToText, "2階");
    row("Label29", "QLabel", "GroupBox2", {168, 40}, kSizedToText, "1階");
    const int lengthLefts[] = {4, 56, 108, 160};
    // These tops are inside GroupBox2, which itself starts at 8 on the page, so the rows line up
    // with the multiplier boxes: type 1 at 60 + 8 = 68 is level with Panel3, type 6 at 200 + 8 =
    // 208 with Edit54.
    const int lengthTops[] = {60, 88, 116, 144, 172, 200};
    for (int type = 1; type <= 6; ++type) {
        for (int column = 0; column < 4; ++column) {
            // Types count from 1 and columns from 0, hence the type - 1 in the index of the tops
            // below.
            const QByteArray name = fields::lengthField(type, column).toLatin1();
            row(name.constData(), "QLineEdit", "GroupBox2",
                {lengthLefts[column], lengthTops[type - 1]}, {48, 21}, zero);
        }
    }

    row("GroupBox3", "QGroupBox", "TabSheet4", {479, 8}, {209, 225}, "軸組長さ");
    row("Label20", "QLabel", "GroupBox3", {32, 16}, kSizedToText, "張り間          けた行");
    row("StrGrid1", "QTableWidget", "GroupBox3", {4, 40}, {200, 177}, "");

    row("GroupBox5", "QGroupBox", "TabSheet4", {264, 240}, {213, 93}, "必要軸組長さ");
    row("Label21", "QLabel", "GroupBox5", {36, 16}, kSizedToText, "張り間          けた行");
    row("Label22", "QLabel", "GroupBox5", {8, 40}, kSizedToText, "2階");
    row("Label23", "QLabel", "GroupBox5", {8, 72}, kSizedToText, "1階");
    row("Edit50", "QLineEdit", "GroupBox5", {40, 36}, {61, 20}, zero);
    row("Edit51", "QLineEdit", "GroupBox5", {40, 64}, {61, 20}, zero);
    row("Edit52", "QLineEdit", "GroupBox5", {136, 36}, {57, 20}, zero);
    row("Edit53", "QLineEdit", "GroupBox5", {136, 64}, {57, 20}, zero);

    row("GroupBox4", "QGroupBox", "TabSheet4", {484, 240}, {209, 93}, "合        計");
    row("Label30", "QLabel", "GroupBox4", {52, 16}, kSizedToText, "張り間         けた行");
    row("Label24", "QLabel", "GroupBox4", {16, 40}, kSizedToText, "2階");
    row("Label25", "QLabel", "GroupBox4", {16, 68}, kSizedToText, "1階");
    // The four totals run down the left pair and then down the right pair. Their numbers follow
    // the store's columns 0 to 3, which the tests of the short state count on.
    row("Edit46", "QLineEdit", "GroupBox4", {48, 40}, {49, 20}, zero);
    row("Edit47", "QLineEdit", "GroupBox4", {48, 64}, {49, 20}, zero);
    row("Edit48", "QLineEdit", "GroupBox4", {152, 40}, {49, 20}, zero);
    row("Edit49", "QLineEdit", "GroupBox4", {152, 64}, {49, 20}, zero);

    row("GroupBox6", "QGroupBox", "TabSheet4", {0, 240}, {257, 93}, "軸組長さ計算");
    row("Button3", "QPushButton", "GroupBox6", {8, 16}, {69, 25}, "計 算");
    row("Button4", "QPushButton", "GroupBox6", {84, 16}, {73, 25}, "クリア");
    row("GsetBtn", "QPushButton", "GroupBox6", {164, 16}, {89, 25}, "逆本数計算");
    row("Button2", "QPushButton", "GroupBox6", {8, 48}, {245, 25}, "閉じる");
}

void TestInputPages::widgets()
{
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(QString, text);

    // The tag of the current row is the object name given in widgets_data().
    QWidget *w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    // Compares the exact class name, so a subclass with its own meta-object would fail even though
    // findChild() accepts it.
    QCOMPARE(w->metaObject()->className(), kind);
    QVERIFY(w->parentWidget());
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->pos(), pos);
    // Fixed sizes are compared as they stand. A label sized to its text must have its size hint
    // and be at least as wide as the text, so the check does not depend on pixel numbers of the
    // font in use.
    if (size.isValid()) {
        QCOMPARE(w->size(), size);
    } else {
        QCOMPARE(w->size(), w->sizeHint());
        QVERIFY(w->width() >= w->fontMetrics().horizontalAdvance(text));
    }
    QCOMPARE(shownText(w), text);
}

// As in widgets_data(), the row name is the object name. Expected values cover the face, its pixel
// size, the ink and, where one is given, the ground.
void TestInputPages::fonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground"); // invalid: the page's own

    const QColor black(Qt::black);
    const QColor red(Qt::red);
    const QColor white(Qt::white);
    // The default ground is an invalid colour, which makes fonts() skip the background checks for
    // that row.
    const auto row = [](const char *name, const QString &family, int pixels, QColor ink,
                        QColor ground = {}) {
        QTest::newRow(name) << family << pixels << ink << ground;
    };
    // The first page is in the monospaced face, but for the red coefficients.
    row("Label11", fonts::kGothic, 12, black);
    row("Label6", fonts::kGothic, 12, black);
    row("Edit2", fonts::kGothic, 12, black);
    row("Edit20", fonts::kGothic, 12, black);
    row("RadioGroup1", fonts::kGothic, 12, black);
    row("RadioButton2", fonts::kGothic, 12, black);
    row("Label31", fonts::kPGothic, 12, red, white);
    row("Label32", fonts::kPGothic, 12, red, white);
    row("ZkeisuPl2", fonts::kPGothic, 12, red);
    row("ZkeisuPl1", fonts::kPGothic, 12, red);
    // The second page: the window's face, 13 pixels in the wall types and
    // lengths, 16 in the heading.
    row("Panel2", fonts::kGothic, 13, black);
    row("Label26", fonts::kGothic, 16, black);
    row("Label9", fonts::kGothic, 13, black);
    row("ComboBox2", fonts::kGothic, 13, black);
    row("Label17", fonts::kPGothic, 12, black);
    row("Panel3", fonts::kPGothic, 12, black);
    row("Edit54", fonts::kPGothic, 12, black);
    row("GroupBox2", fonts::kGothic, 13, black);
    row("Edit58", fonts::kGothic, 13, black);
    row("StrGrid1", fonts::kGothic, 13, black);
    row("GroupBox5", fonts::kPGothic, 12, black);
    row("Label21", fonts::kGothic, 13, black);
    row("Label22", fonts::kPGothic, 12, black);
    row("Edit50", fonts::kPGothic, 12, black);
    row("Label30", fonts::kGothic, 13, black);
    row("Edit46", fonts::kPGothic, 12, black);
    row("Button3", fonts::kPGothic, 12, black);
}

void TestInputPages::fonts()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);

    QWidget *w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    QCOMPARE(w->font().family(), family);
    // A font set in points reports -1 here, so this also requires the size to be given in pixels.
    QCOMPARE(w->font().pixelSize(), pixels);
    QCOMPARE(w->palette().color(QPalette::Active, QPalette::WindowText), ink);
    // A palette colour alone is not painted behind a child label: it has to fill its own
    // background. So the flag, the palette and a painted pixel near the corner, clear of the text,
    // are checked one after the other.
    if (ground.isValid()) {
        QVERIFY(w->autoFillBackground());
        QCOMPARE(w->palette().color(QPalette::Active, QPalette::Window), ground);
        showPageOf(w);
        QCOMPARE(paintedAt(w, {1, 1}), ground);
    }
}

void TestInputPages::valueBoxes_data()
{
    QTest::addColumn<QString>("name");
    // These are the boxes that show a coefficient or multiplier. They are labels, not edits, so
    // the user cannot type into them.
    for (const char *name :
         {"ZkeisuPl1", "ZkeisuPl2", "Panel3", "Panel4", "Panel5", "Panel6", "Panel7"})
        QTest::newRow(name) << name;
}

void TestInputPages::valueBoxes()
{
    QFETCH(QString, name);
    auto *box = widget<QLabel>(name);
    QVERIFY(box);
    // A lowered, framed box with its value centred, taken as plain text.
    QCOMPARE(box->frameShape(), QFrame::Panel);
    QCOMPARE(box->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->alignment(), Qt::AlignCenter);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QVERIFY(!(box->textInteractionFlags() & Qt::TextEditable));
}

void TestInputPages::editsAreExactlyTheNumberFields()
{
    QStringList edits;
    for (const QLineEdit *e : form().findChildren<QLineEdit *>()) {
        // Line edits under other names are left out of the comparison.
        if (e->objectName().startsWith(QLatin1String("Edit")))
            edits << e->objectName();
    }
    QStringList expected = fields::numberFields();
    // Children come in the order of the widget tree, the expected names in that of the field list,
    // so both are sorted first. Duplicates stay in and would show as a difference.
    edits.sort();
    expected.sort();
    QCOMPARE(edits, expected);
    for (const QString &name : expected) {
        const bool onFirstPage = form().page(Form2::Page::Required)->isAncestorOf(widget(name));
        // Cuts off "Edit" and keeps the number: "Edit13" gives 13.
        const int n = name.mid(4).toInt();
        // Fields up to 20 belong to the first page, with Edit4 as the exception, being the first
        // of the lengths laid. So 13 is expected there, 4 and 46 are not.
        QCOMPARE(onFirstPage, n <= 20 && n != 4);
    }
}

void TestInputPages::resultGrid()
{
    auto *grid = widget<QTableWidget>("StrGrid1");
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->rowCount(), 7);
    QVERIFY(grid->horizontalHeader()->isHidden());
    QVERIFY(grid->verticalHeader()->isHidden());
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // 48 pixels of cell and the 1-pixel grid line, which the toolkit counts
    // inside the column; the last column takes what is left of the frame.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(grid->columnWidth(c), 49);
    QVERIFY(grid->columnWidth(3) >= 49);
    QVERIFY(!grid->isEnabled());
    QCOMPARE(grid->focusPolicy(), Qt::NoFocus);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QStringList captions{" 2階", " 1階", " 2階", " 1階"};
    // Row 0 carries the captions and rows 1 to 6 the values. The table takes the row first, while
    // the store's cell() takes the column first.
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(grid->item(0, c)->text(), captions.at(c));
        for (int r = 1; r < 7; ++r)
            QCOMPARE(grid->item(r, c)->text(), "00.00");
    }
    // All seven rows show without scrolling.
    form().showPage(form().page(Form2::Page::Lengths));
    // Cell rectangles are read after the page is shown, when the table has its final layout. The
    // bottom right cell stands for the rest, and its rectangle is printed on failure.
    const QRect lastCell = grid->visualRect(grid->model()->index(6, 3));
    QVERIFY2(grid->viewport()->rect().contains(lastCell), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(lastCell.x())
                                                                         .arg(lastCell.y())
                                                                         .arg(lastCell.width())
                                                                         .arg(lastCell.height())));
}

// Compares painted pixels with the grid's own palette, not with fixed colours, so the test holds
// under whatever palette the application sets.
void TestInputPages::captionRowDrawnAsFixedRow()
{
    auto *grid = widget<QTableWidget>("StrGrid1");
    form().showPage(form().page(Form2::Page::Lengths));
    // Grabs the viewport and not the whole table, because visualRect() answers in viewport
    // coordinates and the frame would shift them. One image serves all the samples.
    const QImage image = grid->viewport()->grab().toImage();
    const QPalette &palette = grid->palette();
    // Sample the lower right of a cell, clear of its text.
    const auto sample = [&](int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        // Three pixels in from the corner also keeps the sample off the one-pixel grid line.
        return image.pixelColor((cell.bottomRight() - QPoint(3, 3)) * image.devicePixelRatio());
    };
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(sample(0, c), palette.color(QPalette::Active, QPalette::Button));
        for (int r = 1; r < 7; ++r)
            QCOMPARE(sample(r, c), palette.color(QPalette::Active, QPalette::Base));
    }
    // The caption row's upper edge is lit.
    const QRect first = grid->visualRect(grid->model()->index(0, 1));
    // Taken on the topmost line of the cell, ten pixels in from its left edge and so away from the
    // corner.
    QCOMPARE(image.pixelColor((first.topLeft() + QPoint(10, 0)) * image.devicePixelRatio()),
             palette.color(QPalette::Active, QPalette::Light));
    // The texts are drawn in the normal ink, not greyed, though the grid is
    // disabled: the darkest pixel of the first value cell is nearly black.
    const QRect value = grid->visualRect(grid->model()->index(1, 0));
    int darkest = 255;
    for (int y = value.top(); y <= value.bottom(); ++y) {
        for (int x = value.left(); x <= value.right(); ++x) {
            // Steps through the cell in logical pixels and scales each point to the image, as the
            // samples above do.
            const QColor pixel = image.pixelColor(QPoint(x, y) * image.devicePixelRatio());
            darkest = std::min(darkest, pixel.lightness());
        }
    }
    // Lightness runs from 0 to 255, so 64 allows for smoothed glyph edges but not for greyed text.
    // The value found is printed on failure.
    QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));
}

void TestInputPages::defaultsEqualMemorySheet()
{
    // A fresh in-memory sheet is the reference: both implementations must start from the same
    // values, or the same program would calculate differently on each.
    const MemorySheet memory;
    FieldStore &sheet = form().sheet();
    QStringList names = fields::numberFields();
    // The two coefficients are labels on the page but are read and written through the store like
    // the number fields.
    names << fields::kCoefficientUpper << fields::kCoefficientGround;
    for (const QString &name : names) {
        QVERIFY2(sheet.hasField(name), qPrintable(name));
        QCOMPARE(sheet.text(name), memory.text(name));
    }
    // Numbers with no field behind them: hasField() must not accept a name just because it starts
    // with "Edit".
    for (int n : {1, 11, 12, 40, 41, 42, 43, 44, 45, 59})
        QVERIFY(!sheet.hasField(QStringLiteral("Edit%1").arg(n)));
    for (int c = 0; c < fields::kGridColumns; ++c) {
        for (int r = 0; r < fields::kGridRows; ++r)
            QCOMPARE(sheet.cell(c, r), memory.cell(c, r));
        QCOMPARE(sheet.isShort(c), memory.isShort(c));
    }
    QCOMPARE(sheet.comboIndex(), memory.comboIndex());
    QCOMPARE(sheet.comboText(), memory.comboText());
    QCOMPARE(sheet.roofChoice(), memory.roofChoice());
    // And as the user sees them.
    QVERIFY(widget<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!widget<QRadioButton>("RadioButton2")->isChecked());
    // Index -1 means that no wall type is chosen, which the box shows as an empty text.
    QCOMPARE(widget<QComboBox>("ComboBox2")->currentIndex(), -1);
    QCOMPARE(widget<QComboBox>("ComboBox2")->currentText(), QString());
}

// Writes with upper-case names and reads with lower-case ones, so a lookup that minds the case
// would fail.
void TestInputPages::textRoundTrip()
{
    FieldStore &sheet = form().sheet();
    QStringList names = fields::numberFields();
    names << fields::kCoefficientUpper << fields::kCoefficientGround;
    // The value carries the index, so two names leading to the same field would be noticed. Field
    // 3 gets " 3.25", and the leading space must survive.
    for (int i = 0; i < names.size(); ++i)
        sheet.setText(names.at(i).toUpper(), QStringLiteral(" %1.25").arg(i));
    // Reading starts after the last write, so a write that spilled into an earlier field is seen.
    // The widget must show the same text as the store returns.
    for (int i = 0; i < names.size(); ++i) {
        const QString expected = QStringLiteral(" %1.25").arg(i);
        QCOMPARE(sheet.text(names.at(i).toLower()), expected);
        QCOMPARE(shownText(widget(names.at(i))), expected);
    }
    // A long text shows from its start.
    sheet.setText("Edit2", "1234567890.123456");
    // QLineEdit leaves the cursor at the end after setText(), which would scroll a long text to
    // its tail. The store has to put it back to the start.
    QCOMPARE(widget<QLineEdit>("Edit2")->cursorPosition(), 0);
}

void TestInputPages::cellRoundTrip()
{
    FieldStore &sheet = form().sheet();
    auto *grid = widget<QTableWidget>("StrGrid1");
    // Each cell holds its own column and row, so swapped indices show up: column 2, row 5 holds
    // "2/5" and is the table's item(5, 2).
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 7; ++r)
            sheet.setCell(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
    }
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 7; ++r) {
            QCOMPARE(sheet.cell(c, r), QStringLiteral("%1/%2").arg(c).arg(r));
            QCOMPARE(grid->item(r, c)->text(), QStringLiteral("%1/%2").arg(c).arg(r));
        }
    }
    // Outside the grid: nothing is written, nothing is read.
    sheet.setCell(4, 1, "x");
    // One past the last row, as the call before is one past the last column. The counts below show
    // that the table has not grown to make room.
    sheet.setCell(0, 7, "x");
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->rowCount(), 7);
    QCOMPARE(sheet.cell(4, 1), QString());
}

void TestInputPages::comboRoundTrip_data()
{
    QTest::addColumn<int>("setIndex");
    QTest::addColumn<QString>("setText"); // used when setIndex is -2
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("index 0") << 0 << "" << 0 << "径９mmの鉄筋";
    QTest::newRow("index 2") << 2 << "" << 2 << "構造用合板";
    // With three items, index 3 is one past the last. It clears the choice and does not keep the
    // former one.
    QTest::newRow("index 3 leaves none") << 3 << "" << -1 << "";
    QTest::newRow("index -1") << -1 << "" << -1 << "";
    QTest::newRow("text of item 1") << -2 << "石膏ボード厚12mm以上" << 1 << "石膏ボード厚12mm以上";
    QTest::newRow("unknown text") << -2 << "合板" << -1 << "";
}

void TestInputPages::comboRoundTrip()
{
    QFETCH(int, setIndex);
    QFETCH(QString, setText);
    QFETCH(int, index);
    QFETCH(QString, text);
    FieldStore &sheet = form().sheet();
    auto *combo = widget<QComboBox>("ComboBox2");
    // Connected before the first call, so the starting choice below is covered by the count of
    // changes as well.
    QSignalSpy changes(combo, &QComboBox::currentIndexChanged);
    // The box starts out at -1. Without a choice made first, the rows that expect -1 would pass
    // even if the call did nothing.
    sheet.setComboIndex(1); // start from a choice
    // The marker is -2 because -1 is itself an index under test.
    if (setIndex == -2)
        sheet.setComboText(setText);
    else
        sheet.setComboIndex(setIndex);
    QCOMPARE(sheet.comboIndex(), index);
    QCOMPARE(sheet.comboText(), text);
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(combo->currentText(), text);
    // Setting it is no user's choice: no change handler runs.
    QCOMPARE(changes.size(), 0);
    // An unknown text must not have been added as a new item.
    QCOMPARE(combo->count(), 3);
}

// Covers the way from the store to the buttons. The way back, from a click to the store, is tested
// in radioButtonsAreOneChoice().
void TestInputPages::roofChoiceRoundTrip()
{
    FieldStore &sheet = form().sheet();
    auto *light = widget<QRadioButton>("RadioButton1");
    auto *heavy = widget<QRadioButton>("RadioButton2");
    // Heavy comes first because a new window starts with the light roof, so both calls make a real
    // change.
    sheet.setRoofChoice(RoofChoice::Heavy);
    QCOMPARE(sheet.roofChoice(), RoofChoice::Heavy);
    QVERIFY(heavy->isChecked());
    QVERIFY(!light->isChecked());
    sheet.setRoofChoice(RoofChoice::Light);
    QCOMPARE(sheet.roofChoice(), RoofChoice::Light);
    QVERIFY(light->isChecked());
    QVERIFY(!heavy->isChecked());
}

void TestInputPages::shortTotalTurnsRedAndBack()
{
    FieldStore &sheet = form().sheet();
    form().showPage(form().page(Form2::Page::Lengths));
    const QStringList totals{"Edit46", "Edit47", "Edit48", "Edit49"};
    const QPoint inside(44, 10); // right of the text, inside the frame
    const QColor normal = paintedAt(widget(totals.at(0)), inside);
    // Were the two colours the same, the comparisons below would prove nothing.
    QVERIFY(normal != shortColour());

    // Marks the second and fourth totals, Edit47 and Edit49. The other two must keep their colour,
    // so the mark has to reach the right field.
    sheet.setShort(1, true);
    sheet.setShort(3, true);
    for (int c = 0; c < 4; ++c) {
        const bool isShort = c == 1 || c == 3;
        QCOMPARE(sheet.isShort(c), isShort);
        QCOMPARE(paintedAt(widget(totals.at(c)), inside), isShort ? shortColour() : normal);
    }
    // The colour stays while the window is hidden and shown again.
    form().hide();
    // Showing a page also brings the hidden window back.
    form().showPage(form().page(Form2::Page::Lengths));
    QCOMPARE(paintedAt(widget(totals.at(1)), inside), shortColour());

    sheet.setShort(1, false);
    sheet.setShort(3, false);
    for (int c = 0; c < 4; ++c) {
        QVERIFY(!sheet.isShort(c));
        QCOMPARE(paintedAt(widget(totals.at(c)), inside), normal);
    }
}

// Among the number fields the results refuse the focus and the rest take it. The rows after them
// add labels and the table, which refuse it, and controls that accept it.
void TestInputPages::focus_data()
{
    QTest::addColumn<bool>("canFocus");
    for (const QString &name : fields::numberFields()) {
        const bool input = !fields::resultFields().contains(name);
        QTest::newRow(qPrintable(name)) << input;
    }
    QTest::newRow("StrGrid1") << false;
    QTest::newRow("ZkeisuPl1") << false;
    QTest::newRow("Panel5") << false;
    QTest::newRow("Label31") << false;
    QTest::newRow("ComboBox2") << true;
    QTest::newRow("Button3") << true;
    QTest::newRow("RadioButton1") << true;
}

void TestInputPages::focus()
{
    QFETCH(bool, canFocus);
    QWidget *w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    showPageOf(w);
    // A widget on a hidden page would take neither the click nor the focus, so the checks below
    // need this.
    QVERIFY(w->isVisible());

    // By mouse or by Tab.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
    // Asks the window for its own focus widget, which works even if the window is not the active
    // one on the desktop.
    QCOMPARE(form().focusWidget() == w, canFocus);
    // The policy stands for the Tab key here. The walk with real Tab presses is in tabOrder().
    QCOMPARE(bool(w->focusPolicy() & Qt::TabFocus), canFocus);

    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // An input can be typed into; a result is greyed and read-only.
        QCOMPARE(edit->isEnabled(), canFocus);
        QCOMPARE(edit->isReadOnly(), !canFocus);
        // The window is new for this row, so a field that refused the key still holds its default
        // text.
        if (!canFocus) {
            QTest::keyClicks(edit, "7");
            QCOMPARE(edit->text(), fields::defaultText(edit->objectName()));
        }
    }
}

void TestInputPages::comboTakesNoText()
{
    auto *combo = widget<QComboBox>("ComboBox2");
    QVERIFY(!combo->isEditable());
    QVERIFY(!combo->lineEdit());
    QCOMPARE(combo->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(combo->itemText(i), fields::comboItems().at(i));
    form().showPage(form().page(Form2::Page::Lengths));
    combo->setFocus();
    // A box that is not editable takes typed letters as a search for an item starting with them.
    // No item starts with "abc", so nothing gets chosen.
    QTest::keyClicks(combo, "abc");
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    // The type-6 multiplier keeps its default, so the typed letters did not end up there either.
    QCOMPARE(widget<QLineEdit>("Edit54")->text(), "1.0");
}

// Real clicks on one button must release the other and reach the store, which the calculation
// reads.
void TestInputPages::radioButtonsAreOneChoice()
{
    auto *light = widget<QRadioButton>("RadioButton1");
    auto *heavy = widget<QRadioButton>("RadioButton2");
    form().showPage(form().page(Form2::Page::Required));
    QTest::mouseClick(heavy, Qt::LeftButton);
    QVERIFY(heavy->isChecked());
    QVERIFY(!light->isChecked());
    QCOMPARE(form().sheet().roofChoice(), RoofChoice::Heavy);
    QTest::mouseClick(light, Qt::LeftButton);
    QVERIFY(light->isChecked());
    QVERIFY(!heavy->isChecked());
    QCOMPARE(form().sheet().roofChoice(), RoofChoice::Light);
}

void TestInputPages::enterKey_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("to"); // empty: the focus stays

    const auto ret = int(Qt::Key_Return);
    // A default value of the flags means no modifier key.
    const Qt::KeyboardModifiers none;
    QTest::newRow("Edit4 to Edit25") << "Edit4" << ret << none << "Edit25";
    // The keypad key has its own key code and comes with the keypad modifier. It must move the
    // focus just as Return does.
    QTest::newRow("Edit25, keypad Enter")
        << "Edit25" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "Edit30";
    QTest::newRow("Edit30 to Edit35") << "Edit30" << ret << none << "Edit35";
    // The moving chain runs along the first row, 4, 25, 30, 35, and then along the second, 21, 26,
    // 31, 36.
    QTest::newRow("Edit35 to the next row") << "Edit35" << ret << none << "Edit21";
    QTest::newRow("Edit21 to Edit26") << "Edit21" << ret << none << "Edit26";
    QTest::newRow("Edit26 to Edit31") << "Edit26" << ret << none << "Edit31";
    QTest::newRow("Edit31 to Edit36") << "Edit31" << ret << none << "Edit36";
    QTest::newRow("Edit4, Shift+Enter")
        << "Edit4" << ret << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Edit25";
    QTest::newRow("Edit4, Ctrl+Enter stays")
        << "Edit4" << ret << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
    // Edit36 ends the chain. The rows after it take other length fields and two fields of the
    // first page, where Enter moves nothing.
    QTest::newRow("Edit36 stays") << "Edit36" << ret << none << "";
    QTest::newRow("Edit22 stays") << "Edit22" << ret << none << "";
    QTest::newRow("Edit39 stays") << "Edit39" << ret << none << "";
    QTest::newRow("Edit55 stays") << "Edit55" << ret << none << "";
    QTest::newRow("Edit2 stays") << "Edit2" << ret << none << "";
    QTest::newRow("Edit10 stays") << "Edit10" << ret << none << "";
}

void TestInputPages::enterKey()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, to);

    auto *edit = widget<QLineEdit>(from);
    QVERIFY(edit);
    showPageOf(edit);
    edit->setFocus();
    QCOMPARE(form().focusWidget(), edit);
    // QLineEdit emits this signal when Enter reaches it, so the count tells whether the key was
    // taken away beforehand.
    QSignalSpy returns(edit, &QLineEdit::returnPressed);

    QTest::keyClick(edit, Qt::Key(key), modifiers);
    // An empty target means that the focus must still be in the starting field.
    QCOMPARE(form().focusWidget()->objectName(), to.isEmpty() ? from : to);
    // A moving Enter is consumed; elsewhere the edit sees it as usual.
    QCOMPARE(returns.size(), to.isEmpty() ? 1 : 0);

    // Other keys type as usual, also in the fields that move on.
    edit->setFocus();
    // Selecting the default text makes the typed one replace it. Otherwise the characters would be
    // inserted into "00.00".
    edit->selectAll();
    QTest::keyClicks(edit, "12.5");
    QCOMPARE(edit->text(), "12.5");
    QCOMPARE(form().focusWidget(), edit);
}

void TestInputPages::tabOrder_data()
{
    QTest::addColumn<RoofChoice>("roof");
    QTest::addColumn<QStringList>("order");
    // The two radio buttons are one stop, at the checked button, so the roof choice changes the
    // third name. The required lengths Edit5 and Edit6 are results and are passed over.
    QTest::newRow("required lengths, light roof")
        << RoofChoice::Light
        << QStringList{"Edit2", "Edit3", "RadioButton1", "Edit7", "Edit8", "Edit9", "Edit10"};
    QTest::newRow("required lengths, heavy walls")
        << RoofChoice::Heavy
        << QStringList{"Edit2", "Edit3", "RadioButton2", "Edit7", "Edit8", "Edit9", "Edit10"};
    // The wall type box and the buttons come before the 24 length fields, which follow type by
    // type with four columns each: 29 stops together.
    QStringList lengths{"ComboBox2", "Button3", "Button4", "GsetBtn", "Button2"};
    for (int type = 1; type <= 6; ++type) {
        for (int column = 0; column < 4; ++column)
            lengths << fields::lengthField(type, column);
    }
    QTest::newRow("lengths") << RoofChoice::Light << lengths;
}

void TestInputPages::tabOrder()
{
    QFETCH(RoofChoice, roof);
    QFETCH(QStringList, order);
    // The choice is set before the walk, because it decides which radio button Tab stops at.
    form().sheet().setRoofChoice(roof);
    QWidget *first = widget(order.first());
    showPageOf(first);
    first->setFocus();

    QStringList forwards{form().focusWidget()->objectName()};
    // The starting widget is already in the list, so seven names take six presses. Each key goes
    // to the widget that has the focus at that moment.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(form().focusWidget(), Qt::Key_Tab);
        forwards << form().focusWidget()->objectName();
    }
    QCOMPARE(forwards, order);

    // Starts where the walk forwards ended, on the last widget.
    QStringList backwards{form().focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        // Shift+Tab reaches a widget as the Backtab key with Shift held. Names are put in front,
        // so the finished list reads forwards and can be compared with the same order.
        QTest::keyClick(form().focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backwards.prepend(form().focusWidget()->objectName());
    }
    QCOMPARE(backwards, order);
}

void TestInputPages::closeButtonHidesWindowKeepingValues()
{
    form().showPage(form().page(Form2::Page::Lengths));
    QVERIFY(form().isVisible());
    // Neither this length nor the short mark below is a default, so a window rebuilt on showing
    // would be found out.
    form().sheet().setText("Edit21", "3.5");
    form().sheet().setShort(2, true);
    QTest::mouseClick(widget<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(!form().isVisible());
    QVERIFY(windows_->form2); // hidden, not destroyed
    form().showWindow();
    QCOMPARE(form().sheet().text("Edit21"), "3.5");
    QVERIFY(form().sheet().isShort(2));
    // The page is kept as well: showWindow() is not told which one to show.
    QCOMPARE(form().pageControl()->currentWidget()->objectName(), "TabSheet4");
}

void TestInputPages::resultsAreReadable_data()
{
    QTest::addColumn<bool>("isShort");
    for (const QString &name : fields::resultFields())
        QTest::newRow(qPrintable(name)) << false;
    // A second row for a total that already has one. The addition after the comma keeps the row
    // names distinct.
    QTest::newRow("Edit47, short") << true;
    QTest::newRow("Edit49, short") << true;
}

// Results cannot be focused or changed, yet they read as well as the inputs:
// the window text on the read-only ground (the window colour), not greyed.
void TestInputPages::resultsAreReadable()
{
    QFETCH(bool, isShort);
    const QString name =
        QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0);
    auto *edit = widget<QLineEdit>(name);
    QVERIFY(edit);
    showPageOf(edit);
    // The position in this list is the store's column. Results that are not totals, such as
    // Edit50, give -1 and have no short state to set.
    const int column = QStringList{"Edit46", "Edit47", "Edit48", "Edit49"}.indexOf(name);
    if (isShort)
        form().sheet().setShort(column, true);
    else if (column >= 0) // red and back to normal
        form().sheet().setShort(column, true), form().sheet().setShort(column, false);
    // A short text leaves the right side of the field free, where the ground is sampled below.
    form().sheet().setText(name, "1.5");

    QVERIFY(!edit->isEnabled());
    QVERIFY(edit->isReadOnly());
    const QPalette &palette = edit->palette();
    // The field is disabled, so Qt paints it with the colours of the Disabled group. These are the
    // ones that have to be readable.
    const QColor ink = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor ground = palette.color(QPalette::Disabled, QPalette::Base);
    const double ratio = contrastRatio(ink, ground);
    // 4.5 is the least ratio the accessibility guidelines ask for text of normal size.
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    QCOMPARE(ink, edit->palette().color(QPalette::Active, QPalette::WindowText));
    // The red ground of a short total has to reach the Disabled group too, and it must meet the
    // contrast above just like the normal one.
    QCOMPARE(ground, isShort ? shortColour() : palette.color(QPalette::Active, QPalette::Window));
    // As painted: the ground inside the frame, right of the text, and text
    // nearly black.
    QCOMPARE(paintedAt(edit, {edit->width() - 5, edit->height() / 2}), ground);
    QVERIFY2(darkestPainted(edit) < 64, qPrintable(QString::number(darkestPainted(edit))));
}

// Every label of a fixed size holds its whole text in the face it is drawn
// in.
void TestInputPages::labelsShowTheirTexts()
{
    // Failures are collected and reported together, so one run lists the labels that are too small
    // and not just the first.
    QStringList cut;
    for (auto page : {Form2::Page::Required, Form2::Page::Lengths}) {
        for (QLabel *label : form().page(page)->findChildren<QLabel *>()) {
            // The room inside frame and margins, which for the sunken value boxes is less than the
            // widget's size.
            const QRect room = label->contentsRect();
            const QFontMetrics metrics = label->fontMetrics();
            // The width must fit exactly, while the line height may be one pixel over: in a label
            // 12 pixels high, a height of 13 passes and 14 is listed.
            if (metrics.horizontalAdvance(label->text()) > room.width() ||
                metrics.height() > room.height() + 1)
                cut << QStringLiteral("%1 \"%2\": %3 x %4 in %5 x %6")
                           .arg(label->objectName(), label->text())
                           .arg(metrics.horizontalAdvance(label->text()))
                           .arg(metrics.height())
                           .arg(room.width())
                           .arg(room.height());
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// Every number field shows its widest ordinary value ("dd.dd" of the widest
// digit) whole: with the cursor at the end, the text has not scrolled.
void TestInputPages::fieldsShowTheWidestValue()
{
    QStringList cut;
    for (const QString &name : fields::numberFields()) {
        auto *edit = widget<QLineEdit>(name);
        QVERIFY(edit);
        showPageOf(edit);
        QString widest;
        for (int digit = 0; digit <= 9; ++digit) {
            // arg() replaces all four places at once, so digit 7 gives "77.77".
            const QString value = QStringLiteral("%1%1.%1%1").arg(digit);
            // The empty text is 0 wide, so digit 0 is taken first. After that only a wider one
            // replaces it, and in a monospaced face it stays "00.00".
            if (edit->fontMetrics().horizontalAdvance(value) >
                edit->fontMetrics().horizontalAdvance(widest))
                widest = value;
        }
        if (name == QLatin1String("Edit54"))
            widest = QStringLiteral("2.5"); // the type-6 multiplier
        edit->setText(widest);
        edit->setCursorPosition(0);
        // QLineEdit settles its horizontal scrolling when it paints, so a grab is needed after
        // each cursor move before the cursor's place is read.
        edit->grab();
        const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        edit->setCursorPosition(widest.size());
        edit->grab();
        const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // If the text scrolled, the end of it moved left and the distance comes out too short: a
        // text 40 pixels wide in a room of 36 would measure about 36.
        const int shown = end - start;
        const int needed = edit->fontMetrics().horizontalAdvance(widest);
        // One pixel is allowed for the rounding of the cursor rectangles.
        if (qAbs(shown - needed) > 1)
            cut << QStringLiteral("%1 \"%2\": %3 of %4 pixels")
                       .arg(name, widest)
                       .arg(shown)
                       .arg(needed);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// Widgets are built and painted, so this test needs the full QApplication.
QTEST_MAIN(TestInputPages)
#include "tst_inputpages.moc"
