#include "core/tempfiles.h"

#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

#ifdef Q_OS_WIN
#include "core/winapi.h"
#else
#include <unistd.h>
#endif

namespace tarvik::tempfiles {

namespace {

constexpr int kSlots = 8;
constexpr std::size_t kNameSize = 4096;
#ifndef Q_OS_WIN
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#endif

// kFilling reserves a slot while its name is copied: other registrations pass it by, and the
// handler, which unlinks only kInUse slots, does not read a half-written name.
enum SlotState : int { kFree, kFilling, kInUse };

// Only what a signal handler may touch: lock-free atomics and fixed buffers.
struct Slot {
    std::atomic<int> state{kFree};
    char name[kNameSize];
};

Slot registry[kSlots];
std::atomic<bool> deferred{false};
volatile std::sig_atomic_t recorded = 0;

void removeRegistered()
{
    for (Slot &slot : registry) {
        if (slot.state.load() != kInUse)
            continue;
#ifdef Q_OS_WIN
        // The names are UTF-8; the handler runs on a thread of its own, where
        // the conversion is allowed.
        wchar_t wide[kNameSize];
        if (::MultiByteToWideChar(CP_UTF8, 0, slot.name, -1, wide, int(kNameSize)) > 0)
            ::DeleteFileW(wide);
#else
        ::unlink(slot.name);
#endif
    }
}

#ifdef Q_OS_WIN

// Ctrl+C, Ctrl+Break and the closing of the console window are the signals
// of a Windows console program; they arrive on a thread of their own.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    int signal = 0;
    switch (event) {
    case CTRL_C_EVENT: signal = SIGINT; break;
    case CTRL_BREAK_EVENT: signal = SIGBREAK; break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: signal = SIGTERM; break;
    default: return FALSE;
    }
    if (deferred.load() && recorded == 0 && event != CTRL_CLOSE_EVENT) {
        recorded = signal;
        return TRUE;
    }
    removeRegistered();
    return FALSE; // the system's own handler ends the program
}

void installHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] { ::SetConsoleCtrlHandler(onConsoleEvent, TRUE); });
}

#else

extern "C" void onEndingSignal(int signal)
{
    // A second signal finds recorded non-zero and falls through, so it cleans up and ends the
    // program even in deferred mode.
    if (deferred.load() && recorded == 0) {
        recorded = signal;
        return;
    }
    const int savedErrno = errno;
    removeRegistered();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    errno = savedErrno;
    // Delivered when the handler returns (the signal is blocked within it):
    // the program ends as the signal's default would end it.
    ::raise(signal);
}

void installHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : kSignals) {
            struct sigaction previous {};
            if (::sigaction(signal, nullptr, &previous) != 0)
                continue;
            if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN)
                continue;
            struct sigaction action {};
            action.sa_handler = onEndingSignal;
            sigemptyset(&action.sa_mask);
            for (const int other : kSignals)
                sigaddset(&action.sa_mask, other);
            action.sa_flags = SA_RESTART;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

#endif // Q_OS_WIN

} // namespace

Registration::Registration(const QByteArray &name)
{
    installHandlers();
    if (std::size_t(name.size()) >= kNameSize)
        return;
    // When all 8 slots are taken the loop ends with slot_ still -1: the file is not registered,
    // and release() has nothing to free.
    for (int index = 0; index < kSlots; ++index) {
        int expected = kFree;
        if (!registry[index].state.compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(registry[index].name, name.constData(), std::size_t(name.size()) + 1);
        registry[index].state.store(kInUse);
        slot_ = index;
        return;
    }
}

void Registration::release()
{
    if (slot_ >= 0)
        registry[slot_].state.store(kFree);
    // A repeated release, as when the destructor follows an explicit one, must not free a slot
    // that another file has since taken.
    slot_ = -1;
}

void deferSignals()
{
    // Set before the handlers go in, so that the first signal they receive is already recorded.
    deferred.store(true);
    installHandlers();
}

int stopSignal()
{
    return recorded;
}

} // namespace tarvik::tempfiles

