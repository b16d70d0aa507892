#include "sheet/projectfile.h"

#include "core/errors.h"
#include "sheet/projectrecord.h"

#include <QFile>
#include <algorithm>

#ifdef Q_OS_WIN
#include <QDir>
#include <QSaveFile>
#include <string>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "core/fileaccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#endif

namespace tarvik {

namespace {

constexpr int kNotFound = 2;
constexpr int kInvalidName = 3;
constexpr int kPastEnd = 100;
constexpr int kDiskFull = 101;

} // namespace

#ifndef Q_OS_WIN

namespace {

// A device error has no number of its own among the program's texts; it is
// reported as the device error of the system the file format comes from.
constexpr int kDeviceError = 1117;

// The most bytes read after the record.
constexpr qint64 kLargestAfterRecord = qint64(64) * 1024 * 1024;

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
    return QFile::encodeName(path);
}

// The folder part of a path ("." when it has none).
QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return name.left(slash);
}

// "Not found" for a file whose folder exists; a missing folder makes the
// path itself invalid.
[[noreturn]] void failNotFound(const QByteArray &name)
{
    struct stat info {};
    const QByteArray folder = folderOf(name);
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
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
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EIO: return kDeviceError;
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
    if (name.endsWith('/'))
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
    if (name.endsWith('/'))
        throw InOutError(kInvalidName);
    try {
        fileaccess::replaceContents(name, bytes);
    } catch (const std::system_error &error) {
        const int osError = error.code().value();
        const int number = ioErrorNumber(osError);
        struct stat info {};
        const QByteArray folder = folderOf(name);
        if ((osError == ENOENT || osError == ENOTDIR) &&
            (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode)))
            throw InOutError(kInvalidName, QStringLiteral("フォルダ %1 がありません")
                                               .arg(QFile::decodeName(folder)));
        if (osError == ELOOP)
            throw InOutError(number, QStringLiteral("シンボリックリンクが循環しています"));
        if (osError == EACCES && ::stat(name.constData(), &info) == 0) {
            if (S_ISFIFO(info.st_mode))
                throw InOutError(number, QStringLiteral("名前付きパイプにはファイルを書き込めません"));
            if (S_ISSOCK(info.st_mode))
                throw InOutError(number, QStringLiteral("ソケットにはファイルを書き込めません"));
        }
        if (osError == ENOENT)
            failNotFound(name);
        throw InOutError(number);
    }
}

#else // Q_OS_WIN

namespace {

// The system's own error numbers (GetLastError) are the numbers the user
// sees: 2 not found, 3 bad path, 4 too many open files, 5 access denied.
[[noreturn]] void failLast()
{
    throw InOutError(ioErrorNumber(int(::GetLastError())));
}

std::wstring nativeName(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw InOutError(kInvalidName);
    return QDir::toNativeSeparators(path).toStdWString();
}

// An open file handle, closed when it goes out of scope. close() reports the
// result of closing; the destructor closes only on a path that already
// failed.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    void close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!::CloseHandle(handle))
            failLast();
    }

private:
    HANDLE handle_;
};

// A temporary file removed unless it was kept.
class TemporaryName {
public:
    explicit TemporaryName(std::wstring name) : name_(std::move(name)) {}
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;
    ~TemporaryName()
    {
        if (!kept_)
            ::DeleteFileW(name_.c_str());
    }
    const wchar_t *name() const { return name_.c_str(); }
    void keep() { kept_ = true; }

private:
    std::wstring name_;
    bool kept_ = false;
};

// Writes the whole record, then the extension block (empty for a bare
// record), unbuffered; a short write is a full disk.
void writeRecord(HANDLE file, const ProjectRecord &record, const QByteArray &afterRecord)
{
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(record.bytes.data()),
                                        qsizetype(record.bytes.size())) +
                             afterRecord;
    DWORD written = 0;
    if (!::WriteFile(file, bytes.constData(), DWORD(bytes.size()), &written, nullptr))
        failLast();
    if (written != DWORD(bytes.size()))
        throw InOutError(kDiskFull);
    if (!::FlushFileBuffers(file))
        failLast();
}

} // namespace

int ioErrorNumber(int osError)
{
    switch (osError) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE: return kInvalidName;
    case ERROR_HANDLE_EOF: return kPastEnd;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kDiskFull;
    default: return osError;
    }
}

bool readProjectFile(const QString &path, ProjectRecord &record, QByteArray *afterRecord)
{
    const std::wstring name = nativeName(path);
    FileHandle file(::CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        failLast();
    ProjectRecord buffer;
    DWORD got = 0;
    while (got < DWORD(buffer.bytes.size())) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), buffer.bytes.data() + got, DWORD(buffer.bytes.size()) - got, &n,
                        nullptr))
            failLast();
        if (n == 0)
            break;
        got += n;
    }
    while (afterRecord && got == DWORD(buffer.bytes.size())) {
        char chunk[4096];
        DWORD n = 0;
        if (!::ReadFile(file.get(), chunk, DWORD(sizeof chunk), &n, nullptr))
            failLast();
        if (n == 0)
            break;
        afterRecord->append(chunk, qsizetype(n));
    }
    file.close();
    if (got == 0)
        return false;
    std::copy_n(buffer.bytes.begin(), got, record.bytes.begin());
    if (got < DWORD(buffer.bytes.size()))
        throw InOutError(kPastEnd);
    return true;
}

void writeProjectFile(const QString &path, const ProjectRecord &record,
                      const QByteArray &afterRecord)
{
    const std::wstring name = nativeName(path);
    if (name.back() == L'\\')
        throw InOutError(kInvalidName);

    // The record goes to a temporary file beside the target, which then
    // replaces it; a read-only target or a folder makes the replacing fail
    // with 5.
    TemporaryName temporary(name + L".tarvik-" + std::to_wstring(::GetCurrentProcessId()));
    FileHandle file(::CreateFileW(temporary.name(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_ACCESS_DENIED ||
            ::GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES)
            throw InOutError(ioErrorNumber(int(error)));
        // No new file may be made in that folder: write over the file itself.
        FileHandle target(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (target.get() == INVALID_HANDLE_VALUE)
            failLast();
        writeRecord(target.get(), record, afterRecord);
        target.close();
        return;
    }
    writeRecord(file.get(), record, afterRecord);
    file.close();
    if (!::MoveFileExW(temporary.name(), name.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failLast();
    temporary.keep();
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw InOutError(kInvalidName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw InOutError(5);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw InOutError(kDiskFull);
}

#endif // Q_OS_WIN

bool LoadProjectRecord(const QString &path, ProjectRecord &record, FieldStore &sheet)
{
    if (!readProjectFile(path, record))
        return false;
    ShowProjectRecord(record, sheet);
    return true;
}

} // namespace tarvik
