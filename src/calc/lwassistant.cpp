#include "calc/lwassistant.h"

#include "calc/buildingload.h"
#include "core/errors.h"

#include <cmath>

namespace tarvik {

namespace {

const double kCapacityPerCm = load::kCapacityPerCm.toDouble();

} // namespace

Decimal RoundUpLw(double value)
{
    return RoundUpBinary(value, 2);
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

LwResult ComputeLw(const LwWeights &w)
{
    LwInput input;
    QString error;
    const auto read = [&error](const QString &text, const QString &label) {
        try {
            return Decimal::fromText(text).toDouble();
        } catch (const Error &) {
            if (error.isEmpty())
                error = QStringLiteral("%1 に数値を入力してください").arg(label);
            return 0.0;
        }
    };
    input.area2 = w.area2.trimmed().isEmpty() ? 0.0 : read(w.area2, QStringLiteral("Af2"));
    input.twoStoreys = input.area2 > 0;
    input.height = read(w.height, QStringLiteral("建物の高さ h"));
    input.co = read(w.co, QStringLiteral("Co"));
    if (input.twoStoreys)
        input.weight2 = read(w.weight2, QStringLiteral("Σw2"));
    input.weight1 = read(w.weight1, QStringLiteral("Σw1"));
    input.area1 = read(w.area1, QStringLiteral("Af1"));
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
    return plain.leftJustified(point + 3, QLatin1Char('0'));
}

} // namespace tarvik
