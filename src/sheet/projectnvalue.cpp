#include "sheet/projectnvalue.h"

#include "calc/nvaluecsv.h"
#include "core/fileaccess.h"
#include "core/filenames.h"
#include "sheet/projectextension.h"
#include "sheet/projectfile.h"

#include <QFile>
#include <fcntl.h>
#include <system_error>

namespace tarvik {

StoreyHeights StoreyHeightsOf(const std::optional<Building> &building)
{
    if (!building)
        return {};
    return {building->storeyHeight2, building->storeyHeight1};
}

StoreyHeights ProjectStoreyHeights(const ProjectExtension &extension)
{
    return StoreyHeightsOf(extension.building);
}

QList<NValueResult> CalcProjectNValues(const ProjectExtension &extension)
{
    return CalcNValues(extension.nValue.columns, ProjectStoreyHeights(extension));
}

namespace {

// A spreadsheet's table of columns is a few kilobytes; more is no such file.
constexpr qint64 kLargestCsv = qint64(16) * 1024 * 1024;

} // namespace

QList<NColumn> ReadNValueCsvFile(const QString &path)
{
    QByteArray bytes;
    try {
        fileaccess::Descriptor file = fileaccess::openExisting(fileNameToBytes(path), O_RDONLY);
        bytes = fileaccess::readUpTo(file.fd(), kLargestCsv + 1);
        file.close();
    } catch (const std::system_error &error) {
        throw InOutError(ioErrorNumber(error.code().value()));
    }
    if (bytes.size() > kLargestCsv)
        throw GeneralError(QStringLiteral("CSVが大きすぎます"));
    return ReadNValueCsv(bytes);
}

void WriteNValueCsvFile(const QString &path, const QList<NColumn> &columns)
{
    try {
        fileaccess::replaceContents(fileNameToBytes(path), WriteNValueCsv(columns));
    } catch (const std::system_error &error) {
        throw InOutError(ioErrorNumber(error.code().value()));
    }
}

} // namespace tarvik
