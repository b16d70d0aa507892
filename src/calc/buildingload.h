#pragma once
// The building data (建物仕様) and the loads that follow from it,
// as the official wall-quantity tool of the rule in force since April 2025
// computes them on its model plan of 6.0 m x 16.5 m:
//
//   Building (typed texts) --ReadBuilding--> BuildingValues
//   BuildingValues --RoofLoad--> roof (kN/㎡ of floor)
//   BuildingValues, storey height --WallLoad--> Wwall(h) (kN/㎡ of floor)
//
// Every number of the recipe is a named constant of the namespace load below,
// with its meaning. Products and sums of typed values are exact decimals;
// the tenth-rounded wall parts are rounded up exactly. A value that holds a
// root (the roof area factor Z) or the inner walls' h/2.8 is not a finite
// decimal and is carried as a double (see lwfrombuilding.h for the one place
// where such a value is rounded).

#include "calc/decimal.h"

#include <QString>

namespace tarvik {

// The numbers of the recipe, each once. Loads in N/㎡, lengths in m.
namespace load {
// Roof finishes per roof area.
inline const Decimal kRoofTile = Decimal::fromInt(990);  // 瓦屋根（ふき土無）
inline const Decimal kRoofSlate = Decimal::fromInt(740); // スレート屋根
inline const Decimal kRoofMetal = Decimal::fromInt(500); // 金属板ぶき
// The quick-reference tables' roof loads per floor area (near 1.3 times the
// unit loads; taken as the tables print them).
inline const Decimal kRoofTileTable = Decimal::fromInt(1300);
inline const Decimal kRoofSlateTable = Decimal::fromInt(1000);
inline const Decimal kRoofMetalTable = Decimal::fromInt(650);
// Solar panels (太陽光発電設備等) per roof area, and per floor area in the tables.
inline const Decimal kSolar = Decimal::fromInt(200);
inline const Decimal kSolarTable = Decimal::fromInt(260);
// Gravity: a mass in kg times this is a weight in N.
inline const Decimal kGravity = Decimal::fromUnits(98, 1);
// Exterior wall finishes per wall area.
inline const Decimal kWallEarth = Decimal::fromInt(1000); // 土塗り壁等
inline const Decimal kWallMortar = Decimal::fromInt(890); // モルタル等
inline const Decimal kWallSiding = Decimal::fromInt(600); // サイディング
inline const Decimal kWallMetal = Decimal::fromInt(500);  // 金属板張
inline const Decimal kWallBoard = Decimal::fromInt(350);  // 下見板張
// Openings (開口部) per opening area, and their share of the exterior wall.
inline const Decimal kOpening = Decimal::fromInt(400);
inline const Decimal kOpeningShare = Decimal::fromUnits(9, 2);
// Inner walls of gypsum board (内壁) per floor area: this x h / kInnerWallHeight.
inline const Decimal kInnerWall = Decimal::fromInt(200);
inline const Decimal kInnerWallHeight = Decimal::fromUnits(28, 1);
// Floor (床) per floor area.
inline const Decimal kFloor = Decimal::fromInt(610);
// Live loads (積載荷重) of a house per floor area: for the earthquake, for columns.
inline const Decimal kLiveSeismic = Decimal::fromInt(600);
inline const Decimal kLiveColumn = Decimal::fromInt(1300);
// The model plan (m); its floor area is their product.
inline const Decimal kPlanDepth = Decimal::fromInt(6);
inline const Decimal kPlanLength = Decimal::fromUnits(165, 1);
// The wall parts per floor area are rounded up to whole multiples of this (N/㎡).
inline const Decimal kWallRoundingStep = Decimal::fromInt(10);
// A pitch in 寸 is the rise per this run.
inline const Decimal kPitchRun = Decimal::fromInt(10);
// h = kRoofRiseShare x (最高高さ − 軒高さ) + Σ storey heights + kBaseHeight.
inline const Decimal kRoofRiseShare = Decimal::fromUnits(5, 1);
inline const Decimal kBaseHeight = Decimal::fromUnits(5, 1);
// The share of a storey's walls that its own floor carries (the upper half).
inline const Decimal kWallHalf = Decimal::fromUnits(5, 1);
// T = kPeriodPerHeight x h (s).
inline const Decimal kPeriodPerHeight = Decimal::fromUnits(3, 2);
// The shear a wall of multiplier 1 carries per cm (kN): Lw = Ai C0 W / this.
inline const Decimal kCapacityPerCm = Decimal::fromUnits(196, 4);
// Standard shear coefficient C0, and on soft ground designated by the authority.
inline const Decimal kC0Normal = Decimal::fromUnits(2, 1);
inline const Decimal kC0Soft = Decimal::fromUnits(3, 1);
// Defaults of the insulation fields.
inline const Decimal kCeilingInsulation = Decimal::fromInt(100);
inline const Decimal kWallInsulation = Decimal::fromInt(70);
// N per kN.
inline const Decimal kNewtonsPerKilo = Decimal::fromInt(1000);
} // namespace load

// The building data as typed; the block key "building" stores these texts.
struct Building {
    QString roof = QStringLiteral("slate");  // "tile", "slate", "metal"
    QString solar = QStringLiteral("none");  // "none", "standard", "mass"
    QString solarMassKg;                     // kg, for "mass"
    QString ceilingInsulation = load::kCeilingInsulation.toString(); // N/㎡ of floor
    QString wall = QStringLiteral("siding"); // "earth", "mortar", "siding", "metal", "board"
    QString wallInsulation = load::kWallInsulation.toString(); // N/㎡ of wall
    QString storeyHeight2 = QStringLiteral("2.9"); // m
    QString storeyHeight1 = QStringLiteral("3.0"); // m
    QString roofRise = QStringLiteral("0.5");      // 最高高さ − 軒高さ, m
    QString eaves = QStringLiteral("0.5");         // 軒の出, m
    QString pitch = QStringLiteral("4");           // 寸 (rise per 10 of run)
    QString roofLoad = QStringLiteral("computed"); // "computed" (x Z) or "table"
    QString c0 = load::kC0Normal.toString(); // "0.2" or "0.3"
    bool lwFollows = false; // Lw follows the building data

    friend bool operator==(const Building &, const Building &) = default;
};

enum class RoofKind { Tile, Slate, Metal };
enum class SolarKind { None, Standard, Mass };
enum class WallKind { Earth, Mortar, Siding, Metal, Board };
enum class RoofLoadBasis { Computed, Table };

// The building data read and checked.
struct BuildingValues {
    RoofKind roof = RoofKind::Slate;
    SolarKind solar = SolarKind::None;
    Decimal solarMassKg;
    Decimal ceilingInsulation;
    WallKind wall = WallKind::Siding;
    Decimal wallInsulation;
    Decimal storeyHeight2;
    Decimal storeyHeight1;
    Decimal roofRise;
    Decimal eaves;
    Decimal pitch;
    RoofLoadBasis roofLoad = RoofLoadBasis::Computed;
    Decimal c0;
};

// Reads and checks the texts. Throws a GeneralError naming the field (its
// label and its key) for an unknown choice, a text that is no plain number
// (no exponents, half-width digits) or a value out of its range. The 2F
// storey height is checked only for a two-storey house.
BuildingValues ReadBuilding(const Building &building, bool twoStoreys);

// Reads a plain number: half-width digits with at most one point and an
// optional sign, no exponent, no blanks inside, at most maxDecimals decimals.
// Throws a GeneralError "<field>: <what is wrong>".
Decimal ReadPlainNumber(const QString &text, const QString &field, int maxDecimals);

// The label of each field, as the page and the messages name it.
QString BuildingFieldLabel(const QString &key);

// The unit loads of a choice: roof finish per roof area, the tables' roof
// load per floor area, exterior wall finish per wall area.
const Decimal &RoofUnitLoad(RoofKind kind);
const Decimal &RoofTableLoad(RoofKind kind);
const Decimal &WallUnitLoad(WallKind kind);

// Z, the roof area per floor area of the model plan for eaves ov (m) and a
// pitch p (寸): (16.5 + 2ov)(6 + 2ov) √(p² + 10²) / 99 / 10.
double RoofAreaFactor(const Decimal &eaves, const Decimal &pitch);

// The roof per floor area (kN/㎡): (roof finish x Z + solar x Z + ceiling
// insulation) / 1000, or with the tables' loads instead of the products
// with Z. A typed solar mass counts as kg x 9.8 / the larger floor area.
double RoofLoad(const BuildingValues &values, const Decimal &largerFloorArea);

// A wall part per floor area of the model plan (N/㎡): unit x wall area x
// (1 − openings) / plan area, rounded up to 10.
Decimal WallPartLoad(const Decimal &unit, const Decimal &storeyHeight);
// The openings per floor area (N/㎡): 400 x wall area x 0.09 / plan area,
// rounded up to 10.
Decimal OpeningLoad(const Decimal &storeyHeight);
// The gypsum inner walls per floor area (kN/㎡): 200 x h / 2.8 / 1000.
double InnerWallLoad(const Decimal &storeyHeight);

// Wwall(h) (kN/㎡ of floor): exterior finish, inner walls, wall insulation
// and openings of a storey of height h.
double WallLoad(const BuildingValues &values, const Decimal &storeyHeight);

} // namespace tarvik
