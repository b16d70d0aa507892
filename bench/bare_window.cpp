// The yardstick for the start-up benchmark: a bare Qt Widgets program that
// shows one empty window. Like the program, it writes "shown <ns>" (the
// monotonic clock) when the window is first exposed and quits, when
// TARVIK_EXIT_WHEN_SHOWN is set.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>

namespace {

class ShownProbe : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 40);
    ShownProbe probe;
    if (qEnvironmentVariableIsSet("TARVIK_EXIT_WHEN_SHOWN")) {
        window.winId();
        window.windowHandle()->installEventFilter(&probe);
    }
    window.show();
    return QApplication::exec();
}
