#pragma once
// The input sheet's two pages of the document window: TabSheet3
// "必要軸組長さ" and TabSheet4 "軸組長さ", every field at its place with its
// default, and the Enter key of the first length fields. A number field
// selects its whole text when it takes the focus, so typing replaces it.

class QLineEdit;
class QString;

namespace tarvik {

class Form2;

void setupInputPages(Form2 &form);

// The input field of that name on the document window's pages, or nullptr
// (no such field, or a result field, which cannot take the focus).
QLineEdit *inputField(Form2 &form, const QString &name);
// Shows the field's page and puts the focus in the field, its text selected.
void focusField(Form2 &form, QLineEdit &field);

} // namespace tarvik
