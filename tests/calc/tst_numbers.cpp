/*
 * Checks the conversion of text to double and back, and the arithmetic that cuts results to a
 * fixed number of decimals. Most cases are rows in a table: a slot ending in _data fills it, and
 * the slot of the same name then runs once for each row. The last test joins both directions by
 * feeding the padded output text to the reader. The slots share no fields, but the locale test
 * changes LC_NUMERIC for the whole process and has to put it back for the tests after it.
 */
#include "calc/numbers.h"
#include "core/errors.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cfloat>
#include <clocale>
#include <cmath>

using namespace tarvik;

// Qt Test finds the slots through the meta-object and pairs a test with its table by name alone,
// so renaming one of the two without the other leaves the test without rows.
class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void rejectsTexts_data();
    void rejectsTexts();
    void overflow_data();
    void overflow();
    void readsIgnoringTheLocale();
    void writesGeneralFormat_data();
    void writesGeneralFormat();
    void powerOf();
    void powerOfNegativeBase();
    void truncToDigits_data();
    void truncToDigits();
    void truncBeyondInt32_data();
    void truncBeyondInt32();
    void mulTrunc2_data();
    void mulTrunc2();
    void padNumberText_data();
    void padNumberText();
    void numberTextReadsBack_data();
    void numberTextReadsBack();
};

void TestNumbers::readsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("default") << "00.00" << 0.0;
    QTest::newRow("padded") << " 29.00" << 29.0;
    QTest::newRow("whole") << "29" << 29.0;
    QTest::newRow("plus") << "+29.0" << 29.0;
    QTest::newRow("minus") << "-1.255" << -1.255;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("trailing blanks") << "  6.25  " << 6.25;
    QTest::newRow("exponent") << "1.5E2" << 150.0;
    QTest::newRow("small exponent") << "25e-1" << 2.5;
    QTest::newRow("signed exponent") << "-2e+3" << -2000.0;
    // This text rounds to DBL_MAX itself and must still be accepted. The matching refusal is
    // 1.8e308 in overflow_data().
    QTest::newRow("largest double") << "1.7976931348623157e308" << DBL_MAX;
    // Underflow is not an error: a value too small for a double reads as 0, while 1e400 throws.
    QTest::newRow("below the smallest double") << "1e-400" << 0.0;
    QTest::newRow("int32 edge") << "21474836.47" << 21474836.47;
}

void TestNumbers::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE on doubles allows a relative difference of about 1e-12, so it does not notice a
    // deviation in the last bit. Against an expected 0.0 the tolerance shrinks to nothing.
    QCOMPARE(double(StrToFloat(text)), value);
}

void TestNumbers::rejectsTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("advice"); // says to type half-width digits and "."
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("comma") << "29,0" << true;
    // Needs a UTF-8 source file, because Qt Test decodes a plain literal streamed into a QString
    // column as UTF-8.
    QTest::newRow("full-width digits") << "２９" << true;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("point only") << "." << false;
    QTest::newRow("sign only") << "-" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("two signs") << "+-1" << false;
    QTest::newRow("exponent without digits") << "1e" << false;
    QTest::newRow("exponent without mantissa") << "e5" << false;
    QTest::newRow("blank inside") << "2 9" << false;
    QTest::newRow("blank after sign") << "- 5" << false;
    // Spaces around a number are accepted, but a tab or an ideographic space is not. Stripping
    // with QString::trimmed() would remove both and break this row and the last one.
    QTest::newRow("tab") << "\t5" << false;
    QTest::newRow("trailing letter") << "5x" << false;
    // Hex, "inf" and "nan" are forms that C's strtod accepts, so a reader built on it has to
    // refuse them itself.
    QTest::newRow("hex") << "0x10" << false;
    QTest::newRow("infinity") << "inf" << false;
    QTest::newRow("nan") << "nan" << false;
    QTest::newRow("ideographic space") << QStringLiteral("\u30005") << false;
}

void TestNumbers::rejectsTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, advice);
    try {
        StrToFloat(text);
        QFAIL("no error");
    } catch (const ConvertError &error) {
        const QString tail =
            advice ? QStringLiteral("（数字は半角で、小数点は「.」で入力してください）") : QString();
        // The message quotes the text as it was passed in, untrimmed: the row "blank" expects
        // three spaces between the quotes. The advice, if there is any, follows the whole
        // sentence.
        QCOMPARE(error.message(),
                 QStringLiteral("'%1' は浮動小数点数ではありません").arg(text) + tail);
    }
}

void TestNumbers::overflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("1e400") << "1e400";
    QTest::newRow("-1e400") << "-1e400";
    // 1e400 still fits an 80-bit extended value and overflows only when narrowed to double, while
    // 1e5000 is too large even for extended. Both have to end in the same error.
    QTest::newRow("beyond extended") << "1e5000";
    QTest::newRow("just above the largest double") << "1.8e308";
}

void TestNumbers::overflow()
{
    QFETCH(QString, text);
    try {
        StrToFloat(text);
        QFAIL("no error");
    } catch (const OverflowError &error) {
        QCOMPARE(error.message(), QStringLiteral("浮動小数点数のｵｰﾊﾞｰﾌﾛｰ"));
    }
}

// Switches LC_NUMERIC to a locale whose decimal separator is a comma,
// compiling one into dir when none is installed.
static bool setDecimalCommaLocale(const QTemporaryDir &dir)
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return true;
    // The directory must bear the locale's name, since setlocale looks for a directory of that
    // name under LOCPATH.
    const QString target = dir.filePath(QStringLiteral("de_DE.UTF-8"));
    // The exit code is not looked at; whether the locale can be used is decided by the second
    // setlocale call.
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), target});
    // Must be set before the next setlocale call, which reads it to find the compiled locale.
    qputenv("LOCPATH", QFile::encodeName(dir.path()));
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

void TestNumbers::readsIgnoringTheLocale()
{
    // A locale with a decimal comma changes nothing: the point stays the
    // separator both ways.
    QTemporaryDir dir;
    // Copied into a QByteArray because a later setlocale call may overwrite the string this one
    // returns.
    const QByteArray saved(std::setlocale(LC_NUMERIC, nullptr));
    if (!setDecimalCommaLocale(dir))
        QSKIP("no locale with a decimal comma available");
    // Proves that the switch took effect; without a comma here the rest would pass and show
    // nothing.
    QCOMPARE(*std::localeconv()->decimal_point, ',');
    // Results are collected in locals and compared after the locale is back, because a failing
    // QCOMPARE returns at once and would leave the comma locale to the following tests.
    double read = 0;
    QString written;
    bool commaRejected = false;
    try {
        read = double(StrToFloat("28.99"));
        written = FloatToStr(28.99);
        try {
            StrToFloat("28,99");
        } catch (const ConvertError &) {
            commaRejected = true;
        }
    } catch (...) {
        // An unexpected exception must not skip the restore either, so it is passed on only
        // afterwards.
        std::setlocale(LC_NUMERIC, saved.constData());
        throw;
    }
    std::setlocale(LC_NUMERIC, saved.constData());
    QCOMPARE(read, 28.99);
    QCOMPARE(written, "28.99");
    QVERIFY(commaRejected);
}

void TestNumbers::writesGeneralFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 15.0 << "15";
    QTest::newRow("two decimals") << 6.25 << "6.25";
    QTest::newRow("below one") << 0.5 << "0.5";
    // Written with 15 significant digits this is 28.9900000000000, and the trailing zeros are
    // dropped.
    QTest::newRow("double nearest 28.99") << 28.990000000000002 << "28.99";
    QTest::newRow("product 100 x 0.29") << 28.99 << "28.99";
    QTest::newRow("negative") << -1.25 << "-1.25";
    QTest::newRow("negative below one") << -0.5 << "-0.5";
    QTest::newRow("15 digits") << 123456789.012345 << "123456789.012345";
    QTest::newRow("rounded to 15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("one third") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("smallest fixed") << 0.0001 << "0.0001";
    // 0.0001 is the smallest power of ten in fixed form. The exponent has a capital E and neither
    // plus sign nor leading zeros, unlike printf's 1e-05.
    QTest::newRow("below fixed") << 0.00001 << "1E-5";
    QTest::newRow("below fixed, decimals") << 0.000012345 << "1.2345E-5";
    QTest::newRow("negative below fixed") << -0.00005 << "-5E-5";
    QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1e15") << 1e15 << "1E15";
    // The form is chosen after rounding: 15 digits turn this value into 1E15, although it is
    // itself below 1e15.
    QTest::newRow("rounds up into exponent form") << 999999999999999.9 << "1E15";
    QTest::newRow("large") << 1.5e20 << "1.5E20";
    // The 15 rounded digits lie slightly above DBL_MAX, so this text does not read back as a
    // finite double.
    QTest::newRow("largest double") << DBL_MAX << "1.79769313486232E308";
    QTest::newRow("int32 maximum") << 2147483647.0 << "2147483647";
    QTest::newRow("whole from a product") << 100.0 << "100";
}

void TestNumbers::writesGeneralFormat()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FloatToStr(value), text);
}

void TestNumbers::powerOf()
{
    QCOMPARE(PowerOf(10, 2), 100.0);
    QCOMPARE(PowerOf(10, -2), 0.01);
    QCOMPARE(PowerOf(10, 0), 1.0);
    QCOMPARE(PowerOf(2, 10), 1024.0);
    // A zero base gives 0 whatever the exponent here, where std::pow gives infinity for -5 and 1
    // for 0.
    QCOMPARE(PowerOf(0, 5), 0.0);
    QCOMPARE(PowerOf(0, -5), 0.0);
    QCOMPARE(PowerOf(0, 0), 0.0);
}

void TestNumbers::powerOfNegativeBase()
{
    // A negative base is refused even for a whole exponent, where the power would exist (100
    // here).
    QVERIFY_THROWS_EXCEPTION(InvalidOpError, PowerOf(-10, 2));
}

void TestNumbers::truncToDigits_data()
{
    // n is one more than the number of decimals kept: 3 keeps two, 2 keeps one, 1 keeps none.
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("result");
    QTest::newRow("two decimals") << 3 << 12.345 << 12.34;
    // The cut goes toward zero; rounding down would give -1.26.
    QTest::newRow("toward zero") << 3 << -1.255 << -1.25;
    QTest::newRow("below the step") << 3 << 0.004 << 0.0;
    QTest::newRow("negative below the step") << 3 << -0.009 << 0.0;
    // Nothing is rounded before the cut: in hundredths this is a little less than 2900, so 2899
    // remains.
    QTest::newRow("double just below 29") << 3 << 28.999999999999996 << 28.99;
    QTest::newRow("one decimal") << 2 << 7.39 << 7.3;
    QTest::newRow("whole") << 1 << 7.99 << 7.0;
    // In hundredths this is 2147483647, the int32 maximum. One hundredth more is the first row of
    // truncBeyondInt32_data().
    QTest::newRow("int32 edge") << 3 << 21474836.47 << 21474836.47;
    QTest::newRow("negative int32 edge") << 3 << -21474836.48 << -21474836.48;
}

void TestNumbers::truncToDigits()
{
    QFETCH(int, n);
    QFETCH(double, x);
    QFETCH(double, result);
    QCOMPARE(TruncToDigits(n, x), result);
}

void TestNumbers::truncBeyondInt32_data()
{
    QTest::addColumn<double>("x");
    QTest::newRow("2^31 hundredths") << 21474836.48;
    QTest::newRow("far beyond") << 1e12;
    QTest::newRow("negative beyond") << -21474836.5;
    // Infinity and NaN have no integer value, and converting them to int is undefined in C++, so
    // they must end in the same error as a number out of range.
    QTest::newRow("infinity") << double(INFINITY);
    QTest::newRow("nan") << double(NAN);
}

void TestNumbers::truncBeyondInt32()
{
    QFETCH(double, x);
    try {
        TruncToDigits(3, x);
        QFAIL("no error");
    } catch (const InvalidOpError &error) {
        QCOMPARE(error.message(), QStringLiteral("不正な浮動小数点数演算命令"));
    }
}

void TestNumbers::mulTrunc2_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("100 x 0.15") << 100.0 << 0.15 << 15.0 << " 15.00";
    // As doubles, 100 × 0.29 is 28.999999999999996, which is cut to 28.99. These rows fix the
    // results of binary arithmetic, so a change to decimal arithmetic would alter them.
    QTest::newRow("100 x 0.29") << 100.0 << 0.29 << 28.99 << "28.99";
    QTest::newRow("100 x 0.21") << 100.0 << 0.21 << 21.0 << " 21.00";
    QTest::newRow("100 x 0.33") << 100.0 << 0.33 << 33.0 << " 33.00";
    QTest::newRow("12.345 x 1") << 12.345 << 1.0 << 12.34 << "12.34";
    QTest::newRow("-1.255 x 1") << -1.255 << 1.0 << -1.25 << "-1.25";
    QTest::newRow("0.004 x 1") << 0.004 << 1.0 << 0.0 << "00.00";
    QTest::newRow("12.5 x 0.5") << 12.5 << 0.5 << 6.25 << " 6.25";
    QTest::newRow("46.2 x 0.5") << 46.2 << 0.5 << 23.1 << "23.10";
    QTest::newRow("7.3 x 2") << 7.3 << 2.0 << 14.6 << "14.60";
    // 4.35 has no exact double; times 100 it comes out just below 435, which leaves 434
    // hundredths.
    QTest::newRow("4.35 x 1") << 4.35 << 1.0 << 4.34 << " 4.34";
    QTest::newRow("2.3 x 0.5") << 2.3 << 0.5 << 1.14 << " 1.14";
    QTest::newRow("81 x 0.21") << 81.0 << 0.21 << 17.0 << " 17.00";
    QTest::newRow("57.9 x 0.5") << 57.9 << 0.5 << 28.95 << "28.95";
    QTest::newRow("3.64 x 2.5") << 3.64 << 2.5 << 9.1 << " 9.10";
    QTest::newRow("25 x 4") << 25.0 << 4.0 << 100.0 << "100.00";
    QTest::newRow("10 x 1.5") << 1.5 << 10.0 << 15.0 << " 15.00";
    QTest::newRow("0 x 0.29") << 0.0 << 0.29 << 0.0 << "00.00";
    // -5 × 0 is negative zero in floating point, and its sign must not reach the result or the
    // text.
    QTest::newRow("negative zero product") << -5.0 << 0.0 << 0.0 << "00.00";
    QTest::newRow("int32 edge") << 21474836.47 << 1.0 << 21474836.47 << "21474836.47";
}

void TestNumbers::mulTrunc2()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, result);
    QFETCH(QString, text);
    const double product = MulTrunc2(a, b);
    QCOMPARE(product, result);
    // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bit is checked separately: it may be set
    // only on a product below zero.
    QVERIFY(!std::signbit(product) || product < 0);
    QCOMPARE(NumberText(product), text);
}

void TestNumbers::padNumberText_data()
{
    // The padding depends on the length of the text, with the minus sign counted, and on the place
    // of the point.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("padded");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("zero") << "0"
                          << "00.00";
    QTest::newRow("one digit") << "5"
                               << " 5.00";
    QTest::newRow("two digits") << "15"
                                << " 15.00";
    // Two characters like "15", so it gets the leading blank as well.
    QTest::newRow("negative one digit") << "-5"
                                        << " -5.00";
    QTest::newRow("three with point") << "1.5"
                                      << " 1.50";
    QTest::newRow("three below one") << "0.5"
                                     << " 0.50";
    QTest::newRow("four, point second") << "6.25"
                                        << " 6.25";
    QTest::newRow("four below one") << "0.25"
                                    << " 0.25";
    QTest::newRow("four, point third") << "23.1"
                                       << "23.10";
    // With the point in third place it is treated like "23.1": one zero added and no blank.
    QTest::newRow("four negative") << "-1.5"
                                   << "-1.50";
    QTest::newRow("five") << "28.99"
                          << "28.99";
    QTest::newRow("five, one decimal") << "123.4"
                                       << "123.4";
    QTest::newRow("five negative") << "-1.25"
                                   << "-1.25";
    QTest::newRow("long") << "21474836.47"
                          << "21474836.47";
    // Whole numbers of three or four characters get two decimals.
    QTest::newRow("three digits") << "100"
                                  << "100.00";
    QTest::newRow("four digits") << "9999"
                                 << "9999.00";
    QTest::newRow("negative two digits") << "-10"
                                         << "-10.00";
    QTest::newRow("negative three digits") << "-999"
                                           << "-999.00";
    // Exponent forms are left as they are.
    QTest::newRow("exponent, four") << "1E15"
                                    << "1E15";
    // Four characters without a point, just like "9999"; the E is what keeps ".00" from being
    // added.
    QTest::newRow("exponent, negative") << "1E-5"
                                        << "1E-5";
    QTest::newRow("exponent, three") << "1E5"
                                     << "1E5";
}

void TestNumbers::padNumberText()
{
    QFETCH(QString, text);
    QFETCH(QString, padded);
    QCOMPARE(PadNumberText(text), padded);
}

void TestNumbers::numberTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    // The values cover the different paddings. 5.0, for example, becomes "5", then " 5.00", and
    // the reader has to accept the leading blank.
    for (double v : {0.0,    0.01,   0.5,    5.0,   -5.0,  15.0, -10.0, 99.0, 100.0, 999.0,
                     1000.0, 9999.0, -999.0, -99.0, 28.99, 6.25, -1.5,  1e-5, 1e15,  21474836.47})
        QTest::newRow(qPrintable(FloatToStr(v))) << v;
}

void TestNumbers::numberTextReadsBack()
{
    QFETCH(double, value);
    QCOMPARE(double(StrToFloat(NumberText(value))), value);
}

// Runs without an application object. The .moc include below is needed because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
