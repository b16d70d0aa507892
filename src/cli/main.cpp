// tarvik-check: checks Tarvik project files in batch, prints their checklist
// and renders the checklist page to PDF, on the program's own core.

#include "cli/checktool.h"
#include "core/fileaccess.h"
#include "core/filenames.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace {

// Only drawing pages (--pdf, --report) needs fonts, and so a GUI application object
// on a platform that shows nothing: offscreen, which needs no display server;
// on Windows the system's own, which needs none either and knows its fonts
// (the offscreen platform there finds none); everything else runs on a plain
// core one.
bool drawsPage(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--") // what follows are file names
            break;
        if (argument == "--pdf" || argument.startsWith("--pdf=") || argument == "--report" ||
            argument.startsWith("--report="))
            return true;
    }
    return false;
}

// The offscreen platform warns about a missing runtime folder it never uses;
// the Windows platform about what a system it runs on lacks for windows
// (the tool shows none).
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (type == QtWarningMsg && context.category &&
        QByteArrayView(context.category).startsWith("qt.qpa."))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    tarvik::fileaccess::prepareStandardStreams();
    std::unique_ptr<QCoreApplication> app;
    if (drawsPage(argc, argv)) {
#ifdef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "windows");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        qInstallMessageHandler(quietMessages);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("tarvik-check"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.81"));
    // File names by their bytes, whatever their encoding.
    return tarvik::cli::run(tarvik::commandLineArguments(argc, argv));
}
