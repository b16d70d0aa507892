#include "sheet/rulepanel.h"

#include "app/commands.h"
#include "core/errors.h"
#include "core/fonts.h"
#include "sheet/buildingpage.h"
#include "sheet/form2.h"
#include "sheet/wallspage.h"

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

constexpr int kWallRows = wallgrid::kRows;
// Columns of AddedWallGrid and QuasiWallGrid.
constexpr int kNameColumn = wallgrid::kNameColumn;
constexpr int kMultiplierColumn = wallgrid::kMultiplierColumn;
constexpr int kCountedColumn = wallgrid::kCountedColumn;
constexpr int kFirstLengthColumn = wallgrid::kFirstLengthColumn;
constexpr int kWallColumns = wallgrid::kColumns;
constexpr int kQuasiResultRows = wallgrid::kQuasiResultRows;

template <typename T> T *child(Form2 &form, const char *name)
{
    return form.findChild<T *>(QLatin1String(name));
}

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

bool rowEmpty(QTableWidget *grid, int row)
{
    for (int column = 0; column < kWallColumns; ++column)
        if (column != kCountedColumn && !cellText(grid, row, column).trimmed().isEmpty())
            return false;
    return true;
}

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
        // What the file's entry held beyond these cells rides on the row.
        if (const QTableWidgetItem *item = grid->item(row, kNameColumn))
            wall.unknown = item->data(Qt::UserRole).toJsonObject();
        walls.append(wall);
    }
    return walls;
}

// Four rows at least, and one per wall of a file that holds more.
void writeWalls(QTableWidget *grid, const QList<ExtraWall> &walls)
{
    const QSignalBlocker block(grid);
    const int rows = std::max<int>(kWallRows, int(walls.size()));
    const int before = grid->rowCount();
    grid->setRowCount(rows);
    for (int row = before; row < rows; ++row) {
        for (int column = 0; column < kWallColumns; ++column) {
            auto *item = new QTableWidgetItem;
            if (column == kCountedColumn)
                item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(row, column, item);
        }
    }
    for (int row = 0; row < rows; ++row) {
        const ExtraWall wall = row < walls.size() ? walls.at(row) : ExtraWall();
        setCellText(grid, row, kNameColumn, wall.name);
        if (QTableWidgetItem *item = grid->item(row, kNameColumn))
            item->setData(Qt::UserRole, wall.unknown);
        setCellText(grid, row, kMultiplierColumn, wall.multiplier);
        setCellText(grid, row, kCountedColumn, QString());
        for (int column = 0; column < kLengthColumns; ++column)
            setCellText(grid, row, kFirstLengthColumn + column, wall.lengths[std::size_t(column)]);
    }
}

// The counted multiplier beside a typed one that is above the cap.
void showCounted(QTableWidget *grid, int row)
{
    QString shown;
    try {
        const Decimal typed = Decimal::fromText(cellText(grid, row, kMultiplierColumn));
        const Decimal counted = CountedMultiplier(typed);
        if (counted < typed)
            shown = MultiplierText(counted);
    } catch (const Error &) {
    }
    const QSignalBlocker block(grid);
    setCellText(grid, row, kCountedColumn, shown);
}

void clearQuasiResults(Form2 &form)
{
    auto *results = child<QTableWidget>(form, "QuasiResultGrid");
    for (int row = 0; row < kQuasiResultRows; ++row)
        for (int column = 0; column < kLengthColumns; ++column)
            setCellText(results, row, kFirstLengthColumn + column, QString());
}

void applyRuleVisibility(Form2 &form)
{
    const bool since2025 = child<QRadioButton>(form, "RuleRadio2")->isChecked();
    for (const char *name : {"ZkeisuPl2", "ZkeisuPl1", "RadioGroup1", "RadioButton1",
                             "RadioButton2", "Label31", "Label3"}) {
        if (auto *widget = child<QWidget>(form, name))
            widget->setVisible(!since2025);
    }
    for (const char *name : {"LwEdit2", "LwEdit1", "LwGroup", "WindEdit", "AreaHeading",
                             "LwHeading", "EarthquakeHeading"})
        child<QWidget>(form, name)->setVisible(since2025);
    // Label32 shows the wind value under both rules.
    if (auto *second = child<QLabel>(form, "Label32"))
        second->setText(since2025 ? child<QLineEdit>(form, "WindEdit")->text()
                                  : QStringLiteral("0.50"));
}

QLineEdit *editAt(QWidget *page, const char *name, QWidget *place, int width)
{
    auto *edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    QRect geometry = place ? place->geometry() : QRect(84, 40, 36, 20);
    geometry.setWidth(width);
    geometry.setHeight(20);
    edit->setGeometry(geometry);
    // Ctrl+A selects the field's own text (see docwin/editcommands.h).
    edit->setProperty("selectAllKey", true);
    return edit;
}

// Under the new rule the heading line over the earthquake columns reads
// 床面積, Lw(cm/㎡) and 軸組長さ in place of the older rule's line with 係数.
// Lw(cm/㎡) is wider than its column: the area heading starts a little left
// of its field, the length heading is centred over its field, and the
// Lw heading, in the proportional face, is centred in the room left between
// them.
void addEarthquakeHeadings(QWidget *page, const QLabel *older)
{
    const int top = older ? older->y() : 24;
    const auto heading = [page, older, top](const char *name, const QString &text,
                                            const QFont *font) {
        auto *label = new QLabel(text, page);
        label->setObjectName(QLatin1String(name));
        label->setFont(font ? *font : older ? older->font() : page->font());
        label->adjustSize();
        label->move(label->x(), top);
        return label;
    };
    const auto left = [page](const char *name, int fallback) {
        const QWidget *w = page->findChild<QWidget *>(QLatin1String(name));
        return w ? w->geometry() : QRect(fallback, 40, 48, 20);
    };
    QLabel *area = heading("AreaHeading", QStringLiteral("床面積"), nullptr);
    area->move(left("Edit2", 32).left() - 6, top);
    QLabel *length = heading("EarthquakeHeading", QStringLiteral("軸組長さ"), nullptr);
    length->move(left("Edit5", 124).center().x() - length->width() / 2, top);
    // The proportional face at the widths of the original (its stand-in is
    // condensed as on the checklist page).
    const QFont proportional = fonts::pageFont(fonts::kPGothic, 12);
    QLabel *lw = heading("LwHeading", QStringLiteral("Lw(cm/㎡)"), &proportional);
    const int room = length->x() - area->geometry().right();
    lw->move(area->geometry().right() + (room - lw->width()) / 2, top);
}

// The new rule's fields in reading order among the page's: Lw after the
// floor areas, the Lw assistant in the place of the building kind, the wind
// value after the projected areas, the rule's choice last. The older rule's
// order stays as it was, as hidden fields take no Tab.
void setRuleTabOrder(Form2 &form)
{
    const auto chain = [&form](std::initializer_list<const char *> names) {
        QWidget *previous = nullptr;
        for (const char *name : names) {
            QWidget *next = child<QWidget>(form, name);
            if (previous && next)
                QWidget::setTabOrder(previous, next);
            previous = next;
        }
    };
    chain({"Edit3", "LwEdit2", "LwEdit1", "LwButton"});
    chain({"Edit10", "WindEdit", "RuleRadio1", "RuleRadio2"});
    // As in the page's other choice, only the chosen rule is a Tab stop;
    // the arrow keys move between the two.
    for (const char *name : {"RuleRadio1", "RuleRadio2"}) {
        auto *radio = child<QRadioButton>(form, name);
        const auto update = [radio] {
            radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        };
        update();
        QObject::connect(radio, &QRadioButton::toggled, radio, update);
    }
}

} // namespace

void setupRulePanel(Form2 &form)
{
    QWidget *required = form.page(Form2::Page::Required);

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

    auto *lwGroup = new QGroupBox(QStringLiteral("Lw(cm/㎡)"), required);
    lwGroup->setObjectName(QStringLiteral("LwGroup"));
    lwGroup->setGeometry(kindsGeometry);
    auto *lwButton = new QPushButton(QStringLiteral("Lwを計算(&L)..."), lwGroup);
    lwButton->setObjectName(QStringLiteral("LwButton"));
    lwButton->setGeometry(8, 28, kindsGeometry.width() - 16, 25);
    addEarthquakeHeadings(required, child<QLabel>(form, "Label3"));
    setRuleTabOrder(form);

    QObject::connect(older, &QRadioButton::toggled, &form, [&form] { applyRuleVisibility(form); });
    QObject::connect(wind, &QLineEdit::textChanged, &form, [&form] { applyRuleVisibility(form); });
    applyRuleVisibility(form);
}

void bindWallGrids(Form2 &form)
{
    for (const char *name : {"AddedWallGrid", "QuasiWallGrid"}) {
        auto *grid = child<QTableWidget>(form, name);
        QObject::connect(grid, &QTableWidget::itemChanged, grid, [grid](QTableWidgetItem *item) {
            if (item->column() == kMultiplierColumn)
                showCounted(grid, item->row());
        });
    }
}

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
    rule.lwBasis = lwBasisOf(form, rule.values);
    return rule;
}

void setProjectRule(Form2 &form, const ProjectRule &rule)
{
    child<QLineEdit>(form, "LwEdit2")->setText(rule.values.lw2);
    child<QLineEdit>(form, "LwEdit1")->setText(rule.values.lw1);
    child<QLineEdit>(form, "WindEdit")->setText(rule.values.windCoefficient);
    for (const char *name : {"AddedWallGrid", "QuasiWallGrid"}) {
        auto *grid = child<QTableWidget>(form, name);
        writeWalls(grid, std::string_view(name) == "AddedWallGrid" ? rule.values.addedTypes
                                                                   : rule.values.quasiWalls);
        for (int row = 0; row < grid->rowCount(); ++row)
            showCounted(grid, row);
    }
    clearQuasiResults(form);
    child<QRadioButton>(form, rule.since2025() ? "RuleRadio2" : "RuleRadio1")->setChecked(true);
    applyRuleVisibility(form);
}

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
    auto *results = child<QTableWidget>(form, "QuasiResultGrid");
    for (int column = 0; column < kLengthColumns; ++column) {
        const auto c = std::size_t(column);
        const int at = kFirstLengthColumn + column;
        setCellText(results, 0, at, LengthText(existing.quasiSum[c]));
        setCellText(results, 1, at, LengthText(existing.quasiCap[c]));
        setCellText(results, 2, at, LengthText(existing.quasiCounted[c]));
    }
}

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
