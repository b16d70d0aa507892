#pragma once
// The document window's own parts: its menu bar, the text page and its file,
// the zoom bar, the wall-ratio page, the editing commands and the closing.

#include <QRect>
#include <QSize>

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

// The window's bounds, frame and title bar included. First shown at
// kInitialBounds; the user can drag it to at least kMinimumSize, at most the
// screen's width by kMaximumHeight; maximised it spans the screen's width,
// kMaximisedHeight high at kMaximisedTop, below the command window.
inline constexpr QRect kInitialBounds(82, 149, 707, 443);
inline constexpr QSize kMinimumSize(550, 400);
inline constexpr int kMaximumHeight = 500;
inline constexpr int kMaximisedTop = 92;
inline constexpr int kMaximisedHeight = 480;

void setupDocumentWindow(Form2 &form);

} // namespace tarvik::docwin
