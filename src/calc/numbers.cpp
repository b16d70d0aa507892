#include "calc/numbers.h"

#include "core/errors.h"
#include "sheet/fieldstore.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib> // strtold_l
#include <locale.h>
#include <string>

namespace tarvik {

namespace {

// Reads an ASCII number in the "C" locale, so that the conversion never
// depends on the user's decimal separator.
Extended readNumber(const char *text)
{
    char *end = nullptr;
#ifdef __MINGW32__
    // mingw's own reader takes '.' whatever the locale and gives the same
    // 80-bit long double as glibc's.
    return __mingw_strtold(text, &end);
#elif defined(_WIN32)
    static const _locale_t locale = _create_locale(LC_ALL, "C");
    return _strtold_l(text, &end, locale);
#else
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtold_l(text, &end, locale);
#endif
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Checks the accepted form and returns the number without blanks as ASCII,
// or an empty string when the text is not a number.
std::string validatedNumber(const QString &text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == QLatin1Char(' '))
        ++i;
    while (end > i && text.at(end - 1) == QLatin1Char(' '))
        --end;

    std::string out;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            out += '-';
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            out += char(c.unicode());
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            out += '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return {};
    if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        out += 'e';
        ++i;
        if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            out += char(text.at(i++).unicode());
        int exponentDigits = 0;
        for (; i < end && isDigit(text.at(i)); ++i, ++exponentDigits)
            out += char(text.at(i).unicode());
        if (exponentDigits == 0)
            return {};
    }
    if (i != end)
        return {};
    return out;
}

// Removes trailing zeros after the point, and the point when nothing follows.
std::string stripZeros(std::string digits)
{
    if (digits.find('.') == std::string::npos)
        return digits;
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

} // namespace

Extended StrToFloat(const QString &text)
{
    const std::string number = validatedNumber(text);
    if (number.empty())
        throw ConvertError(text);
    const Extended value = readNumber(number.c_str());
    if (std::isinf(value) || std::fabs(value) > Extended(DBL_MAX))
        throw OverflowError();
    // A value below the smallest double reads as that tiny value or 0, as
    // storing it in a double would give.
    return value;
}

QString FloatToStr(Extended value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits: d.dddddddddddddde±x
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits; // the 15 digits without the point
    for (char c : mantissa)
        if (c != '.')
            digits += c;

    std::string out;
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        } else {
            out = digits.substr(0, std::size_t(exponent) + 1) + "." +
                  digits.substr(std::size_t(exponent) + 1);
        }
        out = stripZeros(out);
    } else {
        // Exponent form: the mantissa without trailing zeros, "E", the
        // exponent's sign only when negative, no leading zeros ("1E-5",
        // "1.5E15").
        out = stripZeros(digits.substr(0, 1) + "." + digits.substr(1)) + "E" +
              std::to_string(exponent);
    }
    if (negative)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

double PowerOf(double base, double exponent)
{
    if (base == 0)
        return 0;
    if (!(base > 0))
        throw InvalidOpError();
    return double(std::exp(Extended(exponent) * std::log(Extended(base))));
}

double TruncToDigits(int n, double x)
{
    const double y = double(Extended(PowerOf(10, n - 1)) * x);
    // Truncation toward zero fits a 32-bit signed integer only inside
    // (-2^31 - 1, 2^31); NaN never fits.
    if (!(y > -2147483649.0 && y < 2147483648.0))
        throw InvalidOpError();
    const auto k = static_cast<qint32>(y);
    return double(Extended(PowerOf(10, 1 - n)) * k);
}

double MulTrunc2(double a, double b)
{
    const double p = double(Extended(a) * b);
    return TruncToDigits(3, p);
}

QString PadNumberText(const QString &s)
{
    const qsizetype length = s.size();
    const bool hasPoint = s.contains(QLatin1Char('.'));
    switch (length) {
    case 0: return s;
    case 1:
    case 2:
        if (s == QLatin1String("0"))
            return QStringLiteral("00.00");
        return QLatin1Char(' ') + s + QStringLiteral(".00");
    case 3:
    case 4:
        if (length == 4 && s.at(1) == QLatin1Char('.'))
            return QLatin1Char(' ') + s;
        if (hasPoint)
            return length == 3 ? QLatin1Char(' ') + s + QLatin1Char('0') : s + QLatin1Char('0');
        // A whole number of three or four characters (100 to 9999, -10 to
        // -999) gets two decimals like its shorter neighbours: "100" gives
        // "100.00", "-10" gives "-10.00". An exponent form ("1E15", "1E-5")
        // stays as it is, so every result reads back as the same number.
        for (QChar c : s)
            if (!isDigit(c) && c != QLatin1Char('-'))
                return s;
        return s + QStringLiteral(".00");
    default: return s;
    }
}

QString NumberText(double value)
{
    return PadNumberText(FloatToStr(value));
}

double FieldValue(const FieldStore &sheet, const QString &name)
{
    return ForField(name, [&] { return double(StrToFloat(sheet.text(name))); });
}

} // namespace tarvik
