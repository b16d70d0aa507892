/*
 * Today() and SetTodayFunction() share one function-local static, built on first use, whose empty
 * state means the system date.
 */
#include "core/today.h"

namespace tarvik {

namespace {
std::function<QDate()> &todayFunction()
{
    static std::function<QDate()> function;
    return function;
}
} // namespace

QDate Today()
{
    const auto &function = todayFunction();
    return function ? function() : QDate::currentDate();
}

void SetTodayFunction(std::function<QDate()> today)
{
    todayFunction() = std::move(today);
}

} // namespace tarvik
