// The program's memory: starts exactly as the program does (the command
// window shown, then the document window made), prints the peak resident size (VmHWM) once the
// command window is on screen, then shows the checklist page's preview and
// prints the peak again.
//   startup_kb <n>
//   preview_kb <n>

#include "app/application.h"
#include "app/form1.h"
#include "sheet/form2.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>

namespace {

long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression hwm(QStringLiteral("^VmHWM:\\s+(\\d+) kB"),
                                 QRegularExpression::MultilineOption);
    const auto match = hwm.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tarvik::initApplication();
    const std::unique_ptr<tarvik::Windows> started = tarvik::startWindows(QString());
    tarvik::Windows &windows = *started;
    windows.form1->show();
    if (!QTest::qWaitForWindowExposed(windows.form1.get()))
        return 1;
    // Both windows, as the program has them once it has started.
    if (!QTest::qWaitFor([&] { return windows.form2 != nullptr; }))
        return 1;
    std::printf("startup_kb %ld\n", peakKb());

    windows.form1->N4Click();
    QApplication::processEvents();
    if (!QTest::qWaitForWindowExposed(windows.form2.get()))
        return 1;
    windows.form2->repaint();
    QApplication::processEvents();
    std::printf("preview_kb %ld\n", peakKb());
    return 0;
}
