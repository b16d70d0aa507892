#pragma once
// The required length per square metre against earthquakes under the rule in
// force since April 2025, from the building's weights:
//
//   T  = 0.03 h                       (h: height of the building, m)
//   αi = Σwi / Σw1                    (weights carried by storey i, kN)
//   Ai = 1 + (1/√αi − αi) · 2T/(1+3T)  (A1 = 1)
//   Lw = Ai · Co · Σwi / (0.0196 · Afi)  cm/㎡  (Afi: floor area of storey i, ㎡)
//
// The adopted Lw is rounded up to 0.01, the safe side.

#include "calc/decimal.h"

#include <QString>

namespace tarvik {

struct LwInput {
    double height = 0;      // h (m)
    double co = 0.2;        // 0.2, or 0.3 on soft ground
    bool twoStoreys = true; // false: only storey 1
    double weight2 = 0;     // Σw2 (kN)
    double weight1 = 0;     // Σw1 (kN)
    double area2 = 0;       // Af2 (㎡)
    double area1 = 0;       // Af1 (㎡)
};

struct LwResult {
    QString error; // empty when the values could be computed; else names the value at fault
    double t = 0;
    double alpha2 = 0;
    double a2 = 0;
    double lw2 = 0; // exact (binary) value, cm/㎡
    double lw1 = 0;
    Decimal adopted2; // rounded up to 0.01 (zero for one storey)
    Decimal adopted1;
};

// Computes the values; a value out of range, or an Lw above what the sheet
// takes (LwMax()), gives the error text instead.
LwResult ComputeLw(const LwInput &input);

// The assistant's typed inputs and what each takes: a plain decimal (an
// exponent such as "1e3" is refused), above 0 and at most
//   h  (m)   20     with up to 3 decimals (the simple rules serve houses of
//                   at most two storeys, well below 20 m),
//   Σw (kN)  10000  with up to 3 decimals (a house of 300 ㎡ weighs some
//                   1,500 to 3,000 kN),
//   Af (㎡)  1000   with up to 2 decimals, as the sheet's areas.
enum class LwInputKind { Height, Weight, Area };

// Reads the text typed for the input `label` ("建物の高さ h", "Σw2"). Returns
// the value, or sets `error` to the message naming the input and what it
// takes (when `error` is still empty; the first fault stays).
double ReadLwInput(const QString &text, const QString &label, LwInputKind kind, QString &error);
// The assistant's inputs as typed, kept with the project (block key
// "lwAssistant") so that the dialog opens with them again and the reports can
// name them as the basis of Lw. Af2 empty or zero: one storey.
struct LwWeights {
    QString height;  // h (m)
    QString co = QStringLiteral("0.2");
    QString weight2; // Σw2 (kN); empty for one storey
    QString weight1; // Σw1 (kN)
    QString area2;   // Af2 (㎡)
    QString area1;   // Af1 (㎡)

    friend bool operator==(const LwWeights &, const LwWeights &) = default;
};

// Computes from the typed inputs (two storeys when Af2 is above zero); a
// text that is no number gives the error naming it.
LwResult ComputeLw(const LwWeights &weights);

// Lw as the rule's fields show it: "23.46", "10.00".
QString LwFieldText(const Decimal &value);

// Rounded up to 0.01, after the binary noise below 1e-9 of the value is
// dropped (so that an exact 20 stays 20.00).
Decimal RoundUpLw(double value);

} // namespace tarvik
