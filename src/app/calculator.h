#pragma once
// Starting the desktop calculator and waiting for it while the windows stay
// responsive (other commands, and the calculator again, can run meanwhile).

#include <QStringList>

namespace tarvik {

// Where the calculator is looked for, first existing wins. Windows: the
// system calculator; elsewhere the usual desktop calculators.
QStringList calculatorCandidates();
// Replaces the list (tests point it at programs of their own); an empty list
// restores the default.
void setCalculatorCandidates(const QStringList &paths);

// Starts the calculator and returns when it has ended. Throws GeneralError
// "Exec Error <n>" with the system's error number when it cannot be started
// (2 when no calculator exists).
void runCalculator();

} // namespace tarvik
