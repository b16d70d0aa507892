#include "calc/calccommands.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "calc/existinglength.h"
#include "calc/gsetform.h"
#include "calc/requiredlength.h"
#include "calc/strgrid1drawcell.h"
#include "sheet/form2.h"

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
    CalcRequiredLength(form.sheet());
}

void GAnsClick(Form2 &form)
{
    Button3Click(form);
}

void A1Click(Form2 &form)
{
    CalcRequiredLength(form.sheet());
    Button3Click(form);
}

void Button3Click(Form2 &form)
{
    CalcExistingLength(form.sheet(),
                       [&form](const QString &text) { Dialogs::instance().notice(&form, text); });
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
