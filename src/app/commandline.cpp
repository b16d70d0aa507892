#include "app/commandline.h"

#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tarvik {

QString processCommandLine(int argc, char **argv)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QString::fromWCharArray(GetCommandLineW());
#else
    QStringList parts;
    for (int i = 0; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    return parts.join(QLatin1Char(' '));
#endif
}

} // namespace tarvik
