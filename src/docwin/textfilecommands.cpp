/*
 * Ties the File menu and the closing of the window to loading, saving and discarding the text
 * page. The file name, the last Original and the editor's modified flag are the shared state:
 * loading and saving bring them in line with the file, while emptying the text drops the Original
 * and leaves the name. Saving an untitled text goes through saveTextAs, which sets the name and
 * returns to saveText. The bool handed up from there tells FormCloseQuery whether the window may
 * close.
 */
#include "docwin/textfilecommands.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "core/cp932.h"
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
    // textFileCommands looks the object up by this name among the form's children, so it needs
    // both the name and the form as parent.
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
    textfile::Original loaded = textfile::load(fileName);
    QTextEdit &memo = *form_.memo();
    // Has to come before the move below, which takes the text out of loaded.
    replaceText(memo, loaded.text);
    original_ = std::move(loaded);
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
    original_ = {};
}

void TextFileCommands::Save1Click()
{
    saveText();
}

bool TextFileCommands::saveText()
{
    if (textFileName_ == kUntitled)
        return saveTextAs();
    QTextEdit &memo = *form_.memo();
    const QString text = memo.toPlainText();
    if (!mayWriteUnmappable(text))
        return false;
    // If the write throws, original_ and the modified flag stay as they were, so the text still
    // counts as unsaved.
    original_ = textfile::write(textFileName_, text, original_);
    setModified(memo, false);
    return true;
}

bool TextFileCommands::mayWriteUnmappable(const QString &text)
{
    const QStringList unmappable = cp932::unmappable(text);
    if (unmappable.isEmpty())
        return true;
    constexpr int kListed = 20;
    // Lists at most 20 characters and counts the rest: with 23, the first 20 are followed by " ほか
    // 3 文字".
    QString listed = unmappable.mid(0, kListed).join(QLatin1Char(' '));
    if (unmappable.size() > kListed)
        listed += QStringLiteral(" ほか %1 文字").arg(unmappable.size() - kListed);
    // Both values go into one arg call, so a "%2" inside the file name is not taken for a
    // placeholder.
    const QString question =
        QStringLiteral("次の文字は %1 に保存できません: %2\n"
                       "保存すると、これらの文字はそれぞれ \"?\" になります。保存しますか?")
            .arg(textFileName_, listed);
    return Dialogs::instance().confirm(&form_, question) == Dialogs::Answer::Yes;
}

void TextFileCommands::Saveas1Click()
{
    saveTextAs();
}

bool TextFileCommands::saveTextAs()
{
    FileDialogRequest dialog;
    dialog.filter = QStringLiteral("テキストファイル(*.Txt)|*.Txt|軸組み計算ファイル(*.TVT)|*.TVT");
    dialog.filterIndex = 1;
    dialog.defaultExtension = QStringLiteral("Txt");
    dialog.fileName = textFileName_;
    const QString fileName = Dialogs::instance().saveFileName(&form_, dialog);
    // Cancelling gives true although nothing was written, because false is what holds the window
    // open.
    if (fileName.isEmpty())
        return true;
    // The name must be set first: saveText tests it, writes to it and shows it in the question
    // about lost characters.
    nameFile(fileName);
    return saveText();
}

void TextFileCommands::Exit1Click()
{
    // The text is discarded, so the close question is not asked.
    emptyText(*form_.memo());
    original_ = {};
    // emptyText has cleared the modified flag by now, and that flag is what FormCloseQuery tests.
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
        // Declining to lose the characters the file cannot hold keeps the
        // window open with its text.
        return saveText();
    case Dialogs::Answer::No: return true;
    }
    // Reached only for an answer outside the three cases; the window then stays open.
    return false;
}

void TextFileCommands::FormClose()
{
    emptyText(*form_.memo());
    original_ = {};
}

TextFileCommands &textFileCommands(const Form2 &form)
{
    auto *commands = form.findChild<TextFileCommands *>(QLatin1String(kObjectName));
    if (!commands)
        throw std::logic_error("the document window has no text file commands");
    return *commands;
}

} // namespace tarvik::docwin
