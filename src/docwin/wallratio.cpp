#include "docwin/wallratio.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "calc/allcalculations.h"
#include "calc/sideportion.h"
#include "core/errors.h"
#include "core/fonts.h"
#include "docwin/menubar.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"
#include "sheet/sheetfields.h"
#include "sheet/sheetstate.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

namespace tarvik::docwin {

namespace {

// The area and (b) are wide enough for an expression such as
// "1.82*1.5+0.91*2.0" beside its value; the coefficient has its own column.
constexpr int kColumnWidths[] = {40, 136, 44, 86, 136, 40, 40};
constexpr int kGridX = 41;
constexpr int kGridWidth = 534; // the columns, the frame and a spare line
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
        painter->save();
        painter->setClipRect(option.rect);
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

// Item data of the area and (b) cells: the value the last check read from
// the expression ("24.84"); none before a check and after an edit.
constexpr int kValueRole = Qt::UserRole + 2;

// More than a number: the value is worth showing beside it.
bool isExpression(const QString &text)
{
    for (QChar c : text)
        if (QStringLiteral("+-*/×÷()").contains(c))
            return true;
    return false;
}

// The area and (b) cells: the expression as typed at the left on one line,
// its value from the last check ("=24.84", grey) at the right where the
// expression is more than the number itself. A long expression is cut with
// "…"; its tooltip shows the whole.
class ExpressionCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QString value = index.data(kValueRole).toString();
        const QString text = index.data().toString();
        if (!isExpression(text))
            value.clear();
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        panel.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

        // One line, cut at its end (an expression has no place to wrap).
        const QString shown = value.isEmpty() ? QString() : QStringLiteral("=") + value;
        const QRect room = option.rect.adjusted(kTextOffset, 0, -kTextOffset, 0);
        const QFontMetrics metrics(panel.font);
        const int valueWidth = value.isEmpty() ? -kTextOffset : metrics.horizontalAdvance(shown);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(panel.font);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : option.palette.color(QPalette::Disabled, QPalette::Text));
        painter->drawText(room, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const int textWidth = qMax(0, room.width() - valueWidth - kTextOffset);
        painter->drawText(room.adjusted(0, 0, -(valueWidth + kTextOffset), 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(text, Qt::ElideRight, textWidth));
        painter->restore();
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
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(0, y, 17, 65);
    return label;
}

QTableWidget *addGrid(QWidget *page)
{
    auto *grid = new QTableWidget(8, 7, page);
    grid->setObjectName(QStringLiteral("StrGrid2"));
    grid->setGeometry(kGridX, 21, kGridWidth, 172);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(20);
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
    grid->setItemDelegateForColumn(kSideArea + 1, new ExpressionCellDelegate(grid));
    grid->setItemDelegateForColumn(kSideExisting + 1, new ExpressionCellDelegate(grid));
    const QBrush fixedBackground = grid->palette().brush(QPalette::Button);
    for (int row = 0; row < 8; ++row) {
        auto *label = new QTableWidgetItem(QLatin1String(kRowLabels[row]));
        label->setFlags(Qt::NoItemFlags);
        label->setBackground(fixedBackground);
        label->setForeground(QBrush(Qt::black));
        grid->setItem(row, 0, label);
        for (int column = 1; column < 7; ++column)
            grid->setItem(row, column, new QTableWidgetItem(QString()));
    }
    grid->setCurrentCell(0, 1);
    return grid;
}

// Item data of a coefficient cell: the check filled it (it follows the
// rule); it was typed and differs from the rule's coefficient.
constexpr int kFilledByCheck = Qt::UserRole;
constexpr int kDiffersFromRule = Qt::UserRole + 1;
// The ground of a typed coefficient that differs from the rule's.
const QColor kTypedCoefficientGround(255, 236, 140);

// The verdict labels beside each pair of rows, at the page's right.
constexpr int kVerdictX = kGridX + kGridWidth + 7;
constexpr int kVerdictWidth = 112;

QString verdictName(int pair)
{
    return QStringLiteral("SideVerdict%1").arg(pair + 1);
}

QTableWidget *gridOf(Form2 &form)
{
    return form.page(Form2::Page::WallRatio)->findChild<QTableWidget *>(QStringLiteral("StrGrid2"));
}

QLabel *verdictLabel(Form2 &form, int pair)
{
    return form.page(Form2::Page::WallRatio)->findChild<QLabel *>(verdictName(pair));
}

void addVerdicts(QWidget *page)
{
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
    const bool isShort = pair && pair->checked && !pair->ok;
    // The pair is named by the grid's row labels beside it.
    QString text;
    if (pair && pair->checked)
        text = QStringLiteral("壁率比 ") +
               (pair->hasRatio ? pair->ratio + QLatin1Char(' ') : QString()) + pair->verdict();
    label->setText(text);
    label->setProperty("short", isShort);
    label->setAutoFillBackground(isShort);
    QPalette palette;
    if (isShort) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Window, QColor(Qt::red));
    }
    label->setPalette(palette);
}

// Marks a typed coefficient that differs from the rule's, or takes the mark
// away (rule empty).
void markCoefficient(QTableWidgetItem *item, const QString &ruleCoefficient)
{
    if (ruleCoefficient.isEmpty()) {
        item->setData(Qt::BackgroundRole, QVariant());
        item->setData(Qt::ToolTipRole, QVariant());
        item->setData(kDiffersFromRule, false);
        return;
    }
    item->setBackground(kTypedCoefficientGround);
    item->setToolTip(QStringLiteral("入力した係数です。基準の係数は %1 です。")
                         .arg(ruleCoefficient.trimmed()));
    item->setData(kDiffersFromRule, true);
}

// The tooltip of an area or (b) cell: the whole expression and, once
// checked, its value.
void showExpression(QTableWidgetItem *item)
{
    const QString text = item->text();
    const QString value = item->data(kValueRole).toString();
    QString tip = text.trimmed().isEmpty() ? QString() : text;
    if (!tip.isEmpty() && !value.isEmpty() && isExpression(text))
        tip += QStringLiteral("\n= ") + value;
    item->setToolTip(tip);
}

// Writes the cells and which coefficients the check filled; with a result,
// marks the typed coefficients that differ from the rule's.
void writeCells(QTableWidget *grid, const SidePortionGrid &entries,
                const SidePortionResult *result = nullptr)
{
    const QSignalBlocker quiet(grid);
    for (int row = 0; row < kSidePortionRows; ++row) {
        for (int column = 0; column < kSidePortionColumns; ++column)
            grid->item(row, column + 1)->setText(entries.cells[row][column]);
        QTableWidgetItem *coefficient = grid->item(row, kSideCoefficient + 1);
        coefficient->setData(kFilledByCheck, entries.coefficientFilled[row]);
        const SidePortionRow *values = result ? &result->rows[row] : nullptr;
        markCoefficient(coefficient, values && values->coefficientDiffers
                                         ? values->ruleCoefficient
                                         : QString());
        const bool checked = values && values->filled;
        QTableWidgetItem *area = grid->item(row, kSideArea + 1);
        QTableWidgetItem *existing = grid->item(row, kSideExisting + 1);
        area->setData(kValueRole, checked ? values->area : QString());
        existing->setData(kValueRole, checked ? values->existing : QString());
        showExpression(area);
        showExpression(existing);
    }
    grid->viewport()->update();
}

// A cell the user types into: a coefficient is his own from then on (the
// check keeps it); an area's or (b)'s value is the next check's to show.
void cellTyped(QTableWidget *grid, QTableWidgetItem *item)
{
    const QSignalBlocker quiet(grid);
    if (item->column() == kSideCoefficient + 1) {
        item->setData(kFilledByCheck, false);
        markCoefficient(item, QString());
    } else if (item->column() == kSideArea + 1 || item->column() == kSideExisting + 1) {
        item->setData(kValueRole, QVariant());
        showExpression(item);
    }
}


} // namespace

void setupWallRatioPage(Form2 &form)
{
    QWidget *page = form.page(Form2::Page::WallRatio);

    auto *headings = new QWidget(page);
    headings->setObjectName(QStringLiteral("Panel9"));
    headings->setGeometry(0, 0, kGridX + kGridWidth, 21);
    // Each heading over its column, 2 pixels in from the column's left.
    int x = kGridX + 1 + kColumnWidths[0] + 2;
    const auto heading = [&](const char *name, const QString &caption, int column) {
        addStaticText(headings, name, caption, x, kColumnWidths[column] - 2);
        x += kColumnWidths[column];
    };
    heading("StaticText1", QStringLiteral("側端部の面積(㎡)"), 1);
    heading("StaticText6", QStringLiteral("係数"), 2);
    heading("StaticText2", QStringLiteral("(a)必要壁量(m)"), 3);
    heading("StaticText3", QStringLiteral("(b)存在壁量"), 4);
    heading("StaticText4", QStringLiteral("b/a"), 5);
    heading("StaticText5", QStringLiteral("1以上"), 6);

    auto *directions = new QWidget(page);
    directions->setObjectName(QStringLiteral("Panel8"));
    directions->setGeometry(0, 21, 41, 172);
    addVerticalLabel(directions, "Label33", QStringLiteral("張り間方向"), 12);
    addVerticalLabel(directions, "Label34", QStringLiteral("桁行き方向"), 92);

    QTableWidget *grid = addGrid(page);
    QObject::connect(grid, &QTableWidget::itemChanged, grid,
                     [grid](QTableWidgetItem *item) { cellTyped(grid, item); });

    auto *note = new QLabel(QStringLiteral("計算式も入力"), page);
    note->setObjectName(QStringLiteral("Label35"));
    note->setFont(fonts::pixelFont(fonts::kPGothic, 16));
    note->move(88, 200);
    note->adjustSize();

    auto *hint = new QLabel(page);
    hint->setObjectName(QStringLiteral("SideHint"));
    hint->setWordWrap(true);
    hint->setGeometry(88, 224, kGridX + kGridWidth - 88, 36);

    addVerdicts(page);

    auto *button = new QPushButton(QStringLiteral("壁率比計算"), page);
    button->setObjectName(QStringLiteral("Button1"));
    button->setGeometry(kVerdictX, 168, 103, 25);
    connectCommand(button, &form, [&form] { Button1Click(form); });

    connectCommand(action(form, "KOkuzi1"), &form, [&form] { KOkuzi1Click(form); });
    refreshWallRatioHint(form);
    // The hint follows the rule and coefficients whenever the page is shown.
    QObject::connect(form.pageControl(), &QTabWidget::currentChanged, &form, [&form](int index) {
        if (index == int(Form2::Page::WallRatio))
            refreshWallRatioHint(form);
    });
}

void refreshWallRatioHint(Form2 &form)
{
    auto *hint = form.page(Form2::Page::WallRatio)->findChild<QLabel *>(QStringLiteral("SideHint"));
    if (!hint)
        return;
    const ProjectRule rule = projectRule(form);
    const auto shown = [&](int storey) {
        QString coefficient;
        try {
            coefficient = SideCoefficient(form.sheet(), rule, storey).trimmed();
        } catch (const Error &) {
            return QStringLiteral("Lwが読めません"); // the check names the field
        }
        return coefficient.isEmpty() ? QStringLiteral("未入力") : coefficient;
    };
    const QString storeys = QStringLiteral("（2階 %1、1階 %2）").arg(shown(2), shown(1));
    if (rule.since2025())
        hint->setText(QStringLiteral("係数が空の行には Lw/100") + storeys +
                      QStringLiteral("が入ります。上に2階のない1階の側端部は、平屋として求めた "
                                     "Lw/100 を入力してください。"));
    else
        hint->setText(QStringLiteral("係数が空の行には階の係数") + storeys +
                      QStringLiteral("が入ります。上に2階のない1階の側端部は平屋の係数"
                                     "（屋根の軽い建築物 0.11、重い建築物 0.15）を入力してください。"));
}

void applyWallRatioVisibility(Form2 &form)
{
    const bool shown = action(form, "KOkuzi1")->isChecked();
    QTabWidget *pages = form.pageControl();
    const int index = int(Form2::Page::WallRatio);
    if (!shown && pages->currentIndex() == index)
        pages->setCurrentIndex(int(Form2::Page::Lengths));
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
    for (int row = 0; row < kSidePortionRows; ++row) {
        for (int column = 0; column < kSidePortionColumns; ++column)
            entries.cells[row][column] = grid->item(row, column + 1)->text();
        entries.coefficientFilled[row] =
            grid->item(row, kSideCoefficient + 1)->data(kFilledByCheck).toBool();
    }
    entries.option = action(form, "KOkuzi1")->isChecked();
    return entries;
}


void setWallRatioGrid(Form2 &form, const SidePortionGrid &grid)
{
    // A file of an older version filled the sheet's coefficients.
    SidePortionGrid entries = grid;
    InferFilledCoefficients(entries, form.sheet().text(fields::kCoefficientGround),
                            form.sheet().text(fields::kCoefficientUpper));
    writeCells(gridOf(form), entries);
    action(form, "KOkuzi1")->setChecked(grid.option);
    applyWallRatioVisibility(form);
    for (int pair = 0; pair < kSidePortionPairs; ++pair)
        showVerdict(verdictLabel(form, pair), nullptr);
}

void setWallRatioEditHandler(Form2 &form, std::function<void()> handler)
{
    QObject::connect(gridOf(form), &QTableWidget::itemChanged, &form,
                     [handler](QTableWidgetItem *) { handler(); });
}

SidePortionResult wallRatioResults(Form2 &form)
{
    return RunSidePortionCheck(wallRatioGrid(form), form.sheet(), projectRule(form));
}

void Button1Click(Form2 &form)
{
    const SidePortionResult result = wallRatioResults(form);
    writeCells(gridOf(form), result.grid, &result);
    form.sheetState().sidePortionsChecked();
    refreshWallRatioHint(form);
    for (int pair = 0; pair < kSidePortionPairs; ++pair)
        showVerdict(verdictLabel(form, pair), &result.pairs[pair]);
    if (result.anyChecked())
        Dialogs::instance().notice(&form, result.notice());
}

void K2Click(Form2 &form)
{
    action(form, "KOkuzi1")->setChecked(true);
    applyWallRatioVisibility(form);
    form.showPage(form.page(Form2::Page::WallRatio));
    Button1Click(form);
}

} // namespace tarvik::docwin
