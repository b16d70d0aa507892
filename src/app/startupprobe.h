#pragma once
// A probe for the start-up benchmark: when the environment variable
// TARVIK_EXIT_WHEN_SHOWN is set, the program writes "shown <ns>" (the
// monotonic clock in nanoseconds) to standard output as soon as the window
// is first exposed on screen, then quits. Without the variable it does
// nothing.

class QWidget;

namespace tarvik {

void exitWhenShownIfAsked(QWidget &window);

} // namespace tarvik
