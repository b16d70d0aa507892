/*
 * Asks the questions that decide whether the program may end, the text page before the project
 * sheet. Each question can stop the exit.
 */
#include "app/exitquestions.h"

#include "app/dialogs.h"
#include "docwin/textfilecommands.h"
#include "docwin/textpage.h"
#include "sheet/form2.h"
#include "sheet/projectcommands.h"

#include <QTextEdit>

namespace tarvik {

namespace {

// The document window's own close question, with the text page's file name.
QString saveTextQuestion(const QString &textFileName)
{
    return QStringLiteral("Save Changes To %1?").arg(textFileName);
}

bool askToSaveText(Form2 &form)
{
    QTextEdit &memo = *form.memo();
    // Unmodified text needs no question.
    if (!docwin::isModified(memo))
        return true;
    docwin::TextFileCommands &text = docwin::textFileCommands(form);
    switch (Dialogs::instance().confirm(&form, saveTextQuestion(text.textFileName()))) {
    case Dialogs::Answer::Yes:
        text.Save1Click();
        // Save1Click reports no result here, so the modified flag tells whether the text was
        // saved.
        return !docwin::isModified(memo); // still set: the save was cancelled
    case Dialogs::Answer::No: return true;
    case Dialogs::Answer::Cancel: return false;
    }
    return false;
}

} // namespace

bool mayEndProgram(Form1 &commandWindow, Form2 *form)
{
    if (!form)
        return true;
    // When the first answer is to stay, && skips the project question.
    return askToSaveText(*form) && projectcommands::AskToSaveProject(commandWindow, *form);
}

} // namespace tarvik
