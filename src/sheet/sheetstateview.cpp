/*
 * Connects the input widgets to the window's SheetState and shows that state on the pages. User
 * edits, rule changes and the side-portion check report to the state; its changed() signal then
 * runs one handler that fades results and shows the recalculate lines. The same signal also makes
 * the state compare the side-portion basis again. Widgets are looked up once, while the
 * connections are made, so they must exist by then.
 */
#include "sheet/sheetstateview.h"

#include "calc/allcalculations.h"
#include "calc/sideportion.h"
#include "core/fonts.h"
#include "docwin/nvaluepage.h"
#include "docwin/wallratio.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"
#include "sheet/sheetfields.h"
#include "sheet/sheetstate.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace tarvik {

namespace {

// How much of a result field still shows while it is out of date.
constexpr qreal kFadedOpacity = 0.3;
// The grid's cell texts while out of date (its cells paint themselves from
// the grid's palette).
const QColor kFadedGridText(190, 190, 190);

QString edit(int n)
{
    return QStringLiteral("Edit%1").arg(n);
}

QStringList requiredInputs()
{
    return {edit(2), edit(3), edit(7), edit(8), edit(9), edit(10)};
}

// Walks types 1 to 6 over the grid's four columns, which gives the 24 lengths laid.
QStringList lengthInputs()
{
    QStringList names;
    for (int type = 1; type <= 6; ++type) {
        for (int column = 0; column < fields::kGridColumns; ++column)
            names << fields::lengthField(type, column);
    }
    return names;
}

QStringList requiredResults()
{
    QStringList names{edit(5), edit(6)};
    for (int n = 13; n <= 20; ++n)
        names << edit(n);
    for (int column = 0; column < fields::kGridColumns; ++column)
        names << fields::requiredField(column);
    return names;
}

// textEdited fires for typing but not for setText, so a calculation or Open that fills these
// fields does not mark the results stale. Names without an edit are skipped.
void watchTyping(Form2 &form, const QStringList &names, SheetState::Group group)
{
    SheetState &state = form.sheetState();
    for (const QString &name : names) {
        if (auto *field = form.findChild<QLineEdit *>(name))
            QObject::connect(field, &QLineEdit::textEdited, &state,
                             [&state, group] { state.edited(group); });
    }
}

// The presence of a graphics effect serves as the record of being faded, so a repeated call
// changes nothing. A widget passed here must therefore carry no effect of its own. Null is
// ignored.
void fade(QWidget *widget, bool faded)
{
    if (!widget || faded == (widget->graphicsEffect() != nullptr))
        return;
    if (faded) {
        auto *effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(kFadedOpacity);
        widget->setGraphicsEffect(effect);
    } else {
        widget->setGraphicsEffect(nullptr); // deletes the effect
    }
}

// Starts from the normal palette each time, so unfading restores the original text colour.
void fadeGrid(QTableWidget *grid, const QPalette &normal, bool faded)
{
    if (!grid)
        return;
    QPalette palette = normal;
    if (faded)
        palette.setColor(QPalette::Text, kFadedGridText);
    grid->setPalette(palette);
}

// The line is placed by hand, outside a layout, so adjustSize() has to follow the font to fit the
// text. It starts hidden and is shown when the state calls for it.
QLabel *addRecalculateLine(QWidget &page, const char *name, QPoint place)
{
    auto *line = new QLabel(QString::fromUtf8(kRecalculateLine), &page);
    line->setObjectName(QLatin1String(name));
    line->setFont(fonts::pixelFont(fonts::kGothic, 13, true));
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    line->setPalette(palette);
    line->move(place);
    line->adjustSize();
    line->hide();
    return line;
}

} // namespace

// Needs the pages and their widgets built, and is meant to run once, since a second call would
// double the connections and the lines.
void watchSheetState(Form2 &form)
{
    watchTyping(form, requiredInputs(), SheetState::Group::Required);
    watchTyping(form, lengthInputs(), SheetState::Group::Existing);

    // The side-portion page belongs to the project too: its cells, its option
    // and the results its check writes into the cells.
    SheetState &state = form.sheetState();
    setRuleEditHandlers(
        form, [&state] { state.edited(SheetState::Group::Required); },
        [&state] { state.edited(SheetState::Group::Existing); });
    docwin::setWallRatioEditHandler(form, [&state] { state.projectEdited(); });
    docwin::setNValueEditHandler(form, [&state] { state.projectEdited(); });
    if (auto *option = form.findChild<QAction *>(QStringLiteral("KOkuzi1")))
        QObject::connect(option, &QAction::triggered, &state, [&state] { state.projectEdited(); });
    // Runs on each click, whatever the check finds, and touches only the changed flag; fresh
    // side-portion results are reported through sidePortionsChecked().
    if (auto *check = form.findChild<QAbstractButton *>(QStringLiteral("Button1")))
        QObject::connect(check, &QAbstractButton::clicked, &state,
                         [&state] { state.calculationRan(); });

    // The side-portion results follow the coefficients the check takes.
    state.setSidePortionBasis([&form] {
        // Read from the widgets each time the basis is asked for, the first time as soon as it is
        // set. The form must outlive the state's use of it.
        const ProjectRule rule = projectRule(form);
        // The older rule gives a text such as "0|a|b" and the new one "2025|a|b", so a change of
        // rule alone makes the basis differ even when both coefficients stay the same.
        return QStringLiteral("%1|%2|%3")
            .arg(rule.since2025() ? 2025 : 0)
            .arg(SideCoefficient(form.sheet(), rule, 1), SideCoefficient(form.sheet(), rule, 2));
    });
    // An empty side-portion grid has no results to fall behind, so nothing is marked for it.
    const auto sideInputChanged = [&form, &state] {
        if (docwin::wallRatioGrid(form).hasEntries())
            state.sidePortionInputChanged();
    };
    // toggled and textChanged also fire when the program sets the widgets, unlike the textEdited
    // used for typing. The comparison of the basis sorts out calls that changed nothing.
    for (const char *name : {"RuleRadio1", "RuleRadio2"})
        if (auto *radio = form.findChild<QRadioButton *>(QLatin1String(name)))
            QObject::connect(radio, &QRadioButton::toggled, &state, sideInputChanged);
    for (const char *name : {"LwEdit2", "LwEdit1"})
        if (auto *field = form.findChild<QLineEdit *>(QLatin1String(name)))
            QObject::connect(field, &QLineEdit::textChanged, &state, sideInputChanged);
    // After the building kind's own handler has set the coefficients.
    for (const char *name : {"RadioButton1", "RadioButton2"})
        if (auto *button = form.findChild<QAbstractButton *>(QLatin1String(name)))
            QObject::connect(button, &QAbstractButton::clicked, &state, sideInputChanged);
    // Catches coefficients changed by a route not watched above. The signal can arise inside
    // itself here, but only one level deep, as the stale flag is set before it is sent again.
    QObject::connect(&state, &SheetState::changed, &state, sideInputChanged);

    // Below the fields of each page, at the left edge.
    QLabel *requiredLine =
        addRecalculateLine(*form.page(Form2::Page::Required), "StaleLbl3", {8, 196});
    QLabel *lengthsLine =
        addRecalculateLine(*form.page(Form2::Page::Lengths), "StaleLbl4", {8, 340});

    // An edit that is not found enters the list as null, which fade() passes over.
    QList<QWidget *> required;
    for (const QString &name : requiredResults())
        required << form.findChild<QLineEdit *>(name);
    auto *grid = form.findChild<QTableWidget *>(QStringLiteral("StrGrid1"));
    // Copied before anything is faded; the handler below goes back to it whenever the results are
    // current.
    const QPalette gridPalette = grid ? grid->palette() : QPalette();
    QList<QWidget *> totals;
    for (int column = 0; column < fields::kGridColumns; ++column)
        totals << form.findChild<QLineEdit *>(fields::totalField(column));

    // On the side-portion page: under the grid's note; the grid and the
    // verdicts fade.
    QWidget *wallRatio = form.page(Form2::Page::WallRatio);
    QLabel *sidesLine = addRecalculateLine(*wallRatio, "StaleLbl5", {300, 200});
    auto *sideGrid = wallRatio->findChild<QTableWidget *>(QStringLiteral("StrGrid2"));
    QList<QWidget *> sideVerdicts;
    for (int pair = 1; pair <= kSidePortionPairs; ++pair)
        sideVerdicts << wallRatio->findChild<QLabel *>(QStringLiteral("SideVerdict%1").arg(pair));

    // Pointers and palette are captured by value because they are locals of this function. The
    // handler reads the whole state afresh, so it may run any number of times and in any order.
    QObject::connect(&state, &SheetState::changed, &form, [=, &state] {
        sidesLine->setVisible(state.sidePortionsOutOfDate());
        fade(sideGrid, state.sidePortionsOutOfDate());
        for (QWidget *w : sideVerdicts)
            fade(w, state.sidePortionsOutOfDate());
        for (QWidget *w : required)
            fade(w, state.requiredOutOfDate());
        for (QWidget *w : totals)
            fade(w, state.existingOutOfDate());
        fadeGrid(grid, gridPalette, state.existingOutOfDate());
        // Both input pages show their line when either group is stale, while the fields fade by
        // their own group. After typing a length, the required lengths stay clear but their page
        // still asks for a new calculation.
        requiredLine->setVisible(state.resultsOutOfDate());
        lengthsLine->setVisible(state.resultsOutOfDate());
    });
}

} // namespace tarvik
