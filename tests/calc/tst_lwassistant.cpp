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
};

void TestLwAssistant::computes_data()
{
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

    const LwResult r = ComputeLw({h, co, twoStoreys, w2, w1, af2, af1});
    QCOMPARE(r.error, QString());
    QVERIFY(qAbs(r.t - t) < 1e-9);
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

    QTest::newRow("height zero") << 0.0 << true << 60.0 << 150.0 << 50.0 << 70.0
                                 << "建物の高さ h は0より大きい値にしてください";
    QTest::newRow("upper heavier")
        << 6.0 << true << 160.0 << 150.0 << 50.0 << 70.0 << "Σw2 が Σw1 より大きくなっています";
    QTest::newRow("zero upper weight")
        << 6.0 << true << 0.0 << 150.0 << 50.0 << 70.0 << "Σw2 は0より大きい値にしてください";
    QTest::newRow("zero ground weight")
        << 6.0 << false << 0.0 << 0.0 << 0.0 << 70.0 << "Σw1 は0より大きい値にしてください";
    QTest::newRow("zero upper area")
        << 6.0 << true << 60.0 << 150.0 << 0.0 << 70.0 << "Af2 は0より大きい値にしてください";
    QTest::newRow("zero ground area")
        << 6.0 << true << 60.0 << 150.0 << 50.0 << 0.0 << "Af1 は0より大きい値にしてください";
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
    QCOMPARE(ComputeLw({h, 0.2, twoStoreys, w2, w1, af2, af1}).error, error);
}

void TestLwAssistant::roundsUpWithoutBinaryNoise_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("adopted");
    QTest::newRow("noise above a hundredth") << 10.000000000000002 << "10";
    QTest::newRow("just above") << 10.0001 << "10.01";
    QTest::newRow("just below") << 15.6299 << "15.63";
    QTest::newRow("exact two decimals") << 15.63 << "15.63";
}

void TestLwAssistant::roundsUpWithoutBinaryNoise()
{
    QFETCH(double, value);
    QFETCH(QString, adopted);
    QCOMPARE(RoundUpLw(value).toString(), adopted);
}

QTEST_GUILESS_MAIN(TestLwAssistant)
#include "tst_lwassistant.moc"
