#pragma once
// The faces the program names ("ＭＳ ゴシック", "ＭＳ Ｐゴシック") and what
// stands in for them where they are missing: the IPA fonts, IPAGothic and
// IPAPGothic, so full-width characters stay two columns wide. One set-up
// serves every program (the GUI, the command-line tool, the tests): the
// stand-ins are installed the first time a font is made here, so no program
// can draw with others.

#include <QFont>
#include <QString>

namespace tarvik::fonts {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Installs the stand-ins. Only the first call does anything; the font makers
// below call it themselves.
void installSubstitutions();

// A font of the family at a height in pixels (the forms give their fonts in
// pixels, not points).
QFont pixelFont(const QString &family, int pixels, bool bold = false);

// A font of the family at a height in pixels for the checklist page, whose
// columns are laid out for the original faces' widths. IPAPGothic draws
// half-width letters and digits about a tenth wider than "ＭＳ Ｐゴシック"
// ("05.46" would run over the rule of its 100-pixel column at 9 points and
// 300 dpi), so where it stands in, the page condenses it to 90 %.
QFont pageFont(const QString &family, int pixels);

} // namespace tarvik::fonts
