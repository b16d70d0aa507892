#include "calc/lwassistant.h"

#include "calc/rule2025.h"
#include "core/errors.h"

#include <cmath>
#include <cstdio>

namespace tarvik {

namespace {

constexpr double kCapacityPerCm = 0.0196; // kN per cm of wall of multiplier 1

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
        if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            return fail(QStringLiteral("%1 は指数を使わずに入力してください").arg(label));
        return fail(outOfRange);
    } catch (const Error &) {
        return fail(QStringLiteral("%1 に数値を入力してください").arg(label));
    }
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return fail(QStringLiteral("%1 は指数を使わずに入力してください").arg(label));
    if (value.sign() <= 0 || value > limits.max)
        return fail(outOfRange);
    if (value.decimals() > limits.decimals)
        return fail(
            QStringLiteral("%1 は小数%2桁までの値にしてください").arg(label).arg(limits.decimals));
    return value.toDouble();
}

Decimal RoundUpLw(double value)
{
    // Work in units of 1e-9 so that the noise of the binary formula does not
    // push an exact hundredth up by one.
    const double nano = std::round(value * 1e9);
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", nano);
    return Decimal::fromText(QString::fromLatin1(text)).shifted(9).ceilTo(2);
}

LwResult ComputeLw(const LwInput &in)
{
    LwResult out;
    auto fail = [&out](const QString &message) {
        out.error = message;
        return out;
    };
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
        if (in.weight2 > in.weight1)
            return fail(QStringLiteral("Σw2 が Σw1 より大きくなっています"));
    }

    out.t = 0.03 * in.height;
    out.lw1 = in.co * in.weight1 / (kCapacityPerCm * in.area1);
    out.adopted1 = RoundUpLw(out.lw1);
    if (out.adopted1 > LwMax())
        return fail(lwTooLarge(QStringLiteral("Lw1"), QStringLiteral("Σw1 と Af1")));
    if (in.twoStoreys) {
        out.alpha2 = in.weight2 / in.weight1;
        out.a2 = 1 + (1 / std::sqrt(out.alpha2) - out.alpha2) * 2 * out.t / (1 + 3 * out.t);
        out.lw2 = out.a2 * in.co * in.weight2 / (kCapacityPerCm * in.area2);
        out.adopted2 = RoundUpLw(out.lw2);
        if (out.adopted2 > LwMax())
            return fail(lwTooLarge(QStringLiteral("Lw2"), QStringLiteral("Σw2 と Af2")));
    }
    return out;
}

} // namespace tarvik
