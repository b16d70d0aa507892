/*
 * Builds the wall ratio page, runs its check and shows the outcome. Setup creates the widgets
 * under fixed object names, and the other functions find the grid and the verdict labels by those
 * names, so setupWallRatioPage has to run first. The grid's cells are the store of the entries:
 * wallRatioGrid reads them into a SidePortionGrid, RunSidePortionCheck works on that with the
 * sheet and the project rule, and Button1Click writes the resulting grid and verdicts back. The
 * check mark of KOkuzi1 decides whether the tab shows and travels with the entries as their
 * option.
 */
#include "docwin/wallratio.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "calc/allcalculations.h"
#include "calc/sideportion.h"
#include "core/fonts.h"
#include "docwin/menubar.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"
#include "sheet/sheetfields.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

namespace tarvik::docwin {

namespace {

// The first width is that of the label column; the other six belong to the entry columns.
constexpr int kColumnWidths[] = {40, 120, 80, 40, 100, 40, 40};
// The order matters: rows 2n and 2n + 1 form pair n, and the verdict label of that pair is placed
// beside them.
const char *const kRowLabels[] = {" 1F X1", " 1F X2", " 2F X1", " 2F X2",
                                  " 1F Y1", " 1F Y2", " 2F Y1", " 2F Y2"};

// Draws a fixed cell as a string grid does: its text 2 pixels in from the
// left, never elided, clipped to the cell. A label such as " 1F X1" then
// shows whole in its 40-pixel column.
class FixedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view uses one painter for many cells, so the clip, font and pen set here must not
        // carry over to the next.
        painter->save();
        painter->setClipRect(option.rect);
        // Background and text colour come from the item and not from the style, so the label is
        // not greyed although its item is disabled.
        painter->fillRect(option.rect, qvariant_cast<QBrush>(index.data(Qt::BackgroundRole)));
        painter->setFont(option.font);
        painter->setPen(qvariant_cast<QBrush>(index.data(Qt::ForegroundRole)).color());
        painter->drawText(option.rect.adjusted(kTextOffset, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QFontMetrics metrics(option.font);
        return {kTextOffset + metrics.horizontalAdvance(index.data().toString()), metrics.height()};
    }

private:
    static constexpr int kTextOffset = 2;
};

QLabel *addStaticText(QWidget *parent, const char *name, const QString &caption, int x, int width)
{
    auto *text = new QLabel(caption, parent);
    text->setObjectName(QLatin1String(name));
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(x, 3, width, 16);
    return text;
}

// A label written top to bottom, one character per line.
QLabel *addVerticalLabel(QWidget *parent, const char *name, const QString &caption, int y)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    // Japanese text may break between characters, so wrapping at a width of 17 pixels puts them
    // one below the other.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(0, y, 17, 65);
    return label;
}

QTableWidget *addGrid(QWidget *page)
{
    auto *grid = new QTableWidget(8, 7, page);
    grid->setObjectName(QStringLiteral("StrGrid2"));
    grid->setGeometry(41, 21, 472, 172);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Lowered first, because the style's own minimum could be larger than the 20 pixels set next.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(20);
    // Fixed rows keep their height, so the verdict labels, placed by pixel, stay beside their
    // pairs.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setShowGrid(true);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setTabKeyNavigation(true);

    for (int column = 0; column < 7; ++column)
        grid->setColumnWidth(column, kColumnWidths[column]);

    // Column 0 is fixed: its labels can be neither selected nor edited, so
    // Tab passes over it; it is drawn like a heading.
    grid->setItemDelegateForColumn(0, new FixedCellDelegate(grid));
    const QBrush fixedBackground = grid->palette().brush(QPalette::Button);
    for (int row = 0; row < 8; ++row) {
        auto *label = new QTableWidgetItem(QLatin1String(kRowLabels[row]));
        label->setFlags(Qt::NoItemFlags);
        label->setBackground(fixedBackground);
        label->setForeground(QBrush(Qt::black));
        grid->setItem(row, 0, label);
        // Every entry cell gets an item now: QTableWidget returns null for a cell that was never
        // filled, and wallRatioGrid and writeCells use the items without a test.
        for (int column = 1; column < 7; ++column)
            grid->setItem(row, column, new QTableWidgetItem(QString()));
    }
    grid->setCurrentCell(0, 1);
    return grid;
}

// The verdict labels beside each pair of rows, at the page's right.
constexpr int kVerdictX = 520;
constexpr int kVerdictWidth = 180;

QString verdictName(int pair)
{
    // Pairs count from 0 but the names from 1, so pair 0 is "SideVerdict1".
    return QStringLiteral("SideVerdict%1").arg(pair + 1);
}

QTableWidget *gridOf(Form2 &form)
{
    // The result is null until setup has added the grid, and callers use it untested.
    return form.page(Form2::Page::WallRatio)->findChild<QTableWidget *>(QStringLiteral("StrGrid2"));
}

QLabel *verdictLabel(Form2 &form, int pair)
{
    return form.page(Form2::Page::WallRatio)->findChild<QLabel *>(verdictName(pair));
}

void addVerdicts(QWidget *page)
{
    // Pair 1 gets y 21 + 40 + 10 = 71, within its rows from 61 to 101. Pair 3 starts at 151 and
    // ends at 167, and the button starts at 168.
    for (int pair = 0; pair < kSidePortionPairs; ++pair) {
        auto *label = new QLabel(page);
        label->setObjectName(verdictName(pair));
        label->setTextFormat(Qt::PlainText);
        // Beside the pair's two rows of the grid (20 pixels each, from y 21),
        // clear of the button below.
        label->setGeometry(kVerdictX, 21 + 40 * pair + 10, kVerdictWidth, 16);
    }
}

// Shows a pair's verdict; a short pair on red, as the short totals.
void showVerdict(QLabel *label, const SidePortionPair *pair)
{
    // A null or unchecked pair is never short and leaves the text empty, which is how an old
    // verdict is wiped.
    const bool isShort = pair && pair->checked && !pair->ok;
    // The pair is named by the grid's row labels beside it.
    QString text;
    if (pair && pair->checked)
        text = QStringLiteral("壁率比 ") +
               (pair->hasRatio ? pair->ratio + QLatin1Char(' ') : QString()) + pair->verdict();
    label->setText(text);
    label->setProperty("short", isShort);
    // A label does not paint its own background unless told to, so the red needs this flag as well
    // as the palette.
    label->setAutoFillBackground(isShort);
    // Starts from a fresh palette each time, so a red left by an earlier check goes away when the
    // pair is no longer short.
    QPalette palette;
    if (isShort) {
        // Set for all three groups, so the red also stays when the window loses the focus or is
        // disabled.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Window, QColor(Qt::red));
    }
    label->setPalette(palette);
}

} // namespace

void setupWallRatioPage(Form2 &form)
{
    QWidget *page = form.page(Form2::Page::WallRatio);

    auto *headings = new QWidget(page);
    headings->setObjectName(QStringLiteral("Panel9"));
    headings->setGeometry(0, 0, 560, 21);
    addStaticText(headings, "StaticText1", QStringLiteral("側端部の面積(㎡)"), 84, 120);
    addStaticText(headings, "StaticText2", QStringLiteral("(a)必要壁量(m)"), 208, 120);
    addStaticText(headings, "StaticText3", QStringLiteral("(b)存在壁量"), 330, 100);
    addStaticText(headings, "StaticText4", QStringLiteral("b/a"), 430, 40);
    addStaticText(headings, "StaticText5", QStringLiteral("1以上"), 470, 34);

    auto *directions = new QWidget(page);
    directions->setObjectName(QStringLiteral("Panel8"));
    directions->setGeometry(0, 21, 41, 172);
    // The two labels start 80 pixels apart, the height of four rows, so one stands beside the X
    // rows and the other beside the Y rows.
    addVerticalLabel(directions, "Label33", QStringLiteral("張り間方向"), 12);
    addVerticalLabel(directions, "Label34", QStringLiteral("桁行き方向"), 92);

    addGrid(page);

    auto *note = new QLabel(QStringLiteral("計算式も入力"), page);
    note->setObjectName(QStringLiteral("Label35"));
    note->setFont(fonts::pixelFont(fonts::kPGothic, 16));
    note->move(88, 200);
    note->adjustSize();

    auto *hint = new QLabel(
        QStringLiteral("係数が空の行には階の係数が入ります。上に2階のない1階の側端部は"
                       "平屋の係数（屋根の軽い建築物 0.11、重い建築物 0.15）を入力してください。"),
        page);
    hint->setObjectName(QStringLiteral("SideHint"));
    hint->setWordWrap(true);
    hint->setGeometry(88, 224, 560, 36);

    addVerdicts(page);

    auto *button = new QPushButton(QStringLiteral("壁率比計算"), page);
    button->setObjectName(QStringLiteral("Button1"));
    button->setGeometry(552, 168, 103, 25);
    connectCommand(button, &form, [&form] { Button1Click(form); });

    connectCommand(action(form, "KOkuzi1"), &form, [&form] { KOkuzi1Click(form); });
}

void applyWallRatioVisibility(Form2 &form)
{
    const bool shown = action(form, "KOkuzi1")->isChecked();
    QTabWidget *pages = form.pageControl();
    const int index = pages->indexOf(form.page(Form2::Page::WallRatio));
    // Moves to the Lengths page before the tab is hidden, so that the tab widget does not pick the
    // next page itself.
    if (!shown && pages->currentIndex() == index)
        pages->setCurrentWidget(form.page(Form2::Page::Lengths));
    pages->setTabVisible(index, shown);
    // A hidden page is reached by no key either: page switching by keyboard
    // (Ctrl+Tab, Ctrl+Shift+Tab, the arrows on the tab bar) passes over
    // disabled tabs.
    pages->setTabEnabled(index, shown);
}

void KOkuzi1Click(Form2 &form)
{
    // The item's own check mark has already been toggled by the click.
    applyWallRatioVisibility(form);
}

SidePortionGrid wallRatioGrid(Form2 &form)
{
    QTableWidget *grid = gridOf(form);
    SidePortionGrid entries;
    // Grid column 0 holds the row labels, so entry column n is read from grid column n + 1.
    for (int row = 0; row < kSidePortionRows; ++row)
        for (int column = 0; column < kSidePortionColumns; ++column)
            entries.cells[row][column] = grid->item(row, column + 1)->text();
    entries.option = action(form, "KOkuzi1")->isChecked();
    return entries;
}

namespace {

void writeCells(QTableWidget *grid, const SidePortionGrid &entries)
{
    // Without the blocker each setText would emit itemChanged and run the edit handler as if the
    // user had typed.
    const QSignalBlocker quiet(grid);
    for (int row = 0; row < kSidePortionRows; ++row)
        for (int column = 0; column < kSidePortionColumns; ++column)
            grid->item(row, column + 1)->setText(entries.cells[row][column]);
    grid->viewport()->update();
}

} // namespace

void setWallRatioGrid(Form2 &form, const SidePortionGrid &grid)
{
    writeCells(gridOf(form), grid);
    action(form, "KOkuzi1")->setChecked(grid.option);
    // setChecked is not a click on the menu item, so the tab is brought in line explicitly.
    applyWallRatioVisibility(form);
    // The verdicts shown belong to the former entries, so they are cleared until the check runs
    // again.
    for (int pair = 0; pair < kSidePortionPairs; ++pair)
        showVerdict(verdictLabel(form, pair), nullptr);
}

void setWallRatioEditHandler(Form2 &form, std::function<void()> handler)
{
    // The handler is copied into the connection, which ends with the form. A second call adds
    // another handler and does not replace the first.
    QObject::connect(gridOf(form), &QTableWidget::itemChanged, &form,
                     [handler](QTableWidgetItem *) { handler(); });
}

SidePortionResult wallRatioResults(Form2 &form)
{
    // Works from the cells as they stand and shows nothing; writing back and the verdicts are left
    // to Button1Click.
    return RunSidePortionCheck(wallRatioGrid(form), form.sheet(), projectRule(form));
}

void Button1Click(Form2 &form)
{
    const SidePortionResult result = wallRatioResults(form);
    // The result has its own grid, written back so that values the check filled in become visible.
    writeCells(gridOf(form), result.grid);
    for (int pair = 0; pair < kSidePortionPairs; ++pair)
        showVerdict(verdictLabel(form, pair), &result.pairs[pair]);
    // When no pair was checked there is no notice, though the grid and the verdict labels have
    // still been refreshed.
    if (result.anyChecked())
        Dialogs::instance().notice(&form, result.notice());
}

void K2Click(Form2 &form)
{
    // The tab has to be visible and enabled before showPage, and the check comes last so that its
    // notice appears over the right page.
    action(form, "KOkuzi1")->setChecked(true);
    applyWallRatioVisibility(form);
    form.showPage(form.page(Form2::Page::WallRatio));
    Button1Click(form);
}

} // namespace tarvik::docwin
