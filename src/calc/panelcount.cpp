#include "calc/panelcount.h"

#include "core/errors.h"

namespace tarvik {

namespace {

// w * c in ten-thousandths: the panel width in millimetres (900, 910) times
// the coefficient in tenths (15, 20, 30, 40).
qint64 panelDivisor(int gridIndex, int coefficientIndex)
{
    const qint64 width = gridIndex == 1 ? 910 : 900;
    qint64 coefficient = 15;
    switch (coefficientIndex) {
    case 1: coefficient = 20; break;
    case 2: coefficient = 30; break;
    case 3: coefficient = 40; break;
    default: break;
    }
    return width * coefficient;
}

// A number text that StrToFloat accepted, as its sign, its significant
// digits d1 d2 ... and the place of the decimal point: the value is
// 0.d1d2... * 10^point. No digits: the value is 0.
struct DecimalText {
    bool negative = false;
    QString digits;
    qint64 point = 0;
};

DecimalText decimalText(const QString &text)
{
    DecimalText number;
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        number.negative = trimmed[i++] == u'-';
    bool afterPoint = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c == u'.') {
            afterPoint = true;
        } else if (c.isDigit()) {
            if (number.digits.isEmpty() && c == u'0') {
                if (afterPoint)
                    --number.point; // a leading zero after the point
            } else {
                number.digits += c;
                if (!afterPoint)
                    ++number.point;
            }
        } else {
            break;
        }
    }
    if (i < trimmed.size()) { // the exponent
        ++i;
        bool negativeExponent = false;
        if (trimmed[i] == u'+' || trimmed[i] == u'-')
            negativeExponent = trimmed[i++] == u'-';
        // Any exponent beyond a million either overflowed in StrToFloat or
        // gives a count of 0; it is held at that bound.
        qint64 exponent = 0;
        for (; i < trimmed.size(); ++i)
            exponent = qMin<qint64>(exponent * 10 + trimmed[i].digitValue(), 1000000);
        number.point += negativeExponent ? -exponent : exponent;
    }
    return number;
}

} // namespace

qint32 PanelCount(const QString &text, int gridIndex, int coefficientIndex)
{
    StrToFloat(text); // the errors of a text that is not a number
    const DecimalText x = decimalText(text);
    if (x.digits.isEmpty())
        return 0;
    // The whole part of |x| * 10^4: x's first point + 4 digits. Its first
    // digit is not 0, so beyond 15 digits it is at least 10^15 and the count
    // at least 10^15 / 36400, far beyond 32 bits.
    const qint64 places = x.point + 4;
    if (places > 15)
        throw InvalidOpError();
    qint64 scaled = 0;
    for (qint64 k = 0; k < places; ++k)
        scaled = scaled * 10 + (k < x.digits.size() ? x.digits[k].digitValue() : 0);
    const qint64 count = scaled / panelDivisor(gridIndex, coefficientIndex);
    if (count > (x.negative ? 2147483648LL : 2147483647LL))
        throw InvalidOpError();
    return qint32(x.negative ? -count : count);
}

QString PanelCountMessage(int order, qint32 count, int gridIndex, int coefficientIndex)
{
    QString opening;
    switch (order) {
    case 0: opening = QStringLiteral("2階張間の必要本数は"); break;
    case 1:
        // With the 455 grid and a coefficient above 1.5 the girder direction
        // is written "桁行き".
        opening = (gridIndex == 1 && coefficientIndex > 0) ? QStringLiteral("2階桁行きの必要本数は")
                                                           : QStringLiteral("2階桁行の必要本数は");
        break;
    case 2: opening = QStringLiteral("1階張間の必要本数は"); break;
    default: opening = QStringLiteral("1階桁行の必要本数は"); break;
    }
    return opening + FloatToStr(count) + QStringLiteral(" 本です。");
}

void ReportPanelCounts(const QStringList &valueTexts, int gridIndex, int coefficientIndex,
                       const std::function<void(const QString &)> &notify)
{
    for (int order = 0; order < valueTexts.size(); ++order) {
        const qint32 n = PanelCount(valueTexts.at(order), gridIndex, coefficientIndex);
        notify(PanelCountMessage(order, n, gridIndex, coefficientIndex));
    }
}

} // namespace tarvik
