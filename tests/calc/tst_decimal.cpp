/*
 * Follows Decimal from text to result: reading, exact arithmetic, rounding, comparison, and the
 * errors for unreadable or oversized input. Nearly every case builds its values with fromText and
 * reads them back through toString, so the other tests rest on readsTexts passing. QTest calls a
 * _data slot before the slot of the same name and then runs that slot once per row. Results are
 * mostly compared as text, which works because toString drops trailing zeros and so gives equal
 * values one spelling.
 */
#include "calc/decimal.h"
#include "core/errors.h"

#include <QTest>

using namespace tarvik;

class TestDecimal : public QObject {
    Q_OBJECT

private slots:
    void readsTexts_data();
    void readsTexts();
    void rejectsTexts_data();
    void rejectsTexts();
    void arithmeticIsExact_data();
    void arithmeticIsExact();
    void rounding_data();
    void rounding();
    void comparesAcrossScales();
    void overflowIsAnError();
};

// Expected values are in their shortest form: trailing zeros and a plus sign disappear, a missing
// whole part becomes 0, and decimals counts the digits left after the point.
void TestDecimal::readsTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");

    QTest::newRow("sheet zero") << "00.00"
                                << "0" << 0;
    QTest::newRow("padded result") << " 12.50"
                                   << "12.5" << 1;
    QTest::newRow("blanks both sides") << "  2.3  "
                                       << "2.3" << 1;
    QTest::newRow("plus sign") << "+1.5"
                               << "1.5" << 1;
    QTest::newRow("negative") << "-0.01"
                              << "-0.01" << 2;
    QTest::newRow("point last") << "7."
                                << "7" << 0;
    QTest::newRow("point first") << ".25"
                                 << "0.25" << 2;
    QTest::newRow("three decimals") << "1.365"
                                    << "1.365" << 3;
    QTest::newRow("exponent") << "1.5e1"
                              << "15" << 0;
    QTest::newRow("negative exponent") << "125E-4"
                                       << "0.0125" << 4;
    // 1.000 is 1000 with three decimals; the exponent makes that five, and dropping three zeros
    // leaves 1 with two decimals, so 0.01.
    QTest::newRow("trailing zeros and exponent") << "1.000e-2"
                                                 << "0.01" << 2;
    // The value has 33 digits, more than a 64-bit integer holds, and must still come back digit
    // for digit.
    QTest::newRow("large whole") << "100e30"
                                 << "100000000000000000000000000000000" << 0;
    QTest::newRow("many digits") << "12345678901234567890.123456789"
                                 << "12345678901234567890.123456789" << 9;
}

void TestDecimal::readsTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(int, decimals);
    const Decimal d = Decimal::fromText(text);
    QCOMPARE(d.toString(), value);
    QCOMPARE(d.decimals(), decimals);
}

void TestDecimal::rejectsTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("advice"); // says to type half-width digits and "."
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("comma") << "1,5" << true;
    QTest::newRow("sign only") << "-" << false;
    QTest::newRow("exponent without digits") << "1e" << false;
    QTest::newRow("inner blank") << "1 5" << false;
    QTest::newRow("full-width digits") << "１２" << true;
}

void TestDecimal::rejectsTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, advice);
    try {
        Decimal::fromText(text);
        // Reached when fromText accepts the text; QFAIL ends the test here and doesn't enter the
        // ConvertError handler.
        QFAIL("no error");
    } catch (const ConvertError &e) {
        const QString tail =
            advice ? QStringLiteral("（数字は半角で、小数点は「.」で入力してください）") : QString();
        // The message quotes the text as typed, blanks included, and the advice follows the whole
        // sentence.
        QCOMPARE(e.message(),
                 QStringLiteral("'%1' は浮動小数点数ではありません").arg(text) + tail);
    }
}

void TestDecimal::arithmeticIsExact_data()
{
    QTest::addColumn<QString>("a");
    // QTest turns literal strings into QString by itself, but a row's operator has to be wrapped
    // in QChar to match this column's type.
    QTest::addColumn<QChar>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");

    // Products that binary arithmetic truncates one step low.
    QTest::newRow("2.3 x 0.5") << "2.3" << QChar('*') << "0.5"
                               << "1.15";
    QTest::newRow("100 x 0.29") << "100" << QChar('*') << "0.29"
                                << "29";
    QTest::newRow("4.05 x 1.5") << "4.05" << QChar('*') << "1.5"
                                << "6.075";
    QTest::newRow("0.1 + 0.2") << "0.1" << QChar('+') << "0.2"
                               << "0.3";
    QTest::newRow("different scales") << "10" << QChar('+') << "0.001"
                                      << "10.001";
    QTest::newRow("difference to zero") << "1.10" << QChar('-') << "1.1"
                                        << "0";
    QTest::newRow("negative difference") << "1" << QChar('-') << "1.25"
                                         << "-0.25";
    QTest::newRow("negative product") << "-3.5" << QChar('*') << "2"
                                      << "-7";
}

void TestDecimal::arithmeticIsExact()
{
    QFETCH(QString, a);
    QFETCH(QChar, op);
    QFETCH(QString, b);
    QFETCH(QString, result);
    const Decimal x = Decimal::fromText(a);
    const Decimal y = Decimal::fromText(b);
    // An operator other than * or + means subtraction, so a row with a new operator needs its own
    // branch here.
    const Decimal r = op == QLatin1Char('*') ? x * y : op == QLatin1Char('+') ? x + y : x - y;
    QCOMPARE(r.toString(), result);
}

void TestDecimal::rounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("ceil");

    QTest::newRow("exact hundredths") << "5.00"
                                      << "5"
                                      << "5";
    QTest::newRow("just above") << "5.001"
                                << "5"
                                << "5.01";
    QTest::newRow("just below") << "4.9995"
                                << "4.99"
                                << "5";
    // Floor goes toward negative infinity, not toward zero: -1.005 gives -1.01, while ceil gives
    // -1.
    QTest::newRow("negative") << "-1.005"
                              << "-1.01"
                              << "-1";
    QTest::newRow("zero") << "0"
                          << "0"
                          << "0";
    // A value with fewer than two decimals passes through unchanged and isn't padded to 7.50.
    QTest::newRow("one decimal") << "7.5"
                                 << "7.5"
                                 << "7.5";
}

void TestDecimal::rounding()
{
    QFETCH(QString, value);
    QFETCH(QString, floor);
    QFETCH(QString, ceil);
    const Decimal d = Decimal::fromText(value);
    QCOMPARE(d.floorTo(2).toString(), floor);
    QCOMPARE(d.ceilTo(2).toString(), ceil);
}

void TestDecimal::comparesAcrossScales()
{
    QVERIFY(Decimal::fromText("1.50") == Decimal::fromText("1.5"));
    QVERIFY(Decimal::fromText("0.75") > Decimal::fromText("0.7499"));
    QVERIFY(Decimal::fromText("-2") < Decimal::fromText("-1.99"));
    QVERIFY(Decimal::fromText("-0.01") < Decimal());
    QCOMPARE(larger(Decimal::fromText("2"), Decimal::fromText("2.01")).toString(), "2.01");
    QCOMPARE(smaller(Decimal::fromText("7.5"), Decimal::fromInt(7)).toString(), "7");
    // QCOMPARE allows doubles a small relative difference, so this doesn't pin the last bit.
    QCOMPARE(Decimal::fromText("1.15").toDouble(), 1.15);
    // A positive count moves the point to the left: 1234.5 divided by 100 is 12.345.
    QCOMPARE(Decimal::fromText("1234.5").shifted(2).toString(), "12.345");
}

void TestDecimal::overflowIsAnError()
{
    QVERIFY_THROWS_EXCEPTION(OverflowError, Decimal::fromText("1e60"));
    // The digit limit lies somewhere between the 33 digits that readsTexts accepts and these 45.
    QVERIFY_THROWS_EXCEPTION(OverflowError, Decimal::fromText(QString(45, QLatin1Char('9'))));
    // Built outside the macro, so that an overflow while reading it can't pass for the expected
    // one. Its square needs 60 digits.
    const Decimal big = Decimal::fromText(QString(30, QLatin1Char('9')));
    QVERIFY_THROWS_EXCEPTION(OverflowError, big * big);
}

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
