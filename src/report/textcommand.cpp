#include "calc/calccommands.h"
#include "calc/sideportion.h"
#include "docwin/wallratio.h"
#include "report/checklisttext.h"
#include "report/reportcommands.h"
#include "report/windowproject.h"
#include "sheet/form2.h"
#include "sheet/project.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace tarvik::reportcommands {

void TextMuClick(Form2 &form, const ProjectDetails *details)
{
    // Table 3 carries the side-portion entries; an entry the check cannot
    // read stops the command before the page changes.
    const SidePortionResult sidePortions = docwin::wallRatioResults(form);
    if (!calccommands::confirmResultsCurrent(form))
        return;
    form.showPage(form.page(Form2::Page::Text));
    QTextEdit *memo = form.memo();
    // Clearing empties the page and clears its modified flag; adding the
    // lines sets it again, so the checklist counts as unsaved text.
    memo->clear();
    const QStringList lines = ChecklistLines(windowProject(form, sidePortions, details));
    QTextCursor cursor(memo->document());
    cursor.beginEditBlock(); // one step to undo
    for (int i = 0; i < lines.size(); ++i) {
        // One line per paragraph, always as plain text: a field's text is
        // never read as markup.
        cursor.movePosition(QTextCursor::End);
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines.at(i));
    }
    cursor.endEditBlock();
}

} // namespace tarvik::reportcommands
