// Tarvik: checks the bracing walls of a timber-frame house by the simple
// wall-length method.

#include "app/application.h"
#include "app/commandline.h"
#include "app/form1.h"
#include "app/startupprobe.h"
#include "sheet/form2.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QString commandLine = tarvik::processCommandLine(argc, argv);
    QApplication app(argc, argv);
    tarvik::initApplication();
    const std::unique_ptr<tarvik::Windows> windows = tarvik::startWindows(commandLine);
    tarvik::exitWhenShownIfAsked(*windows->form1);
    windows->form1->show();
    return QApplication::exec();
}
