/*
 * Builds the page of added and quasi-bearing walls and ties it to the rule and to the sheet's
 * state. The two wall grids come from one builder, and the result grid copies its column widths
 * from the quasi-bearing one so that sums stand under their lengths. The page joins the tabs
 * before the rule panel binds the grids, which are looked up by name. From then on the new rule's
 * radio button shows or hides the tab, and the state's signal greys the results.
 */
#include "sheet/wallspage.h"

#include "core/fonts.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"
#include "sheet/sheetstate.h"
#include "sheet/sheetstateview.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvik {

namespace {

using namespace wallgrid;

constexpr int kRowHeight = 22;
constexpr int kMultiplierWidth = 56;
constexpr int kCountedWidth = 64;
constexpr int kLengthWidth = 84;
// Room for the name: the rest of the page's width at its default size.
constexpr int kNameMinimumWidth = 160;

const char *const kPageName = "WallsPage";

// The counted multiplier is output: with only the enabled flag its cell can be neither selected
// nor edited, while other cells keep the default flags.
QTableWidgetItem *newCell(int column)
{
    auto *item = new QTableWidgetItem;
    if (column == kCountedColumn)
        item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// A grid whose rows all show without scrolling: its frame, its heading (when
// shown) and `rows` rows.
void fitRows(QTableWidget *grid, int rows)
{
    // Asks isHidden() and not isVisible(), because the grid is not on screen yet and no header
    // would count as visible.
    const int heading =
        grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->sizeHint().height();
    // The three result rows without a heading take 3 * 22 = 66 pixels plus the frame at top and
    // bottom. Rows beyond the number given have to be scrolled to.
    grid->setFixedHeight(2 * grid->frameWidth() + heading + rows * kRowHeight);
}

// The grid is made without a parent; the layout it is added to hands it to the group box, which
// then owns it.
QTableWidget *wallGrid(const char *name)
{
    auto *grid = new QTableWidget(kRows, kColumns);
    grid->setObjectName(QLatin1String(name));
    QStringList headings{QStringLiteral("名称"), QStringLiteral("倍率"),
                         QStringLiteral("採用倍率")};
    for (int column = 0; column < kLengthColumns; ++column)
        headings << LengthColumnName(column);
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView *header = grid->horizontalHeader();
    // Set before the widths, so that a larger minimum from the style cannot widen the 56-pixel
    // multiplier column.
    header->setMinimumSectionSize(kMultiplierWidth);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Must follow the call for the whole header, which would otherwise fix this column too. The
    // name takes whatever width the others leave.
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    grid->setColumnWidth(kMultiplierColumn, kMultiplierWidth);
    grid->setColumnWidth(kCountedColumn, kCountedWidth);
    for (int column = kFirstLengthColumn; column < kColumns; ++column)
        grid->setColumnWidth(column, kLengthWidth);
    // With four length columns this is 160 + 56 + 64 + 4 * 84 = 616 pixels plus the frame, below
    // which the name would be squeezed.
    grid->setMinimumWidth(kNameMinimumWidth + kMultiplierWidth + kCountedWidth +
                          kLengthColumns * kLengthWidth + 2 * grid->frameWidth());
    // Each cell gets an item at once, so that the counted column is closed to typing from the
    // start.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            grid->setItem(row, column, newCell(column));
    grid->setToolTip(QStringLiteral("長さ(m)を入力します。空欄は0です"));
    fitRows(grid, kRows);
    return grid;
}

// The results under the quasi-bearing walls' lengths: the grid has the
// walls' columns, its row headings spanning the name and multipliers, so
// that each result stands under the length it counts.
QTableWidget *quasiResultGrid(QTableWidget *walls)
{
    auto *results = new QTableWidget(kQuasiResultRows, kColumns);
    results->setObjectName(QStringLiteral("QuasiResultGrid"));
    results->horizontalHeader()->hide();
    results->verticalHeader()->hide();
    results->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView *header = results->horizontalHeader();
    header->setMinimumSectionSize(kMultiplierWidth);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // Copies the fixed widths, so the walls' grid must have its own set already. The name column
    // is left out because it stretches in both grids.
    for (int column = kMultiplierColumn; column < kColumns; ++column)
        results->setColumnWidth(column, walls->columnWidth(column));
    results->setMinimumWidth(walls->minimumWidth());
    results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList headings{QStringLiteral("準耐力壁等の計"),
                               QStringLiteral("上限 (必要軸組長さの1/2)"),
                               QStringLiteral("算入する長さ")};
    QFont bold = results->font();
    bold.setBold(true);
    for (int row = 0; row < kQuasiResultRows; ++row) {
        // Covers columns 0 to 2, so the heading's text goes into the item of column 0 and the
        // values start at column 3.
        results->setSpan(row, 0, 1, kFirstLengthColumn);
        for (int column = 0; column < kColumns; ++column) {
            auto *item = new QTableWidgetItem;
            // Results are written by the program alone; the user can neither select nor edit them.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            results->setItem(row, column, item);
        }
        QTableWidgetItem *heading = results->item(row, 0);
        heading->setText(headings.at(row));
        heading->setBackground(results->palette().button());
        // The last row, the length that counts in the end, is set off in bold.
        if (row == kQuasiResultRows - 1)
            heading->setFont(bold);
    }
    fitRows(results, kQuasiResultRows);
    // A scroll bar that narrows the walls' grid (more walls than rows) takes
    // the same room here.
    QObject::connect(walls->verticalScrollBar(), &QScrollBar::rangeChanged, results,
                     [results](int minimum, int maximum) {
                         // Without the matching bar the stretched name column would be wider here
                         // than above, and the results would shift to the right of their lengths.
                         results->setVerticalScrollBarPolicy(
                             minimum < maximum ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                     });
    return results;
}

// The layout is installed on the box here, so callers can add widgets through box->layout(). The
// box itself has no parent until it is added to the page.
QGroupBox *group(const QString &title, const char *name)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(2);
    return box;
}

// Brings the tab in line with the radio button; calling it again does no harm. A missing button
// counts as the older rule.
void applyRuleVisibility(Form2 &form, QWidget *page)
{
    QTabWidget *tabs = form.pageControl();
    const auto *since2025 = form.findChild<QRadioButton *>(QStringLiteral("RuleRadio2"));
    const bool shown = since2025 && since2025->isChecked();
    const int index = tabs->indexOf(page);
    // Leaves the page before it is hidden, so that the user lands on the lengths page and not on
    // whichever tab the tab widget would pick.
    if (!shown && tabs->currentIndex() == index)
        tabs->setCurrentWidget(form.page(Form2::Page::Lengths));
    tabs->setTabVisible(index, shown);
    tabs->setTabEnabled(index, shown);
}

} // namespace

void setupWallsPage(Form2 &form)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(kPageName));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    QGroupBox *added = group(QStringLiteral("追加の壁 (倍率は7.0まで算入)"), "AddedWallGroup");
    added->layout()->addWidget(wallGrid("AddedWallGrid"));
    layout->addWidget(added);

    QGroupBox *quasi = group(
        QStringLiteral("準耐力壁等 (倍率は7.0まで、合計は各階・各方向の必要軸組長さの1/2まで算入)"),
        "QuasiWallGroup");
    // Kept in a variable because the result grid takes its widths and scroll bar range from it.
    QTableWidget *quasiWalls = wallGrid("QuasiWallGrid");
    quasi->layout()->addWidget(quasiWalls);
    quasi->layout()->addWidget(quasiResultGrid(quasiWalls));
    layout->addWidget(quasi);

    // Asks to calculate again while the results are out of date.
    auto *stale = new QLabel(QString::fromUtf8(kRecalculateLine));
    stale->setObjectName(QStringLiteral("StaleLblWalls"));
    stale->setFont(fonts::pixelFont(fonts::kGothic, 13, true));
    QPalette red = stale->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    stale->setPalette(red);
    // The signal connected below only reports later changes, so the present state has to be read
    // once here.
    stale->setVisible(form.sheetState().resultsOutOfDate());
    layout->addWidget(stale);
    layout->addStretch(1);
    // The results grey while they are out of date, as the page 軸組長さ's.
    auto *results = quasi->findChild<QTableWidget *>(QStringLiteral("QuasiResultGrid"));
    // Copied while the grid still has its ordinary colours, as the base for each repaint below.
    const QPalette normal = results->palette();
    // The page is the connection's context, so the handler ends with it and cannot reach the label
    // or grid after they are deleted with the page.
    QObject::connect(&form.sheetState(), &SheetState::changed, page,
                     [stale, results, normal, &form] {
                         const SheetState &state = form.sheetState();
                         stale->setVisible(state.resultsOutOfDate());
                         QPalette palette = normal;
                         if (state.existingOutOfDate())
                             palette.setColor(QPalette::Text, QColor(190, 190, 190));
                         // Only the existing group greys the grid, whereas the line above also
                         // shows for stale required lengths.
                         results->setPalette(palette);
                     });

    QTabWidget *tabs = form.pageControl();
    // After the program's own pages, which keep their places whichever rule
    // is chosen.
    tabs->addTab(page, QStringLiteral("追加の壁・準耐力壁等"));
    // Has to come after addTab(): only then are the grids descendants of the window, where a
    // search by name can find them.
    bindWallGrids(form);
    // One button is enough, since toggled fires both when it is chosen and when the other choice
    // clears it.
    if (auto *since2025 = form.findChild<QRadioButton *>(QStringLiteral("RuleRadio2")))
        QObject::connect(since2025, &QRadioButton::toggled, page,
                         [&form, page] { applyRuleVisibility(form, page); });
    // Sets the first state, as toggled does not fire until the choice changes.
    applyRuleVisibility(form, page);
}

} // namespace tarvik
