#include "sheet/projectcommands.h"

#include "app/dialogs.h"
#include "app/form1.h"
#include "app/projectdetailsdialog.h"
#include "core/errors.h"
#include "core/filenames.h"
#include "docwin/nvaluepage.h"
#include "docwin/wallratio.h"
#include "sheet/buildingpage.h"
#include "sheet/columnpage.h"
#include "sheet/clearsheet.h"
#include "sheet/form2.h"
#include "sheet/inputpages.h"
#include "sheet/projectextension.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"
#include "sheet/rulepanel.h"
#include "sheet/sheetstate.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>

namespace tarvik::projectcommands {

namespace {

// The command window's caption: the project file's path as the system
// writes paths (with backslashes on Windows, like the folder caption).
QString captionOf(const QString &path)
{
    return QDir::toNativeSeparators(displayFileName(path));
}

// Holds the session as a child of the command window, so it lives as long.
class SessionHolder : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ProjectSession session;
};

FileDialogRequest projectDialog(const ProjectSession &session)
{
    FileDialogRequest dialog;
    dialog.filter = QStringLiteral("Tarvik.Data(*.TVD)|*.TVD");
    dialog.defaultExtension = QStringLiteral("TVD");
    dialog.fileName = session.CurrentFileName;
    return dialog;
}

void enableCalculationMenu(Form1 &commandWindow)
{
    commandWindow.findChild<QAction *>(QStringLiteral("Anser1"))->setEnabled(true);
}

} // namespace

QString unreadableDataNotice(const QString &file, qsizetype bytes)
{
    return QStringLiteral("%1: 記録の後ろのデータ (%2 バイト) は読めません。保存するとこのデータは"
                          "失われます")
        .arg(displayFileName(file))
        .arg(bytes);
}

QString unreadableDataQuestion(const QString &file, qsizetype bytes)
{
    return QStringLiteral("%1 の記録の後ろの読めないデータ (%2 バイト) は保存すると失われます。"
                          "保存しますか?")
        .arg(displayFileName(file))
        .arg(bytes);
}

ProjectSession &session(Form1 &commandWindow)
{
    auto *holder = commandWindow.findChild<SessionHolder *>(QString(), Qt::FindDirectChildrenOnly);
    if (!holder)
        holder = new SessionHolder(&commandWindow);
    return holder->session;
}

bool AskToSaveProject(Form1 &commandWindow, Form2 &form)
{
    if (!form.sheetState().changedSinceSave())
        return true;
    switch (Dialogs::instance().confirm(&commandWindow, kSaveProjectQuestion)) {
    case Dialogs::Answer::Yes: return Save1Click(commandWindow, form);
    case Dialogs::Answer::No: return true;
    case Dialogs::Answer::Cancel: return false;
    }
    return false;
}

void New1Click(Form1 &commandWindow, Form2 &form)
{
    if (!AskToSaveProject(commandWindow, form))
        return;
    ClearSheet(form.sheet());
    // A new project starts without side-portion entries, details or other
    // extension data.
    session(commandWindow).extension = ProjectExtension();
    docwin::setWallRatioGrid(form, SidePortionGrid());
    docwin::setNValueColumns(form, NValueData());
    setProjectRule(form, ProjectRule());
    setBuildingInputs(form, std::nullopt);
    setLwAssistantInputs(form, std::nullopt);
    setColumnInputs(form, std::nullopt);
    form.sheetState().newProject();
    commandWindow.setWindowTitle(Form1::folderCaption());
    enableCalculationMenu(commandWindow);
    // Ready for the first value: the 2F floor area.
    if (QLineEdit *area = inputField(form, QStringLiteral("Edit2")))
        focusField(form, *area);
    else
        form.showPage(form.page(Form2::Page::Required));
}

void Open1Click(Form1 &commandWindow, Form2 &form)
{
    if (!AskToSaveProject(commandWindow, form))
        return;
    const QString chosen =
        Dialogs::instance().openFileName(&commandWindow, projectDialog(session(commandWindow)));
    openProject(commandWindow, form, chosen);
}

void openProject(Form1 &commandWindow, Form2 &form, const QString &path)
{
    ProjectSession &saved = session(commandWindow);
    if (!path.isEmpty()) {
        saved.CurrentFileName = path;
        // The whole file is read before the sheet is touched: a failed read or
        // a damaged extension block leaves the sheet, the wall-ratio page, the
        // caption and the windows as they were. A file without a block
        // empties the wall-ratio grid and the details. An empty file leaves the sheet alone.
        ProjectExtension extension;
        bool read = false;
        try {
            read = ReadProjectFileWithExtension(path, saved.record, extension);
        } catch (const Error &error) {
            // The error box names the file that could not be opened.
            throw GeneralError(
                QStringLiteral("%1: %2").arg(displayFileName(path), error.message()));
        }
        if (read) {
            ShowProjectRecord(saved.record, form.sheet());
            ShowLongTexts(saved.record, extension.fullTexts, form.sheet());
            saved.extension = extension;
            docwin::setWallRatioGrid(form, extension.sidePortions);
            setProjectRule(form, extension.projectRule());
            setBuildingInputs(form, extension.building);
            docwin::setNValueColumns(form, extension.nValue);
            setLwAssistantInputs(form, extension.lwAssistant);
            setColumnInputs(form, extension.columns);
            form.sheetState().loaded();
            enableCalculationMenu(commandWindow);
            if (extension.unreadableBytes > 0)
                Dialogs::instance().notice(
                    &commandWindow, unreadableDataNotice(path, extension.unreadableBytes));
        }
    }
    commandWindow.setWindowTitle(captionOf(saved.CurrentFileName));
    form.showWindow();
}

bool Save1Click(Form1 &commandWindow, Form2 &form)
{
    ProjectSession &saved = session(commandWindow);
    const QString chosen = Dialogs::instance().saveFileName(&commandWindow, projectDialog(saved));
    if (chosen.isEmpty())
        return false; // cancelled: neither the file nor the sheet changes
    // What the opened file held after the record and this version cannot
    // read is not written: the user says whether to drop it.
    if (saved.extension.unreadableBytes > 0 &&
        Dialogs::instance().confirm(&commandWindow,
                                    unreadableDataQuestion(saved.CurrentFileName,
                                                           saved.extension.unreadableBytes)) !=
            Dialogs::Answer::Yes)
        return false;
    saved.CurrentFileName = chosen;
    StoreProjectRecord(form.sheet(), saved.record);
    // The block keeps what the opened file held beyond this program's keys.
    ProjectExtension extension = saved.extension;
    extension.sidePortions = docwin::wallRatioGrid(form);
    extension.nValue = docwin::nValueColumns(form);
    const ProjectRule rule = projectRule(form);
    extension.rule = rule.rule;
    extension.rule2025 = rule.values;
    extension.unreadableBytes = 0;
    extension.fullTexts = LongTexts(form.sheet());
    extension.building = buildingInputs(form);
    extension.lwAssistant = lwAssistantInputs(form);
    extension.columns = columnInputs(form);
    WriteProjectFileWithExtension(chosen, saved.record, extension);
    saved.extension = extension;
    // The caption names the project now stored, as after Open; a failed
    // write leaves it as it was.
    commandWindow.setWindowTitle(captionOf(chosen));
    // The sheet now shows what was stored: a text longer than its field is
    // kept whole in the block and shows whole, as Open would show it.
    ShowProjectRecord(saved.record, form.sheet());
    ShowLongTexts(saved.record, extension.fullTexts, form.sheet());
    form.sheetState().saved();
    return true;
}

void DetailsClick(Form1 &commandWindow, Form2 &form)
{
    if (EditProjectDetails(&commandWindow, session(commandWindow).extension.details))
        form.sheetState().projectEdited();
}

void K41Click(Form2 &form)
{
    ClearSheet(form.sheet());
    form.sheetState().cleared();
}

} // namespace tarvik::projectcommands

#include "projectcommands.moc"
