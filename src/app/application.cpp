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
    // The command window first, then the document window (hidden). Nothing of
    // the command window needs the document window before the message loop
    // runs.
    windows.form1 = std::make_unique<Form1>(commandLine);
    windows.form2 = std::make_unique<Form2>();
    windows.form1->setDocumentWindow(*windows.form2);
    return windows;
}

} // namespace tarvik
