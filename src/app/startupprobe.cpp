/*
 * Measures start-up on request: an event filter on the native window waits for its first real
 * exposure, prints the time and ends the event loop.
 */
#include "app/startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>

namespace tarvik {

namespace {

class ShownProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the filter is installed on a QWindow only. Expose also arrives
        // when a window stops being visible, hence the second test.
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("shown %lld\n",
                        static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(stdout);
            watched->removeEventFilter(this);
            QCoreApplication::exit(0);
        }
        return false;
    }
};

} // namespace

void exitWhenShownIfAsked(QWidget &window)
{
    if (!qEnvironmentVariableIsSet("TARVIK_EXIT_WHEN_SHOWN"))
        return;
    window.winId(); // makes the native window so it can be watched
    // windowHandle() can be null before winId() has run. The window, as parent, deletes the probe.
    window.windowHandle()->installEventFilter(new ShownProbe(&window));
}

} // namespace tarvik
