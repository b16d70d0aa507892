/*
 * Shows the platform's modal dialogs and turns their outcome into plain results: a file name, an
 * answer, or true when the user accepted. The open and save requests share one path, which builds
 * the dialog from the request, runs it and completes the chosen name; only the accept mode
 * differs. The two make functions build a dialog without running it, so its settings can be
 * examined without a user. Print and set-up choices are left in the caller's QPrinter, and nothing
 * is printed here.
 */
#include "app/realdialogs.h"

#include "app/fontdialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace tarvik {

namespace {

QString applicationTitle()
{
    return QApplication::applicationName();
}

// An empty string means that the user cancelled or chose nothing, so callers must test for it
// before using the name.
QString runFileDialog(QWidget *parent, const FileDialogRequest &request,
                      QFileDialog::AcceptMode mode)
{
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, request, mode);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return withDefaultExtension(dialog->selectedFiles().constFirst(), request.defaultExtension);
}

} // namespace

// The caller owns the result although it also has a parent; it must be released before parent is
// destroyed, since a QObject deletes its children.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, const FileDialogRequest &request,
                                            QFileDialog::AcceptMode mode)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.title);
    dialog->setAcceptMode(mode);
    // Both dialogs accept a name that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    // Choosing an existing file raises no question in the dialog, so a save can return the name of
    // a file that is already there.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setOption(QFileDialog::ReadOnly, false);
    // Each filter shows its label alone, as the program words it; the
    // pattern after it only selects the files.
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = qtNameFilters(request.filter);
    dialog->setNameFilters(filters);
    // filterIndex counts from 1: with three filters, 2 selects filters.at(1), while 0 or 4 selects
    // nothing and leaves the dialog's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog->selectNameFilter(filters.at(request.filterIndex - 1));
    dialog->setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty()) {
        // The system's own dialog (Windows) takes only the name from the
        // proposal: it opens in the proposed file's folder when told so.
        const QFileInfo proposed(request.fileName);
        // A relative name gives no folder to open in, so the dialog's directory is left alone.
        if (proposed.isAbsolute())
            dialog->setDirectory(proposed.absolutePath());
        dialog->selectFile(request.fileName);
    }
    return dialog;
}

std::unique_ptr<QPrintDialog> makePrinterSetupDialog(QWidget *parent, QPrinter &printer)
{
    // Qt has no separate printer set-up dialog; the print dialog chooses the
    // printer and its properties (paper) without printing anything, so its
    // confirm button says OK.
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("プリンタの設定"));
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    // Where the dialog has no button box as a direct child, or the box has no OK button, the
    // caption stays as it is.
    if (auto *buttons =
            dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (QPushButton *confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("OK"));
    }
    return dialog;
}

void RealDialogs::error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

void RealDialogs::notice(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::NoButton, parent);
    // The button is added by hand to fix its caption, whereas a standard button takes its text
    // from Qt or the platform.
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

Dialogs::Answer RealDialogs::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text, QMessageBox::NoButton,
                    parent);
    QPushButton *yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("ｷｬﾝｾﾙ"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Esc or closing the box counts as ｷｬﾝｾﾙ, so dismissing the question is never taken for いいえ.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

QString RealDialogs::openFileName(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString RealDialogs::saveFileName(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

bool RealDialogs::print(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

bool RealDialogs::printerSetup(QWidget *parent, QPrinter &printer)
{
    // The temporary dialog lives until the end of this statement, so it outlasts exec().
    return makePrinterSetupDialog(parent, printer)->exec() == QDialog::Accepted;
}

// font and colour are both the preset and the result; they are written only after acceptance, so
// cancelling leaves both untouched.
bool RealDialogs::font(QWidget *parent, QFont &font, QColor &colour)
{
    FontDialog dialog(parent);
    dialog.setCurrentFont(font);
    dialog.setCurrentColour(colour);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.currentFont();
    colour = dialog.currentColour();
    return true;
}

// The dialog remains the caller's, which can read its fields after the result code comes back.
int RealDialogs::exec(QDialog &dialog)
{
    return dialog.exec();
}

} // namespace tarvik
