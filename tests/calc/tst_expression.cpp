/*
 * Checks the path from a typed expression to a number of hundredths and back to text.
 * ReadExpression parses the text, TruncatedHundredths cuts the result to a qint64 count of 0.01,
 * and HundredthsText writes such a count with two decimals. Qt Test calls the slot named after
 * each _data slot once per row, so column names and types must match the QFETCH lines. Faults
 * arrive as a thrown ExpressionError, compared by kind and by its full message.
 */
#include "calc/expression.h"

#include <QTest>

using namespace tarvik;

// Lets the enum travel in a test column. The macro specialises a global template, so it has to
// stand outside any namespace.
Q_DECLARE_METATYPE(ExpressionError::Kind)

class TestExpression : public QObject {
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void errors_data();
    void errors();
    void hundredthsText_data();
    void hundredthsText();
};

void TestExpression::values_data()
{
    QTest::addColumn<QString>("text");
    // Qt Test checks the stored type against the column at run time, so the rows spell out
    // qint64(...); a plain int would stop the test.
    QTest::addColumn<qint64>("hundredths");

    QTest::newRow("plain number") << "24.84" << qint64(2484);
    QTest::newRow("area product cut to 0.01") << "2.73*9.10" << qint64(2484); // 24.843
    // 1.82 x 1.5 = 2.73 and 0.91 x 2.0 = 1.82, together 4.55.
    QTest::newRow("sum of products") << "1.82*1.5+0.91*2.0" << qint64(455);
    // In doubles 0.29 * 100 is 28.999999999999996, which cutting would turn into 2899.
    QTest::newRow("exact where binary is not") << "0.29*100" << qint64(2900);
    // 6.666... is 666 hundredths; rounding would give 667.
    QTest::newRow("division cut, not rounded") << "20/3" << qint64(666);
    QTest::newRow("multiplication and division signs") << "2×3÷4" << qint64(150);
    QTest::newRow("parentheses before product") << "(1+2)*3" << qint64(900);
    QTest::newRow("precedence without parentheses") << "1+2*3" << qint64(700);
    QTest::newRow("unary minus twice") << "-(-2)" << qint64(200);
    QTest::newRow("unary plus") << "+5" << qint64(500);
    // The sum passes through -1 before it reaches 0.5, so only the final value may be judged
    // negative.
    QTest::newRow("negative part, positive whole") << "2-3+1.5" << qint64(50);
    QTest::newRow("minus zero") << "-0" << qint64(0);
    QTest::newRow("point at the start") << ".5" << qint64(50);
    QTest::newRow("point at the end") << "3." << qint64(300);
    QTest::newRow("blanks around") << "  1.5 * 2 " << qint64(300);
    QTest::newRow("tab and ideographic space") << "\t2\u3000+\u30001" << qint64(300);
    QTest::newRow("many decimals cut") << "0.019999" << qint64(1);
    QTest::newRow("200 levels of parentheses")
        << QString(200, '(') + "1.5" + QString(200, ')') << qint64(150);
    // Fills the permitted length exactly. The result is positive only because 32766 signs are an
    // even number; an even length limit would flip it.
    QTest::newRow("a cell full of signs")
        << QString(kExpressionMaxLength - 1, '-') + "2" << qint64(200);
    // 200 signs cancel out, and the signs do not count towards the 200 levels allowed.
    QTest::newRow("signs and parentheses mixed")
        << QString("-(").repeated(200) + "3" + QString(200, ')') << qint64(300);
}

void TestExpression::values()
{
    QFETCH(QString, text);
    QFETCH(qint64, hundredths);
    QCOMPARE(TruncatedHundredths(ReadExpression(text)), hundredths);
}

void TestExpression::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ExpressionError::Kind>("kind");
    QTest::addColumn<QString>("message");

    const auto unreadable = ExpressionError::Kind::Unreadable;
    const QString cannotRead = QStringLiteral("式が読めません");
    QTest::newRow("empty") << "" << ExpressionError::Kind::Empty << "入力がありません";
    QTest::newRow("blanks only") << "   " << ExpressionError::Kind::Empty << "入力がありません";
    QTest::newRow("operator at the end") << "1.82*" << unreadable << cannotRead;
    QTest::newRow("operator at the start") << "*2" << unreadable << cannotRead;
    QTest::newRow("two points") << "1..2" << unreadable << cannotRead;
    QTest::newRow("exponent") << "1e3" << unreadable << cannotRead;
    // QChar::isDigit accepts this character, so the reader needs a narrower test for digits.
    QTest::newRow("full-width digit") << "２" << unreadable << cannotRead;
    QTest::newRow("comma") << "1,5" << unreadable << cannotRead;
    QTest::newRow("letters") << "a" << unreadable << cannotRead;
    QTest::newRow("blank inside a number") << "1 .5" << unreadable << cannotRead;
    QTest::newRow("open parenthesis left open") << "(1+2" << unreadable << cannotRead;
    QTest::newRow("close parenthesis too many") << "1+2)" << unreadable << cannotRead;
    QTest::newRow("empty parentheses") << "()" << unreadable << cannotRead;
    QTest::newRow("division by zero")
        << "1/0" << ExpressionError::Kind::DivisionByZero << "0で割っています";
    // The divisor becomes zero only once the parentheses are evaluated.
    QTest::newRow("division by a zero sum")
        << "1÷(2-2)" << ExpressionError::Kind::DivisionByZero << "0で割っています";
    QTest::newRow("negative result") << "1-2" << ExpressionError::Kind::Negative << "値が負です";
    QTest::newRow("negative number") << "-0.01" << ExpressionError::Kind::Negative << "値が負です";
    QTest::newRow("too many digits")
        << "99999999999999999999" << ExpressionError::Kind::TooLarge << "値が大きすぎます";
    // Both factors fit a qint64, but 8.1e19 is beyond its limit of about 9.2e18.
    QTest::newRow("product too large")
        << "9000000000*9000000000" << ExpressionError::Kind::TooLarge << "値が大きすぎます";

    // Texts that once ran the reader out of stack.
    const QString tooDeep = cannotRead + "（括弧が200段より深くなっています）";
    // The limit is spelled out in the message, so a change of kExpressionMaxLength must be made
    // here too.
    const QString tooLong = cannotRead + "（32767文字より長くなっています）";
    QTest::newRow("201 levels of parentheses")
        << QString(201, '(') + "1" + QString(201, ')') << unreadable << tooDeep;
    // The length is just allowed, so the depth is reported, and before the missing closing
    // parentheses are.
    QTest::newRow("parentheses left open deep in a cell")
        << QString(kExpressionMaxLength, '(') << unreadable << tooDeep;
    QTest::newRow("one character more than a cell")
        << QString(kExpressionMaxLength, '-') + "2" << unreadable << tooLong;
    QTest::newRow("200,000 minus signs") << QString(200000, '-') + "1" << unreadable << tooLong;
    // Too deep and too long at once: the length is reported, so it takes precedence over the
    // depth.
    QTest::newRow("100,000 levels of parentheses")
        << QString(100000, '(') + "1" + QString(100000, ')') << unreadable << tooLong;
    // Blanks count towards the length; otherwise this text would be reported as Empty.
    QTest::newRow("blanks longer than a cell")
        << QString(kExpressionMaxLength + 1, ' ') << unreadable << tooLong;
}

void TestExpression::errors()
{
    QFETCH(QString, text);
    QFETCH(ExpressionError::Kind, kind);
    QFETCH(QString, message);
    try {
        TruncatedHundredths(ReadExpression(text));
        // Reached only when neither call threw. QFAIL leaves the slot, so the row fails here.
        QFAIL("no error");
    } catch (const ExpressionError &error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(error.text(), message);
    }
}

void TestExpression::hundredthsText_data()
{
    QTest::addColumn<qint64>("hundredths");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0.00";
    // The part after the point needs its leading zero: 5 becomes 0.05, not 0.5.
    QTest::newRow("below a tenth") << qint64(5) << "0.05";
    QTest::newRow("below one") << qint64(87) << "0.87";
    QTest::newRow("whole") << qint64(100) << "1.00";
    QTest::newRow("hundreds") << qint64(12345) << "123.45";
}

void TestExpression::hundredthsText()
{
    QFETCH(qint64, hundredths);
    QFETCH(QString, text);
    QCOMPARE(HundredthsText(hundredths), text);
}

QTEST_GUILESS_MAIN(TestExpression)
#include "tst_expression.moc"
