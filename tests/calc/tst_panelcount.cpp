/*
 * Checks how a length given as text becomes a whole number of panels, and how four such counts are
 * reported. The rows fit a panel length of twice the grid times the coefficient, 2 x 0.450 m x 1.5
 * = 1.35 m, with the quotient truncated toward zero. PanelCount takes grid and coefficient as
 * indices, not as values. ReportPanelCounts takes four texts and hands one message per text to a
 * callback; a text that can't be converted raises an Error after the messages for the earlier
 * texts have been passed on.
 */
#include "calc/panelcount.h"
#include "core/errors.h"

#include <QTest>
#include <limits>

using namespace tarvik;

class TestPanelCount : public QObject {
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void exactAndJustBelow_data();
    void exactAndJustBelow();
    void countBeyondInt32_data();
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
    // 28.99 / 1.35 = 21.47, so 21; the same length over 1.8, 2.7 and 3.6 gives 16.1, 10.7 and 8.05
    // in the next rows.
    QTest::newRow("28.99, 450, 1.5") << "28.99" << 0 << 0 << 21;
    QTest::newRow("28.99, 450, 2.0") << "28.99" << 0 << 1 << 16;
    QTest::newRow("28.99, 450, 3.0") << "28.99" << 0 << 2 << 10;
    QTest::newRow("28.99, 450, 4.0") << "28.99" << 0 << 3 << 8;
    QTest::newRow("28.99, 455, 1.5") << "28.99" << 1 << 0 << 21;
    QTest::newRow("28.99, 455, 2.0") << "28.99" << 1 << 1 << 15;
    QTest::newRow("28.99, 455, 3.0") << "28.99" << 1 << 2 << 10;
    // The grid decides here: 28.99 / 3.64 = 7.96 gives 7, where the 450 grid gave 8.
    QTest::newRow("28.99, 455, 4.0") << "28.99" << 1 << 3 << 7;
    // The leading blank must be accepted. 15 / 1.35 = 11.1 gives 11, while 15 / 1.365 = 10.99 in
    // the next row must not be rounded up to 11.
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
    // -3.5 / 1.35 = -2.59 becomes -2; rounding down would give -3.
    QTest::newRow("negative toward zero") << "-3.5" << 0 << 0 << -2;
    QTest::newRow("negative below one") << "-1" << 1 << 3 << 0;
}

void TestPanelCount::counts()
{
    QFETCH(QString, text);
    QFETCH(int, grid);
    QFETCH(int, coefficient);
    QFETCH(int, count);
    QCOMPARE(PanelCount(text, grid, coefficient), count);
}

// A length of exactly n panels counts n with every grid and coefficient (in
// binary arithmetic many of them came out n - 1); a length a little below
// counts n - 1.
void TestPanelCount::exactAndJustBelow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("grid");        // 0: 450, 1: 455
    QTest::addColumn<int>("coefficient"); // 0: 1.5, 1: 2.0, 2: 3.0, 3: 4.0
    QTest::addColumn<int>("count");
    // 450 grid: 1.35, 1.8, 2.7 and 3.6 m a panel.
    QTest::newRow("4.05, 450, 1.5: exactly 3") << "4.05" << 0 << 0 << 3;
    QTest::newRow("04.05 as the sheet shows it") << "04.05" << 0 << 0 << 3;
    QTest::newRow("4.04, 450, 1.5: below 3") << "4.04" << 0 << 0 << 2;
    QTest::newRow("1.35, 450, 1.5: exactly 1") << "1.35" << 0 << 0 << 1;
    QTest::newRow("1.34, 450, 1.5: below 1") << "1.34" << 0 << 0 << 0;
    QTest::newRow("8.10, 450, 1.5: exactly 6") << "8.10" << 0 << 0 << 6;
    QTest::newRow("8.09, 450, 1.5: below 6") << "8.09" << 0 << 0 << 5;
    QTest::newRow("99.90, 450, 1.5: exactly 74") << "99.90" << 0 << 0 << 74;
    QTest::newRow("99.89, 450, 1.5: below 74") << "99.89" << 0 << 0 << 73;
    QTest::newRow("5.4, 450, 2.0: exactly 3") << "5.4" << 0 << 1 << 3;
    QTest::newRow("5.39, 450, 2.0: below 3") << "5.39" << 0 << 1 << 2;
    QTest::newRow("8.1, 450, 3.0: exactly 3") << "8.1" << 0 << 2 << 3;
    QTest::newRow("8.09, 450, 3.0: below 3") << "8.09" << 0 << 2 << 2;
    QTest::newRow("10.8, 450, 4.0: exactly 3") << "10.8" << 0 << 3 << 3;
    QTest::newRow("10.79, 450, 4.0: below 3") << "10.79" << 0 << 3 << 2;
    // 455 grid: 1.365, 1.82, 2.73 and 3.64 m a panel.
    QTest::newRow("1.365, 455, 1.5: exactly 1") << "1.365" << 1 << 0 << 1;
    // One panel of this grid is 1.365 m, so these rows need three decimals to get as close to the
    // limit as a step of 0.001.
    QTest::newRow("1.364, 455, 1.5: below 1") << "1.364" << 1 << 0 << 0;
    QTest::newRow("4.095, 455, 1.5: exactly 3") << "4.095" << 1 << 0 << 3;
    QTest::newRow("4.094, 455, 1.5: below 3") << "4.094" << 1 << 0 << 2;
    QTest::newRow("5.46, 455, 2.0: exactly 3") << "5.46" << 1 << 1 << 3;
    QTest::newRow("5.45, 455, 2.0: below 3") << "5.45" << 1 << 1 << 2;
    QTest::newRow("8.19, 455, 3.0: exactly 3") << "8.19" << 1 << 2 << 3;
    QTest::newRow("8.18, 455, 3.0: below 3") << "8.18" << 1 << 2 << 2;
    QTest::newRow("10.92, 455, 4.0: exactly 3") << "10.92" << 1 << 3 << 3;
    QTest::newRow("10.91, 455, 4.0: below 3") << "10.91" << 1 << 3 << 2;
    // The same length written in other accepted forms.
    QTest::newRow("with blanks and a plus sign") << " +4.050 " << 0 << 0 << 3;
    // 405e-2 is 4.05, so the exponent has to be applied exactly too, or the quotient could fall
    // just under 3 and count 2.
    QTest::newRow("with an exponent") << "405e-2" << 0 << 0 << 3;
    QTest::newRow("with a point and an exponent") << "0.0405E+2" << 0 << 0 << 3;
    QTest::newRow("point last") << "27." << 0 << 0 << 20;
    QTest::newRow("point first") << ".1365e1" << 1 << 0 << 1;
    // Closer to the whole count than a double can tell apart: the text counts.
    QTest::newRow("a hair below 3") << "4.04999999999999999999" << 0 << 0 << 2;
    QTest::newRow("a hair above 3") << "4.05000000000000000001" << 0 << 0 << 3;
    // Negative lengths are truncated toward zero as well.
    QTest::newRow("-4.05: exactly -3") << "-4.05" << 0 << 0 << -3;
    QTest::newRow("-4.04: above -3") << "-4.04" << 0 << 0 << -2;
    QTest::newRow("-1.365, 455: exactly -1") << "-1.365" << 1 << 0 << -1;
    // Far below one panel.
    QTest::newRow("tiny") << "1e-400" << 0 << 0 << 0;
    // The exponent does not fit in 32 bits, yet with nothing but zero digits before it the value
    // stays 0 and must not raise an error.
    QTest::newRow("zero with a large exponent") << "0.0e999999999999" << 1 << 3 << 0;
}

void TestPanelCount::exactAndJustBelow()
{
    QFETCH(QString, text);
    QFETCH(int, grid);
    QFETCH(int, coefficient);
    QFETCH(int, count);
    QCOMPARE(PanelCount(text, grid, coefficient), count);
}

void TestPanelCount::countBeyondInt32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<qint64>("count"); // beyond 32 bits: InvalidOpError
    // Marks the rows that must throw. It lies outside the 32-bit range, so it can't be mistaken
    // for a count that a row expects back.
    const qint64 beyond = std::numeric_limits<qint64>::max();
    QTest::newRow("1e9") << "1e9" << 0 << 0 << qint64(740740740);
    QTest::newRow("1e10") << "1e10" << 0 << 0 << beyond;
    QTest::newRow("-1e10") << "-1e10" << 1 << 3 << beyond;
    // 2147483647 * 1.35 = 2899102923.45; 2147483648 * 1.35 = 2899102924.8.
    QTest::newRow("largest count") << "2899102924.79" << 0 << 0 << qint64(2147483647);
    QTest::newRow("one more") << "2899102924.8" << 0 << 0 << beyond;
    // 2147483649 * 1.35 = 2899102926.15.
    QTest::newRow("lowest count") << "-2899102926.14" << 0 << 0 << qint64(-2147483648);
    // The negative side reaches one count further than the positive one: -2899102926.14 / 1.35
    // lies just above -2147483649 and is cut to -2147483648, which still fits, while this row
    // reaches -2147483649 itself.
    QTest::newRow("one less") << "-2899102926.15" << 0 << 0 << beyond;
    QTest::newRow("many digits") << "123456789012345678901234567890" << 1 << 3 << beyond;
    // Still a finite double, so the expected error is that of a count out of range; 1e400 in
    // stopsAtAFailingValue_data is expected to fail as an overflow of the number itself.
    QTest::newRow("largest double") << "1.7976931348623157e308" << 0 << 0 << beyond;
}

void TestPanelCount::countBeyondInt32()
{
    QFETCH(QString, text);
    QFETCH(int, grid);
    QFETCH(int, coefficient);
    QFETCH(qint64, count);
    // Both kinds of rows share one table: the marker value asks for InvalidOpError, and other
    // counts are compared after widening to 64 bits, so that both sides have the same type.
    if (count == std::numeric_limits<qint64>::max())
        QVERIFY_THROWS_EXCEPTION(InvalidOpError, PanelCount(text, grid, coefficient));
    else
        QCOMPARE(qint64(PanelCount(text, grid, coefficient)), count);
}

void TestPanelCount::messages_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("messages");

    // The texts come in the order of the messages: 張間 and then 桁行, first for storey 2 and then for
    // storey 1.
    const QStringList zeros(4, "00.00");
    QTest::newRow("all zero") << 0 << 0 << zeros
                              << QStringList{"2階張間の必要本数は0 本です。",
                                             "2階桁行の必要本数は0 本です。",
                                             "1階張間の必要本数は0 本です。",
                                             "1階桁行の必要本数は0 本です。"};
    // The storeys get different lengths, so swapping them would change the counts; within a storey
    // both lengths are equal and the wording alone tells the messages apart.
    const QStringList light{" 15.00", " 15.00", "28.99", "28.99"};
    QTest::newRow("450, 1.5") << 0 << 0 << light
                              << QStringList{"2階張間の必要本数は11 本です。",
                                             "2階桁行の必要本数は11 本です。",
                                             "1階張間の必要本数は21 本です。",
                                             "1階桁行の必要本数は21 本です。"};
    for (int c = 1; c <= 3; ++c) {
        // Index 0 is a filler, as c starts at 1. For 15.00 the quotients are 15 / 1.8 = 8.3, 15 /
        // 2.7 = 5.6 and 15 / 3.6 = 4.2; m holds the counts for 28.99.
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
        // Against the 450 grid m drops from 16 to 15 and from 8 to 7, as 28.99 / 1.82 = 15.9 and
        // 28.99 / 3.64 = 7.96; the counts for 15.00 stay the same.
        const int m = QList<int>{0, 15, 10, 7}[c];
        // The fourth message keeps the shorter 桁行, so the wording can't be built from the
        // direction alone; at coefficient 0 the second message has the shorter form too.
        QTest::newRow(qPrintable(QStringLiteral("455, coefficient %1").arg(c)))
            << 1 << c << light
            << QStringList{QStringLiteral("2階張間の必要本数は%1 本です。").arg(n),
                           QStringLiteral("2階桁行きの必要本数は%1 本です。").arg(n),
                           QStringLiteral("1階張間の必要本数は%1 本です。").arg(m),
                           QStringLiteral("1階桁行の必要本数は%1 本です。").arg(m)};
    }
    // -0.5 / 1.35 = -0.37 must show as 0, without a minus sign.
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
    // The first two texts give 13.5 / 1.35 = 10 and 15 / 1.35 = 11 before the third fails; the
    // valid fourth must not be reported.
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
    // Compared after the error because messages already passed on are not taken back: counts are
    // computed and reported one at a time, not all four before the first message.
    QCOMPARE(messages, shown);
}

// The slots run without an application object, so PanelCount and ReportPanelCounts must not need
// one.
QTEST_APPLESS_MAIN(TestPanelCount)
#include "tst_panelcount.moc"
