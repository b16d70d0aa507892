#include "docwin/textfilecommands.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "docwin/menubar.h"
#include "docwin/textfile.h"
#include "docwin/textpage.h"
#include "sheet/form2.h"

#include <QFileInfo>
#include <QTextEdit>
#include <stdexcept>

namespace tarvik::docwin {

namespace {
constexpr const char *kObjectName = "TextFileCommands";
} // namespace

TextFileCommands::TextFileCommands(Form2 &form) : QObject(&form), form_(form)
{
    setObjectName(QLatin1String(kObjectName));
    connectCommand(action(form, "Open1"), this, [this] { Open1Click(); });
    connectCommand(action(form, "Close1"), this, [this] { Close1Click(); });
    connectCommand(action(form, "Save1"), this, [this] { Save1Click(); });
    connectCommand(action(form, "Saveas1"), this, [this] { Saveas1Click(); });
    connectCommand(action(form, "Exit1"), this, [this] { Exit1Click(); });
    form.setCloseQueryHandler([this] { return FormCloseQuery(); });
    form.setCloseHandler([this] { FormClose(); });
}

void TextFileCommands::Open1Click()
{
    FileDialogRequest dialog;
    dialog.filter =
        QStringLiteral("テキストファイル（*.txt）|*.Txt|軸組み計算ファイル(*.TVT)|*.Tvt|"
                       "すべてのファイル(*.*)|*.*");
    dialog.filterIndex = 1;
    const QString fileName = Dialogs::instance().openFileName(&form_, dialog);
    if (fileName.isEmpty())
        return;
    LoadTextFile(fileName);
}

void TextFileCommands::LoadTextFile(const QString &fileName)
{
    // Nothing changes unless the whole file has been read.
    const QString text = textfile::read(fileName);
    QTextEdit &memo = *form_.memo();
    replaceText(memo, text);
    nameFile(fileName);
    memo.moveCursor(QTextCursor::Start);
    setModified(memo, false);
}

void TextFileCommands::nameFile(const QString &fileName)
{
    textFileName_ = fileName;
    form_.setWindowTitle(QFileInfo(fileName).fileName());
}

void TextFileCommands::Close1Click()
{
    emptyText(*form_.memo());
}

void TextFileCommands::Save1Click()
{
    if (textFileName_ == kUntitled) {
        Saveas1Click();
        return;
    }
    QTextEdit &memo = *form_.memo();
    textfile::write(textFileName_, memo.toPlainText());
    setModified(memo, false);
}

void TextFileCommands::Saveas1Click()
{
    FileDialogRequest dialog;
    dialog.filter = QStringLiteral("テキストファイル(*.Txt)|*.Txt|軸組み計算ファイル(*.TVT)|*.TVT");
    dialog.filterIndex = 1;
    dialog.defaultExtension = QStringLiteral("Txt");
    dialog.fileName = textFileName_;
    const QString fileName = Dialogs::instance().saveFileName(&form_, dialog);
    if (fileName.isEmpty())
        return;
    nameFile(fileName);
    Save1Click();
}

void TextFileCommands::Exit1Click()
{
    // The text is discarded, so the close question is not asked.
    emptyText(*form_.memo());
    form_.close();
}

bool TextFileCommands::FormCloseQuery()
{
    if (!isModified(*form_.memo()))
        return true;
    switch (Dialogs::instance().confirm(&form_,
                                        QStringLiteral("Save Changes To %1?").arg(textFileName_))) {
    case Dialogs::Answer::Cancel: return false;
    case Dialogs::Answer::Yes:
        // An untitled text asks for a name; cancelling that still closes.
        Save1Click();
        return true;
    case Dialogs::Answer::No: return true;
    }
    return false;
}

void TextFileCommands::FormClose()
{
    emptyText(*form_.memo());
}

TextFileCommands &textFileCommands(const Form2 &form)
{
    auto *commands = form.findChild<TextFileCommands *>(QLatin1String(kObjectName));
    if (!commands)
        throw std::logic_error("the document window has no text file commands");
    return *commands;
}

} // namespace tarvik::docwin
