#include "calc/calccommands.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "calc/allcalculations.h"
#include "calc/existinglength.h"
#include "calc/gsetform.h"
#include "calc/requiredlength.h"
#include "calc/strgrid1drawcell.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTableWidget>

namespace tarvik::calccommands {

namespace {

void bindButton(Form2 &form, const char *name, void (*handler)(Form2 &))
{
    if (auto *button = form.findChild<QAbstractButton *>(QLatin1String(name)))
        connectCommand(button, &form, [&form, handler] { handler(form); });
}

} // namespace

void bindCalculations(Form2 &form)
{
    bindButton(form, "Button3", &Button3Click);
    bindButton(form, "Button4", &Button4Click);
    bindButton(form, "GsetBtn", &GsetBtnClick);
    bindButton(form, "RadioButton1", &RadioButton1Click);
    bindButton(form, "RadioButton2", &RadioButton2Click);
    // Only the user's choice runs the handler, not a change made by code.
    if (auto *combo = form.findChild<QComboBox *>(QStringLiteral("ComboBox2"))) {
        QObject::connect(combo, &QComboBox::activated, &form,
                         [&form] { runCommand([&form] { ComboBox2Change(form); }); });
    }
    if (auto *grid = form.findChild<QTableWidget *>(QStringLiteral("StrGrid1")))
        grid->setItemDelegate(new StrGrid1DrawCell(grid));
}

void K22Click(Form2 &form)
{
    RunRequiredLength(form.sheet(), projectRule(form));
}

void GAnsClick(Form2 &form)
{
    Button3Click(form);
}

namespace {

void showCounted(Form2 &form, const std::optional<Existing2025> &existing)
{
    if (existing)
        showExisting2025(form, *existing);
}

VerdictSink notices(Form2 &form)
{
    return [&form](const QString &text) { Dialogs::instance().notice(&form, text); };
}

} // namespace

// Under the project's rule (the page 必要軸組長さ): the required lengths
// first, then the existing lengths and verdicts.
void A1Click(Form2 &form)
{
    showCounted(form, RunAllCalculations(form.sheet(), projectRule(form), notices(form)));
}

void Button3Click(Form2 &form)
{
    showCounted(form, RunExistingLength(form.sheet(), projectRule(form), notices(form)));
}

void Button4Click(Form2 &form)
{
    tarvik::Button4Click(form.sheet());
}

void GsetBtnClick(Form2 &form)
{
    // A fresh dialog for each use, in its design state; freed when it closes,
    // also when an error passes.
    TGsetForm dialog(form.sheet(), &form);
    Dialogs::instance().exec(dialog);
}

void ComboBox2Change(Form2 &form)
{
    tarvik::ComboBox2Change(form.sheet());
}

void RadioButton1Click(Form2 &form)
{
    tarvik::RadioButton1Click(form.sheet());
}

void RadioButton2Click(Form2 &form)
{
    tarvik::RadioButton2Click(form.sheet());
}

} // namespace tarvik::calccommands
