#pragma once
// N値計算: the joint at the top and foot of a column at the end of a bearing
// wall, from the wall multipliers on the column's two sides.
//
//   one storey, or a 2F column:  N = A1·B1 − L
//   1F column under a 2F column: N = A1·B1 + A2·B2 − L
//
//   A   the difference of the multipliers on the two sides (one side only:
//       that multiplier) plus the brace correction; A2 is the A of the 2F
//       column above (0 when its uplift is carried down elsewhere)
//   B   0.8 at a corner column (出隅), 0.5 otherwise; B2 follows the 2F column
//   L   one storey or 2F: 0.4 at a corner, 0.6 otherwise;
//       1F of two storeys: 1.0 at a corner, 1.6 otherwise
//
// Everything is exact decimal arithmetic on the typed texts: multipliers are
// not capped at 7.0, A is not clamped at zero, and the joint is chosen from
// the exact N (0.6525 takes (は) although it shows as 0.65). Cases the rule
// does not settle (one brace's top and another brace's foot at the same
// column, a storey higher than 3.2 m) are refused with an NValueError naming
// the row, never guessed.
//
//   NColumn rows --CalcNValue(rows, i, heights)--> NValueResult (A, B, L, N, joint)

#include "calc/decimal.h"
#include "core/errors.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace tarvik {

// The storey a column stands in.
enum class NStorey {
    Ground, // 1F of a two-storey house
    Upper,  // 2F
    Single, // 平屋
};

enum class BraceSize { None, S15, S30, S45, S90 };
enum class BraceForm {
    Single, // 片筋かい
    Cross,  // たすき掛け
};
// Which end of a single brace meets this column.
enum class BraceEnd { Top, Foot };

struct Brace {
    BraceSize size = BraceSize::None;
    BraceForm form = BraceForm::Single;
    BraceEnd end = BraceEnd::Top;

    bool isNone() const { return size == BraceSize::None; }
    friend bool operator==(const Brace &, const Brace &) = default;
};

// The brace's code in files: "" for none, "30-single-top", "30-single-foot",
// "30-cross" (sizes 15, 30, 45, 90).
QString BraceCode(const Brace &brace);
// The brace of a code (surrounding blanks allowed); nullopt for anything else.
std::optional<Brace> BraceFromCode(const QString &code);

// "1F", "2F", "1" (one storey) in files.
QString StoreyCode(NStorey storey);
std::optional<NStorey> StoreyFromCode(const QString &code);
// "1階", "2階", "平屋".
QString StoreyLabel(NStorey storey);

// One column as typed: the multipliers as texts (empty = no wall on that
// side) and, for a 1F column, the name of the 2F column above (empty when
// its uplift is carried down elsewhere).
struct NColumn {
    QString name;
    NStorey storey = NStorey::Ground;
    bool corner = false;
    QString left;
    QString right;
    Brace leftBrace;
    Brace rightBrace;
    QString above;
    // Keys of its entry in the file that this version does not know, written
    // back as they were read.
    QJsonObject unknown;

    friend bool operator==(const NColumn &, const NColumn &) = default;
};

// The columns of a project, in the order of the page.
struct NValueData {
    QList<NColumn> columns;

    bool isEmpty() const { return columns.isEmpty(); }
    friend bool operator==(const NValueData &, const NValueData &) = default;
};

// The storey heights in metres as known to the project (empty when not
// given); a column in a storey higher than 3.2 m is refused.
struct StoreyHeights {
    QString upper;
    QString ground;
};

// The joints, in the order of their strength.
enum class Joint { I, Ro, Ha, Ni, Ho, He, To, Chi, Ri, Nu, Individual };

struct JointRow {
    Joint joint;
    const char16_t *symbol;      // "ち"; empty for Individual
    Decimal upper;               // the largest N the joint takes
    Decimal kN;                  // required strength
    const char16_t *description; // the hardware
};

// The joint table, (い) to (ぬ).
const QList<JointRow> &JointTable();
// The weakest joint whose upper limit is at least n; Individual above 5.6.
Joint JointFor(const Decimal &n);
const JointRow &RowOf(Joint joint); // not for Individual
// Above 5.6 the joint is designed individually for 5.3·N kN.
Decimal IndividualKN(const Decimal &n);
// The text shown for such a joint: "5.3×N kN 個別検討".
QString IndividualText();

// A refused or wrong row: "N値計算 3行目「X1-Y1」: reason".
class NValueError : public Error {
public:
    NValueError(int row, const QString &name, const QString &reason);
    int row() const { return row_; } // 0-based
    const QString &reason() const { return reason_; }

private:
    int row_;
    QString reason_;
};

// The brace correction of a column with these braces on its two sides.
// Throws a GeneralError (the reason alone) for a case the rule does not settle.
Decimal BraceCorrection(const Brace &left, const Brace &right);

struct NValueResult {
    Decimal a1;
    Decimal b1;
    std::optional<Decimal> a2; // 1F columns only (0 without a column above)
    std::optional<Decimal> b2; // only with a 2F column above
    Decimal l;
    Decimal n;
    Joint joint = Joint::I;
    Decimal kN;
    int aboveRow = -1; // the row of the 2F column above
};

// The N of row `row` of columns. Throws NValueError naming the row for a
// multiplier that is no number or below zero, a column above that is not a
// 2F row of the table (or names several), a column above given for a column
// that is not 1F, a brace case or storey height the rule does not settle.
NValueResult CalcNValue(const QList<NColumn> &columns, int row, const StoreyHeights &heights);
// Every row; the first refused row stops it.
QList<NValueResult> CalcNValues(const QList<NColumn> &columns, const StoreyHeights &heights);

// Texts as the page, the tool and the reports show them: A and N with two
// decimals (rounded half away from zero), B and L with one.
QString NValueText(const Decimal &value);
QString FactorText(const Decimal &value);
// The joint's symbol in brackets, "(ち)", or "" for Individual.
QString JointSymbolText(Joint joint);
QString JointDescription(const NValueResult &result);
// The required strength: "20", "3.4"; above 5.6 5.3·N rounded up to 0.01.
QString KNText(const NValueResult &result);

} // namespace tarvik
