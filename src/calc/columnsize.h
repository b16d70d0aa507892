#pragma once
// 柱の小径: the smaller side a column needs under the rule in force since
// April 2025, as the official tool computes it (its method 2-1), from the
// building data:
//
//   w  (kN/㎡ of floor)   外周 2F or one storey: roof + 0.5 Wwall(h)
//                        外周 1F: roof + Wwall(h2) + (610 + 1300)/1000 + 0.5 Wwall(h1)
//                        内部: the same with the walls as gypsum only, 200 h / 2.8
//   a  = √( w Ae / ((1.1/3) Fc) × 1000 )  (mm),  Ae = 5.0 ㎡
//   l/a > 52.7:  de = (12 l² a² / 3000)^(1/4)          (long, λ > 100)
//   l/a < 8.66:  de = a                                (short, λ < 30)
//   otherwise:   de = l/75.05 + √((l/75.05)² + a²/1.3) (middle)
//   de = max(ROUNDUP(de), ROUNDUP(√12 l / 150))        (有効細長比 ≤ 150)
//   ratio 1/x, x = ROUNDDOWN(l / de, 1);  the column passes when its side ≥ de.
//
// l is the distance between horizontal members (mm): by default the storey
// height less 105 mm (2F, one storey) or 120 mm (1F of two storeys). The
// loads come from LwFromBuilding (roof, Wwall); w, a and the branch terms
// hold roots and are doubles, rounded up once by RoundUpBinary; l, the sizes,
// Fc and the ratio are exact decimals. The inner columns' load is the less
// certain part of the method.

#include "calc/buildingload.h"
#include "calc/lwfrombuilding.h"

#include <QList>
#include <QString>

namespace tarvik {

namespace column {
// Load area per column (㎡).
inline const Decimal kLoadArea = Decimal::fromInt(5);
// Long-term allowable stress = kLongTermFactor / kLongTermDivisor x Fc.
inline const Decimal kLongTermFactor = Decimal::fromUnits(11, 1);
inline const Decimal kLongTermDivisor = Decimal::fromInt(3);
// Fc (N/mm²) of すぎ 無等級, the default.
inline const Decimal kFcDefault = Decimal::fromUnits(177, 1);
// The buckling branches: l/a above kLongRatio is long (λ > 100), below
// kShortRatio short (λ < 30); in between the middle formula with its terms.
inline const Decimal kLongRatio = Decimal::fromUnits(527, 1);
inline const Decimal kShortRatio = Decimal::fromUnits(866, 2);
inline const Decimal kMiddleRatio = Decimal::fromUnits(7505, 2);
inline const Decimal kMiddleDivisor = Decimal::fromUnits(13, 1);
// de = (kLongFactor l² a² / kLongDivisor)^(1/4) in the long branch.
inline const Decimal kLongFactor = Decimal::fromInt(12);
inline const Decimal kLongDivisor = Decimal::fromInt(3000);
// Effective slenderness √12 l / de at most kSlendernessLimit.
inline const Decimal kSlendernessSquare = Decimal::fromInt(12);
inline const Decimal kSlendernessLimit = Decimal::fromInt(150);
// l = storey height − these (mm) by default.
inline const Decimal kClearanceUpper = Decimal::fromInt(105); // 2F and one storey
inline const Decimal kClearanceLower = Decimal::fromInt(120); // 1F of two storeys
// The column side by default, and the usual choices (mm).
inline const Decimal kSize105 = Decimal::fromInt(105);
inline const Decimal kSize120 = Decimal::fromInt(120);
// mm per m.
inline const Decimal kMillimetresPerMetre = Decimal::fromInt(1000);
} // namespace column

// The check's inputs as typed; the block key "columns" stores these texts.
// An empty text means its default (Fc 17.7, side 105 mm, l from the storey
// height).
struct Columns {
    QString fc;
    QString size2;
    QString size1;
    QString clearHeight2;
    QString clearHeight1;

    bool isEmpty() const
    {
        return fc.isEmpty() && size2.isEmpty() && size1.isEmpty() && clearHeight2.isEmpty() &&
               clearHeight1.isEmpty();
    }
    friend bool operator==(const Columns &, const Columns &) = default;
};

// The label of each field ("fc", "size2", ...), as the page and the messages
// name it.
QString ColumnFieldLabel(const QString &key);

// The inputs read and checked, defaults filled in.
struct ColumnValues {
    Decimal fc;
    Decimal size2; // mm (two storeys only)
    Decimal size1;
    Decimal l2; // mm (two storeys only)
    Decimal l1;
};

// Reads the texts against the checked building data; throws a GeneralError
// naming the field (柱の小径「…」(key)) for a text that is no plain number or
// a value out of range, also when a default l would not be above zero.
ColumnValues ReadColumns(const Columns &columns, const BuildingValues &building, bool twoStoreys);

enum class ColumnPosition { Perimeter, Inner };
enum class ColumnBranch { Short, Middle, Long };

// The size one column needs for the load w (kN/㎡ of floor), l (mm) and Fc.
struct ColumnSizing {
    double a = 0; // mm
    ColumnBranch branch = ColumnBranch::Long;
    double buckling = 0; // de of the branch before rounding, mm
    Decimal bucklingSize; // ROUNDUP(buckling), mm
    Decimal slender;     // ROUNDUP(√12 l / 150), mm
    Decimal de;          // the required side, mm
    Decimal ratio;       // x of 1/x, one decimal
};
ColumnSizing SizeColumn(double w, const Decimal &l, const Decimal &fc);

// One column of the check.
struct ColumnCheck {
    int storey = 1; // 2 or 1
    ColumnPosition position = ColumnPosition::Perimeter;
    double w = 0; // kN/㎡
    Decimal l;    // mm
    ColumnSizing sizing;
    Decimal size; // the column's side, mm
    bool ok = false;
};

// The checks of 2F (two storeys) and 1F, each 外周 then 内部, from the loads
// of the building data.
QList<ColumnCheck> CheckColumns(const BuildingValues &building, const LwFromBuilding &loads,
                                const ColumnValues &columns);

// Reads the building data, the sheet's floor area texts (Edit2, Edit3) and
// the check's texts, and checks; throws a GeneralError naming the field.
QList<ColumnCheck> CheckColumns(const Building &building, const Columns &columns,
                                const QString &area2Text, const QString &area1Text);

// Names and shown values: "2F"/"1F", "perimeter"/"inner", "short"/"middle"/
// "long" for files and the tool; "外周"/"内部", "短柱"/"中間"/"長柱" on screen;
// w to 0.001, a to 0.1, the ratio as "1/34.4".
QString ColumnStoreyKey(int storey);
QString ColumnPositionKey(ColumnPosition position);
QString ColumnPositionName(ColumnPosition position);
QString ColumnBranchKey(ColumnBranch branch);
QString ColumnBranchName(ColumnBranch branch);
QString ColumnLoadText(double w);
QString ColumnAText(double a);
QString ColumnRatioText(const Decimal &ratio);

// One line per storey, 2F first, for the larger need of its positions:
// "2階 柱の小径 105mm ≥ 84mm ＯＫ", "1階 柱の小径 104.9mm < 105mm ＮＧ".
QStringList ColumnStoreyLines(const QList<ColumnCheck> &checks);

} // namespace tarvik
