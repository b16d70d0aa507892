#include "app/application.h"

#include "app/form1.h"
#include "core/fonts.h"
#include "sheet/form2.h"

#include <QApplication>

namespace tarvik {

void initApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvik"));
    QApplication::setApplicationVersion(QStringLiteral("1.81"));
    // Only the command window ends the program; the document window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::installSubstitutions();
}

Windows createWindows(const QString &commandLine)
{
    Windows windows;
    // The document window is made before the command window object so the
    // menu handlers can refer to it; nothing of it is shown or used until the
    // message loop runs.
    windows.form2 = std::make_unique<Form2>();
    windows.form1 = std::make_unique<Form1>(*windows.form2, commandLine);
    return windows;
}

} // namespace tarvik
