#include "sheet/projectfile.h"

#include "core/errors.h"
#include "core/filenames.h"
#include "sheet/projectrecord.h"

#include <QFile>
#include <algorithm>

#include "core/fileaccess.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>

namespace tarvik {

namespace {

constexpr int kNotFound = 2;
constexpr int kInvalidName = 3;
constexpr int kPastEnd = 100;
constexpr int kDiskFull = 101;

} // namespace

namespace {

// A device error has no number of its own among the program's texts; it is
// reported as the device error of the system the file format comes from.
constexpr int kDeviceError = 1117;


[[noreturn]] void fail(int osError)
{
    throw InOutError(ioErrorNumber(osError));
}

// The path as the system takes it; an empty path or one with a NUL in it is
// no valid name.
QByteArray nativeName(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw InOutError(kInvalidName);
    return fileNameToBytes(path);
}

// A name that ends in a separator names a folder, never a file to write.
bool endsWithSeparator(const QByteArray &name)
{
#ifdef Q_OS_WIN
    if (name.endsWith('\\'))
        return true;
#endif
    return name.endsWith('/');
}

bool isFolder(const QByteArray &name)
{
    return fileaccess::kindOf(name) == fileaccess::Kind::Folder;
}

// "Not found" for a file whose folder exists; a missing folder makes the
// path itself invalid.
[[noreturn]] void failNotFound(const QByteArray &name)
{
    if (!isFolder(fileaccess::folderOf(name)))
        throw InOutError(kInvalidName);
    throw InOutError(kNotFound);
}

// Runs a file step, turning a system error into the number the user sees.
template <typename Step> auto checked(const QByteArray &name, Step step)
{
    try {
        return step();
    } catch (const std::system_error &error) {
        if (error.code().value() == ENOENT)
            failNotFound(name);
        fail(error.code().value());
    }
}

} // namespace

int ioErrorNumber(int osError)
{
    switch (osError) {
    case ENOENT: return kNotFound;
    case ENAMETOOLONG:
    case ENOTDIR:
    case EINVAL: return kInvalidName;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return 5;
    case ENOSPC: return kDiskFull;
    case EIO: return kDeviceError;
#ifdef EDQUOT
    case EDQUOT: return kDiskFull;
#endif
    default: return osError;
    }
}

// A named pipe, a socket or anything else that is neither a regular file nor
// a device fails at once with 5: it is opened without waiting and examined
// before a byte is read or written.
bool readProjectFile(const QString &path, ProjectRecord &record, QByteArray *afterRecord)
{
    const QByteArray name = nativeName(path);
    fileaccess::Descriptor file =
        checked(name, [&] { return fileaccess::openExisting(name, O_RDONLY); });
    const QByteArray bytes = checked(name, [&] {
        const QByteArray read = fileaccess::readUpTo(file.fd(), kProjectRecordSize);
        // A device that never ends gives at most one byte more than the
        // largest block; the block is then refused as damaged.
        if (afterRecord && read.size() == kProjectRecordSize)
            afterRecord->append(fileaccess::readUpTo(file.fd(), kLargestAfterRecord + 1));
        file.close();
        return read;
    });
    if (bytes.isEmpty())
        return false;
    std::copy_n(bytes.constData(), bytes.size(), record.bytes.begin());
    if (bytes.size() < kProjectRecordSize)
        throw InOutError(kPastEnd);
    return true;
}

void writeProjectFile(const QString &path, const ProjectRecord &record,
                      const QByteArray &afterRecord)
{
    const QByteArray name = nativeName(path);
    if (endsWithSeparator(name))
        throw InOutError(kInvalidName);
    // The record and, after it, the extension block (empty for a bare
    // record), in one write.
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(record.bytes.data()),
                                        qsizetype(record.bytes.size())) +
                             afterRecord;
    checked(name, [&] { fileaccess::replaceContents(name, bytes); });
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = nativeName(path);
    if (endsWithSeparator(name))
        throw InOutError(kInvalidName);
    try {
        fileaccess::replaceContents(name, bytes);
    } catch (const std::system_error &error) {
        const int osError = error.code().value();
        const int number = ioErrorNumber(osError);
        const QByteArray folder = fileaccess::folderOf(name);
        if ((osError == ENOENT || osError == ENOTDIR) && !isFolder(folder))
            throw InOutError(kInvalidName, QStringLiteral("フォルダ %1 がありません")
                                               .arg(displayFileName(fileNameFromBytes(folder))));
        if (osError == ELOOP)
            throw InOutError(number, QStringLiteral("シンボリックリンクが循環しています"));
        if (osError == EACCES) {
            const fileaccess::Kind kind = fileaccess::kindOf(name);
            if (kind == fileaccess::Kind::Pipe)
                throw InOutError(number, QStringLiteral("名前付きパイプにはファイルを書き込めません"));
            if (kind == fileaccess::Kind::Socket)
                throw InOutError(number, QStringLiteral("ソケットにはファイルを書き込めません"));
        }
        if (osError == ENOENT)
            failNotFound(name);
        throw InOutError(number);
    }
}


bool LoadProjectRecord(const QString &path, ProjectRecord &record, FieldStore &sheet)
{
    if (!readProjectFile(path, record))
        return false;
    ShowProjectRecord(record, sheet);
    return true;
}

} // namespace tarvik
