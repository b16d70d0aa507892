#pragma once
// Where commands are dispatched. Every menu item, button and other user
// action runs its handler through runCommand(), which shows any error the
// handler lets through in the application's error box (title "Tarvik", error
// icon, the message with its full stop). Handlers themselves catch nothing.

#include <QObject>
#include <functional>

class QAction;
class QAbstractButton;
class QWidget;

namespace tarvik {

// Runs one command; an error it throws ends it and is shown.
void runCommand(const std::function<void()> &command);

// Shows an error in the application's error box.
void showError(const std::exception &error);

// Connects a menu item or a button to a command run through runCommand().
void connectCommand(QAction *action, QObject *context, std::function<void()> command);
void connectCommand(QAbstractButton *button, QObject *context, std::function<void()> command);

} // namespace tarvik
