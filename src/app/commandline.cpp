#include "app/commandline.h"

#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_WIN
#include "core/winapi.h"
#endif

namespace tarvik {

QString processCommandLine(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // The system keeps the command line itself, with its quotes, so the arguments are not needed.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QString::fromWCharArray(GetCommandLineW());
#else
    QStringList parts;
    // Starts at 0 so the program path is included. Quotes removed by the shell are not put back:
    // an argument "a b" reads here like two.
    for (int i = 0; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    return parts.join(QLatin1Char(' '));
#endif
}

Arguments parseArguments(const QStringList &arguments)
{
    bool help = false;
    bool version = false;
    QString error;
    QStringList files;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        // A lone "-" counts as a file name, and so does everything after "--", even when it begins
        // with a dash.
        if (optionsEnded || argument == QLatin1String("-") ||
            !argument.startsWith(QLatin1Char('-'))) {
            // An empty argument names no file. "/c" is skipped only before "--"; in "-- /c" it is
            // taken as a file.
            if (argument.isEmpty() || (!optionsEnded && argument == QLatin1String("/c")))
                continue;
            files << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
                   argument == QLatin1String("-?")) {
            help = true;
        } else if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            version = true;
        } else if (error.isEmpty()) {
            // Only the first unknown option is kept: "-x -y" reports '-x'.
            error = QStringLiteral("unknown option '%1'").arg(argument);
        }
    }
    // An unknown option found earlier takes precedence over too many files.
    if (error.isEmpty() && files.size() > 1)
        error = QStringLiteral("one project file at a time (%1 given)").arg(files.size());

    Arguments result;
    // Help wins over version, and both win over an error, so "-x --help" still gives the help.
    // With none of these the action stays Run.
    if (help)
        result.action = Arguments::Action::Help;
    else if (version)
        result.action = Arguments::Action::Version;
    else if (!error.isEmpty()) {
        result.action = Arguments::Action::UsageError;
        result.error = error;
    } else if (!files.isEmpty()) {
        // Made absolute now, so a later change of the working directory cannot alter which file is
        // meant.
        result.projectFile = QFileInfo(files.first()).absoluteFilePath();
    }
    return result;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: tarvik [/c] [FILE.TVD]\n"
        "Checks the bracing walls of a timber-frame house by the simple wall-length method.\n"
        "\n"
        "FILE.TVD, a Tarvik project, is opened once the windows are up, as the menu command\n"
        "ファイル > 開く opens it.\n"
        "\n"
        "Options:\n"
        "  /c             show the menu オプション with the desktop calculator\n"
        "  -h, --help     print this help and exit\n"
        "  -v, --version  print the version and exit\n"
        "\n"
        "The toolkit's own options (-platform NAME, -style NAME, ...) are accepted too.\n"
        "Project files are checked without a display by tarvik-check.\n");
}

QString versionText()
{
    return QStringLiteral("tarvik %1\n").arg(QStringLiteral(TARVIK_VERSION));
}

QString usageErrorText(const QString &error)
{
    return QStringLiteral("tarvik: %1\nTry 'tarvik --help' for more information.\n").arg(error);
}

bool answeredBeforeStart(int argc, char **argv)
{
    // The toolkit's options are still among these arguments; only the answers
    // that need no window are taken from them here.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // An option meant for the toolkit, such as "-style fusion", comes out as a usage error here.
    // That result is ignored and the function returns false, since the toolkit has not yet removed
    // its own options.
    const Arguments parsed = parseArguments(arguments);
    QString text;
    if (parsed.action == Arguments::Action::Help)
        text = usageText();
    else if (parsed.action == Arguments::Action::Version)
        text = versionText();
    else
        return false;
    const QByteArray bytes = text.toUtf8();
    // Written as UTF-8 whatever the locale, because the usage text contains Japanese menu names.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return true;
}

} // namespace tarvik
