#include "app/commands.h"

#include "app/dialogs.h"
#include "core/errors.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>

namespace tarvik {

void showError(const std::exception &error)
{
    QString message;
    if (const auto *own = dynamic_cast<const Error *>(&error))
        message = own->message();
    else
        message = QString::fromLocal8Bit(error.what());
    Dialogs::instance().error(QApplication::activeWindow(), errorBoxText(message));
}

void runCommand(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        showError(error);
    }
}

void connectCommand(QAction *action, QObject *context, std::function<void()> command)
{
    QObject::connect(action, &QAction::triggered, context,
                     [command = std::move(command)] { runCommand(command); });
}

void connectCommand(QAbstractButton *button, QObject *context, std::function<void()> command)
{
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [command = std::move(command)] { runCommand(command); });
}

} // namespace tarvik
