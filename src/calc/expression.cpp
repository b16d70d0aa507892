/*
 * Evaluates a typed arithmetic expression with exact fractions and cuts the result to hundredths.
 * Reader walks the text once from left to right, its methods calling one another in the order of
 * operator precedence and sharing the reading position. They combine values through the fraction
 * helpers, which rely on operands with a positive denominator and return results of the same form.
 * Failures leave as an ExpressionError, so no partial value reaches the caller.
 * TruncatedHundredths and HundredthsText then turn the fraction into a number of hundredths and
 * its text.
 */
#include "calc/expression.h"

#include <limits>
#include <numeric>

namespace tarvik {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// The builtin reports overflow instead of wrapping, so a result beyond qint64 becomes TooLarge
// rather than a wrong value.
qint64 checkedMul(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        throw ExpressionError(ExpressionError::Kind::TooLarge);
    return r;
}

qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw ExpressionError(ExpressionError::Kind::TooLarge);
    return r;
}

// Restores the form the other helpers count on: sign on the numerator, no common factor. The
// denominator must not be zero. Zero comes out as 0/1, because gcd(0, d) is d.
Fraction reduced(qint64 numerator, qint64 denominator)
{
    if (denominator < 0) {
        numerator = checkedMul(numerator, -1);
        denominator = checkedMul(denominator, -1);
    }
    const qint64 divisor = std::gcd(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
    return {numerator, denominator};
}

// Brings both to the least common denominator: 1/10 + 1/5 has common 10, the numerators become 1
// and 2, and the sum is 3/10.
Fraction add(const Fraction &a, const Fraction &b)
{
    const qint64 common = std::lcm(a.denominator, b.denominator);
    if (common <= 0)
        throw ExpressionError(ExpressionError::Kind::TooLarge);
    return reduced(checkedAdd(checkedMul(a.numerator, common / a.denominator),
                              checkedMul(b.numerator, common / b.denominator)),
                   common);
}

// Changing only the numerator's sign keeps the fraction reduced, so no call to reduced() is
// needed.
Fraction negate(const Fraction &a)
{
    return {checkedMul(a.numerator, -1), a.denominator};
}

Fraction multiply(const Fraction &a, const Fraction &b)
{
    // Cross-reduce first so that exact products stay in range longer.
    const qint64 g1 = std::gcd(a.numerator, b.denominator);
    // For 3/4 * 2/9, g1 is 3 and g2 is 2, which leaves 1/2 * 1/3 = 1/6 without ever forming 6/36.
    const qint64 g2 = std::gcd(b.numerator, a.denominator);
    const qint64 n1 = g1 ? a.numerator / g1 : a.numerator;
    const qint64 d2 = g1 ? b.denominator / g1 : b.denominator;
    const qint64 n2 = g2 ? b.numerator / g2 : b.numerator;
    const qint64 d1 = g2 ? a.denominator / g2 : a.denominator;
    return reduced(checkedMul(n1, n2), checkedMul(d1, d2));
}

Fraction divide(const Fraction &a, const Fraction &b)
{
    if (b.numerator == 0)
        throw ExpressionError(ExpressionError::Kind::DivisionByZero);
    // The reciprocal goes through reduced() because a negative divisor would put its sign below
    // the line: -1/2 turns into 2/-1 and then -2/1.
    return multiply(a, reduced(b.denominator, b.numerator));
}

// Recursive descent over the text:
//   sum     := product (("+" | "-") product)*
//   product := factor (("*" | "×" | "/" | "÷") factor)*
//   factor  := ("+" | "-") factor | number | "(" sum ")"
class Reader {
public:
    explicit Reader(const QString &text) : text_(text) {}

    Fraction whole()
    {
        // Checked before any character is read, so an overlong text costs no parsing.
        if (text_.size() > kExpressionMaxLength)
            throw ExpressionError(
                ExpressionError::Kind::Unreadable,
                QStringLiteral("%1文字より長くなっています").arg(kExpressionMaxLength));
        skipBlanks();
        if (pos_ == text_.size())
            throw ExpressionError(ExpressionError::Kind::Empty);
        const Fraction value = sum();
        skipBlanks();
        // sum() stops at the first character it can't use. Anything left, as in "1+2)" or "1 2",
        // makes the whole text unreadable.
        if (pos_ != text_.size())
            unreadable();
        return value;
    }

private:
    [[noreturn]] static void unreadable()
    {
        throw ExpressionError(ExpressionError::Kind::Unreadable);
    }

    static bool isBlank(QChar c)
    {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
    }
    // ASCII only, since number() gets a digit's value by subtracting '0'. A full-width digit
    // therefore ends up as unreadable.
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    void skipBlanks()
    {
        while (pos_ < text_.size() && isBlank(text_.at(pos_)))
            ++pos_;
    }

    // The next character after blanks, or NUL at the end.
    QChar peek()
    {
        skipBlanks();
        return pos_ < text_.size() ? text_.at(pos_) : QChar();
    }

    Fraction sum()
    {
        Fraction value = product();
        // Looping rather than recursing groups from the left: "8-3-2" is (8-3)-2 = 3.
        for (;;) {
            const QChar c = peek();
            if (c == QLatin1Char('+')) {
                ++pos_;
                value = add(value, product());
            } else if (c == QLatin1Char('-')) {
                ++pos_;
                value = add(value, negate(product()));
            } else {
                return value;
            }
        }
    }

    Fraction product()
    {
        Fraction value = factor();
        // Also groups from the left, so "8/4*2" is 4 and not 1.
        for (;;) {
            const QChar c = peek();
            if (c == QLatin1Char('*') || c == QChar(0x00D7)) {
                ++pos_;
                value = multiply(value, factor());
            } else if (c == QLatin1Char('/') || c == QChar(0x00F7)) {
                ++pos_;
                value = divide(value, factor());
            } else {
                return value;
            }
        }
    }

    // Signs are read in a loop and parentheses count their depth, so that no
    // text can take the reader deeper than kExpressionMaxDepth calls.
    Fraction factor()
    {
        // Each minus flips the flag, so "--3" is 3. As the sign belongs to the factor, "2*-3"
        // reads as -6.
        bool negative = false;
        for (QChar c = peek(); c == QLatin1Char('+') || c == QLatin1Char('-'); c = peek()) {
            negative ^= c == QLatin1Char('-');
            ++pos_;
        }
        const Fraction value = unsignedFactor();
        return negative ? negate(value) : value;
    }

    Fraction unsignedFactor()
    {
        if (peek() != QLatin1Char('('))
            return number();
        // Tested before the parenthesis is taken: 200 open ones are accepted, the 201st is
        // refused.
        if (depth_ == kExpressionMaxDepth)
            throw ExpressionError(
                ExpressionError::Kind::Unreadable,
                QStringLiteral("括弧が%1段より深くなっています").arg(kExpressionMaxDepth));
        ++pos_;
        ++depth_;
        const Fraction value = sum();
        // Counts down again on the way out, so parentheses side by side, as in "(1)+(2)", don't
        // add up. After a throw the count stays raised, which is harmless because ReadExpression
        // uses a Reader once.
        --depth_;
        if (peek() != QLatin1Char(')'))
            unreadable();
        ++pos_;
        return value;
    }

    // Digits with at most one point: "12", "2.73", ".5", "3.".
    Fraction number()
    {
        qint64 numerator = 0;
        qint64 denominator = 1;
        int digits = 0;
        bool point = false;
        // "2.73" gathers 273 over 100. Blanks are not skipped here, so a blank or a second point
        // ends the number and is left for the callers to judge.
        for (; pos_ < text_.size(); ++pos_) {
            const QChar c = text_.at(pos_);
            if (isDigit(c)) {
                numerator = checkedAdd(checkedMul(numerator, 10), c.unicode() - '0');
                // Overflow is judged before reducing, so trailing zeros count: 18 decimals fit, a
                // 19th would need a denominator of 10^19 and gives TooLarge.
                if (point)
                    denominator = checkedMul(denominator, 10);
                ++digits;
            } else if (c == QLatin1Char('.') && !point) {
                point = true;
            } else {
                break;
            }
        }
        // Catches a lone "." as well as a missing operand, as in "2+" or "()".
        if (digits == 0)
            unreadable();
        return reduced(numerator, denominator);
    }

    // Only a reference: the text must outlive the Reader.
    const QString &text_;
    qsizetype pos_ = 0;
    int depth_ = 0; // parentheses open around the reading position
};

} // namespace

QString ExpressionError::text() const
{
    // The inner error is built without a reason, so this calls text() just once more, for the
    // plain message.
    if (!reason_.isEmpty())
        return ExpressionError(kind_).text() + QStringLiteral("（") + reason_ + QStringLiteral("）");
    switch (kind_) {
    case Kind::Unreadable: return QStringLiteral("式が読めません");
    case Kind::Empty: return QStringLiteral("入力がありません");
    case Kind::DivisionByZero: return QStringLiteral("0で割っています");
    case Kind::Negative: return QStringLiteral("値が負です");
    case Kind::TooLarge: return QStringLiteral("値が大きすぎます");
    }
    return {};
}

Fraction ReadExpression(const QString &text)
{
    const Fraction value = Reader(text).whole();
    // The denominator is positive, so the numerator alone carries the sign. "1-2+3" passes, as
    // only the end result is tested.
    if (value.numerator < 0)
        throw ExpressionError(ExpressionError::Kind::Negative);
    return value;
}

// 24843/1000 splits into 24 and a rest of 843: 2400 + 84300/1000 = 2484 hundredths.
qint64 TruncatedHundredths(const Fraction &value)
{
    // numerator * 100 / denominator, without overflowing the product.
    const qint64 whole = value.numerator / value.denominator;
    const qint64 rest = value.numerator % value.denominator;
    // kMax serves as the overflow mark. It isn't a multiple of 100, so no genuine product can
    // equal it.
    const qint64 hundredths = whole > kMax / 100 ? kMax : whole * 100;
    if (hundredths == kMax)
        throw ExpressionError(ExpressionError::Kind::TooLarge);
    // rest < denominator, so the quotient is below 100; the product is
    // formed in 128 bits.
    const auto part = qint64((__int128(rest) * 100) / value.denominator);
    // The largest whole part leaves room for just 7 more hundredths below kMax, so this sum needs
    // its own check.
    return checkedAdd(hundredths, part);
}

QString HundredthsText(qint64 hundredths)
{
    const bool negative = hundredths < 0;
    // Adding 1 before negating keeps the lowest qint64 in range; the 1 returns in unsigned
    // arithmetic.
    const quint64 magnitude = negative ? quint64(-(hundredths + 1)) + 1 : quint64(hundredths);
    QString text = QString::number(magnitude / 100) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace tarvik
