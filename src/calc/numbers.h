#pragma once
// Number texts and the truncation to 0.01.
//
// A field's text becomes a number with StrToFloat; every product the
// calculations show is MulTrunc2 (truncated toward zero to 0.01); a result
// becomes the text shown in a field as PadNumberText(FloatToStr(value)).
// Products and sums are formed in extended precision (long double) and
// rounded to double where stated.

#include "core/errors.h"

#include <QString>

namespace tarvik {

class FieldStore;

using Extended = long double;

// Reads a number text: optional blanks, sign, digits with at most one point,
// optional exponent, optional blanks. Throws ConvertError for anything else
// and OverflowError for a value beyond the double range.
Extended StrToFloat(const QString &text);

// The general format: 15 significant digits, no trailing zeros, fixed form
// from 0.0001 up to below 1e15, exponent form otherwise.
QString FloatToStr(Extended value);

// 0 when Base is 0, otherwise exp(Exponent * ln Base) rounded to double.
double PowerOf(double base, double exponent);
// X truncated toward zero to N - 1 decimals. Throws InvalidOpError when the
// scaled value does not fit a 32-bit signed integer.
double TruncToDigits(int n, double x);
// A * B (extended, rounded to double) truncated toward zero to 0.01.
double MulTrunc2(double a, double b);
// Reshapes a FloatToStr text to the "00.00" shape.
QString PadNumberText(const QString &s);

// The text written into a result field: PadNumberText(FloatToStr(value)).
QString NumberText(double value);

// The value of a sheet field (an edit or a value box's caption): its text
// read with StrToFloat and held as a double. An error names the field.
double FieldValue(const FieldStore &sheet, const QString &name);

// Runs one step of a calculation on a field's value; an error the step
// throws names that field (unless it already names one).
template <class Step> auto ForField(const QString &name, Step &&step) -> decltype(step())
{
    try {
        return step();
    } catch (Error &error) {
        error.setField(name);
        throw;
    }
}

} // namespace tarvik
