#pragma once
// Exact decimal numbers for the rules that compute from the typed texts.
//
// A Decimal is an integer count of units of 10^-scale. Texts are read
// without any binary rounding ("2.3" is exactly 23 tenths), products and sums
// are exact, and the only rounding is the one asked for (to 0.01 up or down).
// Values that no longer fit (about 38 significant digits) raise the overflow
// error instead of losing digits.
//
//   field text --Decimal::fromText--> Decimal --*, +, floorTo/ceilTo--> Decimal
//   Decimal --toDouble--> NumberText (the sheet's "00.00" texts)

#include <QString>

namespace tarvik {

class Decimal {
public:
    Decimal() = default;
    // The whole number n.
    static Decimal fromInt(long long n);
    // units x 10^-scale (scale 0..36).
    static Decimal fromUnits(long long units, int scale);

    // Reads a number text in the form StrToFloat accepts: optional blanks,
    // sign, digits with at most one point, optional exponent, optional
    // blanks. Throws ConvertError for anything else and OverflowError for a
    // value with more digits than a Decimal holds.
    static Decimal fromText(const QString &text);

    // The number of decimals the value needs (0 for a whole number): "1.50"
    // needs 1, "0.125" needs 3.
    int decimals() const;
    int sign() const { return units_ < 0 ? -1 : units_ > 0 ? 1 : 0; }
    bool isZero() const { return units_ == 0; }

    // Rounded to `digits` decimals toward minus infinity / plus infinity.
    Decimal floorTo(int digits) const;
    Decimal ceilTo(int digits) const;

    // The nearest double (exact for every value with few digits, such as
    // the results at 0.01).
    double toDouble() const;
    // The shortest plain text of the value: "12.5", "-0.01", "100".
    QString toString() const;

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    // Exact division by a power of ten (1, 10, 100, ...).
    Decimal shifted(int places) const;

    friend int compare(const Decimal &a, const Decimal &b);
    friend Decimal DivideCeil(const Decimal &a, const Decimal &b, int digits);
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return compare(a, b) < 0; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return compare(a, b) > 0; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return compare(a, b) <= 0; }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return compare(a, b) >= 0; }

private:
    using Units = __int128;
    Decimal(Units units, int scale);
    void normalise();
    Units unitsAtScale(int scale) const; // throws OverflowError

    Units units_ = 0;
    int scale_ = 0;
};

// a / b rounded up (toward plus infinity) to `digits` decimals, exactly.
// Throws InvalidOpError when b is zero.
Decimal DivideCeil(const Decimal &a, const Decimal &b, int digits);

// A binary value (one that holds a root or a quotient that is no finite
// decimal) rounded up to `digits` decimals, after its noise below 1e-9 is
// dropped: the formula's exact 43 may come out of double arithmetic as
// 43.000000000001 and must stay 43. This is the one place where the rules
// round a binary value. Throws OverflowError for values that are not finite
// or beyond 1e18.
Decimal RoundUpBinary(double value, int digits);
// The same value rounded half up, for display only.
Decimal RoundBinary(double value, int digits);

// The larger / smaller of two values (the first when they are equal).
const Decimal &larger(const Decimal &a, const Decimal &b);
const Decimal &smaller(const Decimal &a, const Decimal &b);

} // namespace tarvik
