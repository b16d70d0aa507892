#pragma once
// The Windows faces the program names ("ＭＳ ゴシック", "ＭＳ Ｐゴシック") fall
// back to the IPA fonts where they are missing, so full-width characters stay
// two columns wide.

#include <QFont>
#include <QString>

namespace tarvik::fonts {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Call once after the application object exists.
void installSubstitutions();

// A font of the family at a height in pixels (the forms give their fonts in
// pixels, not points).
QFont pixelFont(const QString &family, int pixels, bool bold = false);

} // namespace tarvik::fonts
