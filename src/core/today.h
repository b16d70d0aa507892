#pragma once
// Today's date as the program sees it: the one place that reads the system
// clock, so that a test can set the day it runs on.

#include <QDate>
#include <functional>

namespace tarvik {

// Today's date: the system's local date, or what the installed function gives.
QDate Today();

// Installs the function Today() answers with; an empty function restores the
// system clock.
void SetTodayFunction(std::function<QDate()> today);

} // namespace tarvik
