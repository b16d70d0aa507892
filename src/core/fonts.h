#pragma once
// The Windows faces the program names ("ＭＳ ゴシック", "ＭＳ Ｐゴシック") fall
// back to the IPA fonts where they are missing, so full-width characters stay
// two columns wide.

#include <QString>

namespace tarvik::fonts {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Call once after the application object exists.
void installSubstitutions();

} // namespace tarvik::fonts
