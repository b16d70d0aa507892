#pragma once
// The expression reader of the side-portion check: a cell such as
// "2.73*9.10" or "1.82*1.5+0.91*2.0" becomes an exact decimal value.
//
//   cell text ──> ReadExpression ──> Fraction (exact) ──> Hundredths (cut to 0.01)
//
// Accepted: ASCII digits with at most one ".", blanks (space, tab, the
// ideographic space), "+" and "-" (also as a sign), "*", "×", "/", "÷" and
// parentheses. Numbers are read exactly, so "0.1+0.2" is 3/10 and never a
// binary neighbour of it; a value too large for the exact form is an error.
// A text longer than a cell holds (kExpressionMaxLength) or with parentheses
// nested deeper than kExpressionMaxDepth is refused before it can exhaust
// the reader's stack.

#include <QString>
#include <QtGlobal>

#include <utility>

namespace tarvik {

// The most characters a cell holds.
constexpr qsizetype kExpressionMaxLength = 32767;
// The deepest nesting of parentheses read.
constexpr int kExpressionMaxDepth = 200;

// A rational number numerator / denominator, the denominator positive and the
// two without a common factor.
struct Fraction {
    qint64 numerator = 0;
    qint64 denominator = 1;
};

// Why an expression has no value.
class ExpressionError {
public:
    enum class Kind {
        Unreadable,     // "式が読めません"
        Empty,          // "入力がありません"
        DivisionByZero, // "0で割っています"
        Negative,       // "値が負です"
        TooLarge,       // "値が大きすぎます"
    };
    explicit ExpressionError(Kind kind, QString reason = {})
        : kind_(kind), reason_(std::move(reason))
    {
    }
    Kind kind() const { return kind_; }
    // The text the user sees after the row and column, with the reason in
    // brackets when there is one: "式が読めません（括弧が200段より深くなっています）".
    QString text() const;
    // Why an Unreadable text cannot be read, when the reader can tell.
    const QString &reason() const { return reason_; }

private:
    Kind kind_;
    QString reason_;
};

// The exact value of an expression. Throws ExpressionError: Empty for a text
// of blanks only, Unreadable for any other character or a malformed
// expression (also a text longer than kExpressionMaxLength or nested deeper
// than kExpressionMaxDepth), DivisionByZero, Negative for a result below zero (a part of it
// may be negative), TooLarge when a value leaves the exact range.
Fraction ReadExpression(const QString &text);

// The value truncated toward zero to 0.01, in hundredths.
qint64 TruncatedHundredths(const Fraction &value);

// Hundredths as a text with two decimals and no padding: 87 -> "0.87",
// 12345 -> "123.45".
QString HundredthsText(qint64 hundredths);

} // namespace tarvik
