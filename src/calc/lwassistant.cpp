#include "calc/lwassistant.h"

#include <cmath>
#include <cstdio>

namespace tarvik {

namespace {

constexpr double kCapacityPerCm = 0.0196; // kN per cm of wall of multiplier 1

} // namespace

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
    if (in.twoStoreys) {
        out.alpha2 = in.weight2 / in.weight1;
        out.a2 = 1 + (1 / std::sqrt(out.alpha2) - out.alpha2) * 2 * out.t / (1 + 3 * out.t);
        out.lw2 = out.a2 * in.co * in.weight2 / (kCapacityPerCm * in.area2);
        out.adopted2 = RoundUpLw(out.lw2);
    }
    return out;
}

} // namespace tarvik
