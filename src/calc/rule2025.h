#pragma once
// The wall-quantity rule in force since April 2025 (令和7年4月施行).
//
// The sheet keeps its fields (areas, lengths, results); the rule's own inputs
// live in a Rule2025 that the project keeps beside the record:
//
//   Edit2, Edit3 x Lw2, Lw1 / 100     -> Edit5, Edit6     (rounded up to 0.01)
//   Edit7..Edit10 x wind coefficient  -> Edit13..Edit16   (rounded up to 0.01)
//   larger of the two                 -> Edit17..Edit20, Edit50..Edit53
//   lengths x min(multiplier, 7.0)    -> StrGrid1, added types (each rounded down)
//   bearing sum + min(quasi sum, half the required length) -> Edit46..Edit49
//
// Everything is computed exactly in decimal from the typed texts, so 2.3 x
// 0.5 is 1.15. The results are written as the sheet's padded number texts.

#include "calc/decimal.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace tarvik {

class FieldStore;

// Which rule a project is checked by.
enum class WallRule {
    Before2025, // 令和7年改正前: the coefficients of the building kind
    Since2025,  // 令和7年4月施行: Lw per storey
};

// Columns of the frame-length page and of StrGrid1.
inline constexpr int kLengthColumns = 4; // span 2F, span 1F, girder 2F, girder 1F

// A wall type of the user's own, or a quasi-bearing wall (準耐力壁等): a name,
// a multiplier and the four lengths laid, all as typed.
struct ExtraWall {
    QString name;
    QString multiplier;
    std::array<QString, kLengthColumns> lengths;

    friend bool operator==(const ExtraWall &, const ExtraWall &) = default;
};

struct Rule2025 {
    QString lw2; // cm/㎡; empty for a one-storey house
    QString lw1;
    QString windCoefficient = QStringLiteral("0.50");
    QList<ExtraWall> addedTypes;
    QList<ExtraWall> quasiWalls;

    friend bool operator==(const Rule2025 &, const Rule2025 &) = default;
};

// The rule a project is checked by, with the new rule's own inputs (kept,
// unused, while the older rule is chosen).
struct ProjectRule {
    WallRule rule = WallRule::Before2025;
    Rule2025 values;
    // Where Lw comes from, as the reports' Table 2 note names it (see
    // calc/lwbasis.h); empty: typed.
    QString lwBasis;

    bool since2025() const { return rule == WallRule::Since2025; }
};

// The highest multiplier a wall counts with.
Decimal MultiplierCap();
// min(m, 7.0).
Decimal CountedMultiplier(const Decimal &multiplier);
// A multiplier as the reports show it, with at least one decimal: "7.0",
// "2.5", "1.25".
QString MultiplierText(const Decimal &multiplier);
// A length as the sheet shows it: its padded number text (" 5.00").
QString LengthText(const Decimal &length);

// The largest Lw (cm/㎡) taken: far above any house's (some 15 to 60 under
// the rule), so that a slip of the keyboard ("2000", "1e30") is refused
// rather than carried into the results.
Decimal LwMax();

// Reads an Lw text: a number above 0, at most LwMax(), with at most two
// decimals. Throws a GeneralError naming `label` ("１階のLw(cm/㎡)", "--lw1")
// that says which of these the text fails; a value beyond any reach ("1e300")
// is out of range, not "no number".
Decimal ReadLw(const QString &text, const QString &label);

// Reads the wind value: 0.50 to 0.75 with at most two decimals. Throws a
// GeneralError naming it and the field WindEdit.
Decimal ReadWindCoefficient(const QString &text);

// Reads and checks the rule's own values with ReadLw and ReadWindCoefficient
// (Lw2 may be empty only when the 2F floor area is zero); the error names the
// value and the field that holds it (LwEdit2, LwEdit1, WindEdit).
struct Rule2025Values {
    bool oneStorey = false;
    Decimal lw2;
    Decimal lw1;
    Decimal wind;
};
Rule2025Values ReadRule2025Values(const FieldStore &sheet, const Rule2025 &rule);

// The required lengths under the new rule, written in the order of the older
// rule's routine. Nothing is written when a value of the rule is wrong; a
// field of the sheet that is not a number stops it at that step.
void CalcRequiredLength2025(FieldStore &sheet, const Rule2025 &rule);

// What the existing-length calculation counted beyond the sheet's fields.
struct ExtraWallResult {
    Decimal counted; // the multiplier counted: min(m, 7.0)
    bool capped = false;
    std::array<Decimal, kLengthColumns> products;
};

// A length column's name: "2F張り間", "1F張り間", "2Fけた行", "1Fけた行".
QString LengthColumnName(int column);

// One added type or quasi-bearing wall counted: min(m, 7.0) and each length
// times it, rounded down (an empty length counts 0). Throws a GeneralError
// naming the wall ("追加の壁1", "準耐力壁等「腰壁」", after kind and index) and
// the column ("追加の壁「X」 2F張り間の長さ: 数値を入力してください") when
// the multiplier or a length is no number, below zero or beyond reach.
ExtraWallResult CountExtraWall(const ExtraWall &wall, const QString &kind, int index);

// What quasi-bearing walls count at most: half the required length, rounded
// down to 0.01 (zero for a required length below zero).
Decimal QuasiCap(const Decimal &required);

struct Existing2025 {
    QList<ExtraWallResult> addedTypes;
    QList<ExtraWallResult> quasiWalls;
    std::array<Decimal, kLengthColumns> bearing;      // types 1..6 and the added types
    std::array<Decimal, kLengthColumns> quasiSum;     // every quasi-bearing product
    std::array<Decimal, kLengthColumns> quasiCap;     // half the required length, rounded down
    std::array<Decimal, kLengthColumns> quasiCounted; // min(quasiSum, quasiCap)
    std::array<Decimal, kLengthColumns> total;        // bearing + quasiCounted
    std::array<bool, kLengthColumns> isShort{};
};

// The existing lengths and verdicts under the new rule: fills StrGrid1 rows
// 1..6 and the totals, colours short totals and reports each column through
// notify with the sheet's verdict texts, in column order, as the older rule
// does. Required lengths are read from Edit50..Edit53.
Existing2025 CalcExistingLength2025(FieldStore &sheet, const Rule2025 &rule,
                                    const std::function<void(const QString &)> &notify);

} // namespace tarvik
