/*
 * Runs the wall length calculations for a document window and reports to its SheetState what was
 * calculated or edited. bindCalculations finds the page's widgets by object name and connects them
 * to handlers that take the Form2. Most handlers pass the form's FieldStore to a calculation
 * outside this namespace. Afterwards they tell the SheetState whether a result was calculated, an
 * input group was edited or the sheet was cleared. That record decides later, in
 * confirmResultsCurrent, whether output first asks the user to recalculate.
 */
#include "calc/calccommands.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "calc/allcalculations.h"
#include "calc/existinglength.h"
#include "calc/gsetform.h"
#include "calc/lwdialog.h"
#include "calc/requiredlength.h"
#include "calc/strgrid1drawcell.h"
#include "sheet/buildingpage.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"
#include "sheet/sheetfields.h"
#include "sheet/sheetstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTableWidget>

namespace tarvik::calccommands {

namespace {

// Takes a plain function pointer, so one helper serves handlers of the same signature. A name the
// form does not have is skipped silently and leaves that button unconnected.
void bindButton(Form2 &form, const char *name, void (*handler)(Form2 &))
{
    if (auto *button = form.findChild<QAbstractButton *>(QLatin1String(name)))
        connectCommand(button, &form, [&form, handler] { handler(form); });
}

QStringList requiredLengths(const FieldStore &sheet)
{
    // One text per grid column in column order, so a difference in a single column makes two such
    // lists unequal.
    QStringList texts;
    for (int column = 0; column < fields::kGridColumns; ++column)
        texts << sheet.text(fields::requiredField(column));
    return texts;
}

QStringList coefficients(const FieldStore &sheet)
{
    return {sheet.text(fields::kCoefficientUpper), sheet.text(fields::kCoefficientGround)};
}

void calculateRequired(Form2 &form)
{
    SheetState &state = form.sheetState();
    state.calculationRan();
    // The texts are copied before the run because it writes its results into the same sheet. The
    // comparison afterwards is by text, so a mere change of format would count as a change too.
    const QStringList before = requiredLengths(form.sheet());
    RunRequiredLength(form.sheet(), projectRule(form));
    state.requiredCalculated(requiredLengths(form.sheet()) != before);
}

// Runs a handler that may change the given inputs; a change counts as the
// user's edit of that group.
template <typename Inputs, typename Handler>
void editInputs(Form2 &form, SheetState::Group group, Inputs inputs, Handler handler)
{
    // The snapshot must come before the handler, which changes the sheet in place. A handler that
    // leaves the texts as they were does not mark the group as edited, so choosing the same option
    // again changes nothing in the SheetState.
    const auto before = inputs(form.sheet());
    handler(form.sheet());
    if (inputs(form.sheet()) != before)
        form.sheetState().edited(group);
}

} // namespace

void bindCalculations(Form2 &form)
{
    bindButton(form, "Button3", &Button3Click);
    bindButton(form, "Button4", &Button4Click);
    bindButton(form, "GsetBtn", &GsetBtnClick);
    bindButton(form, "LwButton", &LwButtonClick);
    bindButton(form, "RadioButton1", &RadioButton1Click);
    bindButton(form, "RadioButton2", &RadioButton2Click);
    // Only the user's choice runs the handler, not a change made by code.
    if (auto *combo = form.findChild<QComboBox *>(QStringLiteral("ComboBox2"))) {
        // The form is the context object of the connection. Qt drops the connection when the form
        // is destroyed, so the captured reference is not used after that.
        QObject::connect(combo, &QComboBox::activated, &form,
                         [&form] { runCommand([&form] { ComboBox2Change(form); }); });
    }
    if (auto *grid = form.findChild<QTableWidget *>(QStringLiteral("StrGrid1")))
        grid->setItemDelegate(new StrGrid1DrawCell(grid));
}

void K22Click(Form2 &form)
{
    calculateRequired(form);
}

void GAnsClick(Form2 &form)
{
    Button3Click(form);
}

namespace {

void showCounted(Form2 &form, const std::optional<Existing2025> &existing)
{
    // An empty optional means there is nothing to show, and the display call is left out.
    if (existing)
        showExisting2025(form, *existing);
}

VerdictSink notices(Form2 &form)
{
    // The sink holds the form by reference and must not outlive it. Here it is built just for the
    // duration of one calculation call.
    return [&form](const QString &text) { Dialogs::instance().notice(&form, text); };
}

} // namespace

// Under the project's rule (the page 必要軸組長さ): the required lengths
// first, then the existing lengths and verdicts.
void A1Click(Form2 &form)
{
    SheetState &state = form.sheetState();
    state.calculationRan();
    // Taken before RunAllCalculations, since the callback below compares the sheet with it. The
    // callback closes the required part and announces a second run, and existingCalculated closes
    // that one after the return. An exception skips the closing call that would have followed.
    const QStringList before = requiredLengths(form.sheet());
    const std::optional<Existing2025> counted =
        RunAllCalculations(form.sheet(), projectRule(form), notices(form), [&] {
            state.requiredCalculated(requiredLengths(form.sheet()) != before);
            state.calculationRan();
        });
    showCounted(form, counted);
    state.existingCalculated();
}

void Button3Click(Form2 &form)
{
    SheetState &state = form.sheetState();
    state.calculationRan();
    showCounted(form, RunExistingLength(form.sheet(), projectRule(form), notices(form)));
    state.existingCalculated();
}

void Button4Click(Form2 &form)
{
    // The qualified name selects the function of the outer namespace that works on the sheet, not
    // this one.
    tarvik::Button4Click(form.sheet());
    form.sheetState().cleared();
}

void GsetBtnClick(Form2 &form)
{
    // A fresh dialog for each use, in its design state; freed when it closes,
    // also when an error passes.
    TGsetForm dialog(form.sheet(), &form);
    Dialogs::instance().exec(dialog);
}

void LwButtonClick(Form2 &form)
{
    LwDialog dialog(form.sheet().text(QStringLiteral("Edit2")),
                    form.sheet().text(QStringLiteral("Edit3")), &form);
    // Inputs kept from an earlier adoption are restored. Without them the dialog starts from the
    // two sheet texts alone.
    if (const std::optional<LwWeights> kept = lwAssistantInputs(form))
        dialog.setInputs(*kept);
    // Unless the dialog is accepted, the Lw fields, the kept inputs and the SheetState stay
    // untouched.
    if (Dialogs::instance().exec(dialog) != QDialog::Accepted)
        return;
    setLw(form, dialog.adoptedLw2(), dialog.adoptedLw1());
    // Kept with the project as the basis of these Lw.
    setLwAssistantInputs(form, dialog.inputs());
    // Reported without comparing old and new values, unlike editInputs: adopting counts as an edit
    // even when Lw stays the same.
    form.sheetState().edited(SheetState::Group::Required);
}

void ComboBox2Change(Form2 &form)
{
    editInputs(
        form, SheetState::Group::Existing,
        [](const FieldStore &sheet) { return sheet.text(QStringLiteral("Edit54")); },
        [](FieldStore &sheet) { tarvik::ComboBox2Change(sheet); });
}

void RadioButton1Click(Form2 &form)
{
    editInputs(form, SheetState::Group::Required, coefficients,
               [](FieldStore &sheet) { tarvik::RadioButton1Click(sheet); });
}

void RadioButton2Click(Form2 &form)
{
    editInputs(form, SheetState::Group::Required, coefficients,
               [](FieldStore &sheet) { tarvik::RadioButton2Click(sheet); });
}

bool confirmResultsCurrent(Form2 &form)
{
    if (!form.sheetState().resultsOutOfDate())
        return true;
    // A hidden form cannot sensibly carry the question, so the active window becomes the parent.
    // That may be null when no window of the application is active.
    QWidget *parent = form.isVisible() ? &form : QApplication::activeWindow();
    switch (Dialogs::instance().confirm(parent, kResultsOutOfDateQuestion)) {
    case Dialogs::Answer::Yes: A1Click(form); return true;
    case Dialogs::Answer::No: return true;
    case Dialogs::Answer::Cancel: return false;
    }
    // Reached only for an answer outside the three cases, which then stops the output as Cancel
    // does.
    return false;
}

} // namespace tarvik::calccommands
