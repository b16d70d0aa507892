#pragma once
// The side-portion check (壁率比, the four-part method): for each storey and
// direction the two outer quarters of the plan, one grid row each.
//
//   SidePortionGrid (48 cell texts as typed, the option)
//     ──> CheckSidePortions (with the sheet's storey coefficients)
//     ──> SidePortionResult: the grid with columns 2 (when empty), 3, 5, 6
//         written, each row's values, each pair's ratio and verdict
//     ──> the wall-ratio page, the notice, Table 3 of the reports, the tool
//
// Columns of a row (grid columns 1..6): the area (an expression, cut to
// 0.01), the coefficient (empty, or filled by an earlier check: the storey's
// coefficient under the project's current rule, filled again at each check;
// typed: kept, and marked where it differs from the rule's),
// (a) = MulTrunc2(area, coefficient) as the sheet's number text, (b) (an
// expression, cut to 0.01), b/a formed exactly from (a) and (b) as shown and
// cut to two decimals, "○" when b/a exceeds 1 else "×".
// A pair is sufficient when both b/a exceed 1 or when the smaller b/a divided
// by the larger, cut to two decimals, is 0.5 or more.

#include "core/errors.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

constexpr int kSidePortionRows = 8;
constexpr int kSidePortionColumns = 6;
constexpr int kSidePortionPairs = 4;

// The grid columns 1..6, here 0..5.
enum SidePortionColumn {
    kSideArea = 0,
    kSideCoefficient = 1,
    kSideRequired = 2,
    kSideExisting = 3,
    kSideRatio = 4,
    kSideMark = 5,
};

// The wall-ratio page's entries as the user typed them. Rows in page order:
// 1F X1, 1F X2, 2F X1, 2F X2, 1F Y1, 1F Y2, 2F Y1, 2F Y2.
struct SidePortionGrid {
    std::array<std::array<QString, kSidePortionColumns>, kSidePortionRows> cells;
    bool option = false; // the option "告示の計算をする"
    // Per row: the coefficient was filled by the check, not typed; the next
    // check fills it again from the rule then in force.
    std::array<bool, kSidePortionRows> coefficientFilled{};
    // False for entries of a file from a version that did not record which
    // coefficients it filled; InferFilledCoefficients settles them.
    bool coefficientFilledKnown = true;

    // True when any cell holds more than blanks.
    bool hasEntries() const;
    // A row is filled when its area or its (b) holds more than blanks.
    bool rowFilled(int row) const;
    bool operator==(const SidePortionGrid &) const = default;
};

// "1F X1" .. "2F Y2".
QString SidePortionRowLabel(int row);

// One row's values as the reports show them.
struct SidePortionRow {
    bool filled = false;
    QString area;        // the area's value, "24.84"
    QString coefficient; // the coefficient as used, "0.29"
    // The coefficient was typed and differs from the one the rule gives
    // (ruleCoefficient); the reports mark it.
    bool coefficientDiffers = false;
    QString ruleCoefficient; // the rule's coefficient for the row's storey
    QString required;    // (a) as the sheet's number text, " 7.20"
    QString existing;    // (b)'s value, "10.92"
    QString ratio;       // b/a, "1.51"
    QString mark;        // "○" or "×"
};

// The verdict of one storey and direction.
struct SidePortionPair {
    int storey = 1;   // 1 or 2
    bool span = true; // 張り間 (X) or 桁行き (Y)
    bool checked = false;
    bool hasRatio = false;
    QString ratio; // the wall ratio, "0.42"; empty when both b/a are zero
    bool ok = false;
    // The pair's rows checked with a typed coefficient other than the rule's:
    // "2F Y1 0.29"; the rule's coefficient for the storey.
    QStringList typedCoefficients;
    QString ruleCoefficient;

    QString verdict() const; // "ＯＫ" / "ＮＧ"
    // "1階張り間方向の壁率比 0.42 ＮＧ", followed, when typed coefficients
    // differ from the rule's, by "（入力した係数で計算: 1F X1 0.29。基準の係数は 0.26）"
    QString message() const;
    // "1階張り間方向 壁率比 0.42 ＮＧ", with the same note
    QString line() const;
    // The note on typed coefficients, empty when there are none.
    QString coefficientNote() const;
};

struct SidePortionResult {
    SidePortionGrid grid; // the entries with the results written in
    std::array<SidePortionRow, kSidePortionRows> rows;
    std::array<SidePortionPair, kSidePortionPairs> pairs; // rows 0-1, 2-3, 4-5, 6-7

    bool anyChecked() const;
    bool anyShort() const;
    // The message of every checked pair, one per line.
    QString notice() const;
};

// A row that stops the check: "1F X1 (b)存在壁量: 式が読めません".
class SidePortionError : public Error {
public:
    explicit SidePortionError(const QString &message) : Error(message) {}
};

// How (a) = area x coefficient comes to 0.01: cut toward zero (MulTrunc2,
// the older rule) or rounded up exactly (the rule in force since April
// 2025, whose coefficient is Lw / 100).
enum class SideRequiredRounding { Truncate, Up };

// Runs the check. coefficient1F and coefficient2F are the texts used for a
// row whose coefficient is empty or was filled by an earlier check: the
// sheet's ZkeisuPl1 and ZkeisuPl2 under the older rule, Lw / 100 under the
// new one. A typed coefficient is used as typed.
// Throws SidePortionError for an expression without a value, a row whose (a)
// is zero and a pair with one row empty; nothing is written then.
SidePortionResult CheckSidePortions(const SidePortionGrid &grid, const QString &coefficient1F,
                                    const QString &coefficient2F,
                                    SideRequiredRounding rounding = SideRequiredRounding::Truncate);

// The results as the grid holds them, for a file that is not calculated
// again: the values are read from the stored texts and nothing is
// computed but each pair's ratio from the stored b/a. Never throws: a text
// without a value shows empty, a pair without two b/a has no verdict.
SidePortionResult StoredSidePortions(const SidePortionGrid &grid);

// For entries whose filled coefficients are not known (a file of an older
// version): a coefficient equal in value to its storey's coefficient on the
// sheet (ZkeisuPl1, ZkeisuPl2), which is what that version filled in, counts
// as filled; any other as typed. Entries already known are left alone.
void InferFilledCoefficients(SidePortionGrid &grid, const QString &sheetCoefficient1F,
                             const QString &sheetCoefficient2F);

} // namespace tarvik
