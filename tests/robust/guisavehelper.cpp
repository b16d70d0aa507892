// Runs one command of the program's windows on a fresh sheet, with the save
// dialog answered by PATH, and reports what the user would see: each error
// box's text on a line of its own, or "saved". Run by the tests in a process
// of its own, with a preloaded shim that makes a step of the save fail.
//
//   guisavehelper pdf PATH   PDFに保存 (the checklist page as a PDF)

#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    using namespace tarvik;
    if (argc != 3 || std::strcmp(argv[1], "pdf") != 0)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    initApplication();
    test::ScriptedDialogs dialogs;
    Windows windows = createWindows(QStringLiteral("tarvik"));
    dialogs.saveAnswers << QFile::decodeName(argv[2]);
    auto *action = windows.form1->findChild<QAction *>(QStringLiteral("SavePdf1"));
    if (!action)
        return 2;
    action->trigger();
    const QStringList errors = dialogs.errors();
    for (const QString &error : errors)
        std::printf("%s\n", error.toUtf8().constData());
    if (errors.isEmpty())
        std::printf("saved\n");
    return errors.isEmpty() ? 0 : 1;
}
