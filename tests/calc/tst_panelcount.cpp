#include "calc/panelcount.h"
#include "core/errors.h"

#include <QTest>

using namespace tarvik;

class TestPanelCount : public QObject {
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void countBeyondInt32();
    void messages_data();
    void messages();
    void stopsAtAFailingValue_data();
    void stopsAtAFailingValue();
};

void TestPanelCount::counts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("grid");        // 0: 450, 1: 455
    QTest::addColumn<int>("coefficient"); // 0: 1.5, 1: 2.0, 2: 3.0, 3: 4.0
    QTest::addColumn<int>("count");
    QTest::newRow("28.99, 450, 1.5") << "28.99" << 0 << 0 << 21;
    QTest::newRow("28.99, 450, 2.0") << "28.99" << 0 << 1 << 16;
    QTest::newRow("28.99, 450, 3.0") << "28.99" << 0 << 2 << 10;
    QTest::newRow("28.99, 450, 4.0") << "28.99" << 0 << 3 << 8;
    QTest::newRow("28.99, 455, 1.5") << "28.99" << 1 << 0 << 21;
    QTest::newRow("28.99, 455, 2.0") << "28.99" << 1 << 1 << 15;
    QTest::newRow("28.99, 455, 3.0") << "28.99" << 1 << 2 << 10;
    QTest::newRow("28.99, 455, 4.0") << "28.99" << 1 << 3 << 7;
    QTest::newRow("15, 450, 1.5") << " 15.00" << 0 << 0 << 11;
    QTest::newRow("15, 455, 1.5") << " 15.00" << 1 << 0 << 10;
    QTest::newRow("13.5, 450, 1.5 exactly 10") << "13.5" << 0 << 0 << 10;
    QTest::newRow("13.5, 455, 1.5") << "13.5" << 1 << 0 << 9;
    QTest::newRow("40.5, 450, 1.5") << "40.5" << 0 << 0 << 30;
    QTest::newRow("40.5, 455, 1.5") << "40.5" << 1 << 0 << 29;
    QTest::newRow("18, 450, 2.0 exactly 10") << "18" << 0 << 1 << 10;
    QTest::newRow("36, 450, 4.0 exactly 10") << "36" << 0 << 3 << 10;
    QTest::newRow("27.3, 455, 3.0 exactly 10") << "27.3" << 1 << 2 << 10;
    QTest::newRow("zero") << "00.00" << 0 << 0 << 0;
    QTest::newRow("zero, 455, 4.0") << "00.00" << 1 << 3 << 0;
    QTest::newRow("negative toward zero") << "-3.5" << 0 << 0 << -2;
    QTest::newRow("negative below one") << "-1" << 1 << 3 << 0;
}

void TestPanelCount::counts()
{
    QFETCH(QString, text);
    QFETCH(int, grid);
    QFETCH(int, coefficient);
    QFETCH(int, count);
    QCOMPARE(PanelCount(double(StrToFloat(text)), grid, coefficient), count);
}

void TestPanelCount::countBeyondInt32()
{
    QVERIFY_THROWS_EXCEPTION(InvalidOpError, PanelCount(1e10, 0, 0));
    QVERIFY_THROWS_EXCEPTION(InvalidOpError, PanelCount(-1e10, 1, 3));
    QCOMPARE(PanelCount(1e9, 0, 0), 740740740);
}

void TestPanelCount::messages_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("messages");

    const QStringList zeros(4, "00.00");
    QTest::newRow("all zero") << 0 << 0 << zeros
                              << QStringList{"2階張間の必要本数は0 本です。",
                                             "2階桁行の必要本数は0 本です。",
                                             "1階張間の必要本数は0 本です。",
                                             "1階桁行の必要本数は0 本です。"};
    const QStringList light{" 15.00", " 15.00", "28.99", "28.99"};
    QTest::newRow("450, 1.5") << 0 << 0 << light
                              << QStringList{"2階張間の必要本数は11 本です。",
                                             "2階桁行の必要本数は11 本です。",
                                             "1階張間の必要本数は21 本です。",
                                             "1階桁行の必要本数は21 本です。"};
    for (int c = 1; c <= 3; ++c) {
        const int n = QList<int>{0, 8, 5, 4}[c];
        const int m = QList<int>{0, 16, 10, 8}[c];
        QTest::newRow(qPrintable(QStringLiteral("450, coefficient %1").arg(c)))
            << 0 << c << light
            << QStringList{QStringLiteral("2階張間の必要本数は%1 本です。").arg(n),
                           QStringLiteral("2階桁行の必要本数は%1 本です。").arg(n),
                           QStringLiteral("1階張間の必要本数は%1 本です。").arg(m),
                           QStringLiteral("1階桁行の必要本数は%1 本です。").arg(m)};
    }
    QTest::newRow("455, 1.5") << 1 << 0 << light
                              << QStringList{"2階張間の必要本数は10 本です。",
                                             "2階桁行の必要本数は10 本です。",
                                             "1階張間の必要本数は21 本です。",
                                             "1階桁行の必要本数は21 本です。"};
    // With the 455 grid and a larger coefficient the second opening reads
    // "桁行き".
    for (int c = 1; c <= 3; ++c) {
        const int n = QList<int>{0, 8, 5, 4}[c];
        const int m = QList<int>{0, 15, 10, 7}[c];
        QTest::newRow(qPrintable(QStringLiteral("455, coefficient %1").arg(c)))
            << 1 << c << light
            << QStringList{QStringLiteral("2階張間の必要本数は%1 本です。").arg(n),
                           QStringLiteral("2階桁行きの必要本数は%1 本です。").arg(n),
                           QStringLiteral("1階張間の必要本数は%1 本です。").arg(m),
                           QStringLiteral("1階桁行の必要本数は%1 本です。").arg(m)};
    }
    QTest::newRow("negative and mixed")
        << 0 << 0 << QStringList{"-3.5", "40.5", "13.5", "-0.5"}
        << QStringList{"2階張間の必要本数は-2 本です。", "2階桁行の必要本数は30 本です。",
                       "1階張間の必要本数は10 本です。", "1階桁行の必要本数は0 本です。"};
}

void TestPanelCount::messages()
{
    QFETCH(int, grid);
    QFETCH(int, coefficient);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, messages);
    QStringList shown;
    ReportPanelCounts(texts, grid, coefficient, [&](const QString &m) { shown << m; });
    QCOMPARE(shown, messages);
}

void TestPanelCount::stopsAtAFailingValue_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("first") << QStringList{"abc", "1", "1", "1"}
                           << "'abc' は浮動小数点数ではありません" << QStringList{};
    QTest::newRow("third") << QStringList{"13.5", " 15.00", "", "1"}
                           << "'' は浮動小数点数ではありません"
                           << QStringList{"2階張間の必要本数は10 本です。",
                                          "2階桁行の必要本数は11 本です。"};
    QTest::newRow("overflow last")
        << QStringList{"0", "0", "0", "1e400"} << "浮動小数点数のｵｰﾊﾞｰﾌﾛｰ"
        << QStringList{"2階張間の必要本数は0 本です。", "2階桁行の必要本数は0 本です。",
                       "1階張間の必要本数は0 本です。"};
}

void TestPanelCount::stopsAtAFailingValue()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, error);
    QFETCH(QStringList, shown);
    QStringList messages;
    try {
        ReportPanelCounts(texts, 0, 0, [&](const QString &m) { messages << m; });
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.message(), error);
    }
    QCOMPARE(messages, shown);
}

QTEST_APPLESS_MAIN(TestPanelCount)
#include "tst_panelcount.moc"
