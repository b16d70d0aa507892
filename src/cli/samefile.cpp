#include "cli/samefile.h"

#include "core/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace tarvik::cli {

namespace {

// The absolute path with its folder resolved through links, for a file that
// may not exist (yet).
QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    const QString folder = info.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

} // namespace

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    if (!a.contains(QChar(0)) && !b.contains(QChar(0)) &&
        ::stat(fileNameToBytes(a).constData(), &first) == 0 &&
        ::stat(fileNameToBytes(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return canonicalPath(a) == canonicalPath(b);
}

} // namespace tarvik::cli
