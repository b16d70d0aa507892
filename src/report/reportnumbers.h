#pragma once
// Numbers as the 計算書 writes them: read from the sheet's texts exactly
// (report/../calc/decimal.h), written without the sheet's padding.

#include "calc/decimal.h"

#include <QString>
#include <optional>

namespace tarvik::reportnumbers {

// The value of a number text, or nothing when the text is no number.
std::optional<Decimal> valueOf(const QString &text);

// With two decimals at least: " 7.2" -> "7.20", "05.46" -> "5.46",
// "0.1834" -> "0.1834"; a text that is no number comes back trimmed.
QString fixed2(const QString &text);
QString fixed2(const Decimal &value);

// The shortest text of the value: "30.70" -> "30.7"; a text that is no
// number comes back trimmed.
QString plain(const QString &text);

// a / b cut toward zero to two decimals ("1.51"); empty when b is zero or
// either is no number.
QString ratioText(const QString &a, const QString &b);

// "―" for an empty text.
QString orDash(const QString &text);

} // namespace tarvik::reportnumbers
