/*
 * Connects the edit items of the document window's menus to its memo and handles their keys. Menu
 * clicks and keys meet in the same actions: a key is caught by an application-wide event filter,
 * mapped to its menu item and triggered, so both take one path. The items' enabled state is
 * refreshed before a menu opens, before a key is acted on and, for paste, when the clipboard
 * changes. The commands act on the memo even when another control of the window has the focus.
 */
#include "docwin/editcommands.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "docwin/menubar.h"
#include "docwin/textpage.h"
#include "sheet/form2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>

namespace tarvik::docwin {

// The form owns this object as its QObject parent, so nothing else needs to delete it. The menu
// items must already exist, since they are looked up by name here.
EditCommands::EditCommands(Form2 &form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("EditCommands"));
    connectCommand(action(form, "Cut1"), this, [this] { Cut1Click(); });
    connectCommand(action(form, "Cut2"), this, [this] { Cut1Click(); });
    connectCommand(action(form, "Copy1"), this, [this] { Copy1Click(); });
    connectCommand(action(form, "Copy2"), this, [this] { Copy1Click(); });
    connectCommand(action(form, "Paste1"), this, [this] { Paste1Click(); });
    connectCommand(action(form, "Paste2"), this, [this] { Paste1Click(); });
    connectCommand(action(form, "Delete1"), this, [this] { Delete1Click(); });
    connectCommand(action(form, "Selectall1"), this, [this] { Selectall1Click(); });
    // One handler serves all three items; each lambda captures its own item so the handler knows
    // which was chosen.
    for (const char *name : {"Left1", "Right1", "Center1"}) {
        QAction *item = action(form, name);
        connectCommand(item, this, [this, item] { Left1Click(item); });
    }
    connectCommand(action(form, "Waordwarp1"), this, [this] { Waordwarp1Click(); });
    connectCommand(action(form, "Font1"), this, [this] { Font1Click(); });

    for (const char *name : {"Edit1", "PopupMenu1"})
        connect(menu(form, name), &QMenu::aboutToShow, this,
                [this] { runCommand([this] { Edit1Click(); }); });

    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { refreshPaste(); });
    refreshPaste();

    // The keys are seen by the application before any control of the window.
    qApp->installEventFilter(this);
}

void EditCommands::Edit1Click()
{
    const bool selection = form_.memo()->textCursor().hasSelection();
    for (const char *name : {"Cut1", "Copy1", "Delete1", "Cut2", "Copy2"})
        action(form_, name)->setEnabled(selection);
    refreshPaste();
    action(form_, "Selectall1")->setEnabled(true);
}

void EditCommands::refreshPaste()
{
    action(form_, "Paste1")->setEnabled(clipboardHoldsText());
    // Copies the first item's state, so both paste items agree and the clipboard is examined once.
    action(form_, "Paste2")->setEnabled(action(form_, "Paste1")->isEnabled());
}

void EditCommands::Cut1Click()
{
    form_.memo()->cut();
}

void EditCommands::Copy1Click()
{
    form_.memo()->copy();
}

void EditCommands::Paste1Click()
{
    // Asked again here rather than relying on the item's enabled state, so that a clipboard
    // without text leaves the selection alone.
    if (clipboardHoldsText())
        form_.memo()->paste();
}

void EditCommands::Delete1Click()
{
    // textCursor() returns a copy, so the changed cursor is handed back to the memo. Without a
    // selection nothing is removed.
    QTextCursor cursor = form_.memo()->textCursor();
    cursor.removeSelectedText();
    form_.memo()->setTextCursor(cursor);
}

void EditCommands::Selectall1Click()
{
    form_.memo()->selectAll();
}

// Clears all three check marks and then sets the sender's, so exactly one stays checked, even when
// the item chosen was already checked. The alignment is then read back from the marks.
void EditCommands::Left1Click(QAction *sender)
{
    QAction *left = action(form_, "Left1");
    QAction *right = action(form_, "Right1");
    QAction *center = action(form_, "Center1");
    for (QAction *item : {left, right, center})
        item->setChecked(false);
    sender->setChecked(true);

    Qt::Alignment alignment = Qt::AlignLeft;
    if (left->isChecked())
        alignment = Qt::AlignLeft;
    else if (right->isChecked())
        alignment = Qt::AlignRight;
    else if (center->isChecked())
        alignment = Qt::AlignHCenter;
    QTextDocument *document = form_.memo()->document();
    // The default option belongs to the document, so the alignment is not limited to the paragraph
    // at the cursor.
    QTextOption option = document->defaultTextOption();
    option.setAlignment(alignment);
    document->setDefaultTextOption(option);
}

void EditCommands::Waordwarp1Click()
{
    // The new state comes from the memo and not from the check mark, which is then set to match.
    const bool wrap = !wordWrap(*form_.memo());
    setWordWrap(*form_.memo(), wrap);
    action(form_, "Waordwarp1")->setChecked(wrap);
}

void EditCommands::Font1Click()
{
    QTextEdit &memo = *form_.memo();
    // The dialog gets local copies, so a false result leaves the memo's font and colour as they
    // were.
    QFont font = memo.font();
    QColor colour = textColour(memo);
    if (!Dialogs::instance().font(&form_, font, colour))
        return;
    setTextFont(memo, font);
    setTextColour(memo, colour);
}

QAction *EditCommands::shortcutItem(const QKeyEvent &event) const
{
    // The keypad flag is ignored, but any other extra modifier rules the key out: Ctrl+X matches,
    // Ctrl+Shift+X does not.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return nullptr;
    switch (event.key()) {
    case Qt::Key_X: return action(form_, "Cut1");
    case Qt::Key_C: return action(form_, "Copy1");
    case Qt::Key_V: return action(form_, "Paste1");
    case Qt::Key_D: return action(form_, "Delete1");
    case Qt::Key_A: return action(form_, "Selectall1");
    default: return nullptr;
    }
}

bool EditCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sits on the application and sees the keys of every window; those of other
    // windows, dialogs included, pass through untouched.
    if (!widget || widget->window() != &form_)
        return false;
    const auto &key = *static_cast<QKeyEvent *>(event);
    QAction *item = shortcutItem(key);
    // A control with this property set keeps Ctrl+A for itself instead of selecting the memo's
    // text.
    if (item == action(form_, "Selectall1") && widget->property("selectAllKey").toBool())
        return false;
    if (!item) {
        // A control's own paste key (Shift+Insert) pastes nothing, and
        // removes no selection, while the clipboard holds no text.
        return event->type() == QEvent::KeyPress && key.matches(QKeySequence::Paste) &&
               !clipboardHoldsText();
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so no shortcut of the control acts on it; the key
        // press that follows is handled below.
        event->accept();
        return true;
    }
    // A key opens no menu, so the enabled states may be stale and are refreshed first. Ctrl+X
    // without a selection then finds Cut1 disabled and does nothing, yet the key is still consumed
    // and does not reach the control.
    runCommand([this] { Edit1Click(); });
    if (item->isEnabled())
        item->trigger();
    return true;
}

} // namespace tarvik::docwin
