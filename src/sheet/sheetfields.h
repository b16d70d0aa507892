#pragma once
// The sheet's fields: names, defaults and the fixed lists, shared by the
// in-memory sheet, the widgets and the tests.

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik::fields {

inline const QString kZero = QStringLiteral("00.00");

// Number fields: Edit2..Edit10, Edit13..Edit39, Edit46..Edit58.
QStringList numberFields();
// The edits that hold results; the user can neither focus nor change them.
QStringList resultFields();
// The default text of an edit or value box ("00.00", "1.0" for Edit54, ...).
QString defaultText(const QString &name);

inline const QString kCoefficientUpper = QStringLiteral("ZkeisuPl2");
inline const QString kCoefficientGround = QStringLiteral("ZkeisuPl1");

constexpr int kGridColumns = 4;
constexpr int kGridRows = 7;
// StrGrid1's caption row: " 2階", " 1階", " 2階", " 1階".
QString gridCaption(int column);

// ComboBox2's items, in order.
QStringList comboItems();

// The lengths laid, by wall type (1..6) and grid column (0 span 2F, 1 span 1F,
// 2 girder 2F, 3 girder 1F).
QString lengthField(int wallType, int column);
// The totals (Edit46..Edit49) and required lengths (Edit50..Edit53) by column.
QString totalField(int column);
QString requiredField(int column);

} // namespace tarvik::fields
