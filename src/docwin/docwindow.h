#pragma once
// The document window's own parts: its menu bar, the text page and its file,
// the zoom bar, the wall-ratio page, the editing commands and the closing.

#include <QSize>

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

// The size the user can drag the window to: at least this, at most the
// screen's width by kMaximumHeight.
inline constexpr QSize kMinimumSize(550, 400);
inline constexpr int kMaximumHeight = 500;

void setupDocumentWindow(Form2 &form);

} // namespace tarvik::docwin
