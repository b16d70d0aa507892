/*
 * Creates the document window's menus as named Qt objects and finds them again by those names.
 * buildMenus() has to run before action() or menu(), which search the window's object tree and
 * throw when a name is not there. No command is connected here: an item does nothing until a
 * caller fetches it with action() and connects it. A name changed on one side alone therefore
 * still compiles and shows up as an exception at run time.
 */
#include "docwin/menubar.h"

#include "sheet/form2.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <stdexcept>

namespace tarvik::docwin {

namespace {

QMenu *addTopMenu(Form2 &form, const char *name, const QString &caption)
{
    QMenu *menu = form.menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    // The menu and the entry that opens it share one name: menu(form, "Edit1") gives the menu,
    // action(form, "Edit1") its entry in the bar. findChild tells the two apart by type.
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                 const QKeySequence &shortcut = {})
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
        // The window's key filter (editcommands) acts on these keys itself,
        // before the focused control; the shortcut is shown in the menu.
        item->setShortcutContext(Qt::WidgetShortcut);
    }
    return item;
}

void addSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

void buildMenus(Form2 &form)
{
    form.menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *file = addTopMenu(form, "file1", QStringLiteral("&File"));
    addItem(file, "Open1", QStringLiteral("&Open"));
    addItem(file, "Close1", QStringLiteral("&Close"));
    addItem(file, "Save1", QStringLiteral("&Save"));
    addItem(file, "Saveas1", QStringLiteral("Save &as.."));
    addItem(file, "Print1", QStringLiteral("&Print"));
    addItem(file, "PrintSetup1", QStringLiteral("P&rint Setup.."));
    addSeparator(file, "N1");
    addItem(file, "Exit1", QStringLiteral("E&xit"));

    QMenu *edit = addTopMenu(form, "Edit1", QStringLiteral("&Edit"));
    addItem(edit, "Cut1", QStringLiteral("Cu&t"), ctrl(Qt::Key_X));
    addItem(edit, "Copy1", QStringLiteral("&Copy"), ctrl(Qt::Key_C));
    addItem(edit, "Paste1", QStringLiteral("&Paste"), ctrl(Qt::Key_V));
    addItem(edit, "Delete1", QStringLiteral("De&lete"), ctrl(Qt::Key_D));
    addSeparator(edit, "N2");
    addItem(edit, "Selectall1", QStringLiteral("Select &all"), ctrl(Qt::Key_A));

    QMenu *character = addTopMenu(form, "Character1", QStringLiteral("&Character"));
    // A click toggles the item's own mark. No QActionGroup joins Left1, Right1 and Center1 here,
    // so checking one does not clear the other two.
    addItem(character, "Left1", QStringLiteral("&Left"))->setCheckable(true);
    addItem(character, "Right1", QStringLiteral("&Right"))->setCheckable(true);
    addItem(character, "Center1", QStringLiteral("&Center"))->setCheckable(true);
    addSeparator(character, "N3");
    addItem(character, "Waordwarp1", QStringLiteral("&Waord warp"))->setCheckable(true);
    addSeparator(character, "N4");
    addItem(character, "Font1", QStringLiteral("&Font..."));

    QMenu *option = addTopMenu(form, "Option1", QStringLiteral("Option(&O)"));
    addItem(option, "KOkuzi1", QStringLiteral("告示の計算をする"))->setCheckable(true);

    QTextEdit *memo = form.memo();
    // Being a child of the memo, the popup is deleted with it. Its items carry names of their own
    // (Cut2 beside Cut1), since a lookup by name must not meet two actions with the same one.
    auto *popup = new QMenu(memo);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    addItem(popup, "Cut2", QStringLiteral("Cut"));
    addItem(popup, "Copy2", QStringLiteral("Copy"));
    addItem(popup, "Paste2", QStringLiteral("Paste"));
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as QTextEdit this signal gives the position in the viewport's
    // coordinates, hence the mapping through viewport(). popup() returns at once and does not wait
    // for a choice.
    QObject::connect(memo, &QWidget::customContextMenuRequested, popup, [memo, popup](QPoint pos) {
        popup->popup(memo->viewport()->mapToGlobal(pos));
    });
}

QAction *action(const Form2 &form, const char *name)
{
    auto *found = form.findChild<QAction *>(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("document window item missing: ") + name);
    return found;
}

QMenu *menu(const Form2 &form, const char *name)
{
    auto *found = form.findChild<QMenu *>(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("document window menu missing: ") + name);
    return found;
}

} // namespace tarvik::docwin
