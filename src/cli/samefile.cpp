#include "cli/samefile.h"

#include "core/fileaccess.h"
#include "core/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (!a.contains(QChar(0)) && !b.contains(QChar(0))) {
        if (const auto same = fileaccess::sameFile(fileNameToBytes(a), fileNameToBytes(b)))
            return *same;
    }
    return canonicalPath(a) == canonicalPath(b);
}

} // namespace tarvik::cli
