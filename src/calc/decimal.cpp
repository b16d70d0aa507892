/*
 * Implements exact decimal arithmetic on a signed 128-bit count of units and a decimal scale.
 * Sums, comparisons and quotients first bring both operands to the larger scale through
 * unitsAtScale, and checked multiplication and addition turn overflow into an OverflowError. The
 * private constructor strips trailing decimal zeros, so results do not gather needless scale from
 * one operation to the next. Rounding rests on floorDiv, with negation on both sides where the
 * result must go up. Binary doubles enter through nanoUnits, which fixes them to nine decimals
 * before the exact rounding starts.
 */
#include "calc/decimal.h"

#include "core/errors.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tarvik {

namespace {

using Units = __int128;

// Keeps the powers of ten for aligning scales within 128 bits, whose largest signed value is about
// 1.7 x 10^38.
constexpr int kMaxScale = 36;

// Does not check for overflow: n must not exceed 38, and callers have to ensure that. A negative n
// gives 1.
Units powerOfTen(int n)
{
    Units p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Units checkedMul(Units a, Units b)
{
    Units out;
    // Signed overflow is undefined in C++, so the builtin detects it and no wrapped value is ever
    // used.
    if (__builtin_mul_overflow(a, b, &out))
        throw OverflowError();
    return out;
}

Units checkedAdd(Units a, Units b)
{
    Units out;
    if (__builtin_add_overflow(a, b, &out))
        throw OverflowError();
    return out;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Quotient rounded toward minus infinity (b > 0).
Units floorDiv(Units a, Units b)
{
    Units q = a / b;
    // C++ division truncates toward zero: -7 / 2 gives -3 with remainder -1, and the step down
    // makes it -4.
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

} // namespace

Decimal::Decimal(Units units, int scale) : units_(units), scale_(scale)
{
    normalise();
}

Decimal Decimal::fromInt(long long n)
{
    return Decimal(Units(n), 0);
}

Decimal Decimal::fromUnits(long long units, int scale)
{
    if (scale < 0 || scale > kMaxScale)
        throw OverflowError();
    return Decimal(Units(units), scale);
}

void Decimal::normalise()
{
    // Turns 150 at scale 2 into 15 at scale 1. Zeros of a whole number stay, since the scale does
    // not go below zero.
    while (scale_ > 0 && units_ % 10 == 0) {
        units_ /= 10;
        --scale_;
    }
    if (units_ == 0)
        scale_ = 0;
}

Decimal::Units Decimal::unitsAtScale(int scale) const
{
    // The asked scale must not be below the value's own, because this can only widen. Callers pass
    // the larger of two scales.
    return checkedMul(units_, powerOfTen(scale - scale_));
}

Decimal Decimal::fromText(const QString &text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == QLatin1Char(' '))
        ++i;
    while (end > i && text.at(end - 1) == QLatin1Char(' '))
        --end;

    bool negative = false;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    Units units = 0;
    int digits = 0;
    int scale = 0;
    bool point = false;
    bool tooLong = false;
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            ++digits;
            // Leading zeros count as digits, so "0" is a valid number, but add no units. After the
            // point they still raise the scale: "0.05" becomes 5 at scale 2.
            if (units == 0 && c == QLatin1Char('0')) {
                if (point)
                    ++scale;
                continue;
            }
            Units next;
            if (__builtin_mul_overflow(units, Units(10), &next) ||
                __builtin_add_overflow(next, Units(c.unicode() - '0'), &next)) {
                tooLong = true;
                continue; // keep checking the form; the value is too long
            }
            units = next;
            if (point)
                ++scale;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            // A second point ends the digits as well and is then rejected by the check that the
            // whole text was used.
            break;
        }
    }
    if (digits == 0)
        throw ConvertError(text);
    long exponent = 0;
    if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            negativeExponent = text.at(i++) == QLatin1Char('-');
        int exponentDigits = 0;
        for (; i < end && isDigit(text.at(i)); ++i, ++exponentDigits) {
            // Stops the exponent growing before it could overflow a long. What it has reached by
            // then is still far outside the accepted range.
            if (exponent < 100000)
                exponent = exponent * 10 + (text.at(i).unicode() - '0');
        }
        if (exponentDigits == 0)
            throw ConvertError(text);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        throw ConvertError(text);
    // Tested after the form, so a text that is both malformed and too long raises ConvertError.
    if (tooLong)
        throw OverflowError();

    Decimal value(negative ? -units : units, 0);
    // Zero returns before the exponent is applied, so "0e999" is zero and no overflow.
    if (units == 0)
        return value;
    // Strip the trailing zeros first so that "1.000e-2" or "100e30" fit.
    value.scale_ = scale;
    value.normalise();
    long newScale = long(value.scale_) - exponent;
    if (newScale < 0) {
        if (-newScale > 38)
            throw OverflowError();
        value.units_ = checkedMul(value.units_, powerOfTen(int(-newScale)));
        newScale = 0;
    }
    if (newScale > kMaxScale)
        throw OverflowError();
    value.scale_ = int(newScale);
    return value;
}

int Decimal::decimals() const
{
    return scale_;
}

Decimal Decimal::floorTo(int digits) const
{
    if (scale_ <= digits)
        return *this;
    // For -0.015 to two decimals, floorDiv(-15, 10) gives -2, so the result is -0.02.
    return Decimal(floorDiv(units_, powerOfTen(scale_ - digits)), digits);
}

Decimal Decimal::ceilTo(int digits) const
{
    if (scale_ <= digits)
        return *this;
    // Rounds up by flooring the negated value: 1.231 to two decimals gives -floorDiv(-1231, 10) =
    // 124, or 1.24.
    return Decimal(-floorDiv(-units_, powerOfTen(scale_ - digits)), digits);
}

QString Decimal::toString() const
{
    Units magnitude = units_ < 0 ? -units_ : units_;
    std::string digits;
    // Runs at least once, so that zero prints as "0".
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (scale_ > 0) {
        // Pads until one digit stands before the point: 1 at scale 2 becomes "001", then "0.01".
        if (int(digits.size()) <= scale_)
            digits.insert(0, std::size_t(scale_ - int(digits.size()) + 1), '0');
        digits.insert(digits.size() - std::size_t(scale_), 1, '.');
    }
    if (units_ < 0)
        digits.insert(digits.begin(), '-');
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

double Decimal::toDouble() const
{
    // The correctly rounded double of the exact decimal text.
    return std::stod(toString().toStdString());
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    return Decimal(checkedAdd(a.unitsAtScale(scale), b.unitsAtScale(scale)), scale);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + Decimal(-b.units_, b.scale_);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    const int scale = a.scale_ + b.scale_;
    Decimal out(checkedMul(a.units_, b.units_), scale);
    // Checked after the constructor has stripped zeros, so only decimals the product really needs
    // count against the limit.
    if (out.scale_ > kMaxScale)
        throw OverflowError();
    return out;
}

Decimal Decimal::shifted(int places) const
{
    // A positive count divides and a negative one multiplies, but only as far as there are
    // decimals: 2.5 shifted by -1 is 25, while -2 throws.
    if (scale_ + places > kMaxScale || scale_ + places < 0)
        throw OverflowError();
    return Decimal(units_, scale_ + places);
}

int compare(const Decimal &a, const Decimal &b)
{
    // Values of different sign are settled without scaling. For equal signs the alignment below
    // may throw OverflowError, and so may the comparison operators.
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    const Decimal::Units x = a.unitsAtScale(scale);
    const Decimal::Units y = b.unitsAtScale(scale);
    return x < y ? -1 : x > y ? 1 : 0;
}

Decimal DivideCeil(const Decimal &a, const Decimal &b, int digits)
{
    if (b.isZero())
        throw InvalidOpError();
    // At a common scale the units divide directly. For 1 / 3 to two decimals, -floorDiv(-100, 3) =
    // 34 gives 0.34.
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    Units numerator = checkedMul(a.unitsAtScale(scale), powerOfTen(digits));
    Units denominator = b.unitsAtScale(scale);
    // floorDiv needs a positive divisor, so the sign moves to the numerator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return Decimal(-floorDiv(-numerator, denominator), digits);
}

namespace {

// The value in units of 1e-9, its binary noise dropped.
Decimal nanoUnits(double value)
{
    const double nano = std::round(value * 1e9);
    // Rejects infinities and NaN before formatting, and keeps the text within both the buffer and
    // 128 bits.
    if (!std::isfinite(nano) || std::fabs(nano) > 1e27)
        throw OverflowError();
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", nano);
    return Decimal::fromText(QString::fromLatin1(text)).shifted(9);
}

} // namespace

Decimal RoundUpBinary(double value, int digits)
{
    return nanoUnits(value).ceilTo(digits);
}

Decimal RoundBinary(double value, int digits)
{
    const Decimal exact = nanoUnits(value);
    const Decimal half = Decimal::fromUnits(5, digits + 1);
    // Negative values are rounded by magnitude, so halves move away from zero: at two decimals
    // 0.125 becomes 0.13 and -0.125 becomes -0.13.
    return exact.sign() < 0 ? Decimal() - (Decimal() - exact + half).floorTo(digits)
                            : (exact + half).floorTo(digits);
}

const Decimal &larger(const Decimal &a, const Decimal &b)
{
    // Returns a reference to one of the arguments. A result from temporaries must be copied within
    // the same expression.
    return b > a ? b : a;
}

const Decimal &smaller(const Decimal &a, const Decimal &b)
{
    return b < a ? b : a;
}

} // namespace tarvik
