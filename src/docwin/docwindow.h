#pragma once
// The document window's own parts: its menu bar, the text page and its file,
// the zoom bar, the wall-ratio page, the editing commands and the closing.

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

void setupDocumentWindow(Form2 &form);

} // namespace tarvik::docwin
