/*
 * Computes the required wall length per floor area, Lw, for one or two storeys from typed building
 * data. The overload for LwWeights reads the texts through ReadLwInput, collects the first error
 * and, when there is none, passes the numbers to the overload for LwInput, which does the
 * arithmetic. Errors travel as message texts in LwResult rather than as exceptions, so a caller
 * must look at error before using the numbers. LwFieldText formats a decimal for display.
 */
#include "calc/lwassistant.h"

#include "calc/rule2025.h"
#include "calc/buildingload.h"
#include "core/errors.h"

#include <cmath>

namespace tarvik {

namespace {

const double kCapacityPerCm = load::kCapacityPerCm.toDouble();

// The upper bound, the unit named in the message and the most decimals allowed for one kind of
// input.
struct InputLimits {
    Decimal max;
    QString unit;
    int decimals;
};

InputLimits limitsOf(LwInputKind kind)
{
    switch (kind) {
    case LwInputKind::Height: return {Decimal::fromInt(20), QStringLiteral("m"), 3};
    case LwInputKind::Weight: return {Decimal::fromInt(10000), QStringLiteral("kN"), 3};
    // Leaves the switch for the return below it, which holds the area limits.
    case LwInputKind::Area: break;
    }
    return {Decimal::fromInt(1000), QStringLiteral("㎡"), 2};
}

// An adopted Lw the sheet would refuse.
QString lwTooLarge(const QString &name, const QString &inputs)
{
    return QStringLiteral("%1 が %2 cm/㎡ を超えます。%3 を確かめてください")
        .arg(name, LwMax().toString(), inputs);
}

} // namespace

double ReadLwInput(const QString &text, const QString &label, LwInputKind kind, QString &error)
{
    // Keeps a message that is already there, so a chain of reads sharing one error string reports
    // the first bad field. The 0.0 is only a filler.
    const auto fail = [&error](const QString &message) {
        if (error.isEmpty())
            error = message;
        return 0.0;
    };
    const InputLimits limits = limitsOf(kind);
    const QString outOfRange = QStringLiteral("%1 は0より大きく%2%3以下の値にしてください")
                                   .arg(label, limits.max.toString(), limits.unit);
    Decimal value;
    try {
        value = Decimal::fromText(text);
    } catch (const OverflowError &) {
        // A number too large to hold may be written with an exponent; the exponent is then named
        // as the cause, not the range.
        if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            return fail(QStringLiteral("%1 は指数を使わずに入力してください").arg(label));
        return fail(outOfRange);
    } catch (const Error &) {
        return fail(QStringLiteral("%1 に数値を入力してください").arg(label));
    }
    // Refuses exponents even when the value itself would fit, such as "1e2".
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return fail(QStringLiteral("%1 は指数を使わずに入力してください").arg(label));
    if (value.sign() <= 0 || value > limits.max)
        return fail(outOfRange);
    // A height of 8.1234 has four decimals and is refused, though it lies within the range.
    if (value.decimals() > limits.decimals)
        return fail(
            QStringLiteral("%1 は小数%2桁までの値にしてください").arg(label).arg(limits.decimals));
    return value.toDouble();
}

Decimal RoundUpLw(double value)
{
    return RoundUpBinary(value, 2);
}

LwResult ComputeLw(const LwInput &in)
{
    LwResult out;
    // Returns a copy of out as filled so far: after a failure on Lw2, the Lw1 figures are still in
    // it.
    auto fail = [&out](const QString &message) {
        out.error = message;
        return out;
    };
    // Written as !(x > 0) rather than x <= 0, so that NaN is refused too.
    if (!(in.height > 0))
        return fail(QStringLiteral("建物の高さ h は0より大きい値にしてください"));
    if (!(in.co > 0))
        return fail(QStringLiteral("標準せん断力係数 Co は0より大きい値にしてください"));
    if (!(in.weight1 > 0))
        return fail(QStringLiteral("Σw1 は0より大きい値にしてください"));
    if (!(in.area1 > 0))
        return fail(QStringLiteral("Af1 は0より大きい値にしてください"));
    if (in.twoStoreys) {
        if (!(in.weight2 > 0))
            return fail(QStringLiteral("Σw2 は0より大きい値にしてください"));
        if (!(in.area2 > 0))
            return fail(QStringLiteral("Af2 は0より大きい値にしてください"));
        // Keeps alpha2 at 1 or below, which the formula for a2 needs in order not to fall under 1.
        if (in.weight2 > in.weight1)
            return fail(QStringLiteral("Σw2 が Σw1 より大きくなっています"));
    }

    out.t = 0.03 * in.height;
    out.lw1 = in.co * in.weight1 / (kCapacityPerCm * in.area1);
    out.adopted1 = RoundUpLw(out.lw1);
    // Tested after rounding, so a value that only rounding lifts over the limit is refused as
    // well.
    if (out.adopted1 > LwMax())
        return fail(lwTooLarge(QStringLiteral("Lw1"), QStringLiteral("Σw1 と Af1")));
    if (in.twoStoreys) {
        out.alpha2 = in.weight2 / in.weight1;
        // With h = 8, t is 0.24; for alpha2 = 0.25 this gives 1 + (2 - 0.25) * 0.48 / 1.72, about
        // 1.488. Equal weights give exactly 1.
        out.a2 = 1 + (1 / std::sqrt(out.alpha2) - out.alpha2) * 2 * out.t / (1 + 3 * out.t);
        out.lw2 = out.a2 * in.co * in.weight2 / (kCapacityPerCm * in.area2);
        out.adopted2 = RoundUpLw(out.lw2);
        if (out.adopted2 > LwMax())
            return fail(lwTooLarge(QStringLiteral("Lw2"), QStringLiteral("Σw2 と Af2")));
    }
    return out;
}

LwResult ComputeLw(const LwWeights &w)
{
    LwInput input;
    QString error;
    const auto read = [&error](const QString &text, const QString &label, LwInputKind kind) {
        return ReadLwInput(text, label, kind, error);
    };
    // Af2 empty or zero: one storey.
    bool upperFloor = !w.area2.trimmed().isEmpty();
    if (upperFloor) {
        try {
            // "0.00" counts as no upper floor, but a negative area does not and gets the range
            // message from read().
            upperFloor = !Decimal::fromText(w.area2).isZero();
        } catch (const Error &) {
            // read below, where the message names it
        }
    }
    input.twoStoreys = upperFloor;
    // The order of the reads decides which message wins: Af2, h, Co, Σw2, Σw1, Af1. For one storey
    // Σw2 isn't read, so its text can't cause an error.
    input.area2 = upperFloor ? read(w.area2, QStringLiteral("Af2"), LwInputKind::Area) : 0.0;
    input.height = read(w.height, QStringLiteral("建物の高さ h"), LwInputKind::Height);
    try {
        // Co is only parsed here, without the limits of ReadLwInput; the other overload checks
        // that it is above zero.
        input.co = Decimal::fromText(w.co).toDouble();
    } catch (const Error &) {
        if (error.isEmpty())
            error = QStringLiteral("Co に数値を入力してください");
    }
    if (input.twoStoreys)
        input.weight2 = read(w.weight2, QStringLiteral("Σw2"), LwInputKind::Weight);
    input.weight1 = read(w.weight1, QStringLiteral("Σw1"), LwInputKind::Weight);
    input.area1 = read(w.area1, QStringLiteral("Af1"), LwInputKind::Area);
    if (!error.isEmpty()) {
        LwResult result;
        result.error = error;
        return result;
    }
    return ComputeLw(input);
}

QString LwFieldText(const Decimal &value)
{
    const QString plain = value.toString();
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        return plain + QStringLiteral(".00");
    // "12.5" has its point at index 2 and is filled up to 5 characters, "12.50". leftJustified
    // doesn't shorten, so further decimals stay.
    return plain.leftJustified(point + 3, QLatin1Char('0'));
}

} // namespace tarvik
