/*
 * Collects the column inputs, combines them with the loads derived from the building page and
 * shows either the checked results or an error text. A user's edit goes through inputEdited to
 * refresh, which recomputes everything from the current widgets and keeps no results between runs.
 * Loading a project goes through setInputs, which fills the same fields without reporting an edit.
 * The tab itself is shown or hidden by the state of RuleRadio2. The functions at the end are the
 * way in from outside: setupColumnPage creates the page, and the others find it again by its
 * object name.
 */
#include "sheet/columnpage.h"

#include "core/errors.h"
#include "sheet/buildingpage.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/sheetstate.h"
#include "sheet/widgetsheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvik {

namespace {

// The result grid's columns.
enum Column {
    // The order is shared by three places that must change together: these values, the header
    // labels in the constructor and the cell list in fillGrid. kColumnCount stays last so that it
    // equals the number of columns, here 12.
    kStorey,
    kPosition,
    kLoad,
    kLength,
    kA,
    kBranch,
    kBuckling,
    kSlender,
    kRequired,
    kRatio,
    kSize,
    kVerdict,
    kColumnCount
};

// The widgets hold the input texts; the class itself adds only the two flags that tell an unused
// page from a used one and a load from an edit.
class ColumnPage : public QWidget {
public:
    explicit ColumnPage(Form2 &form);

    std::optional<Columns> inputs() const;
    void setInputs(const std::optional<Columns> &columns);
    void refresh();
    void applyRuleVisibility();

protected:
    // Brings the page up to date each time it appears, because area changes are ignored while it
    // is hidden and building inputs may have been edited on their own page meanwhile.
    void showEvent(QShowEvent *event) override
    {
        refresh();
        QWidget::showEvent(event);
    }

private:
    Columns read() const;
    void inputEdited();
    QComboBox *sizeCombo(const char *name);
    QLineEdit *edit(const char *name);
    void showDefaults(const BuildingValues *values, bool twoStoreys);
    void fillGrid(const QList<ColumnCheck> &checks);

    Form2 &form_;
    // Set by the user's first edit or by loading a project that has column inputs. While it is
    // false, inputs() reports none, even though the page shows results worked out from defaults.
    bool used_ = false;
    // True only while setInputs fills the fields; inputEdited returns at once during that time.
    bool loading_ = false;
    QComboBox *size2_, *size1_;
    QLineEdit *clear2_, *clear1_, *fc_;
    QLabel *source_, *error_;
    QTableWidget *grid_;
};

// Builds the widgets, connects them and ends with a first refresh. That refresh reads
// form.sheet(), so the form's sheet must exist before this page is created.
ColumnPage::ColumnPage(Form2 &form) : form_(form)
{
    setObjectName(QStringLiteral("ColumnPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    auto *heading = new QLabel(QStringLiteral("柱の小径 (令和7年4月施行の基準)"));
    heading->setObjectName(QStringLiteral("ColumnHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    source_ = new QLabel;
    source_->setObjectName(QStringLiteral("ColumnSourceLabel"));
    source_->setWordWrap(true);
    layout->addWidget(source_);

    auto *inputs = new QGroupBox(QStringLiteral("入力 (空欄は既定値)"));
    inputs->setObjectName(QStringLiteral("ColumnInputs"));
    auto *grid = new QGridLayout(inputs);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    size2_ = sizeCombo("Size2Combo");
    size1_ = sizeCombo("Size1Combo");
    clear2_ = edit("ClearHeight2Edit");
    clear1_ = edit("ClearHeight1Edit");
    fc_ = edit("FcEdit");
    fc_->setPlaceholderText(column::kFcDefault.toString());
    grid->addWidget(new QLabel(QStringLiteral("２階")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("１階")), 0, 2);
    // Adds one input line: caption, upper storey field, ground storey field, note. A null upper
    // leaves its cell empty and makes the lower field the caption's buddy, as for Fc, which has a
    // single value for both storeys.
    const auto row = [grid](int r, const QString &label, QWidget *upper, QWidget *lower,
                            const QString &note) {
        auto *caption = new QLabel(label);
        caption->setBuddy(upper ? upper : lower);
        grid->addWidget(caption, r, 0);
        if (upper)
            grid->addWidget(upper, r, 1);
        grid->addWidget(lower, r, 2);
        grid->addWidget(new QLabel(note), r, 3);
    };
    row(1, QStringLiteral("柱の小径"), size2_, size1_, QStringLiteral("mm (105・120 または入力)"));
    row(2, QStringLiteral("横架材間距離 l"), clear2_, clear1_,
        QStringLiteral("mm (既定: 階高−%1mm、２階建ての１階は−%2mm)")
            .arg(column::kClearanceUpper.toString(), column::kClearanceLower.toString()));
    row(3, QStringLiteral("Fc"), nullptr, fc_,
        QStringLiteral("N/mm² (既定: %1 すぎ 無等級)").arg(column::kFcDefault.toString()));
    // Column 4 holds no widget; it takes up the spare width so that the fields and notes stay
    // together on the left.
    grid->setColumnStretch(4, 1);
    layout->addWidget(inputs);

    grid_ = new QTableWidget(0, kColumnCount);
    grid_->setObjectName(QStringLiteral("ColumnResultGrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("階"), QStringLiteral("位置"),
                                      QStringLiteral("w\nkN/㎡"), QStringLiteral("l\nmm"),
                                      QStringLiteral("a\nmm"), QStringLiteral("座屈の式"),
                                      QStringLiteral("de\nmm"), QStringLiteral("細長比の\n下限 mm"),
                                      QStringLiteral("必要小径\nmm"), QStringLiteral("de/l"),
                                      QStringLiteral("小径\nmm"), QStringLiteral("判定")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);

    auto *note = new QLabel(
        QStringLiteral(
            "w: 外周は屋根と外壁、内部は屋根と壁 (せっこうボードのみ) の床面積あたりの荷重 "
            "(負担面積 "
            "%1㎡、長期 %2/%3×Fc)。内部の柱の荷重の取り方は確定していないため参考値です。")
            .arg(column::kLoadArea.toString(), column::kLongTermFactor.toString(),
                 column::kLongTermDivisor.toString()));
    note->setObjectName(QStringLiteral("ColumnNoteLabel"));
    note->setWordWrap(true);
    layout->addWidget(note);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("ColumnErrorLabel"));
    error_->setWordWrap(true);
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, shortColour());
    error_->setPalette(red);
    layout->addWidget(error_);

    // activated and textEdited are emitted for user actions only, so the texts written by
    // setInputs do not count as edits.
    for (QComboBox *c : {size2_, size1_}) {
        connect(c, &QComboBox::activated, this, [this] { inputEdited(); });
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { inputEdited(); });
    }
    for (QLineEdit *e : {clear2_, clear1_, fc_})
        connect(e, &QLineEdit::textEdited, this, [this] { inputEdited(); });
    for (const char *name : {"Edit2", "Edit3"}) {
        // textChanged, unlike textEdited, also reports values written by code, such as a cleared
        // or loaded sheet. The edits are looked up once, here, so they must already exist on the
        // form.
        if (auto *area = form.findChild<QLineEdit *>(QLatin1String(name)))
            connect(area, &QLineEdit::textChanged, this, [this] {
                // A hidden page skips the work; showEvent catches up when it is next shown.
                if (isVisible())
                    refresh();
            });
    }
    // Blanks the fields, leaves the page marked as unused and fills in the placeholders and
    // results for the first time.
    setInputs(std::nullopt);
}

// An editable list offering the two standard sizes. NoInsert keeps a typed size from being added
// to the list when Enter is pressed.
QComboBox *ColumnPage::sizeCombo(const char *name)
{
    auto *c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Adding the first item to an empty combo box also selects it, so 105 would stand there as if
    // entered; setInputs at the end of the constructor blanks the text again and lets the
    // placeholder show.
    for (const Decimal &size : {column::kSize105, column::kSize120})
        c->addItem(size.toString());
    c->lineEdit()->setPlaceholderText(column::kSize105.toString());
    c->setMaximumWidth(90);
    return c;
}

QLineEdit *ColumnPage::edit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(90);
    return e;
}

// Takes the texts as they stand, without parsing. A blank field stays blank here, and ReadColumns
// later receives it together with the building values needed for a default.
Columns ColumnPage::read() const
{
    Columns c;
    c.fc = fc_->text();
    c.size2 = size2_->currentText();
    c.size1 = size1_->currentText();
    c.clearHeight2 = clear2_->text();
    c.clearHeight1 = clear1_->text();
    return c;
}

// Once the page is used, emptying every field again still returns a value, with blank texts; only
// setInputs with none makes the page unused again.
std::optional<Columns> ColumnPage::inputs() const
{
    if (!used_)
        return std::nullopt;
    return read();
}

// Without a value all five fields are blanked, so nothing of the previous project remains. The
// project is not reported as edited, since loading is not a change by the user. The refresh waits
// until all fields are filled, so it never works on a mixture of old and new inputs.
void ColumnPage::setInputs(const std::optional<Columns> &columns)
{
    loading_ = true;
    used_ = columns.has_value();
    const Columns c = columns.value_or(Columns());
    fc_->setText(c.fc);
    size2_->setEditText(c.size2);
    size1_->setEditText(c.size1);
    clear2_->setText(c.clearHeight2);
    clear1_->setText(c.clearHeight1);
    loading_ = false;
    refresh();
}

// The common end of every input signal. used_ is set before projectEdited is called, so a reader
// of inputs() at that point already gets the new values.
void ColumnPage::inputEdited()
{
    if (loading_)
        return;
    used_ = true;
    refresh();
    form_.sheetState().projectEdited();
}

// The grey texts of the empty fields: the values used in their place.
void ColumnPage::showDefaults(const BuildingValues *values, bool twoStoreys)
{
    // Turns a storey height into the distance in millimetres: a height of 2.8 with 105 to take off
    // gives 2.8 × 1000 − 105 = 2695. A result of zero or less gives an empty placeholder instead
    // of an impossible length.
    const auto clearance = [](const Decimal &height, const Decimal &less) {
        const Decimal l = height * column::kMillimetresPerMetre - less;
        return l.sign() > 0 ? l.toString() : QString();
    };
    clear2_->setPlaceholderText(values && twoStoreys
                                    ? clearance(values->storeyHeight2, column::kClearanceUpper)
                                    : QString());
    // The ground storey takes the lower clearance only when another storey stands on it; in a
    // one-storey building it is the top storey and takes the upper one.
    clear1_->setPlaceholderText(
        values ? clearance(values->storeyHeight1,
                           twoStoreys ? column::kClearanceLower : column::kClearanceUpper)
               : QString());
    // A one-storey building has no upper columns, so these fields are disabled. Their texts are
    // kept and are usable again once there are two storeys.
    size2_->setEnabled(twoStoreys);
    clear2_->setEnabled(twoStoreys);
}

// Recomputes the whole page from the sheet, the building page and the column fields. It ends in
// one of three states: a request for building inputs with an empty grid, an error text, or a
// filled grid.
void ColumnPage::refresh()
{
    const FieldStore &sheet = form_.sheet();
    const QString area2 = sheet.text(QStringLiteral("Edit2"));
    const QString area1 = sheet.text(QStringLiteral("Edit3"));
    const std::optional<Building> building = buildingInputs(form_);
    // Old rows and the old error go first, so a run that stops early cannot leave results standing
    // that belong to earlier inputs.
    grid_->setRowCount(0);
    error_->clear();
    QPalette palette = source_->palette();
    // QPalette() supplies the application's normal text colour, which undoes the warning colour
    // left by an earlier run without building inputs.
    palette.setColor(QPalette::WindowText,
                     building ? QPalette().color(QPalette::WindowText) : shortColour());
    source_->setPalette(palette);
    if (!building) {
        source_->setText(
            QStringLiteral("建物仕様が入力されていません。建物仕様のページで屋根・外壁・"
                           "階高などを入力すると、その荷重から柱の小径を求めます。"));
        // The number of storeys is not known yet, so the placeholders are emptied and the fields
        // of both storeys stay open for input.
        showDefaults(nullptr, true);
        return;
    }
    // Both areas are replaced in a single arg call, so a percent sign typed into the first cannot
    // be taken for the marker of the second. Trimming affects this text only; the calculation
    // below gets the texts as entered.
    source_->setText(QStringLiteral("荷重は建物仕様のページの値から求めています (床面積 ２階 %1 ㎡ "
                                    "/ １階 %2 ㎡)")
                         .arg(area2.trimmed(), area1.trimmed()));
    try {
        // The loads come first because they also decide whether there are two storeys, which each
        // following step needs.
        const LwFromBuilding loads = ComputeLwFromBuilding(*building, area2, area1);
        const BuildingValues values = ReadBuilding(*building, loads.twoStoreys);
        // Done before ReadColumns, so that the placeholders already match the building when a
        // typed column value raises an Error.
        showDefaults(&values, loads.twoStoreys);
        fillGrid(CheckColumns(values, loads, ReadColumns(read(), values, loads.twoStoreys)));
    } catch (const Error &e) {
        error_->setText(e.message());
    }
}

// Writes one row per check, in the order of the list. Inner columns are marked as reference
// values, in line with the note below the grid.
void ColumnPage::fillGrid(const QList<ColumnCheck> &checks)
{
    grid_->setRowCount(int(checks.size()));
    for (int r = 0; r < checks.size(); ++r) {
        const ColumnCheck &c = checks.at(r);
        const ColumnSizing &s = c.sizing;
        QString position = ColumnPositionName(c.position);
        if (c.position == ColumnPosition::Inner)
            position += QStringLiteral(" (参考)");
        const QStringList cells{QStringLiteral("%1階").arg(c.storey),
                                position,
                                ColumnLoadText(c.w),
                                c.l.toString(),
                                ColumnAText(s.a),
                                ColumnBranchName(s.branch),
                                s.bucklingSize.toString(),
                                s.slender.toString(),
                                s.de.toString(),
                                ColumnRatioText(s.ratio),
                                c.size.toString(),
                                c.ok ? QStringLiteral("ＯＫ") : QStringLiteral("ＮＧ")};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            // Numbers are aligned right. The first two columns and the buckling formula are text
            // and keep the default; the verdict also matches this test but is centred just below.
            if (column >= kLoad && column != kBranch)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == kVerdict) {
                item->setTextAlignment(Qt::AlignCenter);
                if (!c.ok)
                    item->setForeground(shortColour());
            }
            // The grid takes ownership of the item and deletes it when setRowCount(0) clears the
            // rows.
            grid_->setItem(r, column, item);
        }
    }
}

// Shows the tab only while RuleRadio2 exists and is checked; without the button the page stays
// hidden.
void ColumnPage::applyRuleVisibility()
{
    QTabWidget *tabs = form_.pageControl();
    const auto *since2025 = form_.findChild<QRadioButton *>(QStringLiteral("RuleRadio2"));
    const bool shown = since2025 && since2025->isChecked();
    const int index = tabs->indexOf(this);
    // Leaves the page before its tab disappears, so the required-length page follows and not
    // whichever neighbour the tab bar would pick.
    if (!shown && tabs->currentIndex() == index)
        tabs->setCurrentWidget(form_.page(Form2::Page::Required));
    tabs->setTabVisible(index, shown);
    tabs->setTabEnabled(index, shown);
}

// Gives null until setupColumnPage has added the page to the form.
ColumnPage *page(Form2 &form)
{
    return form.findChild<ColumnPage *>(QStringLiteral("ColumnPage"));
}

} // namespace

// Creates the page, whose ownership passes to the tab widget with insertTab, and ties its
// visibility to the rule choice.
void setupColumnPage(Form2 &form)
{
    auto *columns = new ColumnPage(form);
    QTabWidget *tabs = form.pageControl();
    const int building = tabs->indexOf(form.findChild<QWidget *>(QStringLiteral("BuildingPage")));
    // indexOf gives -1 when there is no building page, and the page then goes behind the lengths
    // page: with that one at index 1, the new tab gets index 2.
    const int after = building >= 0 ? building : tabs->indexOf(form.page(Form2::Page::Lengths));
    tabs->insertTab(after + 1, columns, QStringLiteral("柱の小径"));
    if (auto *since2025 = form.findChild<QRadioButton *>(QStringLiteral("RuleRadio2")))
        QObject::connect(since2025, &QRadioButton::toggled, columns,
                         [columns] { columns->applyRuleVisibility(); });
    // toggled reports changes only, so the state at start-up has to be applied once by hand.
    columns->applyRuleVisibility();
}

std::optional<Columns> columnInputs(Form2 &form)
{
    const ColumnPage *columns = page(form);
    return columns ? columns->inputs() : std::nullopt;
}

// Requires setupColumnPage to have run, as the page found is used directly.
void setColumnInputs(Form2 &form, const std::optional<Columns> &columns)
{
    page(form)->setInputs(columns);
}

} // namespace tarvik
