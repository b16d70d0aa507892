/*
 * Copies the project's details into four line edits and reads them back as a new record.
 * EditProjectDetails runs the whole round: it fills the dialog, shows it, and replaces the
 * caller's record only after OK and only if a text differs.
 */
#include "app/projectdetailsdialog.h"

#include "app/dialogs.h"
#include "core/fonts.h"
#include "core/today.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvik {

namespace {

// The edit is made without a parent; it becomes the dialog's child once the form is added to the
// dialog's layout, and is deleted with it.
QLineEdit *addEdit(QFormLayout *form, const char *name, const QString &label, const QString &text)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(320);
    form->addRow(label, edit);
    return edit;
}

} // namespace

ProjectDetailsDialog::ProjectDetailsDialog(const ProjectDetails &details, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProjectDetailsDialog"));
    setWindowTitle(QStringLiteral("物件情報"));
    setFont(fonts::pixelFont(fonts::kPGothic, 12));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QString date = details.date;
    // A date of spaces alone counts as empty. Since the offered date differs from the stored one,
    // plain OK on an undated project already counts as a change.
    if (date.trimmed().isEmpty()) {
        const QDate today = Today();
        date = DetailsDateText(today.year(), today.month(), today.day());
    }

    auto *form = new QFormLayout;
    name_ = addEdit(form, "NameEdit", QStringLiteral("物件名"), details.name);
    site_ = addEdit(form, "SiteEdit", QStringLiteral("建築場所"), details.site);
    designer_ = addEdit(form, "DesignerEdit", QStringLiteral("設計者"), details.designer);
    date_ = addEdit(form, "DateEdit", QStringLiteral("作成日"), date);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ProjectDetails ProjectDetailsDialog::details() const
{
    // The order must follow the fields of ProjectDetails: name, site, designer, date. All four are
    // texts, so a swap would still compile.
    return {name_->text(), site_->text(), designer_->text(), date_->text()};
}

bool EditProjectDetails(QWidget *parent, ProjectDetails &details)
{
    ProjectDetailsDialog dialog(details, parent);
    if (Dialogs::instance().exec(dialog) != QDialog::Accepted)
        return false;
    const ProjectDetails edited = dialog.details();
    if (edited == details)
        return false;
    details = edited;
    return true;
}

} // namespace tarvik
