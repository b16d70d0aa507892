// The yardstick for the start-up benchmark: a bare Qt Widgets program that
// shows one empty window. Like the program, it writes "shown <ns>" (the
// monotonic clock) when the window is first exposed and quits, when
// TARVIK_EXIT_WHEN_SHOWN is set. It shares only that probe with the program.

#include "app/startupprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 40);
    tarvik::exitWhenShownIfAsked(window);
    window.show();
    return QApplication::exec();
}
