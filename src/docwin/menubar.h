#pragma once
// The document window's own menu bar MainMenu1 ("&File", "&Edit",
// "&Character", "Option(&O)") and the text page's context menu PopupMenu1.
// The items are found by their names; the folders' set-ups connect them.

class QAction;
class QMenu;

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

// Builds both menus on the window (the context menu on Memo1).
void buildMenus(Form2 &form);

// The item or menu with that name; throws std::logic_error when missing.
QAction *action(const Form2 &form, const char *name);
QMenu *menu(const Form2 &form, const char *name);

} // namespace tarvik::docwin
