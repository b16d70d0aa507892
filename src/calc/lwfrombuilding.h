#pragma once
// Lw (cm/㎡) of each storey from the building data, as the
// official wall-quantity tool computes it:
//
//   r   = Af2 / Af1
//   W2' = roof r + 0.5 Wwall(h2) r
//   W1  = roof r + Wwall(h2) r + (floor + live) r / 1000 + 0.5 Wwall(h1)
//         + (1 − r) roof                       (the last term only for r < 1)
//   α2  = W2' / W1,   h = 0.5 (最高高さ − 軒高さ) + h2 + h1 + 0.5,   T = 0.03 h
//   A2  = 1 + (1/√α2 − α2) 2T / (1 + 3T)
//   Lw1 = ROUNDUP(C0 W1 / 0.0196),   Lw2 = ROUNDUP(A2 C0 (W2'/r) / 0.0196)
//
// One storey (Af2 zero): W1 = roof + 0.5 Wwall(h1), Lw1 = ROUNDUP(C0 W1 / 0.0196).
// h and T are exact decimals; the loads carry the inner walls' h/2.8 and Z's
// root as doubles, and Lw is rounded up by RoundUpBinary, the one place where
// a binary value is rounded.

#include "calc/buildingload.h"

#include <QList>
#include <QString>

namespace tarvik {

struct LwFromBuilding {
    bool twoStoreys = true;
    bool roofFactorUsed = false; // Z used (the roof load per roof area)
    double z = 0;
    double roof = 0;  // kN/㎡ of floor
    double r = 1;     // Af2 / Af1
    double wall2 = 0; // Wwall(h2), kN/㎡
    double wall1 = 0; // Wwall(h1)
    double w2 = 0;    // W2', kN/㎡
    double w1 = 0;    // W1
    double alpha2 = 0;
    Decimal h; // m
    Decimal t; // s
    double a2 = 0;
    double lw2Exact = 0;
    double lw1Exact = 0;
    Decimal lw2; // whole numbers, cm/㎡ (zero for one storey)
    Decimal lw1;
};

// Computes Lw from checked values and the floor areas (area1 above zero;
// area2 zero for one storey).
LwFromBuilding ComputeLwFromBuilding(const BuildingValues &values, const Decimal &area2,
                                     const Decimal &area1);

// Reads the building data and the sheet's floor area texts (Edit2, Edit3)
// and computes; throws a GeneralError naming the field at fault.
LwFromBuilding ComputeLwFromBuilding(const Building &building, const QString &area2Text,
                                     const QString &area1Text);

// One line of the working: what it is, its formula with the values put in,
// and its value as shown.
struct WorkingLine {
    QString key;     // "z", "roof", ..., "lw1": the tool's JSON key
    QString name;    // "Z", "屋根荷重", ...
    QString formula; // "(16.5+2×0.5)(6+2×0.5)√(4²+10²)/99/10"
    QString value;   // "1.3327"
    QString unit;    // "kN/㎡", "m", ""
};

// The working in order: Z (when used), the roof load, Wwall per storey,
// r, W2', W1, α2, h, T, A2, Lw2, Lw1 (one storey: roof, Wwall(h1), W1, Lw1).
QList<WorkingLine> LwFromBuildingWorking(const BuildingValues &values,
                                         const LwFromBuilding &result);

// A value as the working and the tool show it, rounded half up to exactly
// `decimals` decimals ("4.1820").
QString ShownValue(double value, int decimals);

// The basis of Lw as the checklist's Table 2 note names it: "建物仕様から算定:
// スレート屋根・太陽光あり・サイディング・階高2.9/3.0m・C0=0.2 → W1=4.2192,
// W2'=1.9049, A2=1.2612".
QString LwFromBuildingNote(const BuildingValues &values, const LwFromBuilding &result);

// The names of the finishes as the working and the reports show them
// ("スレート屋根", "サイディング").
QString RoofKindName(RoofKind kind);
QString WallKindName(WallKind kind);

} // namespace tarvik
