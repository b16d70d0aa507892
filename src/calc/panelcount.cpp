#include "calc/panelcount.h"

#include "core/errors.h"

#include <cmath>

namespace tarvik {

Extended PanelWidth(int gridIndex)
{
    return gridIndex == 1 ? 0.91L : 0.9L;
}

Extended PanelCoefficient(int coefficientIndex)
{
    switch (coefficientIndex) {
    case 1: return 2.0L;
    case 2: return 3.0L;
    case 3: return 4.0L;
    default: return 1.5L;
    }
}

qint32 PanelCount(double x, int gridIndex, int coefficientIndex)
{
    const Extended quotient =
        (Extended(x) / PanelWidth(gridIndex)) / PanelCoefficient(coefficientIndex);
    if (!(quotient > -2147483649.0L && quotient < 2147483648.0L))
        throw InvalidOpError();
    return static_cast<qint32>(quotient);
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
        const double x = double(StrToFloat(valueTexts.at(order)));
        const qint32 n = PanelCount(x, gridIndex, coefficientIndex);
        notify(PanelCountMessage(order, n, gridIndex, coefficientIndex));
    }
}

} // namespace tarvik
