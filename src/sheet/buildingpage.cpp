/*
 * Holds the building data in widgets and works out Lw from it. User edits, floor area changes and
 * project loads all lead to refresh(), which reads the widgets, computes Lw and shows either the
 * working or the error. When the Lw fields follow the building data, applyFollows() also locks
 * them and writes the result through writeLw(). Two flags steer the bookkeeping: used_ decides
 * whether the project has building data, and loading_ keeps a load from counting as an edit. The
 * free functions at the end find the page by object name, so setupBuildingPage() must run before
 * the setters.
 */
#include "sheet/buildingpage.h"

#include "app/commands.h"
#include "calc/lwbasis.h"
#include "calc/lwfrombuilding.h"
#include "core/errors.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"
#include "sheet/sheetstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <span>

namespace tarvik {

namespace {

// One choice of a combo box: the text is shown, while the key is kept as item data and goes into
// Building. Renaming a key makes projects that hold the old one come up as 不明.
struct Item {
    const char16_t *text;
    const char *key;
};

constexpr Item kRoofItems[] = {{u"瓦屋根（ふき土無）", "tile"},
                               {u"スレート屋根", "slate"},
                               {u"金属板ぶき", "metal"}};
// refresh() compares the key "mass" to decide whether the weight field is open, so the two must be
// changed together.
constexpr Item kSolarItems[] = {
    {u"なし", "none"}, {u"あり (200 N/㎡)", "standard"}, {u"重量を入力 (kg)", "mass"}};
constexpr Item kWallItems[] = {{u"土塗り壁等", "earth"},
                               {u"モルタル等", "mortar"},
                               {u"サイディング", "siding"},
                               {u"金属板張", "metal"},
                               {u"下見板張", "board"}};
// The key "computed" opens the eaves and pitch fields in refresh().
constexpr Item kRoofLoadItems[] = {{u"屋根面積×Z (軒の出・勾配から)", "computed"},
                                   {u"早見表の荷重 (床面積あたり)", "table"}};
constexpr Item kC0Items[] = {{u"0.2", "0.2"}, {u"0.3 (軟弱地盤の指定区域)", "0.3"}};

// The page's state and widgets.
class BuildingPage : public QWidget {
public:
    explicit BuildingPage(Form2 &form);

    std::optional<Building> inputs() const;
    void setInputs(const std::optional<Building> &building);
    // Kept here for the Lw assistant; the page's own calculation does not read it. setInputs()
    // leaves it untouched, so loading a project has to set it separately.
    std::optional<LwWeights> weights;

    Building read() const;
    // Recomputes the working; returns the Lw when the building data gives them.
    std::optional<LwPair> refresh();
    // An input changed by the user.
    void inputEdited();
    // The floor areas of the sheet changed.
    void areasChanged();
    void adopt();
    void followsToggled(bool on);
    void applyFollows();
    void applyRuleVisibility();

protected:
    // The formula column has its width only once the page is laid out.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        working_->resizeRowsToContents();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        working_->resizeRowsToContents();
    }

private:
    QComboBox *combo(const char *name, std::span<const Item> items);
    QLineEdit *edit(const char *name);
    void addRow(QGridLayout *grid, const QString &label, QWidget *field, const QString &unit);
    // Writes into the rule's Lw fields and marks the sheet's required part as edited if a value
    // changed outside a load.
    void writeLw(const LwPair &lw);

    Form2 &form_;
    // While false, inputs() returns none even though the widgets show defaults. A user edit,
    // adopting Lw or toggling the check box sets it; setInputs() sets it from what it is given.
    bool used_ = false;    // the project holds a building data
    bool loading_ = false; // the page is being filled by code
    QComboBox *roof_, *solar_, *wall_, *roofLoad_, *c0_;
    QLineEdit *solarMass_, *ceiling_, *wallInsulation_, *height2_, *height1_, *rise_, *eaves_,
        *pitch_;
    QLabel *areas_, *error_, *result_;
    QTableWidget *working_;
    QCheckBox *follows_;
    QPushButton *adopt_;
};

// A formula that may wrap after its operators (a zero-width space after each).
QString breakable(const QString &formula)
{
    QString out;
    for (const QChar c : formula) {
        out += c;
        if (QStringLiteral("+×/=)").contains(c))
            out += QChar(0x200B);
    }
    return out;
}

QString comboKey(const QComboBox *combo)
{
    return combo->currentData().toString();
}

// An unknown key gets an entry of its own, so read() returns the same key and saving does not
// replace it with a default. The entry stays in the list, where a later load finds it.
void setComboKey(QComboBox *combo, const QString &key)
{
    int index = combo->findData(key);
    if (index < 0) {
        // A value this version does not offer is shown and kept as it is.
        combo->addItem(QStringLiteral("%1 (不明)").arg(key), key);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

BuildingPage::BuildingPage(Form2 &form) : form_(form)
{
    // page() looks the page up by this name.
    setObjectName(QStringLiteral("BuildingPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    auto *heading = new QLabel(QStringLiteral("建物仕様から Lw を求める (令和7年4月施行の壁量基準)"));
    heading->setObjectName(QStringLiteral("BuildingHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto *columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    auto *inputs = new QGroupBox(QStringLiteral("建物仕様"));
    inputs->setObjectName(QStringLiteral("BuildingInputs"));
    auto *grid = new QGridLayout(inputs);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    roof_ = combo("RoofCombo", kRoofItems);
    solar_ = combo("SolarCombo", kSolarItems);
    solarMass_ = edit("SolarMassEdit");
    ceiling_ = edit("CeilingInsulationEdit");
    wall_ = combo("WallCombo", kWallItems);
    wallInsulation_ = edit("WallInsulationEdit");
    height2_ = edit("StoreyHeight2Edit");
    height1_ = edit("StoreyHeight1Edit");
    rise_ = edit("RoofRiseEdit");
    roofLoad_ = combo("RoofLoadCombo", kRoofLoadItems);
    eaves_ = edit("EavesEdit");
    pitch_ = edit("PitchEdit");
    c0_ = combo("C0Combo", kC0Items);
    addRow(grid, QStringLiteral("屋根"), roof_, QString());
    addRow(grid, QStringLiteral("太陽光発電設備等"), solar_, QString());
    addRow(grid, QStringLiteral("　その重量"), solarMass_, QStringLiteral("kg"));
    addRow(grid, QStringLiteral("天井断熱材"), ceiling_, QStringLiteral("N/㎡"));
    addRow(grid, QStringLiteral("外壁"), wall_, QString());
    addRow(grid, QStringLiteral("外壁断熱材"), wallInsulation_, QStringLiteral("N/㎡"));
    addRow(grid, QStringLiteral("階高 2F"), height2_, QStringLiteral("m"));
    addRow(grid, QStringLiteral("階高 1F"), height1_, QStringLiteral("m"));
    addRow(grid, QStringLiteral("最高高さ−軒高さ"), rise_, QStringLiteral("m"));
    addRow(grid, QStringLiteral("屋根荷重"), roofLoad_, QString());
    addRow(grid, QStringLiteral("軒の出"), eaves_, QStringLiteral("m"));
    addRow(grid, QStringLiteral("屋根勾配"), pitch_, QStringLiteral("寸"));
    addRow(grid, QStringLiteral("C0"), c0_, QString());
    // The empty row after the last field takes the spare height, which keeps the fields together
    // at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    inputs->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    columns->addWidget(inputs);

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 2);
    areas_ = new QLabel;
    areas_->setObjectName(QStringLiteral("BuildingAreas"));
    right->addWidget(areas_);
    working_ = new QTableWidget(0, 4);
    working_->setObjectName(QStringLiteral("WorkingGrid"));
    working_->setHorizontalHeaderLabels(
        {QStringLiteral("項目"), QStringLiteral("値"), QStringLiteral("単位"), QStringLiteral("式")});
    working_->verticalHeader()->hide();
    working_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With eliding and the horizontal scroll bar off, wrapping is what keeps a long formula
    // readable in its cell.
    working_->setWordWrap(true);
    working_->setTextElideMode(Qt::ElideNone);
    working_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *header = working_->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    // Long formulas wrap: the rows follow the formula column's width.
    connect(header, &QHeaderView::sectionResized, working_,
            [this] { working_->resizeRowsToContents(); });
    right->addWidget(working_, 1);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("BuildingErrorLabel"));
    error_->setWordWrap(true);
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    error_->setPalette(red);
    right->addWidget(error_);
    auto *buttons = new QHBoxLayout;
    follows_ = new QCheckBox(QStringLiteral("Lwを建物仕様から求める"));
    follows_->setObjectName(QStringLiteral("LwFollowsCheck"));
    adopt_ = new QPushButton(QStringLiteral("Lwに採用"));
    adopt_->setObjectName(QStringLiteral("AdoptLwButton"));
    buttons->addWidget(follows_);
    buttons->addStretch(1);
    result_ = new QLabel;
    result_->setObjectName(QStringLiteral("BuildingLwLabel"));
    result_->setFont(bold);
    buttons->addWidget(result_);
    buttons->addWidget(adopt_);
    right->addLayout(buttons);

    // Fills in the defaults and runs the first calculation through applyFollows(). All widgets
    // must exist by now, and the combo boxes must have their items, or the default keys would be
    // added as unknown ones.
    setInputs(std::nullopt);

    // activated and textEdited, like clicked below, fire for the user's actions and not for
    // setCurrentIndex(), setText() or setChecked(), so setInputs() does not pass through
    // inputEdited().
    for (QComboBox *c : {roof_, solar_, wall_, roofLoad_, c0_})
        connect(c, &QComboBox::activated, this, [this] { inputEdited(); });
    for (QLineEdit *e :
         {solarMass_, ceiling_, wallInsulation_, height2_, height1_, rise_, eaves_, pitch_})
        connect(e, &QLineEdit::textEdited, this, [this] { inputEdited(); });
    connectCommand(adopt_, this, [this] { adopt(); });
    connect(follows_, &QCheckBox::clicked, this,
            [this](bool on) { runCommand([this, on] { followsToggled(on); }); });
    // textChanged also reports text set by code, so the working is recomputed when a project load
    // fills in the floor areas.
    for (const char *name : {"Edit2", "Edit3"}) {
        if (auto *area = form.findChild<QLineEdit *>(QLatin1String(name)))
            connect(area, &QLineEdit::textChanged, this, [this] { areasChanged(); });
    }
}

QComboBox *BuildingPage::combo(const char *name, std::span<const Item> items)
{
    auto *c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    for (const Item &item : items)
        c->addItem(QString::fromUtf16(item.text), QLatin1String(item.key));
    // Sizes the box by the minimum length set below, so the long item texts do not widen the input
    // column.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(11);
    return c;
}

QLineEdit *BuildingPage::edit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(72);
    return e;
}

void BuildingPage::addRow(QGridLayout *grid, const QString &label, QWidget *field,
                          const QString &unit)
{
    // Each call takes the next free row, so the order of the calls is the order on the page.
    const int row = grid->rowCount();
    auto *caption = new QLabel(label);
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit), row, 2);
}

// Takes the texts as typed, without checking them; unreadable numbers come to light in the
// calculation. Disabled fields are read as well, so a weight survives switching the solar choice
// away and back.
Building BuildingPage::read() const
{
    Building b;
    b.roof = comboKey(roof_);
    b.solar = comboKey(solar_);
    b.solarMassKg = solarMass_->text();
    b.ceilingInsulation = ceiling_->text();
    b.wall = comboKey(wall_);
    b.wallInsulation = wallInsulation_->text();
    b.storeyHeight2 = height2_->text();
    b.storeyHeight1 = height1_->text();
    b.roofRise = rise_->text();
    b.eaves = eaves_->text();
    b.pitch = pitch_->text();
    b.roofLoad = comboKey(roofLoad_);
    b.c0 = comboKey(c0_);
    b.lwFollows = follows_->isChecked();
    return b;
}

std::optional<Building> BuildingPage::inputs() const
{
    if (!used_)
        return std::nullopt;
    return read();
}

// Replaces all of the page's inputs, with defaults when there is no building data. If the data
// says that Lw follows, the Lw fields are overwritten before this returns. Floor areas filled in
// afterwards arrive through areasChanged() with loading_ already off, where a changed Lw counts as
// an edit.
void BuildingPage::setInputs(const std::optional<Building> &building)
{
    loading_ = true;
    used_ = building.has_value();
    const Building b = building.value_or(Building());
    setComboKey(roof_, b.roof);
    setComboKey(solar_, b.solar);
    solarMass_->setText(b.solarMassKg);
    ceiling_->setText(b.ceilingInsulation);
    setComboKey(wall_, b.wall);
    wallInsulation_->setText(b.wallInsulation);
    height2_->setText(b.storeyHeight2);
    height1_->setText(b.storeyHeight1);
    rise_->setText(b.roofRise);
    eaves_->setText(b.eaves);
    pitch_->setText(b.pitch);
    setComboKey(roofLoad_, b.roofLoad);
    setComboKey(c0_, b.c0);
    follows_->setChecked(b.lwFollows);
    // Comes after all the widgets are set, because it reads them back, and before loading_ is
    // cleared, so that writeLw() does not mark the sheet as edited.
    applyFollows();
    loading_ = false;
}

// Returns the Lw without writing it; the callers decide whether it goes into the rule's fields.
// Bad input is not thrown on: it ends as a message in error_ and an empty result.
std::optional<LwPair> BuildingPage::refresh()
{
    const FieldStore &sheet = form_.sheet();
    const QString area2 = sheet.text(QStringLiteral("Edit2"));
    const QString area1 = sheet.text(QStringLiteral("Edit3"));
    areas_->setText(QStringLiteral("床面積 (必要軸組長さ): 2F %1 ㎡ / 1F %2 ㎡")
                        .arg(area2.trimmed(), area1.trimmed()));
    const Building b = read();
    // Done ahead of the calculation, so these fields follow their combo boxes even when the data
    // gives no Lw.
    solarMass_->setEnabled(b.solar == QLatin1String("mass"));
    const bool computed = b.roofLoad == QLatin1String("computed");
    eaves_->setEnabled(computed);
    pitch_->setEnabled(computed);
    // Emptied before the calculation, so a failure leaves no rows from earlier inputs beside the
    // error message.
    working_->setRowCount(0);
    try {
        const LwFromBuilding result = ComputeLwFromBuilding(b, area2, area1);
        // The number of storeys is known from the result, so after a failed calculation this field
        // keeps its previous state.
        height2_->setEnabled(result.twoStoreys);
        const BuildingValues values = ReadBuilding(b, result.twoStoreys);
        const QList<WorkingLine> lines = LwFromBuildingWorking(values, result);
        working_->setRowCount(int(lines.size()));
        for (int row = 0; row < lines.size(); ++row) {
            const WorkingLine &line = lines.at(row);
            const QStringList cells{line.name, line.value, line.unit, breakable(line.formula)};
            for (int column = 0; column < cells.size(); ++column) {
                auto *item = new QTableWidgetItem(cells.at(column));
                if (column == 1)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                item->setToolTip(QStringLiteral("%1 = %2 = %3 %4")
                                     .arg(line.name, line.formula, line.value, line.unit));
                working_->setItem(row, column, item);
            }
        }
        working_->resizeRowsToContents();
        error_->clear();
        result_->setText(result.twoStoreys
                             ? QStringLiteral("Lw 2F %1 / 1F %2 cm/㎡")
                                   .arg(result.lw2.toString(), result.lw1.toString())
                             : QStringLiteral("Lw 1F %1 cm/㎡").arg(result.lw1.toString()));
        // Looks just at whether there is a result; applyFollows() disables the button again while
        // the Lw fields follow.
        adopt_->setEnabled(true);
        // A one-storey building gives an empty upper value, which writeLw() then puts into the 2F
        // field.
        return LwPair{result.twoStoreys ? result.lw2.toString() : QString(),
                      result.lw1.toString()};
    } catch (const Error &e) {
        // adopt() uses this label's text for the error it throws, so the message must be set
        // before returning.
        error_->setText(e.message());
        result_->clear();
        adopt_->setEnabled(false);
        return std::nullopt;
    }
}

void BuildingPage::writeLw(const LwPair &lw)
{
    // Read before setLw() overwrites the fields, since the comparison needs the old values.
    // Recomputing the same Lw therefore does not mark the sheet as edited.
    const Rule2025 before = projectRule(form_).values;
    setLw(form_, lw.lw2, lw.lw1);
    if (!loading_ && (before.lw2 != lw.lw2 || before.lw1 != lw.lw1))
        form_.sheetState().edited(SheetState::Group::Required);
}

// Brings the Lw fields, the assistant button and the adopt button in line with the check box.
// While it is on, both other ways of setting Lw are closed, so the building data stays the one
// source.
void BuildingPage::applyFollows()
{
    const std::optional<LwPair> lw = refresh();
    const bool on = follows_->isChecked();
    for (const char *name : {"LwEdit2", "LwEdit1"}) {
        if (auto *field = form_.findChild<QLineEdit *>(QLatin1String(name))) {
            field->setReadOnly(on);
            // Read-only fields look filled in, not typed.
            QPalette look = field->palette();
            // When unlocking, the colour comes from the application's palette, because the field's
            // own Base was replaced while it was locked.
            look.setColor(QPalette::Base, on ? field->palette().color(QPalette::Window)
                                             : QApplication::palette(field).color(QPalette::Base));
            field->setPalette(look);
            field->setToolTip(on ? QStringLiteral("建物仕様から求めています (建物仕様のページ)")
                                 : QString());
        }
    }
    if (auto *assistant = form_.findChild<QPushButton *>(QStringLiteral("LwButton")))
        assistant->setEnabled(!on);
    adopt_->setEnabled(lw.has_value() && !on);
    // Without a result an empty pair is written, so the fields go blank and do not keep an Lw that
    // no longer matches the building data.
    if (on)
        writeLw(lw.value_or(LwPair{}));
}

// Marks the page as used, then recomputes. The project counts as edited even if Lw stays the same
// or cannot be computed, because the building data itself has changed.
void BuildingPage::inputEdited()
{
    if (loading_)
        return;
    used_ = true;
    if (follows_->isChecked())
        applyFollows();
    else
        refresh();
    form_.sheetState().projectEdited();
}

// Leaves used_ alone and does not call projectEdited(): the areas belong to the sheet, and
// changing them must not add building data to a project that has none.
void BuildingPage::areasChanged()
{
    if (follows_->isChecked())
        applyFollows();
    else
        refresh();
}

void BuildingPage::adopt()
{
    // Computes afresh, so the Lw written matches the present inputs. The throw comes before used_
    // is set or a field is written, so a failed attempt leaves the project's data as it was.
    const std::optional<LwPair> lw = refresh();
    if (!lw)
        throw GeneralError(error_->text());
    used_ = true;
    writeLw(*lw);
    form_.sheetState().projectEdited();
}

void BuildingPage::followsToggled(bool on)
{
    used_ = true;
    // Does nothing after a click, which has already changed the box; setChecked() does not emit
    // clicked, so there is no second call.
    follows_->setChecked(on);
    applyFollows();
    form_.sheetState().projectEdited();
}

// Shows the tab while RuleRadio2 is checked; without that button the tab stays hidden. The page
// must already be in the tab widget, as its index is looked up here.
void BuildingPage::applyRuleVisibility()
{
    QTabWidget *tabs = form_.pageControl();
    const auto *since2025 = form_.findChild<QRadioButton *>(QStringLiteral("RuleRadio2"));
    const bool shown = since2025 && since2025->isChecked();
    const int index = tabs->indexOf(this);
    // Moves away before the tab is hidden, so the view lands on the Required page and not on a
    // neighbour picked by the tab widget.
    if (!shown && tabs->currentIndex() == index)
        tabs->setCurrentWidget(form_.page(Form2::Page::Required));
    tabs->setTabVisible(index, shown);
    tabs->setTabEnabled(index, shown);
}

BuildingPage *page(Form2 &form)
{
    return form.findChild<BuildingPage *>(QStringLiteral("BuildingPage"));
}

} // namespace

void setupBuildingPage(Form2 &form)
{
    auto *building = new BuildingPage(form);
    QTabWidget *tabs = form.pageControl();
    // After the pages whose places the page numbers name.
    tabs->addTab(building, QStringLiteral("建物仕様"));
    if (auto *since2025 = form.findChild<QRadioButton *>(QStringLiteral("RuleRadio2")))
        QObject::connect(since2025, &QRadioButton::toggled, building,
                         [building] { building->applyRuleVisibility(); });
    // toggled reports changes alone, so the state at start has to be applied once by hand.
    building->applyRuleVisibility();
}

// Returns none when the form has no such page, as lwAssistantInputs() does; the setters and
// AdoptBuildingLw() need the page to exist.
std::optional<Building> buildingInputs(Form2 &form)
{
    const BuildingPage *building = page(form);
    return building ? building->inputs() : std::nullopt;
}

void setBuildingInputs(Form2 &form, const std::optional<Building> &building)
{
    page(form)->setInputs(building);
}

std::optional<LwWeights> lwAssistantInputs(Form2 &form)
{
    const BuildingPage *building = page(form);
    return building ? building->weights : std::nullopt;
}

void setLwAssistantInputs(Form2 &form, const std::optional<LwWeights> &weights)
{
    page(form)->weights = weights;
}

QString lwBasisOf(Form2 &form, const Rule2025 &values)
{
    const FieldStore &sheet = form.sheet();
    return LwBasisNote(values, buildingInputs(form), lwAssistantInputs(form),
                       sheet.text(QStringLiteral("Edit2")), sheet.text(QStringLiteral("Edit3")));
}

// Takes the same path as the button but without its command wrapper, so the error reaches the
// caller.
void AdoptBuildingLw(Form2 &form)
{
    page(form)->adopt();
}

} // namespace tarvik
