// Tarvik: checks the bracing walls of a timber-frame house by the simple
// wall-length method.

#include "app/application.h"
#include "app/commandline.h"
#include "app/form1.h"
#include "app/startupprobe.h"
#include "core/filenames.h"
#include "sheet/form2.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // --help and --version are answered before the toolkit starts: no display.
    if (tarvik::answeredBeforeStart(argc, argv))
        return 0;
    const QString commandLine = tarvik::processCommandLine(argc, argv);
    QApplication app(argc, argv);
    // What the toolkit left of the arguments: "/c" and the project to open,
    // a file name taken by its bytes whatever their encoding.
    const tarvik::Arguments arguments =
        tarvik::parseArguments(tarvik::commandLineArguments(argc, argv).mid(1));
    if (arguments.action == tarvik::Arguments::Action::UsageError) {
        std::fputs(tarvik::usageErrorText(arguments.error).toLocal8Bit().constData(), stderr);
        return 2;
    }
    tarvik::initApplication();
    const std::unique_ptr<tarvik::Windows> windows =
        tarvik::startWindows(commandLine, arguments.projectFile);
    tarvik::exitWhenShownIfAsked(*windows->form1);
    windows->form1->show();
    return QApplication::exec();
}
