/*
 * Stands in for the program's modal windows during a test. Each call is first recorded in calls,
 * then answered from the front of the queue for its kind. Errors and notices need no answer and go
 * to onMessage instead. The queues are independent, so a test must fill each one before the code
 * under test asks.
 */
#include "scripteddialogs.h"

namespace tarvik::test {

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::setInstance(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Uninstalls the object so that no pointer to it outlives the test.
    Dialogs::setInstance(nullptr);
}

QStringList ScriptedDialogs::texts(const QString &kind) const
{
    QStringList result;
    for (const Call &call : calls) {
        if (call.kind == kind)
            result << call.text;
    }
    return result;
}

void ScriptedDialogs::error(QWidget *parent, const QString &text)
{
    calls.append({QStringLiteral("error"), text, {}});
    // Set separately because font and colour lie between request and parent in Call. The record is
    // complete before onMessage runs, so a handler can already inspect it.
    calls.last().parent = parent;
    if (onMessage)
        onMessage(text);
}

void ScriptedDialogs::notice(QWidget *parent, const QString &text)
{
    calls.append({QStringLiteral("notice"), text, {}});
    calls.last().parent = parent;
    if (onMessage)
        onMessage(text);
}

Dialogs::Answer ScriptedDialogs::confirm(QWidget *, const QString &text)
{
    calls.append({QStringLiteral("confirm"), text, {}});
    // An empty queue must be caught first, since dequeue() needs an element.
    if (confirmAnswers.isEmpty()) {
        ++unanswered;
        return Answer::Cancel;
    }
    return confirmAnswers.dequeue();
}

QString ScriptedDialogs::openFileName(QWidget *, const FileDialogRequest &request)
{
    calls.append({QStringLiteral("open"), request.title, request});
    if (openAnswers.isEmpty()) {
        ++unanswered;
        return {};
    }
    return withDefaultExtension(openAnswers.dequeue(), request.defaultExtension);
}

QString ScriptedDialogs::saveFileName(QWidget *, const FileDialogRequest &request)
{
    calls.append({QStringLiteral("save"), request.title, request});
    if (saveAnswers.isEmpty()) {
        ++unanswered;
        return {};
    }
    return withDefaultExtension(saveAnswers.dequeue(), request.defaultExtension);
}

bool ScriptedDialogs::print(QWidget *, QPrinter &)
{
    calls.append({QStringLiteral("print"), {}, {}});
    if (printAnswers.isEmpty()) {
        ++unanswered;
        return false;
    }
    return printAnswers.dequeue();
}

bool ScriptedDialogs::printerSetup(QWidget *, QPrinter &)
{
    calls.append({QStringLiteral("printerSetup"), {}, {}});
    if (printerSetupAnswers.isEmpty()) {
        ++unanswered;
        return false;
    }
    return printerSetupAnswers.dequeue();
}

bool ScriptedDialogs::font(QWidget *, QFont &font, QColor &colour)
{
    calls.append({QStringLiteral("font"), font.family(), {}, font, colour});
    if (fontAnswers.isEmpty()) {
        ++unanswered;
        return false;
    }
    // A queued nullopt is a scripted cancel and is not counted in unanswered, unlike an empty
    // queue. Either way font and colour stay untouched.
    const std::optional<FontAnswer> answer = fontAnswers.dequeue();
    if (!answer)
        return false;
    font = answer->font;
    if (answer->colour.isValid())
        colour = answer->colour;
    return true;
}

int ScriptedDialogs::exec(QDialog &dialog)
{
    calls.append({QStringLiteral("exec"), dialog.objectName(), {}});
    if (execHandlers.isEmpty()) {
        ++unanswered;
        return QDialog::Rejected;
    }
    // The handler leaves the queue before it runs, so a dialog opened from inside it takes the
    // next one.
    return execHandlers.dequeue()(dialog);
}

} // namespace tarvik::test
