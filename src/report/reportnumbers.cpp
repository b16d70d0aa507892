/*
 * Turns the sheet's number texts into the texts a report shows. Reading goes through valueOf(),
 * which answers nothing instead of throwing, and each formatter decides what to show then: the
 * trimmed text or an empty one.
 */
#include "report/reportnumbers.h"

#include "core/errors.h"

namespace tarvik::reportnumbers {

std::optional<Decimal> valueOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        return Decimal::fromText(text);
    } catch (const Error &) {
        return std::nullopt;
    }
}

QString fixed2(const Decimal &value)
{
    QString text = value.toString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text + QStringLiteral(".00");
    // Only pads, never cuts: "12.5" gains one zero, while longer fractions keep their digits.
    if (text.size() - point - 1 < 2)
        text += QString(2 - (text.size() - point - 1), QLatin1Char('0'));
    return text;
}

QString fixed2(const QString &text)
{
    const std::optional<Decimal> value = valueOf(text);
    return value ? fixed2(*value) : text.trimmed();
}

QString plain(const QString &text)
{
    const std::optional<Decimal> value = valueOf(text);
    return value ? value->toString() : text.trimmed();
}

QString ratioText(const QString &a, const QString &b)
{
    const std::optional<Decimal> top = valueOf(a);
    const std::optional<Decimal> bottom = valueOf(b);
    if (!top || !bottom || bottom->isZero())
        return {};
    // Both at 0.0001 at most in the sheet; the quotient in hundredths is
    // formed in whole numbers so that nothing rounds but the cut itself.
    const long long scale = 10000;
    // Four decimals scaled by 10000 leave a whole number: 7.55 becomes 75500 and 5 becomes 50000,
    // so the quotient below is 7550000 / 50000 = 151, shown as "1.51".
    const long long x = (top->floorTo(4) * Decimal::fromInt(scale)).toString().toLongLong();
    const long long y = (bottom->floorTo(4) * Decimal::fromInt(scale)).toString().toLongLong();
    long long hundredths = x * 100 / y; // toward zero
    // The sign is written separately because -5 hundredths have the whole part 0, which would lose
    // the minus of "-0.05".
    const bool negative = hundredths < 0;
    if (negative)
        hundredths = -hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString orDash(const QString &text)
{
    // A text of blanks alone also gives the dash; other texts come back untrimmed.
    return text.trimmed().isEmpty() ? QStringLiteral("―") : text;
}

} // namespace tarvik::reportnumbers
