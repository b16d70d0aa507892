/*
 * Computes Lw from a building's data and turns the same figures into a line-by-line working and a
 * one-line note. The text overload of ComputeLwFromBuilding checks the floor areas, reads the
 * building and passes both to the other overload, which does the arithmetic. LwFromBuildingWorking
 * and LwFromBuildingNote expect that result together with the BuildingValues it came from; mixing
 * two buildings would give formulas that do not match their values. Loads stay unrounded through
 * the computation and are rounded only for display, while Lw itself is rounded up at the end.
 */
#include "calc/lwfrombuilding.h"

#include "core/errors.h"

#include <cmath>

namespace tarvik {

namespace {

constexpr int kLoadDecimals = 4; // loads, Z, r, α2 and A2 as shown

// Zero is let through, because a zero second-floor area means one storey; the caller refuses it
// for the first floor. The label goes into the error text so that the user can tell which area is
// at fault.
Decimal readArea(const QString &text, const QString &label)
{
    Decimal value;
    try {
        value = Decimal::fromText(text);
    } catch (const Error &) {
        throw GeneralError(QStringLiteral("%1が数値ではありません").arg(label));
    }
    if (value.sign() < 0)
        throw GeneralError(QStringLiteral("%1は0以上にしてください").arg(label));
    return value;
}

QString shown(double value)
{
    return ShownValue(value, kLoadDecimals);
}

QString roofName(RoofKind kind)
{
    switch (kind) {
    case RoofKind::Tile:
        return QStringLiteral("瓦屋根");
    case RoofKind::Slate:
        return QStringLiteral("スレート屋根");
    case RoofKind::Metal:
        // Metal leaves the switch and is named below, which gives the function a return on every
        // path. A new kind without its own case would also be named as metal.
        break;
    }
    return QStringLiteral("金属板ぶき");
}

QString wallName(WallKind kind)
{
    switch (kind) {
    case WallKind::Earth:
        return QStringLiteral("土塗り壁等");
    case WallKind::Mortar:
        return QStringLiteral("モルタル等");
    case WallKind::Siding:
        return QStringLiteral("サイディング");
    case WallKind::Metal:
        return QStringLiteral("金属板張");
    case WallKind::Board:
        break;
    }
    return QStringLiteral("下見板張");
}

// A storey height as typed values show it: at least one decimal ("3.0").
QString heightText(const Decimal &h)
{
    const QString text = h.toString();
    return h.decimals() == 0 ? text + QStringLiteral(".0") : text;
}

// Writes the wall load with its numbers put in. The outer wall, insulation and opening parts
// appear as loads already worked out for height h, the inner wall as its factors, and the sum is
// divided from N to kN. It has to follow the terms of WallLoad, whose result is shown beside it.
QString wallFormula(const BuildingValues &v, const Decimal &h)
{
    return QStringLiteral("(%1+%2×%3/%4+%5+%6)/%7")
        .arg(WallPartLoad(WallUnitLoad(v.wall), h).toString(), load::kInnerWall.toString(),
             heightText(h), load::kInnerWallHeight.toString(),
             WallPartLoad(v.wallInsulation, h).toString(), OpeningLoad(h).toString(),
             load::kNewtonsPerKilo.toString());
}

} // namespace

QString ShownValue(double value, int decimals)
{
    const Decimal rounded = RoundBinary(value, decimals);
    QString text = rounded.toString();
    if (decimals > 0) {
        // The rounded value may have fewer decimals than asked for, so zeros are added: 4.182 at
        // four decimals lacks one and becomes "4.1820". A whole number needs its point first: "4"
        // becomes "4." and then "4.0000".
        const int missing = decimals - rounded.decimals();
        if (rounded.decimals() == 0)
            text += QLatin1Char('.');
        text += QString(missing, QLatin1Char('0'));
    }
    return text;
}

// The loads are per square metre of first floor, so second-storey parts are multiplied by r =
// Af2/Af1. The first-floor area must be above zero, as r divides by it. For one storey the
// second-storey fields of the result keep their defaults.
LwFromBuilding ComputeLwFromBuilding(const BuildingValues &v, const Decimal &area2,
                                     const Decimal &area1)
{
    LwFromBuilding out;
    out.twoStoreys = area2.sign() > 0;
    // z stays 0 unless the roof load is computed per roof area. The working reads this flag to
    // decide whether to show Z.
    out.roofFactorUsed = v.roofLoad == RoofLoadBasis::Computed;
    if (out.roofFactorUsed)
        out.z = RoofAreaFactor(v.eaves, v.pitch);
    out.roof = RoofLoad(v, larger(area2, area1));
    out.wall1 = WallLoad(v, v.storeyHeight1);
    const double half = load::kWallHalf.toDouble();
    const double c0 = v.c0.toDouble();
    const double capacity = load::kCapacityPerCm.toDouble();

    Decimal storeys = v.storeyHeight1;
    if (out.twoStoreys) {
        storeys = storeys + v.storeyHeight2;
        out.wall2 = WallLoad(v, v.storeyHeight2);
        out.r = area2.toDouble() / area1.toDouble();
        const double r = out.r;
        const double floorAndLive =
            ((load::kFloor + load::kLiveSeismic).toDouble() / load::kNewtonsPerKilo.toDouble());
        // The upper storey carries the roof and the upper half of its own walls. The storey below
        // carries the roof, all of the upper walls, the upper floor with its live load, and half
        // of its own walls.
        out.w2 = out.roof * r + half * out.wall2 * r;
        out.w1 = out.roof * r + out.wall2 * r + floorAndLive * r + half * out.wall1;
        // Where the second floor is smaller, the rest of the first floor has a roof of its own.
        // With r = 0.8, the 0.8 roof above and the 0.2 added here make one whole roof.
        if (r < 1)
            out.w1 += (1 - r) * out.roof;
        out.alpha2 = out.w2 / out.w1;
    } else {
        out.w1 = out.roof + half * out.wall1;
    }
    // Kept in Decimal, so h and T are exact. With a roof rise of 0.7 m and storeys of 2.9 and 3.0
    // m, h = 0.35 + 5.9 + 0.5 = 6.75 and T = 0.2025.
    out.h = load::kRoofRiseShare * v.roofRise + storeys + load::kBaseHeight;
    out.t = load::kPeriodPerHeight * out.h;

    // No A factor appears because A1 is 1. With C0 = 0.2 and W1 = 4.2192, 0.2 × 4.2192 / 0.0196 is
    // about 43.05, which is rounded up to 44.
    out.lw1Exact = c0 * out.w1 / capacity;
    out.lw1 = RoundUpBinary(out.lw1Exact, 0);
    if (out.twoStoreys) {
        const double t = out.t.toDouble();
        // The bracket is zero at α2 = 1 and grows as the upper storey's share of the weight falls.
        // With α2 = 0.4515 and T = 0.2025 it is about 1.0367, times 0.405 / 1.6075 gives 0.2612,
        // so A2 = 1.2612.
        out.a2 = 1 + (1 / std::sqrt(out.alpha2) - out.alpha2) * 2 * t / (1 + 3 * t);
        // Dividing by r turns W2' from a load per first-floor area back into one per second-floor
        // area, which is what Lw2 is measured against.
        out.lw2Exact = out.a2 * c0 * (out.w2 / out.r) / capacity;
        out.lw2 = RoundUpBinary(out.lw2Exact, 0);
    }
    return out;
}

LwFromBuilding ComputeLwFromBuilding(const Building &building, const QString &area2Text,
                                     const QString &area1Text)
{
    const Decimal area2 = readArea(area2Text, QStringLiteral("２階の床面積"));
    const Decimal area1 = readArea(area1Text, QStringLiteral("１階の床面積"));
    // A negative area has already been refused by readArea, so this catches zero, before it can
    // become the divisor of r.
    if (area1.sign() <= 0)
        throw GeneralError(QStringLiteral("１階の床面積を入力してください"));
    // The storey count given to ReadBuilding uses the same test as the computation, so both take
    // the building as having the same number of storeys.
    return ComputeLwFromBuilding(ReadBuilding(building, area2.sign() > 0), area2, area1);
}

// The formulas are put together from values rounded to four decimals, while the results come from
// the unrounded ones. Working a line through by hand can therefore differ in the last decimal.
// Terms are chosen by the same conditions as in ComputeLwFromBuilding, and a change there has to
// be made here too.
QList<WorkingLine> LwFromBuildingWorking(const BuildingValues &v, const LwFromBuilding &r)
{
    const QString kn = QStringLiteral("kN/㎡");
    const QString thousand = load::kNewtonsPerKilo.toString();
    QList<WorkingLine> lines;
    if (r.roofFactorUsed) {
        // The numbered places are used more than once: %2 is the eaves on both sides and %5 the
        // pitch's run, both under the root and as the last divisor. For eaves 0.5 and pitch 4 this
        // gives 17.5 × 7 × √116 / 99 / 10 = 1.3327.
        lines.append({QStringLiteral("z"), QStringLiteral("Z(屋根面積/床面積)"),
                      QStringLiteral("(%1+2×%2)(%3+2×%2)√(%4²+%5²)/%6/%5")
                          .arg(load::kPlanLength.toString(), v.eaves.toString(),
                               load::kPlanDepth.toString(), v.pitch.toString(),
                               load::kPitchRun.toString(),
                               (load::kPlanDepth * load::kPlanLength).toString()),
                      shown(r.z), QString()});
    }
    QStringList roofTerms;
    if (r.roofFactorUsed) {
        roofTerms << QStringLiteral("%1×Z").arg(RoofUnitLoad(v.roof).toString());
        if (v.solar == SolarKind::Standard)
            roofTerms << QStringLiteral("%1×Z").arg(load::kSolar.toString());
    } else {
        roofTerms << RoofTableLoad(v.roof).toString();
        if (v.solar == SolarKind::Standard)
            roofTerms << load::kSolarTable.toString();
    }
    // Panels given by their mass are spread over the floor area, not multiplied by Z, so this term
    // is the same for either roof basis.
    if (v.solar == SolarKind::Mass)
        roofTerms << QStringLiteral("%1×%2/Af").arg(v.solarMassKg.toString(),
                                                  load::kGravity.toString());
    roofTerms << v.ceilingInsulation.toString();
    lines.append({QStringLiteral("roof"), QStringLiteral("屋根荷重"),
                  QStringLiteral("(%1)/%2").arg(roofTerms.join(QLatin1Char('+')), thousand),
                  shown(r.roof), kn});
    if (r.twoStoreys) {
        lines.append({QStringLiteral("wall2"), QStringLiteral("Wwall(h2)"),
                      wallFormula(v, v.storeyHeight2), shown(r.wall2), kn});
    }
    lines.append({QStringLiteral("wall1"), QStringLiteral("Wwall(h1)"),
                  wallFormula(v, v.storeyHeight1), shown(r.wall1), kn});
    if (r.twoStoreys) {
        const QString rt = shown(r.r);
        lines.append({QStringLiteral("r"), QStringLiteral("r"), QStringLiteral("Af2/Af1"), rt,
                      QString()});
        lines.append({QStringLiteral("w2"), QStringLiteral("W2'"),
                      QStringLiteral("%1×%2+0.5×%3×%2").arg(shown(r.roof), rt, shown(r.wall2)),
                      shown(r.w2), kn});
        QString w1 = QStringLiteral("%1×%2+%3×%2+(%4+%5)×%2/%6+0.5×%7")
                         .arg(shown(r.roof), rt, shown(r.wall2), load::kFloor.toString(),
                              load::kLiveSeismic.toString(), thousand, shown(r.wall1));
        // Shown only when the computation added it, so the formula has no term of zero or below
        // for r of 1 or more.
        if (r.r < 1)
            w1 += QStringLiteral("+(1−%1)×%2").arg(rt, shown(r.roof));
        lines.append({QStringLiteral("w1"), QStringLiteral("W1"), w1, shown(r.w1), kn});
        lines.append({QStringLiteral("alpha2"), QStringLiteral("α2"),
                      QStringLiteral("W2'/W1 = %1/%2").arg(shown(r.w2), shown(r.w1)),
                      shown(r.alpha2), QString()});
    } else {
        lines.append({QStringLiteral("w1"), QStringLiteral("W1"),
                      QStringLiteral("%1+0.5×%2").arg(shown(r.roof), shown(r.wall1)),
                      shown(r.w1), kn});
    }
    // Heights are listed from the top down, as "2.9+3.0"; the note below uses the same order with
    // a slash.
    QString storeys = heightText(v.storeyHeight1);
    if (r.twoStoreys)
        storeys = heightText(v.storeyHeight2) + QLatin1Char('+') + storeys;
    lines.append({QStringLiteral("h"), QStringLiteral("h"),
                  QStringLiteral("%1×%2+%3+%4")
                      .arg(load::kRoofRiseShare.toString(), v.roofRise.toString(), storeys,
                           load::kBaseHeight.toString()),
                  r.h.toString(), QStringLiteral("m")});
    // h and T are exact decimals and are shown in full, not cut to four decimals like the loads.
    lines.append({QStringLiteral("t"), QStringLiteral("T"),
                  QStringLiteral("%1×%2").arg(load::kPeriodPerHeight.toString(), r.h.toString()),
                  r.t.toString(), QStringLiteral("s")});
    const QString c0 = v.c0.toString();
    const QString capacity = load::kCapacityPerCm.toString();
    if (r.twoStoreys) {
        lines.append({QStringLiteral("a2"), QStringLiteral("A2"),
                      QStringLiteral("1+(1/√%1−%1)×2×%2/(1+3×%2)")
                          .arg(shown(r.alpha2), r.t.toString()),
                      shown(r.a2), QString()});
        // Both stages are shown, the formula and the unrounded value inside ROUNDUP, so a reader
        // can see how far the result was raised.
        lines.append({QStringLiteral("lw2"), QStringLiteral("Lw2"),
                      QStringLiteral("ROUNDUP(%1×%2×%3/%4/%5) = ROUNDUP(%6)")
                          .arg(shown(r.a2), c0, shown(r.w2), shown(r.r), capacity,
                               shown(r.lw2Exact)),
                      r.lw2.toString(), QStringLiteral("cm/㎡")});
    }
    lines.append({QStringLiteral("lw1"), QStringLiteral("Lw1"),
                  QStringLiteral("ROUNDUP(%1×%2/%3) = ROUNDUP(%4)")
                      .arg(c0, shown(r.w1), capacity, shown(r.lw1Exact)),
                  r.lw1.toString(), QStringLiteral("cm/㎡")});
    return lines;
}

// Second-storey figures are added only for two storeys, so a one-storey note ends with W1.
QString LwFromBuildingNote(const BuildingValues &v, const LwFromBuilding &r)
{
    QString solar = QStringLiteral("太陽光なし");
    if (v.solar == SolarKind::Standard)
        solar = QStringLiteral("太陽光あり");
    else if (v.solar == SolarKind::Mass)
        solar = QStringLiteral("太陽光%1kg").arg(v.solarMassKg.toString());
    QString heights = heightText(v.storeyHeight1);
    if (r.twoStoreys)
        heights = heightText(v.storeyHeight2) + QLatin1Char('/') + heights;
    QString note = QStringLiteral("建物仕様から算定: %1・%2・%3・階高%4m・C0=%5 → W1=%6")
                       .arg(roofName(v.roof), solar, wallName(v.wall), heights,
                            v.c0.toString(), shown(r.w1));
    if (r.twoStoreys)
        note += QStringLiteral(", W2=%1, A2=%2").arg(shown(r.w2), shown(r.a2));
    return note;
}

// Gives other files the wording the note uses, so a finish has one name throughout.
QString RoofKindName(RoofKind kind)
{
    return roofName(kind);
}

QString WallKindName(WallKind kind)
{
    return wallName(kind);
}

} // namespace tarvik
