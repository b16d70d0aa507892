/*
 * Runs user commands so that an exception ends the command and not the program. connectCommand
 * wraps the handler in runCommand, which passes what it throws to showError. An error that names
 * an input field is shown over that field in the document window; any other is shown over the
 * active window.
 */
#include "app/commands.h"

#include "app/dialogs.h"
#include "core/errors.h"
#include "sheet/form2.h"
#include "sheet/inputpages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>

namespace tarvik {

namespace {

// The input field an error names, with its window, or nothing.
struct FailedField {
    // Both pointers are set or both are null, so testing field is enough.
    Form2 *form = nullptr;
    QLineEdit *field = nullptr;
};

FailedField failedField(const Error &error)
{
    if (error.field().isEmpty())
        return {};
    // Goes through hidden windows as well; the first Form2 that has a field of that name is used.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<Form2 *>(window)) {
            if (QLineEdit *field = inputField(*form, error.field()))
                return {form, field};
        }
    }
    return {};
}

} // namespace

void showError(const std::exception &error)
{
    QString message;
    FailedField failed;
    // Only the program's own errors carry a field name. Other exceptions have just what(), read in
    // the local 8-bit encoding.
    if (const auto *own = dynamic_cast<const Error *>(&error)) {
        message = own->message();
        failed = failedField(*own);
    } else {
        message = QString::fromLocal8Bit(error.what());
    }
    if (!failed.field) {
        Dialogs::instance().error(QApplication::activeWindow(), errorBoxText(message));
        return;
    }
    // A field the user can correct: the box opens over the field's page, and
    // afterwards the field has the focus with its text selected.
    focusField(*failed.form, *failed.field);
    Dialogs::instance().error(failed.form, errorBoxText(message));
    focusField(*failed.form, *failed.field);
}

void runCommand(const std::function<void()> &command)
{
    // Qt does not support exceptions passing out of a slot, so they are caught here. Only types
    // derived from std::exception are caught.
    try {
        command();
    } catch (const std::exception &error) {
        showError(error);
    }
}

void connectCommand(QAction *action, QObject *context, std::function<void()> command)
{
    // With context as the receiver, the connection ends when that object is destroyed, so a
    // command may refer to it. The signal's checked argument is dropped.
    QObject::connect(action, &QAction::triggered, context,
                     [command = std::move(command)] { runCommand(command); });
}

void connectCommand(QAbstractButton *button, QObject *context, std::function<void()> command)
{
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [command = std::move(command)] { runCommand(command); });
}

} // namespace tarvik
