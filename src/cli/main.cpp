// tarvik-check: checks Tarvik project files in batch, prints their checklist
// and renders the checklist page to PDF, on the program's own core.

#include "cli/checktool.h"
#include "core/filenames.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// Only drawing pages (--pdf, --report) needs fonts, and so a GUI application object
// on the offscreen platform; everything else runs on a plain core one.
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

// The offscreen platform warns about a missing runtime folder it never uses.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    qt_message_output(type, context, message);
}

// A standard stream the tool was started without gets a stand-in that can
// be read but not written, so that no file opened later takes its number
// (the verdicts would land in it) and writing the output fails as it should.
void holdClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int standIn = ::open("/dev/null", O_RDONLY);
            if (standIn >= 0 && standIn != fd) {
                ::dup2(standIn, fd);
                ::close(standIn);
            }
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    holdClosedStandardStreams();
    std::unique_ptr<QCoreApplication> app;
    if (drawsPage(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
