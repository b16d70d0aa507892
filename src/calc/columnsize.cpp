/*
 * Works out the side each column position needs under its vertical load and compares it with the
 * side entered. The CheckColumns overload that takes texts computes the loads first, because their
 * twoStoreys flag decides which building and column fields are read. It then passes the checked
 * values to the other overload, which forms one load per position and sizes each column through
 * SizeColumn. The remaining functions turn results into keys, screen names and summary lines. Bad
 * input leaves as a GeneralError naming the field, so no partial list is returned.
 */
#include "calc/columnsize.h"

#include "core/errors.h"

#include <cmath>

namespace tarvik {

namespace {

// What the fields accept. Limits of sensible input, not numbers of the rule.
const Decimal kMaxFc = Decimal::fromInt(100);
const Decimal kMaxSize = Decimal::fromInt(1000);
const Decimal kMaxClearHeight = Decimal::fromInt(10000);
constexpr int kFcDecimals = 2;
constexpr int kLengthDecimals = 1;
// Branch comparisons drop the binary noise below this many decimals of l/a.
constexpr int kRatioDecimals = 9;

QString fieldName(const QString &key)
{
    return QStringLiteral("柱の小径「%1」(%2)").arg(ColumnFieldLabel(key), key);
}

[[noreturn]] void fail(const QString &key, const QString &what)
{
    throw GeneralError(QStringLiteral("%1: %2").arg(fieldName(key), what));
}

// The typed value above zero and at most high, or the default for an empty
// text.
Decimal readOr(const QString &text, const QString &key, int decimals, const Decimal &high,
               const Decimal &fallback)
{
    // A text of blanks counts as empty. The default is returned without the range check, which is
    // why readClearHeight tests its own default beforehand.
    if (text.trimmed().isEmpty())
        return fallback;
    const Decimal value = ReadPlainNumber(text, fieldName(key), decimals);
    if (value.sign() <= 0 || value > high)
        fail(key, QStringLiteral("0より大きく%1以下の数値にしてください").arg(high.toString()));
    return value;
}

Decimal readClearHeight(const QString &text, const QString &key, const Decimal &storeyHeight,
                        const Decimal &clearance)
{
    // The storey height is in metres and l in millimetres: 2.9 m less 105 mm gives 2900 - 105 =
    // 2795.
    const Decimal fallback = storeyHeight * column::kMillimetresPerMetre - clearance;
    // The default matters only when nothing was typed. A typed distance is accepted even if the
    // storey height would give no usable default.
    if (text.trimmed().isEmpty() && fallback.sign() <= 0)
        fail(key,
             QStringLiteral("階高−%1mmが0以下です。入力してください").arg(clearance.toString()));
    return readOr(text, key, kLengthDecimals, kMaxClearHeight, fallback);
}

double toDouble(const Decimal &d)
{
    return d.toDouble();
}

// Sizes one column and records its inputs beside the result, so that the display needs no second
// calculation. A side exactly equal to de passes.
ColumnCheck check(int storey, ColumnPosition position, double w, const Decimal &l,
                  const Decimal &fc, const Decimal &size)
{
    ColumnCheck c;
    c.storey = storey;
    c.position = position;
    c.w = w;
    c.l = l;
    c.sizing = SizeColumn(w, l, fc);
    c.size = size;
    c.ok = size >= c.sizing.de;
    return c;
}

QString oneDecimal(const Decimal &value)
{
    // Keeps the decimal place of a whole ratio, so 34 is shown as 34.0.
    return value.decimals() == 0 ? value.toString() + QStringLiteral(".0") : value.toString();
}

} // namespace

QString ColumnFieldLabel(const QString &key)
{
    static const QList<std::pair<QString, QString>> labels{
        {QStringLiteral("fc"), QStringLiteral("Fc(N/mm²)")},
        {QStringLiteral("size2"), QStringLiteral("２階の柱の小径(mm)")},
        {QStringLiteral("size1"), QStringLiteral("１階の柱の小径(mm)")},
        {QStringLiteral("clearHeight2"), QStringLiteral("２階の横架材間距離(mm)")},
        {QStringLiteral("clearHeight1"), QStringLiteral("１階の横架材間距離(mm)")},
    };
    for (const auto &[k, label] : labels) {
        if (k == key)
            return label;
    }
    // An unknown key is returned as its own label, so a message can still name the field.
    return key;
}

ColumnValues ReadColumns(const Columns &c, const BuildingValues &b, bool twoStoreys)
{
    ColumnValues v;
    v.fc = readOr(c.fc, QStringLiteral("fc"), kFcDecimals, kMaxFc, column::kFcDefault);
    // With one storey the 2F texts are not read at all: a bad text there raises no error, and
    // size2 and l2 stay zero. The 1F default distance then uses the upper clearance.
    if (twoStoreys) {
        v.size2 =
            readOr(c.size2, QStringLiteral("size2"), kLengthDecimals, kMaxSize, column::kSize105);
        v.l2 = readClearHeight(c.clearHeight2, QStringLiteral("clearHeight2"), b.storeyHeight2,
                               column::kClearanceUpper);
    }
    v.size1 = readOr(c.size1, QStringLiteral("size1"), kLengthDecimals, kMaxSize, column::kSize105);
    v.l1 = readClearHeight(c.clearHeight1, QStringLiteral("clearHeight1"), b.storeyHeight1,
                           twoStoreys ? column::kClearanceLower : column::kClearanceUpper);
    return v;
}

// For w = 1, l = 2795 and Fc = 17.7 the allowable stress is 6.49 and a = √(5000 / 6.49) = 27.76.
// Then l/a is about 100.7, the long branch, whose formula gives 70.05, rounded up to 71. The
// slenderness limit needs 64.55, rounded up to 65. So de is 71 and the ratio is 2795 / 71 = 39.36,
// cut to 39.3.
ColumnSizing SizeColumn(double w, const Decimal &l, const Decimal &fc)
{
    ColumnSizing s;
    const double ld = toDouble(l);
    const double allowable =
        toDouble(column::kLongTermFactor) / toDouble(column::kLongTermDivisor) * toDouble(fc);
    s.a = std::sqrt(w * toDouble(column::kLoadArea) / allowable * toDouble(load::kNewtonsPerKilo));
    // l/a against the branch limits, its binary noise dropped: at exactly
    // 52.7 or 8.66 the middle formula holds.
    const double ratio = s.a > 0 ? ld / s.a : HUGE_VAL;
    // A zero load makes a zero and the ratio infinite, which RoundBinary would reject with an
    // OverflowError. Such ratios skip the rounding and go straight to the long branch, where a = 0
    // gives a buckling size of 0 and the slenderness limit decides.
    const bool beyond = !(ratio < 1e9);
    const Decimal q = beyond ? Decimal() : RoundBinary(ratio, kRatioDecimals);
    if (beyond || q > column::kLongRatio) {
        s.branch = ColumnBranch::Long;
        s.buckling = std::pow(toDouble(column::kLongFactor) * ld * ld * s.a * s.a /
                                  toDouble(column::kLongDivisor),
                              0.25);
    } else if (q < column::kShortRatio) {
        s.branch = ColumnBranch::Short;
        s.buckling = s.a;
    } else {
        s.branch = ColumnBranch::Middle;
        // With l = 2780 and a = 100 the ratio is 27.8 and m is 37.04. The root is √(1372.1 +
        // 7692.3) = 95.21, so the size is 132.25 before rounding.
        const double m = ld / toDouble(column::kMiddleRatio);
        s.buckling = m + std::sqrt(m * m + s.a * s.a / toDouble(column::kMiddleDivisor));
    }
    s.slender = RoundUpBinary(std::sqrt(toDouble(column::kSlendernessSquare)) * ld /
                                  toDouble(column::kSlendernessLimit),
                              0);
    s.bucklingSize = RoundUpBinary(s.buckling, 0);
    // Both candidates are already whole millimetres. Any l of a millimetre or more makes the
    // slenderness size at least 1, so the division below does not meet a zero. It negates l before
    // and after because DivideCeil rounds up, and two negations turn that into rounding down.
    s.de = larger(s.bucklingSize, s.slender);
    // ROUNDDOWN(l / de, 1), exactly.
    s.ratio = Decimal() - DivideCeil(Decimal() - l, s.de, 1);
    return s;
}

QList<ColumnCheck> CheckColumns(const BuildingValues &b, const LwFromBuilding &loads,
                                const ColumnValues &c)
{
    const double half = toDouble(load::kWallHalf);
    // Carried only by the 1F columns of a two-storey building. The sum is in N/㎡ and is divided to
    // match the kN/㎡ of the other loads: 610 + 1300 gives 1.91.
    const double floorAndLive =
        toDouble(load::kFloor + load::kLiveColumn) / toDouble(load::kNewtonsPerKilo);
    QList<ColumnCheck> out;
    if (loads.twoStoreys) {
        // Inner columns use the gypsum wall load from the storey height in place of the wall
        // loads. A 1F column carries the whole 2F wall load but half of its own storey's, so the
        // two heights must not be swapped.
        const double gypsum2 = InnerWallLoad(b.storeyHeight2);
        const double gypsum1 = InnerWallLoad(b.storeyHeight1);
        out << check(2, ColumnPosition::Perimeter, loads.roof + half * loads.wall2, c.l2, c.fc,
                     c.size2)
            << check(2, ColumnPosition::Inner, loads.roof + half * gypsum2, c.l2, c.fc, c.size2)
            << check(1, ColumnPosition::Perimeter,
                     loads.roof + loads.wall2 + floorAndLive + half * loads.wall1, c.l1, c.fc,
                     c.size1)
            << check(1, ColumnPosition::Inner, loads.roof + gypsum2 + floorAndLive + half * gypsum1,
                     c.l1, c.fc, c.size1);
    } else {
        out << check(1, ColumnPosition::Perimeter, loads.roof + half * loads.wall1, c.l1, c.fc,
                     c.size1)
            << check(1, ColumnPosition::Inner, loads.roof + half * InnerWallLoad(b.storeyHeight1),
                     c.l1, c.fc, c.size1);
    }
    return out;
}

QList<ColumnCheck> CheckColumns(const Building &building, const Columns &columns,
                                const QString &area2Text, const QString &area1Text)
{
    // The loads come first because the storey count is taken from them. The same flag must reach
    // both readers, or the loads and the column values would describe different buildings.
    const LwFromBuilding loads = ComputeLwFromBuilding(building, area2Text, area1Text);
    const BuildingValues values = ReadBuilding(building, loads.twoStoreys);
    return CheckColumns(values, loads, ReadColumns(columns, values, loads.twoStoreys));
}

QString ColumnStoreyKey(int storey)
{
    return storey == 2 ? QStringLiteral("2F") : QStringLiteral("1F");
}

QString ColumnPositionKey(ColumnPosition position)
{
    return position == ColumnPosition::Perimeter ? QStringLiteral("perimeter")
                                                 : QStringLiteral("inner");
}

QString ColumnPositionName(ColumnPosition position)
{
    return position == ColumnPosition::Perimeter ? QStringLiteral("外周") : QStringLiteral("内部");
}

QString ColumnBranchKey(ColumnBranch branch)
{
    switch (branch) {
    case ColumnBranch::Short: return QStringLiteral("short");
    case ColumnBranch::Middle: return QStringLiteral("middle");
    // Long leaves the switch for the final return, so the function returns a text on every path.
    case ColumnBranch::Long: break;
    }
    return QStringLiteral("long");
}

QString ColumnBranchName(ColumnBranch branch)
{
    switch (branch) {
    case ColumnBranch::Short: return QStringLiteral("短柱");
    case ColumnBranch::Middle: return QStringLiteral("中間");
    case ColumnBranch::Long: break;
    }
    return QStringLiteral("長柱");
}

QString ColumnLoadText(double w)
{
    return ShownValue(w, 3);
}

QString ColumnAText(double a)
{
    return ShownValue(a, 1);
}

QString ColumnRatioText(const Decimal &ratio)
{
    return QStringLiteral("1/") + oneDecimal(ratio);
}

QStringList ColumnStoreyLines(const QList<ColumnCheck> &checks)
{
    QStringList lines;
    for (int storey : {2, 1}) {
        // Points into the caller's list, which stays unchanged while the line is built. On equal
        // needs the first check is kept, so with the order of CheckColumns the perimeter column
        // governs.
        const ColumnCheck *governing = nullptr;
        bool ok = true;
        for (const ColumnCheck &c : checks) {
            if (c.storey != storey)
                continue;
            ok = ok && c.ok;
            if (!governing || c.sizing.de > governing->sizing.de)
                governing = &c;
        }
        // A storey without checks gets no line, as 2F of a one-storey building.
        if (!governing)
            continue;
        // The storey is filled in first. The four texts then go in by one call, so that none of
        // them is searched for place markers.
        lines << QStringLiteral("%1階 柱の小径 %2mm %3 %4mm %5")
                     .arg(storey)
                     .arg(governing->size.toString(),
                          ok ? QStringLiteral("≥") : QStringLiteral("<"),
                          governing->sizing.de.toString(),
                          ok ? QStringLiteral("ＯＫ") : QStringLiteral("ＮＧ"));
    }
    return lines;
}

} // namespace tarvik
