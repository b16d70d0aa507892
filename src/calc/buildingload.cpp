/*
 * Turns the typed building data into checked values, and those into roof and wall loads per floor
 * area. ReadBuilding comes first: it maps choice texts to enum values, holds numbers to their
 * ranges and throws at the first wrong field, so the load functions calculate without checking the
 * ranges again. Sums and products stay exact decimals up to the point where a root or an endless
 * quotient forces a double. Loads are worked out in N; RoofLoad and WallLoad return kN.
 */
#include "calc/buildingload.h"

#include "core/errors.h"

#include <QList>
#include <cmath>

namespace tarvik {

namespace {

// What the fields accept (m, N/㎡, kg, 寸). These are limits of sensible
// input, not numbers of the recipe.
const Decimal kMaxStoreyHeight = Decimal::fromInt(10);
const Decimal kMaxRoofRise = Decimal::fromInt(10);
const Decimal kMaxEaves = Decimal::fromInt(3);
const Decimal kMaxPitch = Decimal::fromInt(20);
const Decimal kMaxInsulation = Decimal::fromInt(1000);
const Decimal kMaxSolarMass = Decimal::fromInt(100000);
constexpr int kMaxDecimals = 3;

// One selectable text and its enum value, held as int so that one readChoice serves all four
// enums; the caller casts it back.
struct Choice {
    const char *key;
    int value;
};

// The keys in these tables must match the texts of Building letter for letter. Their order is the
// order in which an error lists them.
constexpr Choice kRoofChoices[] = {{"tile", int(RoofKind::Tile)},
                                   {"slate", int(RoofKind::Slate)},
                                   {"metal", int(RoofKind::Metal)}};
constexpr Choice kSolarChoices[] = {{"none", int(SolarKind::None)},
                                    {"standard", int(SolarKind::Standard)},
                                    {"mass", int(SolarKind::Mass)}};
constexpr Choice kWallChoices[] = {{"earth", int(WallKind::Earth)},
                                   {"mortar", int(WallKind::Mortar)},
                                   {"siding", int(WallKind::Siding)},
                                   {"metal", int(WallKind::Metal)},
                                   {"board", int(WallKind::Board)}};
constexpr Choice kRoofLoadChoices[] = {{"computed", int(RoofLoadBasis::Computed)},
                                       {"table", int(RoofLoadBasis::Table)}};

QString fieldName(const QString &key)
{
    return QStringLiteral("建物仕様「%1」(%2)").arg(BuildingFieldLabel(key), key);
}

// Never returns, so a branch that ends with it needs no value to hand back.
[[noreturn]] void fail(const QString &key, const QString &what)
{
    throw GeneralError(QStringLiteral("%1: %2").arg(fieldName(key), what));
}

// N is deduced from the table, so a new entry needs no count. The comparison is exact, without
// trimming or case folding: "Tile" throws.
template <std::size_t N>
int readChoice(const QString &text, const Choice (&choices)[N], const QString &key)
{
    QStringList known;
    for (const Choice &c : choices) {
        if (text == QLatin1String(c.key))
            return c.value;
        known << QLatin1String(c.key);
    }
    fail(key, QStringLiteral("「%1」は選べません(%2のどれか)").arg(text, known.join(QLatin1Char('/'))));
}

// A plain number: half-width digits with at most one point and an optional
// sign; no exponent, no blanks inside.
Decimal readNumber(const QString &text, const QString &key)
{
    // Blanks around the number are dropped, those inside fail the scan. The loop stops at the
    // first wrong character: "1.2.3" at the second point, "1-2" at the sign.
    const QString t = text.trimmed();
    bool plain = !t.isEmpty();
    int points = 0;
    for (qsizetype i = 0; plain && i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A sign counts in first place only. Full-width digits get a message of their own, as they
        // look like valid input to the user.
        if (c == QLatin1Char('.'))
            plain = ++points <= 1;
        else if (c == QLatin1Char('-') || c == QLatin1Char('+'))
            plain = i == 0;
        else if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            fail(key, QStringLiteral("数値は半角の数字と「.」で入力してください"));
        else
            plain = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    if (!plain)
        fail(key, t.isEmpty() ? QStringLiteral("数値を入力してください")
                              : QStringLiteral("「%1」は数値ではありません").arg(t));
    Decimal value;
    // The scan lets a lone sign or point through, so a refusal by the parser is turned into the
    // same message.
    try {
        value = Decimal::fromText(t);
    } catch (const Error &) {
        fail(key, QStringLiteral("「%1」は数値ではありません").arg(t));
    }
    if (value.decimals() > kMaxDecimals)
        fail(key, QStringLiteral("小数%1桁までです").arg(kMaxDecimals));
    return value;
}

// lowOpen: the value must be above low; otherwise at least low.
Decimal readRange(const QString &text, const QString &key, const Decimal &low, bool lowOpen,
                  const Decimal &high)
{
    const Decimal value = readNumber(text, key);
    // lowOpen decides whether low itself is accepted; high is accepted either way.
    if ((lowOpen ? value <= low : value < low) || value > high)
        fail(key, lowOpen ? QStringLiteral("%1より大きく%2以下の数値にしてください")
                                .arg(low.toString(), high.toString())
                          : QStringLiteral("%1から%2までの数値にしてください")
                                .arg(low.toString(), high.toString()));
    return value;
}

Decimal planArea()
{
    return load::kPlanDepth * load::kPlanLength;
}

// The exterior wall area of the model plan for a storey of height h.
Decimal wallArea(const Decimal &storeyHeight)
{
    // Perimeter times height: for 3 m, (6 + 16.5) x 2 x 3 = 135 ㎡.
    return (load::kPlanDepth + load::kPlanLength) * Decimal::fromInt(2) * storeyHeight;
}

// unit x share of the wall area per plan area, rounded up to the step.
Decimal wallShareLoad(const Decimal &unit, const Decimal &share, const Decimal &storeyHeight)
{
    // Dividing by plan area and step together gives the count of whole steps in a single exact
    // rounding. With 600 N/㎡, a share of 0.91 and 3 m: 600 x 135 x 0.91 / (99 x 10) = 74.45, up to
    // 75, so 750 N/㎡.
    return DivideCeil(unit * wallArea(storeyHeight) * share, planArea() * load::kWallRoundingStep,
                      0) *
           load::kWallRoundingStep;
}

} // namespace

const Decimal &RoofUnitLoad(RoofKind kind)
{
    switch (kind) {
    case RoofKind::Tile:
        return load::kRoofTile;
    case RoofKind::Slate:
        return load::kRoofSlate;
    case RoofKind::Metal:
        break;
    }
    return load::kRoofMetal;
}

// These are per floor area already and must not be multiplied by the roof area factor.
const Decimal &RoofTableLoad(RoofKind kind)
{
    switch (kind) {
    case RoofKind::Tile:
        return load::kRoofTileTable;
    case RoofKind::Slate:
        return load::kRoofSlateTable;
    case RoofKind::Metal:
        break;
    }
    return load::kRoofMetalTable;
}

const Decimal &WallUnitLoad(WallKind kind)
{
    switch (kind) {
    case WallKind::Earth:
        return load::kWallEarth;
    case WallKind::Mortar:
        return load::kWallMortar;
    case WallKind::Siding:
        return load::kWallSiding;
    case WallKind::Metal:
        return load::kWallMetal;
    case WallKind::Board:
        break;
    }
    return load::kWallBoard;
}

QString BuildingFieldLabel(const QString &key)
{
    // Built once, on the first call. An unknown key matches nothing and comes back unchanged, so a
    // message still names the field.
    static const QList<std::pair<QString, QString>> labels{
        {QStringLiteral("roof"), QStringLiteral("屋根")},
        {QStringLiteral("solar"), QStringLiteral("太陽光発電設備等")},
        {QStringLiteral("solarMassKg"), QStringLiteral("太陽光発電設備等の重量(kg)")},
        {QStringLiteral("ceilingInsulation"), QStringLiteral("天井断熱材(N/㎡)")},
        {QStringLiteral("wall"), QStringLiteral("外壁")},
        {QStringLiteral("wallInsulation"), QStringLiteral("外壁断熱材(N/㎡)")},
        {QStringLiteral("storeyHeight2"), QStringLiteral("２階の階高(m)")},
        {QStringLiteral("storeyHeight1"), QStringLiteral("１階の階高(m)")},
        {QStringLiteral("roofRise"), QStringLiteral("最高高さ−軒高さ(m)")},
        {QStringLiteral("eaves"), QStringLiteral("軒の出(m)")},
        {QStringLiteral("pitch"), QStringLiteral("屋根勾配(寸)")},
        {QStringLiteral("roofLoad"), QStringLiteral("屋根荷重の求め方")},
        {QStringLiteral("c0"), QStringLiteral("C0")},
    };
    for (const auto &[k, label] : labels) {
        if (k == key)
            return label;
    }
    return key;
}

BuildingValues ReadBuilding(const Building &b, bool twoStoreys)
{
    BuildingValues v;
    v.roof = RoofKind(readChoice(b.roof, kRoofChoices, QStringLiteral("roof")));
    v.solar = SolarKind(readChoice(b.solar, kSolarChoices, QStringLiteral("solar")));
    // The mass is read only when it is used: for the other choices its text may be empty or wrong,
    // and the value keeps its default. The 2F height, the eaves and the pitch are treated alike
    // below.
    if (v.solar == SolarKind::Mass)
        v.solarMassKg = readRange(b.solarMassKg, QStringLiteral("solarMassKg"), Decimal(), true,
                                  kMaxSolarMass);
    v.ceilingInsulation = readRange(b.ceilingInsulation, QStringLiteral("ceilingInsulation"),
                                    Decimal(), false, kMaxInsulation);
    v.wall = WallKind(readChoice(b.wall, kWallChoices, QStringLiteral("wall")));
    v.wallInsulation = readRange(b.wallInsulation, QStringLiteral("wallInsulation"), Decimal(),
                                 false, kMaxInsulation);
    if (twoStoreys)
        v.storeyHeight2 = readRange(b.storeyHeight2, QStringLiteral("storeyHeight2"), Decimal(),
                                    true, kMaxStoreyHeight);
    v.storeyHeight1 = readRange(b.storeyHeight1, QStringLiteral("storeyHeight1"), Decimal(), true,
                                kMaxStoreyHeight);
    v.roofRise = readRange(b.roofRise, QStringLiteral("roofRise"), Decimal(), false, kMaxRoofRise);
    v.roofLoad = RoofLoadBasis(readChoice(b.roofLoad, kRoofLoadChoices, QStringLiteral("roofLoad")));
    if (v.roofLoad == RoofLoadBasis::Computed) {
        v.eaves = readRange(b.eaves, QStringLiteral("eaves"), Decimal(), false, kMaxEaves);
        v.pitch = readRange(b.pitch, QStringLiteral("pitch"), Decimal(), false, kMaxPitch);
    }
    // Compared as text, not as a number: "0.2" matches, "0.20" is refused.
    const QString c0 = b.c0.trimmed();
    if (c0 == load::kC0Normal.toString())
        v.c0 = load::kC0Normal;
    else if (c0 == load::kC0Soft.toString())
        v.c0 = load::kC0Soft;
    else
        fail(QStringLiteral("c0"), QStringLiteral("%1 か %2 です")
                                       .arg(load::kC0Normal.toString(), load::kC0Soft.toString()));
    return v;
}

double RoofAreaFactor(const Decimal &eaves, const Decimal &pitch)
{
    const Decimal two = Decimal::fromInt(2);
    const Decimal overhangArea =
        (load::kPlanLength + two * eaves) * (load::kPlanDepth + two * eaves);
    // Slope length for a run of 10. With eaves of 0.5 and a pitch of 4: 17.5 x 7 = 122.5 ㎡, the
    // root of 116 is 10.770, and 122.5 x 10.770 / (99 x 10) gives about 1.333.
    const double slope = std::sqrt((pitch * pitch + load::kPitchRun * load::kPitchRun).toDouble());
    return overhangArea.toDouble() * slope / (planArea() * load::kPitchRun).toDouble();
}

double RoofLoad(const BuildingValues &v, const Decimal &largerFloorArea)
{
    // Only the standard panels count per roof area. A typed mass is spread over the floor further
    // down, so it must not be added here too.
    const bool solar = v.solar == SolarKind::Standard;
    double perFloor = 0; // N/㎡ of floor
    if (v.roofLoad == RoofLoadBasis::Table) {
        Decimal sum = RoofTableLoad(v.roof) + v.ceilingInsulation;
        if (solar)
            sum = sum + load::kSolarTable;
        perFloor = sum.toDouble();
    } else {
        const Decimal perRoof = solar ? RoofUnitLoad(v.roof) + load::kSolar : RoofUnitLoad(v.roof);
        perFloor = perRoof.toDouble() * RoofAreaFactor(v.eaves, v.pitch) +
                   v.ceilingInsulation.toDouble();
    }
    // 500 kg over 50 ㎡ add 500 x 9.8 / 50 = 98 N/㎡. An area of zero or less leaves the mass out
    // instead of dividing by it.
    if (v.solar == SolarKind::Mass && largerFloorArea.sign() > 0)
        perFloor += (v.solarMassKg * load::kGravity).toDouble() / largerFloorArea.toDouble();
    return perFloor / load::kNewtonsPerKilo.toDouble();
}

Decimal WallPartLoad(const Decimal &unit, const Decimal &storeyHeight)
{
    // The wall without its openings, 1 - 0.09 = 0.91 of the area; finish and insulation both take
    // this share.
    return wallShareLoad(unit, Decimal::fromInt(1) - load::kOpeningShare, storeyHeight);
}

Decimal OpeningLoad(const Decimal &storeyHeight)
{
    return wallShareLoad(load::kOpening, load::kOpeningShare, storeyHeight);
}

double InnerWallLoad(const Decimal &storeyHeight)
{
    // Not rounded up to the step, unlike the other wall parts: 3 m gives 200 x 3 / 2.8 / 1000,
    // about 0.214 kN/㎡.
    return (load::kInnerWall * storeyHeight).toDouble() / load::kInnerWallHeight.toDouble() /
           load::kNewtonsPerKilo.toDouble();
}

double WallLoad(const BuildingValues &v, const Decimal &storeyHeight)
{
    // Each part is rounded up by itself before the sum; rounding the sum instead could give less.
    // Siding with 70 N/㎡ of insulation at 3 m: 750 + 90 + 50 = 890 N/㎡, and 0.89 + 0.214 is about
    // 1.104 kN/㎡.
    const Decimal rounded = WallPartLoad(WallUnitLoad(v.wall), storeyHeight) +
                            WallPartLoad(v.wallInsulation, storeyHeight) +
                            OpeningLoad(storeyHeight);
    return rounded.toDouble() / load::kNewtonsPerKilo.toDouble() + InnerWallLoad(storeyHeight);
}

} // namespace tarvik
