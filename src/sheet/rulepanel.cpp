/*
 * Builds the widgets for choosing the wall rule and typing its values, and carries those values
 * between the widgets and a ProjectRule. The widgets are the only store: projectRule reads them,
 * setProjectRule fills them, and applyRuleVisibility derives from RuleRadio2 what is shown.
 * setupRulePanel must run first, because the other functions look the widgets up by object name
 * and rely on finding them. Filling by code is kept apart from typing, so that the handlers given
 * to setRuleEditHandlers run for the user's changes and not when a project is loaded.
 */
#include "sheet/rulepanel.h"

#include "app/commands.h"
#include "core/errors.h"
#include "sheet/buildingpage.h"
#include "sheet/form2.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace tarvik {

namespace {

// The least number of rows; writeWalls adds more for a project with more walls.
constexpr int kWallRows = 4;
// Columns of AddedWallGrid and QuasiWallGrid.
constexpr int kNameColumn = 0;
constexpr int kMultiplierColumn = 1;
constexpr int kCountedColumn = 2;
// The four lengths follow the three fixed columns, so length index 0 stands in column 3 and index
// 3 in column 6.
constexpr int kFirstLengthColumn = 3;
constexpr int kWallColumns = kFirstLengthColumn + kLengthColumns;
constexpr int kQuasiResultRows = 3; // sum, cap, counted

const char *const kRulePanelName = "Rule2025Walls";

// The order is that of the length arrays: index 0 is the 2F span, 1 the 1F span, 2 the 2F girder
// and 3 the 1F girder direction. Reordering the captions alone would mislabel the values.
QStringList lengthCaptions()
{
    return {QStringLiteral("2F張り間"), QStringLiteral("1F張り間"), QStringLiteral("2Fけた行"),
            QStringLiteral("1Fけた行")};
}

// Searches the whole form at any depth; gives null when no widget has both this name and this
// type.
template <typename T> T *child(Form2 &form, const char *name)
{
    return form.findChild<T *>(QLatin1String(name));
}

QTableWidget *wallGrid(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *grid = new QTableWidget(kWallRows, kWallColumns, parent);
    grid->setObjectName(QLatin1String(name));
    grid->setGeometry(geometry);
    grid->setHorizontalHeaderLabels(
        QStringList{QStringLiteral("名称"), QStringLiteral("倍率"), QStringLiteral("採用倍率")} +
        lengthCaptions());
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setDefaultSectionSize(44);
    grid->setColumnWidth(kNameColumn, 78);
    grid->setColumnWidth(kMultiplierColumn, 36);
    grid->setColumnWidth(kCountedColumn, 48);
    // Each cell gets an item at once, because a new QTableWidget has none and setCellText writes
    // only where an item exists.
    for (int row = 0; row < kWallRows; ++row) {
        for (int column = 0; column < kWallColumns; ++column) {
            auto *item = new QTableWidgetItem;
            // Enabled alone leaves out the editable and selectable flags, so the user cannot type
            // into the counted column.
            if (column == kCountedColumn)
                item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(row, column, item);
        }
    }
    return grid;
}

// A cell without an item reads as empty.
QString cellText(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget *grid, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setText(text);
}

// The counted column is left out because the program fills it; cells holding only spaces count as
// empty.
bool rowEmpty(QTableWidget *grid, int row)
{
    for (int column = 0; column < kWallColumns; ++column)
        if (column != kCountedColumn && !cellText(grid, row, column).trimmed().isEmpty())
            return false;
    return true;
}

// Blank rows are skipped, so gaps close up: walls in rows 0 and 2 come back in rows 0 and 1 once
// written again. A row with only a name is kept, and the texts are taken as typed, without a check
// of their numbers.
QList<ExtraWall> readWalls(QTableWidget *grid)
{
    QList<ExtraWall> walls;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (rowEmpty(grid, row))
            continue;
        ExtraWall wall;
        wall.name = cellText(grid, row, kNameColumn);
        wall.multiplier = cellText(grid, row, kMultiplierColumn);
        for (int column = 0; column < kLengthColumns; ++column)
            wall.lengths[std::size_t(column)] = cellText(grid, row, kFirstLengthColumn + column);
        walls.append(wall);
    }
    return walls;
}

// Four rows at least, and one per wall of a file that holds more.
void writeWalls(QTableWidget *grid, const QList<ExtraWall> &walls)
{
    // Filling must not look like typing: with signals blocked neither the counted column nor the
    // input handlers react, so the caller has to run showCounted itself.
    const QSignalBlocker block(grid);
    // Six walls make six rows; a later project with two walls brings the grid back to four, and Qt
    // deletes the items of the removed rows.
    const int rows = std::max<int>(kWallRows, int(walls.size()));
    const int before = grid->rowCount();
    grid->setRowCount(rows);
    // Only rows new to the grid lack items; when it shrinks or keeps its size this loop does
    // nothing.
    for (int row = before; row < rows; ++row) {
        for (int column = 0; column < kWallColumns; ++column) {
            auto *item = new QTableWidgetItem;
            if (column == kCountedColumn)
                item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(row, column, item);
        }
    }
    for (int row = 0; row < rows; ++row) {
        // Rows past the last wall take a default ExtraWall, so nothing typed for a former project
        // stays there.
        const ExtraWall wall = row < walls.size() ? walls.at(row) : ExtraWall();
        setCellText(grid, row, kNameColumn, wall.name);
        setCellText(grid, row, kMultiplierColumn, wall.multiplier);
        setCellText(grid, row, kCountedColumn, QString());
        for (int column = 0; column < kLengthColumns; ++column)
            setCellText(grid, row, kFirstLengthColumn + column, wall.lengths[std::size_t(column)]);
    }
}

// The counted multiplier beside a typed one that is above the cap.
void showCounted(QTableWidget *grid, int row)
{
    // Stays empty when the multiplier cannot be read as a number or is not reduced, which also
    // clears what an earlier entry showed. With the cap of 7.0 named on the panel, 8.5 gets a
    // counted value beside it and 5 gets none.
    QString shown;
    try {
        const Decimal typed = Decimal::fromText(cellText(grid, row, kMultiplierColumn));
        const Decimal counted = CountedMultiplier(typed);
        if (counted < typed)
            shown = MultiplierText(counted);
    } catch (const Error &) {
    }
    // Blocks the widget's signals but not its model's, so the cell is repainted while no
    // itemChanged handler runs.
    const QSignalBlocker block(grid);
    setCellText(grid, row, kCountedColumn, shown);
}

// The results belong to the last calculation, so they are emptied when another project's walls are
// filled in.
void clearQuasiResults(Form2 &form)
{
    auto *results = child<QTableWidget>(form, "QuasiResultGrid");
    for (int row = 0; row < kQuasiResultRows; ++row)
        for (int column = 0; column < kLengthColumns; ++column)
            setCellText(results, row, column, QString());
}

// Swaps the two sets of widgets that share the same places on the page. It changes no typed value,
// so switching the rule back and forth loses nothing.
void applyRuleVisibility(Form2 &form)
{
    const bool since2025 = child<QRadioButton>(form, "RuleRadio2")->isChecked();
    for (const char *name :
         {"ZkeisuPl2", "ZkeisuPl1", "RadioGroup1", "RadioButton1", "RadioButton2", "Label31"}) {
        // These widgets are not made here, so one that the form lacks is passed over; the ones in
        // the next loop come from setupRulePanel and are taken as present.
        if (auto *widget = child<QWidget>(form, name))
            widget->setVisible(!since2025);
    }
    for (const char *name : {"LwEdit2", "LwEdit1", "LwGroup", "WindEdit", kRulePanelName})
        child<QWidget>(form, name)->setVisible(since2025);
    // Label32 shows the wind value under both rules.
    if (auto *second = child<QLabel>(form, "Label32"))
        second->setText(since2025 ? child<QLineEdit>(form, "WindEdit")->text()
                                  : QStringLiteral("0.50"));
    QWidget *lengths = form.page(Form2::Page::Lengths);
    QWidget *panel = child<QWidget>(form, kRulePanelName);
    // Keeps the page tall enough for the panel and 4 pixels more; 0 lifts the demand under the
    // older rule. A panel at top 324 with height 214 has its bottom at 537, which asks for 541.
    lengths->setMinimumHeight(since2025 ? panel->geometry().bottom() + 4 : 0);
}

// Takes only the left and top from the widget it stands in for, or from a fixed position when
// there is none; width and height are its own.
QLineEdit *editAt(QWidget *page, const char *name, QWidget *place, int width)
{
    auto *edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    QRect geometry = place ? place->geometry() : QRect(84, 40, 36, 20);
    geometry.setWidth(width);
    geometry.setHeight(20);
    edit->setGeometry(geometry);
    return edit;
}

} // namespace

// Creates the widgets first and connects them last. applyRuleVisibility looks up nearly all of
// them, so a signal that reached it halfway through would find some missing.
void setupRulePanel(Form2 &form)
{
    QWidget *required = form.page(Form2::Page::Required);
    QWidget *lengths = form.page(Form2::Page::Lengths);

    // The rule choice, to the right of the building-kind choice.
    QWidget *kinds = child<QWidget>(form, "RadioGroup1");
    const QRect kindsGeometry = kinds ? kinds->geometry() : QRect(188, 12, 149, 77);
    auto *ruleGroup = new QGroupBox(QStringLiteral("壁量基準"), required);
    ruleGroup->setObjectName(QStringLiteral("RuleGroup"));
    ruleGroup->setGeometry(kindsGeometry.right() + 12, kindsGeometry.top(), 150,
                           kindsGeometry.height());
    auto *older = new QRadioButton(QStringLiteral("令和7年改正前"), ruleGroup);
    older->setObjectName(QStringLiteral("RuleRadio1"));
    older->setGeometry(8, 20, 136, 17);
    // Set before toggled is connected below, so this first choice does not call
    // applyRuleVisibility too early.
    older->setChecked(true);
    auto *newer = new QRadioButton(QStringLiteral("令和7年4月施行"), ruleGroup);
    newer->setObjectName(QStringLiteral("RuleRadio2"));
    newer->setGeometry(8, 48, 136, 17);

    // Lw in place of the coefficient captions, the wind value in place of
    // the first "0.50".
    auto *lw2 = editAt(required, "LwEdit2", child<QWidget>(form, "ZkeisuPl2"), 36);
    auto *lw1 = editAt(required, "LwEdit1", child<QWidget>(form, "ZkeisuPl1"), 36);
    auto *wind = editAt(required, "WindEdit", child<QWidget>(form, "Label31"), 36);
    wind->setText(QStringLiteral("0.50"));
    lw2->setToolTip(QStringLiteral("２階のLw(cm/㎡)"));
    lw1->setToolTip(QStringLiteral("１階のLw(cm/㎡)"));
    wind->setToolTip(QStringLiteral("風圧力の見付面積に乗ずる数値 (0.50～0.75)"));

    // Lies exactly over RadioGroup1; applyRuleVisibility shows one of the two at a time.
    auto *lwGroup = new QGroupBox(QStringLiteral("Lw(cm/㎡)"), required);
    lwGroup->setObjectName(QStringLiteral("LwGroup"));
    lwGroup->setGeometry(kindsGeometry);
    auto *lwButton = new QPushButton(QStringLiteral("Lwを計算(&L)..."), lwGroup);
    lwButton->setObjectName(QStringLiteral("LwButton"));
    lwButton->setGeometry(8, 28, kindsGeometry.width() - 16, 25);

    // The added wall types and quasi-bearing walls below the frame-length
    // page's groups.
    int bottom = 0;
    // Measured before the panel exists, since the panel is itself a direct child of the page and
    // would be counted.
    for (QWidget *w : lengths->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        bottom = qMax(bottom, w->geometry().bottom());
    auto *panel = new QWidget(lengths);
    panel->setObjectName(QLatin1String(kRulePanelName));
    // Room above it for the line that asks to calculate again.
    panel->setGeometry(0, bottom + 24, 693, 214);
    auto *addedLabel = new QLabel(QStringLiteral("追加の壁 (倍率は7.0まで算入)"), panel);
    addedLabel->setGeometry(4, 0, 340, 16);
    wallGrid(panel, "AddedWallGrid", QRect(4, 18, 340, 104));
    auto *quasiLabel =
        new QLabel(QStringLiteral("準耐力壁等 (合計は必要軸組長さの1/2まで算入)"), panel);
    quasiLabel->setGeometry(350, 0, 340, 16);
    wallGrid(panel, "QuasiWallGrid", QRect(350, 18, 340, 104));
    auto *results = new QTableWidget(kQuasiResultRows, kLengthColumns, panel);
    results->setObjectName(QStringLiteral("QuasiResultGrid"));
    results->setGeometry(350, 126, 340, 84);
    results->setHorizontalHeaderLabels(lengthCaptions());
    results->setVerticalHeaderLabels({QStringLiteral("準耐力壁等の計"),
                                      QStringLiteral("上限(必要の1/2)"), QStringLiteral("算入")});
    results->verticalHeader()->setDefaultSectionSize(20);
    results->horizontalHeader()->setDefaultSectionSize(56);
    for (int row = 0; row < kQuasiResultRows; ++row) {
        for (int column = 0; column < kLengthColumns; ++column) {
            auto *item = new QTableWidgetItem;
            // Read-only, like the counted column: showExisting2025 and clearQuasiResults write
            // these cells.
            item->setFlags(Qt::ItemIsEnabled);
            results->setItem(row, column, item);
        }
    }

    for (const char *name : {"AddedWallGrid", "QuasiWallGrid"}) {
        auto *grid = child<QTableWidget>(form, name);
        // Connected ahead of the handlers from setRuleEditHandlers, and Qt calls slots in the
        // order of connection, so the counted value is up to date when those run.
        QObject::connect(grid, &QTableWidget::itemChanged, grid, [grid](QTableWidgetItem *item) {
            if (item->column() == kMultiplierColumn)
                showCounted(grid, item->row());
        });
    }
    // One connection covers both buttons: they exclude each other within their group box, so
    // choosing either one toggles this one.
    QObject::connect(older, &QRadioButton::toggled, &form, [&form] { applyRuleVisibility(form); });
    // textChanged also fires for setText, so Label32 follows the wind value when a project is
    // loaded and not only while typing.
    QObject::connect(wind, &QLineEdit::textChanged, &form, [&form] { applyRuleVisibility(form); });
    applyRuleVisibility(form);
}

// Gathers the values of both rules whichever is chosen, hidden widgets included, so the ones not
// in use are kept as well.
ProjectRule projectRule(Form2 &form)
{
    ProjectRule rule;
    rule.rule = child<QRadioButton>(form, "RuleRadio2")->isChecked() ? WallRule::Since2025
                                                                     : WallRule::Before2025;
    rule.values.lw2 = child<QLineEdit>(form, "LwEdit2")->text();
    rule.values.lw1 = child<QLineEdit>(form, "LwEdit1")->text();
    rule.values.windCoefficient = child<QLineEdit>(form, "WindEdit")->text();
    rule.values.addedTypes = readWalls(child<QTableWidget>(form, "AddedWallGrid"));
    rule.values.quasiWalls = readWalls(child<QTableWidget>(form, "QuasiWallGrid"));
    // Comes after the values are read, because it is worked out from them.
    rule.lwBasis = lwBasisOf(form, rule.values);
    return rule;
}

// Fills the values before choosing the rule, so that the widgets already hold the new project's
// texts when they become visible.
void setProjectRule(Form2 &form, const ProjectRule &rule)
{
    child<QLineEdit>(form, "LwEdit2")->setText(rule.values.lw2);
    child<QLineEdit>(form, "LwEdit1")->setText(rule.values.lw1);
    child<QLineEdit>(form, "WindEdit")->setText(rule.values.windCoefficient);
    for (const char *name : {"AddedWallGrid", "QuasiWallGrid"}) {
        auto *grid = child<QTableWidget>(form, name);
        // The string_view compares the characters; comparing the two pointers would depend on
        // where the literals are stored.
        writeWalls(grid, std::string_view(name) == "AddedWallGrid" ? rule.values.addedTypes
                                                                   : rule.values.quasiWalls);
        // writeWalls blocked the signals that would have done this, so the counted column is
        // filled here row by row.
        for (int row = 0; row < grid->rowCount(); ++row)
            showCounted(grid, row);
    }
    clearQuasiResults(form);
    // setChecked does not emit clicked, so the handler for required input stays silent. It emits
    // toggled only when the state changes, hence the direct call after it for a project with the
    // same rule as before.
    child<QRadioButton>(form, rule.since2025() ? "RuleRadio2" : "RuleRadio1")->setChecked(true);
    applyRuleVisibility(form);
}

// setText does not emit textEdited, so the handler for required input does not run; a caller that
// needs a new calculation has to start it.
void setLw(Form2 &form, const QString &lw2, const QString &lw1)
{
    child<QLineEdit>(form, "LwEdit2")->setText(lw2);
    child<QLineEdit>(form, "LwEdit1")->setText(lw1);
}

void showExisting2025(Form2 &form, const Existing2025 &existing)
{
    for (const char *name : {"AddedWallGrid", "QuasiWallGrid"}) {
        auto *grid = child<QTableWidget>(form, name);
        for (int row = 0; row < grid->rowCount(); ++row)
            showCounted(grid, row);
    }
    // The row numbers must match the vertical headers given in setupRulePanel.
    auto *results = child<QTableWidget>(form, "QuasiResultGrid");
    for (int column = 0; column < kLengthColumns; ++column) {
        const auto c = std::size_t(column);
        setCellText(results, 0, column, LengthText(existing.quasiSum[c]));
        setCellText(results, 1, column, LengthText(existing.quasiCap[c]));
        setCellText(results, 2, column, LengthText(existing.quasiCounted[c]));
    }
}

// textEdited and clicked report the user's actions and not setText or setChecked. Each call adds
// further connections without removing earlier ones, so a second call for the same form would run
// the handlers twice per change.
void setRuleEditHandlers(Form2 &form, std::function<void()> requiredInput,
                         std::function<void()> existingInput)
{
    for (const char *name : {"LwEdit2", "LwEdit1", "WindEdit"})
        QObject::connect(child<QLineEdit>(form, name), &QLineEdit::textEdited, &form,
                         [requiredInput] { requiredInput(); });
    for (const char *name : {"RuleRadio1", "RuleRadio2"})
        QObject::connect(child<QRadioButton>(form, name), &QRadioButton::clicked, &form,
                         [requiredInput] { requiredInput(); });
    // Only the user's typing: the grids are filled by code with signals
    // blocked, and the counted column is no input.
    for (const char *name : {"AddedWallGrid", "QuasiWallGrid"})
        QObject::connect(child<QTableWidget>(form, name), &QTableWidget::itemChanged, &form,
                         [existingInput](QTableWidgetItem *item) {
                             if (item->column() != kCountedColumn)
                                 existingInput();
                         });
}

} // namespace tarvik
