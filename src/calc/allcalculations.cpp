/*
 * Picks the calculation that belongs to the project's rule and hands the sheet on to it. The
 * functions keep no state of their own; the two length steps work on the same sheet, the required
 * lengths first when both are run.
 */
#include "calc/allcalculations.h"

#include "calc/existinglength.h"
#include "calc/requiredlength.h"
#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

namespace tarvik {

void RunRequiredLength(FieldStore &sheet, const ProjectRule &rule)
{
    if (rule.since2025())
        CalcRequiredLength2025(sheet, rule.values);
    else
        CalcRequiredLength(sheet);
}

std::optional<Existing2025> RunExistingLength(FieldStore &sheet, const ProjectRule &rule,
                                              const VerdictSink &notify)
{
    if (rule.since2025())
        return CalcExistingLength2025(sheet, rule.values, notify);
    CalcExistingLength(sheet, notify);
    return std::nullopt;
}

std::optional<Existing2025> RunAllCalculations(FieldStore &sheet, const ProjectRule &rule,
                                               const VerdictSink &notify,
                                               const std::function<void()> &afterRequired)
{
    RunRequiredLength(sheet, rule);
    // An empty std::function throws when called, so the default argument is tested first. If the
    // required lengths throw, neither this nor the existing lengths run.
    if (afterRequired)
        afterRequired();
    return RunExistingLength(sheet, rule, notify);
}

QString SideCoefficient(const FieldStore &sheet, const ProjectRule &rule, int storey)
{
    // Any storey other than 1 is taken as the upper one, here and for Lw below.
    if (!rule.since2025())
        return sheet.text(storey == 1 ? fields::kCoefficientGround : fields::kCoefficientUpper);
    const QString &lw = storey == 1 ? rule.values.lw1 : rule.values.lw2;
    if (lw.trimmed().isEmpty())
        return {};
    return Decimal::fromText(lw).shifted(2).toString();
}

SidePortionResult RunSidePortionCheck(const SidePortionGrid &grid, const FieldStore &sheet,
                                      const ProjectRule &rule)
{
    if (!rule.since2025())
        return CheckSidePortions(grid, SideCoefficient(sheet, rule, 1),
                                 SideCoefficient(sheet, rule, 2));
    // Called for its checks only, the result is dropped: a bad value stops here, before
    // SideCoefficient parses the Lw texts.
    if (grid.hasEntries())
        ReadRule2025Values(sheet, rule.values);
    return CheckSidePortions(grid, SideCoefficient(sheet, rule, 1), SideCoefficient(sheet, rule, 2),
                             SideRequiredRounding::Up);
}

} // namespace tarvik
