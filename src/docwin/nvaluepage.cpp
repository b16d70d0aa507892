/*
 * Keeps the column table in its widgets: the cells and choice boxes are the only store of the
 * inputs, and columnAt() reads a row back from them whenever the values are needed. A change by
 * the user goes through userEdited(), which recalculates the whole table and then runs the edit
 * handler; changes by the program are held back by the counter in PageState. setupNValuePage() has
 * to run first, because the other functions find the table and the state by object name below the
 * page. insertRow() leaves the results blank, so its callers recalculate afterwards.
 */
#include "docwin/nvaluepage.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "calc/rule2025.h"
#include "sheet/buildingpage.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/projectnvalue.h"
#include "sheet/rulepanel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvik::docwin {

namespace {

struct ColumnLayout {
    const char16_t *heading;
    int width;
};
// The entries stand in the order of NValueColumn and are used by its index. An entry too few would
// still compile and leave the last column without heading or width.
constexpr ColumnLayout kColumns[kNColumnCount] = {
    {u"名前", 90},      {u"階", 58},       {u"出隅", 36},      {u"左 壁倍率", 84},
    {u"左 筋かい", 118}, {u"右 壁倍率", 84}, {u"右 筋かい", 118}, {u"上階の柱", 96},
    {u"A1", 46},        {u"A2", 46},       {u"B1", 34},        {u"B2", 34},
    {u"L", 34},         {u"N", 50},        {u"接合部", 48},     {u"仕様", 250},
    {u"kN", 50},
};

const NStorey kStoreys[] = {NStorey::Ground, NStorey::Upper, NStorey::Single};

QString storeyChoice(NStorey storey)
{
    return storey == NStorey::Single ? QStringLiteral("平屋") : StoreyCode(storey);
}

// The brace choices: none, then each size single with its top, single with
// its foot, and たすき掛け.
QList<Brace> braceChoices()
{
    // Gives 1 + 4 × 3 = 13 choices. A cross brace appears once per size, with its end fixed to
    // Top, because braceChoice() shows no end for it.
    QList<Brace> braces{Brace{}};
    for (BraceSize size : {BraceSize::S15, BraceSize::S30, BraceSize::S45, BraceSize::S90}) {
        braces.append({size, BraceForm::Single, BraceEnd::Top});
        braces.append({size, BraceForm::Single, BraceEnd::Foot});
        braces.append({size, BraceForm::Cross, BraceEnd::Top});
    }
    return braces;
}

QString braceChoice(const Brace &brace)
{
    if (brace.isNone())
        return QStringLiteral("なし");
    // Indexed by the numeric value of BraceSize, so the texts must follow the order of that enum;
    // the empty first entry stands for no size.
    static const char16_t *const sizes[] = {u"", u"15×90", u"30×90", u"45×90", u"90×90"};
    const QString size = QString::fromUtf16(sizes[int(brace.size)]);
    if (brace.form == BraceForm::Cross)
        return size + QStringLiteral(" たすき");
    return size + (brace.end == BraceEnd::Top ? QStringLiteral(" 片・上端") : QStringLiteral(" 片・下端"));
}

// A wall multiplier offered in the choice: the value and what it is.
struct WallChoice {
    QString multiplier;
    QString label;
};

// The project's wall types: the sheet's six and the added types.
QList<WallChoice> wallChoices(Form2 &form)
{
    QList<WallChoice> choices{
        {QStringLiteral("0.5"), QStringLiteral("1) 土塗り壁・木ずり")},
        {QStringLiteral("1.5"), QStringLiteral("2) 3.0cm×9.0cmの筋かい")},
        {QStringLiteral("2.0"), QStringLiteral("3) 4.5cm×9.0cmの筋かい")},
        {QStringLiteral("3.0"), QStringLiteral("4) 2)のたすき掛け")},
        {QStringLiteral("4.0"), QStringLiteral("5) 3)のたすき掛け")},
    };
    // A blank sixth type is left out, as are added types with a blank multiplier: an entry without
    // a multiplier would put an empty text into the box, the same as （壁なし）.
    const QString sixth = form.sheet().text(QStringLiteral("Edit54")).trimmed();
    if (!sixth.isEmpty())
        choices.append({sixth, QStringLiteral("6)")});
    for (const ExtraWall &wall : projectRule(form).values.addedTypes)
        if (!wall.multiplier.trimmed().isEmpty())
            choices.append({wall.multiplier.trimmed(), wall.name});
    return choices;
}

// What the page keeps beside its widgets. It also watches the choice boxes
// in the cells: a box that takes the focus makes its cell the current one,
// so that the row commands act on the row the user is in.
class PageState : public QObject {
public:
    // stateOf() finds the object by this name, so no other object below the page may carry it. The
    // page owns it.
    explicit PageState(QWidget *page) : QObject(page) { setObjectName(QStringLiteral("NValueState")); }
    std::function<void()> onEdit;
    // A counter and not a flag, because fillings nest: setNValueColumns() holds one while each
    // insertRow() adds its own. With a flag the first inserted row would end the outer one.
    int filling = 0; // > 0 while the program writes the table
    QTableWidget *table = nullptr;

    void watch(QWidget *cellWidget)
    {
        // An editable box holds a line edit that can receive events of its own, so both are
        // watched. The boxes without one need just the first filter.
        cellWidget->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(cellWidget); box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && table) {
            // For a line edit the box around it is taken, since the box is the widget that lies in
            // the cell.
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && qobject_cast<QLineEdit *>(widget) && widget->parentWidget())
                widget = widget->parentWidget();
            // The row is worked out from the box's position on screen and not stored with the box,
            // because inserting or removing rows above would make a stored number wrong.
            const QModelIndex index = table->indexAt(widget->mapTo(table->viewport(), QPoint(1, 1)));
            // When the cell is already current nothing is done, so a selection of several rows
            // survives; otherwise the box's row replaces the selection.
            if (index.isValid() && index != table->currentIndex())
                table->setCurrentCell(index.row(), index.column(), QItemSelectionModel::ClearAndSelect |
                                                                       QItemSelectionModel::Rows);
        }
        // The base filter returns false, so the focus event still reaches the box.
        return QObject::eventFilter(watched, event);
    }
};

QWidget *pageOf(Form2 &form)
{
    return form.page(Form2::Page::NValue);
}

PageState &stateOf(Form2 &form)
{
    return *pageOf(form)->findChild<PageState *>(QStringLiteral("NValueState"));
}

QComboBox *comboAt(QTableWidget *table, int row, int column)
{
    return qobject_cast<QComboBox *>(table->cellWidget(row, column));
}

// Marks a stretch in which the program writes the table; userEdited() returns early meanwhile. The
// destructor lowers the counter even when an exception leaves the block, and a copy would lower it
// twice, hence no copying.
class Filling {
public:
    explicit Filling(PageState &state) : state_(state) { ++state_.filling; }
    ~Filling() { --state_.filling; }
    Filling(const Filling &) = delete;
    Filling &operator=(const Filling &) = delete;

private:
    PageState &state_;
};

void recalculate(Form2 &form);

// Something the user changed: the results follow, the project counts as
// edited.
void userEdited(Form2 &form)
{
    PageState &state = stateOf(form);
    if (state.filling > 0)
        return;
    // The results come first, so that the handler finds them up to date. recalculate() does not
    // look at the counter itself and can also be called directly.
    recalculate(form);
    if (state.onEdit)
        state.onEdit();
}

QComboBox *addMultiplierBox(Form2 &form, QTableWidget *table, int row, int column,
                            const QString &text)
{
    auto *box = new QComboBox;
    box->setObjectName(column == kNLeft ? QStringLiteral("NLeft") : QStringLiteral("NRight"));
    box->setEditable(true);
    // Without this, pressing Enter would add the typed multiplier to the list as a choice.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFrame(false);
    box->lineEdit()->setText(text);
    // The table takes ownership of the box and deletes it with the row. The connections below have
    // the box as context and end with it.
    table->setCellWidget(row, column, box);
    stateOf(form).watch(box);
    // A choice puts its multiplier alone into the box.
    QObject::connect(box, &QComboBox::activated, box, [box, &form](int index) {
        // The box has by now taken the whole entry as its text, for example "1.5  2)
        // 3.0cm×9.0cmの筋かい"; the entry's data puts back just "1.5", which is what columnAt() reads.
        box->setEditText(box->itemData(index).toString());
        userEdited(form);
    });
    // textEdited comes from typing and not from setText() or setEditText(), so filling the box
    // does not count as an edit.
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [&form] { userEdited(form); });
    return box;
}

void fillWallChoices(QComboBox *box, const QList<WallChoice> &choices)
{
    const QSignalBlocker quiet(box);
    // The text is the cell's real value and need not match an entry. clear() and the first
    // addItem() both change it, so it is saved here and put back at the end; a multiplier whose
    // wall type is gone from the project stays in the cell.
    const QString text = box->currentText();
    box->clear();
    box->addItem(QStringLiteral("（壁なし）"), QString());
    for (const WallChoice &choice : choices)
        box->addItem(QStringLiteral("%1  %2").arg(choice.multiplier, choice.label), choice.multiplier);
    // No entry is marked as current, so the text restored next stands on its own.
    box->setCurrentIndex(-1);
    box->setEditText(text);
    // The list is wider than the cell: each choice shows whole.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
}

QComboBox *addBraceBox(Form2 &form, QTableWidget *table, int row, int column, const Brace &brace)
{
    auto *box = new QComboBox;
    box->setObjectName(column == kNLeftBrace ? QStringLiteral("NLeftBrace")
                                             : QStringLiteral("NRightBrace"));
    box->setFrame(false);
    for (const Brace &choice : braceChoices())
        box->addItem(braceChoice(choice), BraceCode(choice));
    // Set before the signal is connected, so choosing the row's stored brace does not count as an
    // edit.
    box->setCurrentIndex(box->findData(BraceCode(brace)));
    table->setCellWidget(row, column, box);
    stateOf(form).watch(box);
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&form] { userEdited(form); });
    return box;
}

QComboBox *addStoreyBox(Form2 &form, QTableWidget *table, int row, NStorey storey)
{
    auto *box = new QComboBox;
    box->setObjectName(QStringLiteral("NStorey"));
    box->setFrame(false);
    for (NStorey choice : kStoreys)
        box->addItem(storeyChoice(choice), int(choice));
    box->setCurrentIndex(box->findData(int(storey)));
    table->setCellWidget(row, kNStorey, box);
    stateOf(form).watch(box);
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&form] { userEdited(form); });
    return box;
}

QComboBox *addAboveBox(Form2 &form, QTableWidget *table, int row, const QString &above)
{
    auto *box = new QComboBox;
    box->setObjectName(QStringLiteral("NAbove"));
    box->setFrame(false);
    // Just "なし" and the row's own name are entered here; the names of the 2F rows follow when
    // recalculate() calls refreshAboveChoices().
    box->addItem(QStringLiteral("なし"), QString());
    if (!above.isEmpty())
        box->addItem(above, above);
    box->setCurrentIndex(box->findData(above));
    table->setCellWidget(row, kNAbove, box);
    stateOf(form).watch(box);
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&form] { userEdited(form); });
    return box;
}

QTableWidgetItem *resultItem()
{
    auto *item = new QTableWidgetItem;
    // Leaving out ItemIsEditable keeps the user from typing over a result.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void insertRow(Form2 &form, int row, const NColumn &column)
{
    QTableWidget *table = nValueTable(form);
    Filling filling(stateOf(form));
    // Blocking the table silences itemChanged but not the choice boxes, which are objects of their
    // own; their handlers are held back by the Filling above.
    const QSignalBlocker quiet(table);
    table->insertRow(row);
    table->setItem(row, kNName, new QTableWidgetItem(column.name));
    addStoreyBox(form, table, row, column.storey);
    auto *corner = new QTableWidgetItem;
    corner->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    corner->setCheckState(column.corner ? Qt::Checked : Qt::Unchecked);
    table->setItem(row, kNCorner, corner);
    const QList<WallChoice> choices = wallChoices(form);
    fillWallChoices(addMultiplierBox(form, table, row, kNLeft, column.left), choices);
    fillWallChoices(addMultiplierBox(form, table, row, kNRight, column.right), choices);
    addBraceBox(form, table, row, kNLeftBrace, column.leftBrace);
    addBraceBox(form, table, row, kNRightBrace, column.rightBrace);
    addAboveBox(form, table, row, column.above.trimmed());
    // Result cells need their items from the start: showResult() and showRefused() write into them
    // without testing for null.
    for (int c = kNA1; c < kNColumnCount; ++c)
        table->setItem(row, c, resultItem());
    for (int c : {kNA1, kNA2, kNB1, kNB2, kNL, kNN, kNKN})
        table->item(row, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->item(row, kNJoint)->setTextAlignment(Qt::AlignCenter);
}

// Reads one row back into a column. It expects the items and boxes made by insertRow(), since none
// of them is tested for null.
NColumn columnAt(QTableWidget *table, int row)
{
    NColumn column;
    column.name = table->item(row, kNName)->text().trimmed();
    column.storey = NStorey(comboAt(table, row, kNStorey)->currentData().toInt());
    column.corner = table->item(row, kNCorner)->checkState() == Qt::Checked;
    column.left = comboAt(table, row, kNLeft)->currentText().trimmed();
    column.right = comboAt(table, row, kNRight)->currentText().trimmed();
    // The box's data are codes written by BraceCode() in addBraceBox(), and the dereference relies
    // on BraceFromCode() reading them back.
    column.leftBrace = *BraceFromCode(comboAt(table, row, kNLeftBrace)->currentData().toString());
    column.rightBrace = *BraceFromCode(comboAt(table, row, kNRightBrace)->currentData().toString());
    // On other storeys the box may still hold a name, but it does not count. It stays in the box,
    // so switching a row from 1F to 2F and back brings the name back.
    if (column.storey == NStorey::Ground)
        column.above = comboAt(table, row, kNAbove)->currentData().toString();
    return column;
}

// The choices of the column above: none and every 2F row's name; a name
// kept from a file that no row has stays so that the row shows why it is
// refused.
void refreshAboveChoices(QTableWidget *table, const QList<NColumn> &columns)
{
    QStringList upper;
    // Unnamed rows are skipped and a repeated name is listed once: 2F rows "B", "B" and "" give
    // the choices なし and B.
    for (const NColumn &column : columns)
        if (column.storey == NStorey::Upper && !column.name.isEmpty() && !upper.contains(column.name))
            upper.append(column.name);
    for (int row = 0; row < table->rowCount(); ++row) {
        QComboBox *box = comboAt(table, row, kNAbove);
        const QSignalBlocker quiet(box);
        const QString current = box->currentData().toString();
        box->clear();
        box->addItem(QStringLiteral("なし"), QString());
        for (const QString &name : upper)
            box->addItem(name, name);
        if (!current.isEmpty() && !upper.contains(current))
            box->addItem(current, current);
        box->setCurrentIndex(box->findData(current));
        // The index is the table's row, so the list must come from the table as it stands, without
        // rows inserted or removed since.
        box->setEnabled(columns.at(row).storey == NStorey::Ground);
    }
}

void showResult(QTableWidget *table, int row, const NValueResult &r)
{
    // Tooltip and colour are reset with each text, because the row may have been refused before
    // and would otherwise keep the red reason's look.
    const auto set = [&](int column, const QString &text) {
        QTableWidgetItem *item = table->item(row, column);
        item->setText(text);
        // The second column's values a2 and b2 are optional; the calls below leave their cells
        // blank when the result has none.
        item->setToolTip(QString());
        item->setForeground(QBrush());
    };
    set(kNA1, NValueText(r.a1));
    set(kNA2, r.a2 ? NValueText(*r.a2) : QString());
    set(kNB1, FactorText(r.b1));
    set(kNB2, r.b2 ? FactorText(*r.b2) : QString());
    set(kNL, FactorText(r.l));
    set(kNN, NValueText(r.n));
    set(kNJoint, JointSymbolText(r.joint));
    set(kNDescription, JointDescription(r));
    set(kNKN, KNText(r));
    if (r.joint == Joint::Individual) {
        table->item(row, kNDescription)->setForeground(QBrush(Qt::red));
        table->item(row, kNKN)->setForeground(QBrush(Qt::red));
    }
}

void showRefused(QTableWidget *table, int row, const NValueError &error)
{
    // Results of an earlier calculation are wiped first, so that a refused row never shows old
    // numbers beside its reason.
    for (int c = kNA1; c < kNColumnCount; ++c) {
        table->item(row, c)->setText(QString());
        table->item(row, c)->setToolTip(QString());
    }
    QTableWidgetItem *reason = table->item(row, kNDescription);
    reason->setText(error.reason());
    reason->setToolTip(error.message());
    reason->setForeground(QBrush(Qt::red));
}

void recalculate(Form2 &form)
{
    QTableWidget *table = nValueTable(form);
    // Writing the results would raise itemChanged for each cell; the user's edit has already been
    // reported once.
    const QSignalBlocker quiet(table);
    const QList<NColumn> columns = nValueColumns(form).columns;
    refreshAboveChoices(table, columns);
    // Read again after the boxes were rebuilt, so that the calculation sees what they hold now.
    const QList<NColumn> current = nValueColumns(form).columns;
    const StoreyHeights heights = StoreyHeightsOf(buildingInputs(form));
    for (int row = 0; row < current.size(); ++row) {
        try {
            // The whole list is passed along with the row, since a 1F column refers to its upper
            // column by name. A change in one row can thus alter another row's result, which is
            // why no row is calculated alone.
            showResult(table, row, CalcNValue(current, row, heights));
        } catch (const NValueError &error) {
            // A refused row does not stop the loop; the rows after it are still calculated. Other
            // kinds of exception are not caught here.
            showRefused(table, row, error);
        }
    }
}

// The project's wall types may have changed since the page was last shown.
void refreshWallChoices(Form2 &form)
{
    QTableWidget *table = nValueTable(form);
    const QList<WallChoice> choices = wallChoices(form);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column : {kNLeft, kNRight})
            fillWallChoices(comboAt(table, row, column), choices);
}

int currentRow(QTableWidget *table)
{
    // Gives -1 when no cell is current, which the callers test for.
    return table->currentRow();
}

QPushButton *addButton(QWidget *parent, QHBoxLayout *row, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

FileDialogRequest csvDialog(const QString &title)
{
    FileDialogRequest dialog;
    dialog.title = title;
    dialog.filter = QStringLiteral("CSV(*.csv)|*.csv|すべてのファイル(*.*)|*.*");
    dialog.defaultExtension = QStringLiteral("csv");
    return dialog;
}

} // namespace

QTableWidget *nValueTable(Form2 &form)
{
    return pageOf(form)->findChild<QTableWidget *>(QStringLiteral("NValueGrid"));
}

void setupNValuePage(Form2 &form)
{
    QWidget *page = pageOf(form);
    // Has to exist before stateOf() is first called further down.
    new PageState(page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    connectCommand(addButton(page, buttons, "NValueAdd", QStringLiteral("行を追加(&A)")), &form,
                   [&form] { NValueAddRowClick(form); });
    connectCommand(addButton(page, buttons, "NValueCopy", QStringLiteral("行をコピー(&P)")), &form,
                   [&form] { NValueCopyRowClick(form); });
    connectCommand(addButton(page, buttons, "NValueRemove", QStringLiteral("行を削除(&D)")), &form,
                   [&form] { NValueRemoveRowsClick(form); });
    buttons->addStretch(1);
    connectCommand(addButton(page, buttons, "NValueImport", QStringLiteral("CSV読込(&I)...")),
                   &form, [&form] { NValueImportClick(form); });
    connectCommand(addButton(page, buttons, "NValueExport", QStringLiteral("CSV書出(&X)...")),
                   &form, [&form] { NValueExportClick(form); });

    auto *table = new QTableWidget(0, kNColumnCount, page);
    table->setObjectName(QStringLiteral("NValueGrid"));
    QStringList headings;
    for (const ColumnLayout &layout : kColumns)
        headings << QString::fromUtf16(layout.heading);
    table->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < kNColumnCount; ++c)
        table->setColumnWidth(c, kColumns[c].width);
    table->verticalHeader()->setDefaultSectionSize(24);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    layout->addWidget(table, 1);
    stateOf(form).table = table;
    QObject::connect(table, &QTableWidget::itemChanged, &form, [&form](QTableWidgetItem *item) {
        // Name and corner are the two inputs kept in items; the others sit in boxes with signals
        // of their own.
        if (item->column() == kNName || item->column() == kNCorner)
            userEdited(form);
    });

    auto *note = new QLabel(
        QStringLiteral("N = A1·B1 − L（1階で上に2階の柱があるとき N = A1·B1 + A2·B2 − L）。"
                       "壁倍率は左右の差（片側だけなら その倍率）に筋かいの補正を加えて A とします。"
                       "接合部は N の値そのもので選びます（表示は小数2桁）。"),
        page);
    note->setObjectName(QStringLiteral("NValueNote"));
    note->setWordWrap(true);
    layout->addWidget(note);

    QObject::connect(form.pageControl(), &QTabWidget::currentChanged, &form, [&form](int index) {
        // Wall types and storey heights are entered outside this page, so both are taken over when
        // it is shown. This bypasses userEdited(): looking at the page does not make the project
        // edited.
        if (form.pageControl()->widget(index) == pageOf(form)) {
            refreshWallChoices(form);
            recalculate(form); // the storey heights may have changed
        }
    });
}

NValueData nValueColumns(Form2 &form)
{
    QTableWidget *table = nValueTable(form);
    NValueData data;
    for (int row = 0; row < table->rowCount(); ++row)
        data.columns.append(columnAt(table, row));
    return data;
}

void setNValueColumns(Form2 &form, const NValueData &data)
{
    QTableWidget *table = nValueTable(form);
    PageState &state = stateOf(form);
    {
        // The rows go in without a calculation between them, and one recalculate() after the block
        // covers them all. The edit handler is not run; a caller for whom this is an edit, like
        // the CSV import, runs it itself.
        Filling filling(state);
        table->setRowCount(0);
        for (const NColumn &column : data.columns)
            insertRow(form, table->rowCount(), column);
    }
    recalculate(form);
}

void setNValueEditHandler(Form2 &form, std::function<void()> handler)
{
    stateOf(form).onEdit = std::move(handler);
}

void NValueAddRowClick(Form2 &form)
{
    QTableWidget *table = nValueTable(form);
    const int current = currentRow(table);
    NColumn column;
    if (current >= 0)
        column.storey = columnAt(table, current).storey;
    // With row 2 current the new row becomes row 3 and takes over its storey; without a current
    // row it goes to the end.
    const int row = current >= 0 ? current + 1 : table->rowCount();
    insertRow(form, row, column);
    // insertRow() has released its Filling by now, so this call takes effect. The name cell is
    // opened for typing after it, once the results are written.
    userEdited(form);
    table->setCurrentCell(row, kNName);
    table->editItem(table->item(row, kNName));
}

void NValueCopyRowClick(Form2 &form)
{
    QTableWidget *table = nValueTable(form);
    const int current = currentRow(table);
    if (current < 0)
        return;
    // The name is copied too, so two rows carry the same one until the user changes it.
    insertRow(form, current + 1, columnAt(table, current));
    userEdited(form);
    table->setCurrentCell(current + 1, kNName);
}

void NValueRemoveRowsClick(Form2 &form)
{
    QTableWidget *table = nValueTable(form);
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    // Without a fully selected row the current one is removed.
    if (rows.isEmpty() && currentRow(table) >= 0)
        rows.append(currentRow(table));
    if (rows.isEmpty())
        return;
    // Rows go from the bottom up, so the numbers still to come stay valid: for rows 1 and 3,
    // removing 1 first would turn row 3 into row 2.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    {
        // Held until the last row is gone, so that the removal counts as one edit with one
        // calculation.
        Filling filling(stateOf(form));
        for (int row : rows)
            table->removeRow(row);
    }
    userEdited(form);
}

void NValueImportClick(Form2 &form)
{
    const QString path =
        Dialogs::instance().openFileName(&form, csvDialog(QStringLiteral("N値計算のCSVを読み込む")));
    if (path.isEmpty())
        return;
    QList<NColumn> columns;
    try {
        // The file is read completely before the table is touched; when reading fails, the columns
        // on the page stay as they were.
        columns = ReadNValueCsvFile(path);
    } catch (const Error &error) {
        throw GeneralError(QFileInfo(path).fileName() + QStringLiteral(": ") + error.message());
    }
    setNValueColumns(form, {columns});
    // setNValueColumns() does not report an edit, so the import does it here.
    if (stateOf(form).onEdit)
        stateOf(form).onEdit();
}

void NValueExportClick(Form2 &form)
{
    const QString path =
        Dialogs::instance().saveFileName(&form, csvDialog(QStringLiteral("N値計算のCSVを書き出す")));
    if (path.isEmpty())
        return;
    try {
        // The writer gets the inputs as columnAt() reads them, without the calculated results.
        // Exporting does not run the edit handler.
        WriteNValueCsvFile(path, nValueColumns(form).columns);
    } catch (const Error &error) {
        throw GeneralError(QFileInfo(path).fileName() + QStringLiteral(": ") + error.message());
    }
}

} // namespace tarvik::docwin
