#pragma once
// Temporary files being written (a save's new file beside its target, a
// backup copy) are registered here, so that a signal that ends the program
// (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl+C, Ctrl+Break and the closing of
// the console) removes them before the program ends with that signal. The
// handlers are installed when the first file registers; a signal the program
// was started ignoring (nohup) stays ignored.
//
// A batch that must finish the file in hand asks for deferred signals: the
// first such signal is then only recorded, the batch asks stopSignal()
// between files and stops; a second signal ends the program at once.

#include <QByteArray>

namespace tarvik::tempfiles {

// One registered file, unregistered when released or destroyed. A name
// longer than the registry's slots hold (4,095 bytes) is not registered.
class Registration {
public:
    explicit Registration(const QByteArray &name);
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;
    ~Registration() { release(); }
    // The file is no longer temporary (renamed into place) or is gone.
    void release();

private:
    int slot_ = -1;
};

// Records the next SIGINT, SIGTERM or SIGHUP instead of ending the program.
void deferSignals();

// The signal recorded while deferred, or 0.
int stopSignal();

} // namespace tarvik::tempfiles
