/*
 * Runs the Lw calculation against tables of hand-worked figures. ReadLwInput turns one typed text
 * into a number or a fault message, ComputeLw turns storey heights, weights and areas into an
 * LwResult, and RoundUpLw lifts a computed value to the next hundredth. None of these reports a
 * fault by throwing in the cases here: ComputeLw fills the error member of its result, and
 * ReadLwInput writes into a string passed by the caller. An empty string therefore means success.
 */
#include "calc/lwassistant.h"

#include <QTest>

using namespace tarvik;

class TestLwAssistant : public QObject {
    Q_OBJECT

private slots:
    void computes_data();
    void computes();
    void errors_data();
    void errors();
    void roundsUpWithoutBinaryNoise_data();
    void roundsUpWithoutBinaryNoise();
    void inputRules_data();
    void inputRules();
};

void TestLwAssistant::computes_data()
{
    // The columns hold doubles, so the rows need 60.0 rather than 60: Qt Test compares the stored
    // type with the column type at run time.
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("co");
    QTest::addColumn<bool>("twoStoreys");
    QTest::addColumn<double>("w2");
    QTest::addColumn<double>("w1");
    QTest::addColumn<double>("af2");
    QTest::addColumn<double>("af1");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("lw2");
    QTest::addColumn<double>("lw1");
    // Compared as text, which also fixes the form: 32.7988 goes up to 32.80 and is written "32.8".
    // 17.9227 becoming "17.93" tells rounding up from rounding to the nearest, which would give
    // 17.92.
    QTest::addColumn<QString>("adopted2");
    QTest::addColumn<QString>("adopted1");

    // Worked by hand: T = 0.18, α2 = 0.4, 2T/(1+3T) = 0.36/1.54,
    // A2 = 1 + (1.58114 - 0.4) x 0.23377 = 1.27611,
    // Lw2 = 1.27611 x 0.2 x 60 / (0.0196 x 50) = 15.6258,
    // Lw1 = 0.2 x 150 / (0.0196 x 70) = 21.8659.
    QTest::newRow("two storeys, Co 0.2") << 6.0 << 0.2 << true << 60.0 << 150.0 << 50.0 << 70.0
                                         << 0.18 << 1.27611 << 15.6258 << 21.8659 << "15.63"
                                         << "21.87";
    // Co 0.3 scales both by 1.5: 23.4388 and 32.7988.
    QTest::newRow("two storeys, soft ground Co 0.3")
        << 6.0 << 0.3 << true << 60.0 << 150.0 << 50.0 << 70.0 << 0.18 << 1.27611 << 23.4388
        << 32.7988 << "23.44"
        << "32.8";
    // T = 0.225, 2T/(1+3T) = 0.45/1.675, α2 = 0.4: A2 = 1.31732,
    // Lw2 = 1.31732 x 0.2 x 80 / (0.0196 x 60) = 17.9227, Lw1 = 40 / 1.568 = 25.5102.
    QTest::newRow("taller building") << 7.5 << 0.2 << true << 80.0 << 200.0 << 60.0 << 80.0 << 0.225
                                     << 1.31732 << 17.9227 << 25.5102 << "17.93"
                                     << "25.52";
    // One storey: 0.2 x 98 / (0.0196 x 100) = 10 exactly.
    QTest::newRow("one storey") << 4.0 << 0.2 << false << 0.0 << 98.0 << 0.0 << 100.0 << 0.12 << 0.0
                                << 0.0 << 10.0 << "0"
                                << "10";
}

void TestLwAssistant::computes()
{
    QFETCH(double, h);
    QFETCH(double, co);
    QFETCH(bool, twoStoreys);
    QFETCH(double, w2);
    QFETCH(double, w1);
    QFETCH(double, af2);
    QFETCH(double, af1);
    QFETCH(double, t);
    QFETCH(double, a2);
    QFETCH(double, lw2);
    QFETCH(double, lw1);
    QFETCH(QString, adopted2);
    QFETCH(QString, adopted1);

    // The braces fill the input by position, and six of the seven values are doubles. A swapped
    // pair, such as w1 before w2, would still compile.
    const LwResult r = ComputeLw({h, co, twoStoreys, w2, w1, af2, af1});
    // Checked first, so that a refused input shows its message instead of a puzzling difference in
    // the numbers.
    QCOMPARE(r.error, QString());
    // T = 0.03 x h is exact in the table, hence the tight bound. A2 is tabled to five decimals and
    // the Lw values to four, so their bounds are one unit of the last decimal given.
    QVERIFY(qAbs(r.t - t) < 1e-9);
    // QVERIFY alone would print only the condition; the second argument adds the value actually
    // computed.
    QVERIFY2(qAbs(r.a2 - a2) < 1e-5, qPrintable(QString::number(r.a2, 'g', 10)));
    QVERIFY2(qAbs(r.lw2 - lw2) < 1e-4, qPrintable(QString::number(r.lw2, 'g', 10)));
    QVERIFY2(qAbs(r.lw1 - lw1) < 1e-4, qPrintable(QString::number(r.lw1, 'g', 10)));
    QCOMPARE(r.adopted2.toString(), adopted2);
    QCOMPARE(r.adopted1.toString(), adopted1);
}

void TestLwAssistant::errors_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<bool>("twoStoreys");
    QTest::addColumn<double>("w2");
    QTest::addColumn<double>("w1");
    QTest::addColumn<double>("af2");
    QTest::addColumn<double>("af1");
    QTest::addColumn<QString>("error");

    // ComputeLw checks its values itself and does not rely on ReadLwInput having done so. Its
    // message names no upper limit, unlike the one for typed input.
    QTest::newRow("height zero") << 0.0 << true << 60.0 << 150.0 << 50.0 << 70.0
                                 << "建物の高さ h は0より大きい値にしてください";
    // Σw1 includes the upper storey, so α2 = Σw2 / Σw1 may not pass 1; here it would be 160 / 150.
    QTest::newRow("upper heavier")
        << 6.0 << true << 160.0 << 150.0 << 50.0 << 70.0 << "Σw2 が Σw1 より大きくなっています";
    // With Σw2 = 0, α2 would be 0 and the term 1/√α2 would divide by zero.
    QTest::newRow("zero upper weight")
        << 6.0 << true << 0.0 << 150.0 << 50.0 << 70.0 << "Σw2 は0より大きい値にしてください";
    // With one storey the zero Σw2 and Af2 are no fault, so Σw1 is the value named.
    QTest::newRow("zero ground weight")
        << 6.0 << false << 0.0 << 0.0 << 0.0 << 70.0 << "Σw1 は0より大きい値にしてください";
    QTest::newRow("zero upper area")
        << 6.0 << true << 60.0 << 150.0 << 0.0 << 70.0 << "Af2 は0より大きい値にしてください";
    QTest::newRow("zero ground area")
        << 6.0 << true << 60.0 << 150.0 << 50.0 << 0.0 << "Af1 は0より大きい値にしてください";
    // 0.2 x 10000 / (0.0196 x 0.5) = 204081.6: more than the sheet takes.
    QTest::newRow("Lw1 above 200") << 6.0 << false << 0.0 << 10000.0 << 0.0 << 0.5
                                   << "Lw1 が 200 cm/㎡ を超えます。Σw1 と Af1 を確かめてください";
    // Lw1 = 0.2 x 1000 / (0.0196 x 100) = 102.04; Lw2 = A2 x 0.2 x 900 / 0.196 > 900.
    QTest::newRow("Lw2 above 200") << 6.0 << true << 900.0 << 1000.0 << 1.0 << 100.0
                                   << "Lw2 が 200 cm/㎡ を超えます。Σw2 と Af2 を確かめてください";
}

void TestLwAssistant::errors()
{
    QFETCH(double, h);
    QFETCH(bool, twoStoreys);
    QFETCH(double, w2);
    QFETCH(double, w1);
    QFETCH(double, af2);
    QFETCH(double, af1);
    QFETCH(QString, error);
    // Co stays at 0.2 for every row; the figures worked out beside the last two rows depend on it.
    QCOMPARE(ComputeLw({h, 0.2, twoStoreys, w2, w1, af2, af1}).error, error);
}

void TestLwAssistant::roundsUpWithoutBinaryNoise_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("adopted");
    // The value is one step of a double above 10. A bare ceil(value * 100) / 100 would lift it to
    // 10.01.
    QTest::newRow("noise above a hundredth") << 10.000000000000002 << "10";
    // A real excess, however small beside a hundredth, still goes up to the next one.
    QTest::newRow("just above") << 10.0001 << "10.01";
    QTest::newRow("just below") << 15.6299 << "15.63";
    // A value already on a hundredth must not move on to 15.64.
    QTest::newRow("exact two decimals") << 15.63 << "15.63";
}

void TestLwAssistant::roundsUpWithoutBinaryNoise()
{
    QFETCH(double, value);
    QFETCH(QString, adopted);
    QCOMPARE(RoundUpLw(value).toString(), adopted);
}

void TestLwAssistant::inputRules_data()
{
    QTest::addColumn<QString>("text");
    // LwInputKind travels as an int, since it is not declared as a metatype here; inputRules()
    // casts it back.
    QTest::addColumn<int>("kind");
    // Rows with a fault expect 0.0, the value returned along with the message.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");

    const int height = int(LwInputKind::Height);
    const int weight = int(LwInputKind::Weight);
    const int area = int(LwInputKind::Area);
    QTest::newRow("height") << " 6.75 " << height << 6.75 << "";
    // The limit itself is allowed, and trailing zeros up to three decimals do no harm.
    QTest::newRow("height at its limit, mm") << "20.000" << height << 20.0 << "";
    QTest::newRow("height above 20 m")
        << "20.001" << height << 0.0 << "X は0より大きく20m以下の値にしてください";
    QTest::newRow("height in tenths of mm")
        << "6.7505" << height << 0.0 << "X は小数3桁までの値にしてください";
    QTest::newRow("negative height")
        << "-3" << height << 0.0 << "X は0より大きく20m以下の値にしてください";
    QTest::newRow("weight at its limit") << "10000" << weight << 10000.0 << "";
    QTest::newRow("weight above its limit")
        << "10000.001" << weight << 0.0 << "X は0より大きく10000kN以下の値にしてください";
    QTest::newRow("area") << "99.5" << area << 99.5 << "";
    QTest::newRow("area above its limit")
        << "1000.01" << area << 0.0 << "X は0より大きく1000㎡以下の値にしてください";
    // An area takes two decimals where a height takes three.
    QTest::newRow("area with three decimals")
        << "50.125" << area << 0.0 << "X は小数2桁までの値にしてください";
    QTest::newRow("area zero") << "0" << area << 0.0
                               << "X は0より大きく1000㎡以下の値にしてください";
    // 1e1 is 10, a valid area, so the notation alone is refused.
    QTest::newRow("exponent in range")
        << "1e1" << area << 0.0 << "X は指数を使わずに入力してください";
    // Far beyond the largest double, about 1.8e308, yet named as an exponent rather than as out of
    // range or no number.
    QTest::newRow("exponent beyond reach")
        << "1E400" << weight << 0.0 << "X は指数を使わずに入力してください";
    // A long run of digits is still a number, so the range is named.
    QTest::newRow("forty digits") << QString(40, '9') << weight << 0.0
                                  << "X は0より大きく10000kN以下の値にしてください";
    QTest::newRow("empty") << "" << height << 0.0 << "X に数値を入力してください";
    QTest::newRow("not a number") << "6m" << height << 0.0 << "X に数値を入力してください";
}

void TestLwAssistant::inputRules()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(double, value);
    QFETCH(QString, error);
    QString fault;
    // "X" is the label that the messages begin with. The call must come before the check of fault,
    // which it fills.
    QCOMPARE(ReadLwInput(text, "X", LwInputKind(kind), fault), value);
    QCOMPARE(fault, error);

    // The first fault named stays.
    QString earlier = "earlier";
    // Runs for valid rows as well, so success must not clear an earlier message either. A caller
    // can thus read several inputs in turn with one string and report the first at fault.
    ReadLwInput(text, "X", LwInputKind(kind), earlier);
    QCOMPARE(earlier, "earlier");
}

QTEST_GUILESS_MAIN(TestLwAssistant)
#include "tst_lwassistant.moc"
