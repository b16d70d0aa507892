/*
 * Checks how Lw is derived from a description of the building instead of from typed weights.
 * ReadBuilding turns the texts of a Building into BuildingValues, or throws an Error naming the
 * field, and ComputeLwFromBuilding combines them with the floor areas into weights W1 and W2 and
 * whole-number Lw values. An overload does both steps from texts; the other takes values already
 * read, which LwFromBuildingWorking and LwFromBuildingNote also need. The wall loads and division
 * are tested in exact decimals, while RoundUpBinary covers the step from doubles to a rounded
 * result.
 */
#include "calc/buildingload.h"
#include "calc/lwfrombuilding.h"
#include "core/errors.h"

#include <QTest>

using namespace tarvik;

// Allows a whole Building to be a column; rows keep their own copy, so a variable may be changed
// and reused after its row is added.
Q_DECLARE_METATYPE(tarvik::Building)

// Lw from the building data: the published examples of the
// official tool, its quick-reference tables and the ministry, to the digit;
// the wall parts' exact rounding; and the messages that name the field.
class TestLwFromBuilding : public QObject {
    Q_OBJECT

private slots:
    void publishedExamples_data();
    void publishedExamples();
    void officialExampleWorking();
    void otherCases_data();
    void otherCases();
    void wallPartsRoundUpExactly_data();
    void wallPartsRoundUpExactly();
    void wallLoadAndRoofForColumns();
    void errorsNameTheField_data();
    void errorsNameTheField();
    void divideCeil_data();
    void divideCeil();
    void roundUpBinaryDropsNoise_data();
    void roundUpBinaryDropsNoise();
    void note();
};

namespace {

// Sets the seven fields that vary most and leaves the others, such as eaves, pitch, c0 and
// wallInsulation, at the defaults of Building. Expected figures depend on those defaults too. All
// arguments are strings, so their order is not checked by the compiler: the upper storey's height
// comes before the ground storey's.
Building make(const QString &roof, const QString &solar, const QString &wall, const QString &h2,
              const QString &h1, const QString &rise, const QString &roofLoad)
{
    Building b;
    b.roof = roof;
    b.solar = solar;
    b.wall = wall;
    b.storeyHeight2 = h2;
    b.storeyHeight1 = h1;
    b.roofRise = rise;
    b.roofLoad = roofLoad;
    return b;
}

// Gives the message of the Error thrown, or an empty string when the computation succeeds.
// Exceptions of another type pass through.
QString errorOf(const Building &b, const QString &area2, const QString &area1)
{
    try {
        ComputeLwFromBuilding(b, area2, area1);
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

} // namespace

void TestLwFromBuilding::publishedExamples_data()
{
    QTest::addColumn<Building>("building");
    QTest::addColumn<QString>("area2");
    QTest::addColumn<QString>("area1");
    // Mind the order: lw1 comes before lw2, while area2 comes before area1. All four are strings,
    // so a swap passes Qt Test's type check.
    QTest::addColumn<QString>("lw1");
    QTest::addColumn<QString>("lw2");

    const QString table = QStringLiteral("table");
    // The official tool's input example: roof per roof area x Z, eaves 0.5,
    // pitch 4 寸.
    QTest::newRow("official tool: slate, siding, solar, 3.0/3.0")
        << make("slate", "standard", "siding", "3.0", "3.0", "0.5", "computed") << "60"
        << "60"
        << "44"
        << "25";
    // Quick-reference tables: 2F 2.9 m, 1F 3.0 m, rise 1.8 m, equal areas.
    QTest::newRow("quick reference: tile, siding")
        << make("tile", "none", "siding", "2.9", "3.0", "1.8", table) << "60"
        << "60"
        << "44"
        << "26";
    QTest::newRow("quick reference: tile, earth wall")
        << make("tile", "none", "earth", "2.9", "3.0", "1.8", table) << "60"
        << "60"
        << "51"
        << "29";
    QTest::newRow("quick reference: slate, earth wall")
        << make("slate", "none", "earth", "2.9", "3.0", "1.8", table) << "60"
        << "60"
        << "48"
        << "26";
    QTest::newRow("quick reference: metal, board")
        << make("metal", "none", "board", "2.9", "3.0", "1.8", table) << "60"
        << "60"
        << "32"
        << "16";
    // Differs from the first quick-reference row in having solar panels and a slightly lower upper
    // storey; the panels raise both results.
    QTest::newRow("ministry: tile, siding, solar, 2.86/3.00")
        << make("tile", "standard", "siding", "2.86", "3.00", "1.8", table) << "50"
        << "50"
        << "46"
        << "28";
    // An upper area of 00.00 means one storey. The empty upper height is then no fault, and lw2
    // comes out as 0.
    QTest::newRow("one storey: tile, siding, 3.0")
        << make("tile", "none", "siding", "", "3.0", "1.8", table) << "00.00"
        << "60"
        << "20"
        << "0";
}

void TestLwFromBuilding::publishedExamples()
{
    QFETCH(Building, building);
    QFETCH(QString, area2);
    QFETCH(QString, area1);
    QFETCH(QString, lw1);
    QFETCH(QString, lw2);
    const LwFromBuilding r = ComputeLwFromBuilding(building, area2, area1);
    QCOMPARE(r.lw1.toString(), lw1);
    QCOMPARE(r.lw2.toString(), lw2);
    // The storey count has no column of its own; it is taken from the expected lw2, which is "0"
    // only for one storey.
    QCOMPARE(r.twoStoreys, lw2 != QLatin1String("0"));
}

void TestLwFromBuilding::officialExampleWorking()
{
    // Worked by hand: Z = 17.5 x 7 x √116 / 990 = 1.33274, roof = (940 Z + 100)/1000,
    // Wwall(3.0) = (750 + 214.2857 + 90 + 50)/1000, h = 0.25 + 6 + 0.5.
    Building b = make("slate", "standard", "siding", "3.0", "3.0", "0.5", "computed");
    // The second argument says whether there is an upper storey, and so whether storeyHeight2 must
    // be filled in.
    const BuildingValues v = ReadBuilding(b, true);
    const LwFromBuilding r = ComputeLwFromBuilding(v, Decimal::fromInt(60), Decimal::fromInt(60));
    // Looked up by key, so the order of the lines and any further lines do not matter. A missing
    // key yields an empty string and fails its comparison.
    QHash<QString, QString> shown;
    for (const WorkingLine &line : LwFromBuildingWorking(v, r))
        shown.insert(line.key, line.value);
    QCOMPARE(shown.value("z"), QStringLiteral("1.3327"));
    QCOMPARE(shown.value("roof"), QStringLiteral("1.3527"));
    QCOMPARE(shown.value("wall2"), QStringLiteral("1.1043"));
    QCOMPARE(shown.value("wall1"), QStringLiteral("1.1043"));
    // The upper storey carries the roof and half its own wall: 1.3527 + 1.1043 / 2 = 1.9049.
    QCOMPARE(shown.value("w2"), QStringLiteral("1.9049"));
    // W2 plus a floor of 1.21, the lower half of the upper wall and the upper half of the ground
    // wall: 1.9049 + 1.21 + 0.5521 + 0.5521 = 4.2192.
    QCOMPARE(shown.value("w1"), QStringLiteral("4.2192"));
    QCOMPARE(shown.value("alpha2"), QStringLiteral("0.4515"));
    // The 0.25 in the sum is half the roof rise of 0.5.
    QCOMPARE(shown.value("h"), QStringLiteral("6.75"));
    QCOMPARE(shown.value("t"), QStringLiteral("0.2025"));
    // 1/√0.4515 − 0.4515 = 1.0368, times 0.405 / 1.6075 = 0.2519, plus 1.
    QCOMPARE(shown.value("a2"), QStringLiteral("1.2612"));
    // 1.2612 x 0.2 x 1.9049 / 0.0196 = 24.51, up to 25. Likewise 0.2 x 4.2192 / 0.0196 = 43.05
    // goes up to 44. The result is a whole number, not a hundredth as in the assistant.
    QCOMPARE(shown.value("lw2"), QStringLiteral("25"));
    QCOMPARE(shown.value("lw1"), QStringLiteral("44"));
}

void TestLwFromBuilding::otherCases_data()
{
    QTest::addColumn<Building>("building");
    QTest::addColumn<QString>("area2");
    QTest::addColumn<QString>("area1");
    QTest::addColumn<QString>("lw1");
    QTest::addColumn<QString>("lw2");
    // Lw is rounded up to a whole number and would hide a small error in the weight, so W1 is
    // compared as well, to within 1e-6.
    QTest::addColumn<double>("w1");

    const Building official = make("slate", "standard", "siding", "3.0", "3.0", "0.5", "computed");
    // Half the ground floor under a 2F: r = 0.5, the roof over the rest of
    // 1F adds (1 − r) roof to W1 = 0.6764 + 0.5521 + 0.605 + 0.5521 + 0.6764.
    QTest::newRow("2F over half of 1F") << official << "30"
                                        << "60"
                                        << "32"
                                        << "27" << 3.0620165;
    // C0 scales Lw but not the weight: W1 is the same as for C0 0.2, while 43.05 and 24.51 become
    // 64.58 and 36.77, hence 65 and 37.
    Building soft = official;
    soft.c0 = QStringLiteral("0.3");
    QTest::newRow("soft ground C0 0.3") << soft << "60"
                                        << "60"
                                        << "65"
                                        << "37" << 4.2191593;
    // A typed mass of panels, 900 kg x 9.8 / 80 ㎡ = 110.25 N/㎡ of floor.
    Building mass = make("metal", "mass", "mortar", "2.8", "2.9", "1.0", "computed");
    // The mass is spread over the ground floor's 80 ㎡, not the 40 ㎡ of the upper floor.
    mass.solarMassKg = QStringLiteral("900");
    mass.eaves = QStringLiteral("0.6");
    mass.pitch = QStringLiteral("3");
    QTest::newRow("metal roof, mortar, solar by mass")
        << mass << "40"
        << "80"
        << "30"
        << "23" << 2.8857975;
}

void TestLwFromBuilding::otherCases()
{
    QFETCH(Building, building);
    QFETCH(QString, area2);
    QFETCH(QString, area1);
    QFETCH(QString, lw1);
    QFETCH(QString, lw2);
    QFETCH(double, w1);
    const LwFromBuilding r = ComputeLwFromBuilding(building, area2, area1);
    QCOMPARE(r.lw1.toString(), lw1);
    QCOMPARE(r.lw2.toString(), lw2);
    QVERIFY2(qAbs(r.w1 - w1) < 1e-6, qPrintable(QString::number(r.w1, 'g', 12)));
}

// The loads grow with the storey height in the ratio height / 2.2 and go up to the next ten. For
// 3.0 that ratio is 135 / 99. The part takes 0.91 of the wall and the openings 0.09.
void TestLwFromBuilding::wallPartsRoundUpExactly_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("openings");

    // 600 x 135 x 0.91 / 99 = 744.5 -> 750; 400 x 135 x 0.09 / 99 = 49.1 -> 50.
    QTest::newRow("siding 3.0") << "600"
                                << "3.0"
                                << "750"
                                << "50";
    // 70 x 130.5 x 0.91 / 99 = 83.97 goes up to 90, and 400 x 130.5 x 0.09 / 99 = 47.5 up to 50.
    QTest::newRow("insulation 2.9") << "70"
                                    << "2.9"
                                    << "90"
                                    << "50";
    // 1000 x 99 x 0.91 / 99 = 910 exactly: it stays 910 (in doubles the
    // product comes out a hair above and would round to 920).
    QTest::newRow("earth 2.2, exactly 910") << "1000"
                                            << "2.2"
                                            << "910"
                                            << "40";
    // Twice the height of 2.2 doubles the load: 500 x 2 x 0.91 is 910 with nothing to round, while
    // the openings give 400 x 2 x 0.09 = 72, up to 80.
    QTest::newRow("metal 4.4, exactly 910") << "500"
                                            << "4.4"
                                            << "910"
                                            << "80";
}

void TestLwFromBuilding::wallPartsRoundUpExactly()
{
    QFETCH(QString, unit);
    QFETCH(QString, height);
    QFETCH(QString, part);
    QFETCH(QString, openings);
    // Read from text as a Decimal. Going through a double would bring back the very noise that the
    // exact rows guard against.
    const Decimal h = Decimal::fromText(height);
    QCOMPARE(WallPartLoad(Decimal::fromText(unit), h).toString(), part);
    QCOMPARE(OpeningLoad(h).toString(), openings);
}

void TestLwFromBuilding::wallLoadAndRoofForColumns()
{
    // The loads a column check builds on, for the official example.
    const BuildingValues v =
        ReadBuilding(make("slate", "standard", "siding", "3.0", "3.0", "0.5", "computed"), true);
    const Decimal h = Decimal::fromText("3.0");
    // 750 + 90 + 50 are parts rounded up to tens, but the inner wall's 214.2857 enters unrounded.
    // The sum of 1104.2857 is then divided by 1000.
    QCOMPARE(ShownValue(WallLoad(v, h), 6), QStringLiteral("1.104286"));
    QCOMPARE(ShownValue(InnerWallLoad(h), 6), QStringLiteral("0.214286"));
    // 940 x 1.332692 + 100 = 1352.731, divided by 1000; the factor is the one checked in the next
    // line.
    QCOMPARE(ShownValue(RoofLoad(v, Decimal::fromInt(60)), 6), QStringLiteral("1.352731"));
    QCOMPARE(ShownValue(RoofAreaFactor(v.eaves, v.pitch), 6), QStringLiteral("1.332692"));
    // Flat roof without eaves: Z = 1.
    QCOMPARE(ShownValue(RoofAreaFactor(Decimal(), Decimal()), 9), QStringLiteral("1.000000000"));
}

void TestLwFromBuilding::errorsNameTheField_data()
{
    // Names the field that errorsNameTheField() replaces with text. An empty key leaves the
    // building alone and puts the fault in a floor area.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("area2");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown roof") << "roof"
                                  << "straw"
                                  << "60"
                                  << "建物仕様「屋根」(roof): 「straw」は選べません(tile/slate/metalのどれか)";
    QTest::newRow("negative height")
        << "storeyHeight1"
        << "-3"
        << "60"
        << "建物仕様「１階の階高(m)」(storeyHeight1): 0より大きく10以下の数値にしてください";
    // The upper area is 60, so the building has two storeys and its upper height is checked.
    QTest::newRow("zero 2F height")
        << "storeyHeight2"
        << "0"
        << "60"
        << "建物仕様「２階の階高(m)」(storeyHeight2): 0より大きく10以下の数値にしてください";
    QTest::newRow("pitch over 20") << "pitch"
                                   << "20.5"
                                   << "60"
                                   << "建物仕様「屋根勾配(寸)」(pitch): 0から20までの数値にしてください";
    // 5e-1 equals 0.5, a usable value for the eaves; only the notation is refused.
    QTest::newRow("exponent") << "eaves"
                              << "5e-1"
                              << "60"
                              << "建物仕様「軒の出(m)」(eaves): 「5e-1」は数値ではありません";
    // Full-width digits get a message of their own, which tells the user how to type them, instead
    // of the general one for texts that are no number.
    QTest::newRow("full-width digits")
        << "roofRise"
        << "０.５"
        << "60"
        << "建物仕様「最高高さ−軒高さ(m)」(roofRise): 数値は半角の数字と「.」で入力してください";
    QTest::newRow("empty insulation") << "wallInsulation"
                                      << ""
                                      << "60"
                                      << "建物仕様「外壁断熱材(N/㎡)」(wallInsulation): 数値を入力してください";
    // Lies between the two permitted values, so a check of the range alone would let it through.
    QTest::newRow("C0 other than 0.2 or 0.3")
        << "c0"
        << "0.25"
        << "60"
        << "建物仕様「C0」(c0): 0.2 か 0.3 です";
    QTest::newRow("unknown roof load") << "roofLoad"
                                       << "guess"
                                       << "60"
                                       << "建物仕様「屋根荷重の求め方」(roofLoad): 「guess」は選べません(computed/tableのどれか)";
    QTest::newRow("zero 1F area") << ""
                                  << ""
                                  << "60"
                                  << "１階の床面積を入力してください";
    QTest::newRow("2F area not a number") << ""
                                          << ""
                                          << "abc"
                                          << "２階の床面積が数値ではありません";
}

void TestLwFromBuilding::errorsNameTheField()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, area2);
    QFETCH(QString, error);
    // Starts from a building that computes without error, so the one replaced text is the only
    // fault and the message can only be about it.
    Building b = make("slate", "standard", "siding", "3.0", "3.0", "0.5", "computed");
    QString area1 = QStringLiteral("60");
    // An empty key reaches the last branch. With area2 "60" the ground area is zeroed; with "abc"
    // it stays 60, so the upper area is the only fault. A key without a branch of its own would
    // also end up zeroing the ground area, so a new field needs its own branch.
    if (key == QLatin1String("roof"))
        b.roof = text;
    else if (key == QLatin1String("storeyHeight1"))
        b.storeyHeight1 = text;
    else if (key == QLatin1String("storeyHeight2"))
        b.storeyHeight2 = text;
    else if (key == QLatin1String("pitch"))
        b.pitch = text;
    else if (key == QLatin1String("eaves"))
        b.eaves = text;
    else if (key == QLatin1String("roofRise"))
        b.roofRise = text;
    else if (key == QLatin1String("wallInsulation"))
        b.wallInsulation = text;
    else if (key == QLatin1String("c0"))
        b.c0 = text;
    else if (key == QLatin1String("roofLoad"))
        b.roofLoad = text;
    else if (area2 == QLatin1String("60"))
        area1 = QStringLiteral("00.00");
    QCOMPARE(errorOf(b, area2, area1), error);
}

void TestLwFromBuilding::divideCeil_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("quotient");

    // 90090 is 1000 x 99 x 0.91, the exact earth wall case above. Dividing by 990 instead of 99
    // counts tens, so 910 appears as 91.
    QTest::newRow("exact") << "90090" << "990" << 0 << "91";
    // The quotient passes 91 by only about a millionth and still goes up. The operands are exact
    // decimals, so no excess is put down to noise.
    QTest::newRow("just above") << "90090.001" << "990" << 0 << "92";
    QTest::newRow("to 0.01") << "1" << "3" << 2 << "0.34";
    // -0.333... goes up to -0.33; rounding away from zero would give -0.34.
    QTest::newRow("negative rounds toward plus infinity") << "-1" << "3" << 2 << "-0.33";
    // The sign of the quotient decides the direction, so a minus in the divisor has to count just
    // as one in the dividend does.
    QTest::newRow("negative divisor") << "1" << "-3" << 2 << "-0.33";
}

void TestLwFromBuilding::divideCeil()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, digits);
    QFETCH(QString, quotient);
    QCOMPARE(DivideCeil(Decimal::fromText(a), Decimal::fromText(b), digits).toString(), quotient);
}

void TestLwFromBuilding::roundUpBinaryDropsNoise_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("whole");

    // C0 W1 / 0.0196 for W1 = 4.214 is 43 exactly; in doubles 43.00000000000001.
    QTest::newRow("exact whole from doubles") << 0.2 * 4.214 / 0.0196 << "43";
    // Noise may also fall short of the whole number; rounding up then lands on 43 anyway.
    QTest::newRow("just below") << 42.999999999999 << "43";
    // The other side of the tolerance: a millionth is a real excess and must go up, so the margin
    // for noise has to stay below that.
    QTest::newRow("a millionth above") << 43.000001 << "44";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestLwFromBuilding::roundUpBinaryDropsNoise()
{
    QFETCH(double, value);
    QFETCH(QString, whole);
    // The second argument is the number of decimals kept; 0 gives whole numbers.
    QCOMPARE(RoundUpBinary(value, 0).toString(), whole);
}

void TestLwFromBuilding::note()
{
    const Building official = make("slate", "standard", "siding", "2.9", "3.0", "0.5", "computed");
    const BuildingValues v = ReadBuilding(official, true);
    const LwFromBuilding r = ComputeLwFromBuilding(v, Decimal::fromInt(60), Decimal::fromInt(60));
    // W2 = 1.3527 + 0.5336 = 1.8863, and W1 = 1.8863 + 1.21 + 0.5336 + 0.5521 = 4.1820. The last
    // zero is kept because the note shows four decimals throughout.
    QCOMPARE(LwFromBuildingNote(v, r),
             QStringLiteral("建物仕様から算定: スレート屋根・太陽光あり・サイディング・階高2.9/3.0m・"
                            "C0=0.2 → W1=4.1820, W2=1.8863, A2=1.2591"));
    // The empty upper height is accepted because the second argument says one storey.
    const BuildingValues one =
        ReadBuilding(make("tile", "none", "earth", "", "3", "1.8", "table"), false);
    const LwFromBuilding r1 = ComputeLwFromBuilding(one, Decimal(), Decimal::fromInt(60));
    // With one storey the note gives a single height and leaves out W2 and A2. A height typed as
    // "3" is written as 3.0.
    QCOMPARE(LwFromBuildingNote(one, r1),
             QStringLiteral("建物仕様から算定: 瓦屋根・太陽光なし・土塗り壁等・階高3.0m・C0=0.2 → "
                            "W1=2.2021"));
}

// Creates no application object at all, so code tested here must not need an event loop or
// anything else that a QCoreApplication provides.
QTEST_APPLESS_MAIN(TestLwFromBuilding)
#include "tst_lwfrombuilding.moc"
