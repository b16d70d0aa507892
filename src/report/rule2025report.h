#pragma once
// What the text checklist and the checklist page show under the wall-quantity
// rule in force since April 2025, beyond the older rule's tables:
//
//   - the line naming the rule, "令和7年4月施行の壁量基準";
//   - in Table 2 the Lw used (cm/㎡) and Lw / 100 (m/㎡) in place of the
//     building-kind coefficients, and the wind value in place of 0.50;
//   - under Table 2 a note naming the basis of Lw (typed, from the weights
//     of the Lw assistant, or from the building data);
//   - Table 4, after Table 3: one row per added wall type and quasi-bearing
//     wall (name, multiplier as typed and as counted, four lengths, four
//     effective lengths), then the quasi-bearing sums, their caps and what
//     counted. Every row is printed; on the page the table goes on over as
//     many pages as it needs.
//
// Like the older tables it computes no result of the sheet: the effective
// lengths of the rule's own walls and the caps come from the typed values and
// the required lengths as the sheet shows them (Edit50..Edit53).

#include "calc/rule2025.h"

#include <QStringList>
#include <array>
#include <functional>
#include <utility>

namespace tarvik {

class FieldStore;
class PageCanvas;

inline const QString kRule2025Name = QStringLiteral("令和7年4月施行の壁量基準");

struct Rule2025ReportWall {
    QString name;
    QString multiplier; // as counted ("7.0"); the typed text when it is no number
    QString typedMultiplier;
    bool capped = false;
    std::array<QString, kLengthColumns> lengths;  // as typed
    std::array<QString, kLengthColumns> products; // " 5.00"; empty when not readable
};

struct Rule2025Report {
    QString lw2, lw1;                       // as typed
    QString coefficient2, coefficient1;     // Lw / 100 ("0.1834"); empty when not readable
    QString wind;                           // as typed
    QList<Rule2025ReportWall> added, quasi; // the rows with something typed
    std::array<QString, kLengthColumns> quasiSum, quasiCap, quasiCounted;
};

Rule2025Report MakeRule2025Report(const FieldStore &sheet, const Rule2025 &rule);

// The two coefficient cells of a Table 2 storey line, between its bars
// ("   18.34  | 0.1834  "), and the wind cell (" 0.60 ").
QString Rule2025CoefficientCells(const QString &lw, const QString &coefficient);
QString Rule2025WindCell(const QString &wind);

// Table 2's note on where Lw comes from ("Lwの根拠: 建物仕様から算定: …",
// "Lwの根拠: Lw入力値"): one line, or two split before "→" when the note is
// wider than the checklist (101 columns of code page 932). basis: the
// rule's lwBasis, empty for typed values.
QStringList Rule2025LwBasisLines(const QString &basis);

// Table 4 as text lines, each 101 columns wide when the values have the
// "00.00" shape: an empty line, its title, the header of Table 1, a row per
// wall, three summary rows, the closing rule.
QStringList Rule2025TextLines(const Rule2025Report &report);

// The note under Table 2 of the checklist page, one line or two, split as
// the text's.
void DrawRule2025LwBasis(PageCanvas &canvas, const QString &basis);

// The height in pixels of the whole of Table 4 on one page: its title, its
// three heading rows and a row per wall and per quasi-bearing summary.
int Rule2025TableHeight(const Rule2025Report &report);

// Draws Table 4 from y = top on the canvas's page: its title, the column
// headings (名称, 倍率, 採用倍率, the lengths and the effective lengths by
// direction and storey), a row per added type and quasi-bearing wall, then
// the quasi-bearing sum, cap and counted value. A row that would reach below
// bottom goes to the page nextPage() starts, which gives that page's top and
// bottom; there the title (marked "（続き）") and the headings come again.
// A name too long for its cell is shortened with "…"; a number too wide
// shows "###". Returns the bottom of the last row.
int DrawRule2025Table(PageCanvas &canvas, const Rule2025Report &report, int top, int bottom,
                      const std::function<std::pair<int, int>()> &nextPage);

} // namespace tarvik
