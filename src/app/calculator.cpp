#include "app/calculator.h"

#include "core/errors.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#ifdef Q_OS_WIN
#include "core/winapi.h"
#else
#include <unistd.h>
#endif

namespace tarvik {

namespace {

QStringList &overrideList()
{
    static QStringList list;
    return list;
}

QStringList defaultCandidates()
{
#ifdef Q_OS_WIN
    // The fixed path first; Windows since Vista keeps the calculator in its
    // system folder only.
    QStringList candidates{QStringLiteral("C:\\Windows\\Calc.Exe")};
    wchar_t folder[MAX_PATH + 1];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH)
        candidates << QString::fromWCharArray(folder, int(length)) + QStringLiteral("\\calc.exe");
    return candidates;
#else
    return {QStringLiteral("/usr/bin/gnome-calculator"), QStringLiteral("/usr/bin/kcalc"),
            QStringLiteral("/usr/bin/mate-calc"),        QStringLiteral("/usr/bin/galculator"),
            QStringLiteral("/usr/bin/qalculate-gtk"),    QStringLiteral("/usr/bin/xcalc")};
#endif
}

[[noreturn]] void execError(int number)
{
    throw GeneralError(QStringLiteral("Exec Error %1").arg(number));
}

// The system's error number for a program that cannot be run, 0 when it can.
int startProblem(const QString &path)
{
    if (!QFileInfo::exists(path))
        return 2; // not found
#ifndef Q_OS_WIN
    if (::access(QFile::encodeName(path).constData(), X_OK) != 0)
        return errno;
#endif
    return 0;
}

} // namespace

QStringList calculatorCandidates()
{
    return overrideList().isEmpty() ? defaultCandidates() : overrideList();
}

void setCalculatorCandidates(const QStringList &paths)
{
    overrideList() = paths;
}

void runCalculator()
{
    QString program;
    // Stays 2 when the candidate list yields nothing, which gives "Exec Error 2".
    int problem = 2;
    for (const QString &candidate : calculatorCandidates()) {
        problem = startProblem(candidate);
        // A candidate that exists ends the search even when it may not be run. If permission is
        // denied on the first, its error number is reported and the later ones are not tried.
        if (problem != 2) {
            program = candidate;
            break;
        }
    }
    if (program.isEmpty() || problem != 0)
        execError(problem);

    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A failed start emits no finished(), so the loop has to be ended here as well. Errors while
    // the process still runs do not end the wait.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process](auto) {
        if (process.state() == QProcess::NotRunning)
            loop.quit();
    });
    process.setProgram(program);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        execError(ENOEXEC); // it exists and may be run, yet is no program
    // A program that ended during waitForStarted() has already emitted finished(). Entering the
    // loop then would wait for ever, as quit() has no effect on a loop not yet running.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
}

} // namespace tarvik
