#include "sheet/projectfile.h"

#include "core/errors.h"
#include "sheet/projectrecord.h"

#include <QFile>
#include <algorithm>

#ifdef Q_OS_WIN
#include <QDir>
#include <string>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

// An open file descriptor, closed when it goes out of scope. close() reports
// the result of closing; the destructor closes only on a path that already
// failed.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }
    void close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            fail(errno);
    }

private:
    int fd_;
};

// A temporary file removed unless it was kept.
class TemporaryName {
public:
    explicit TemporaryName(QByteArray name) : name_(std::move(name)) {}
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;
    ~TemporaryName()
    {
        if (!kept_)
            ::unlink(name_.constData());
    }
    const char *name() const { return name_.constData(); }
    void keep() { kept_ = true; }

private:
    QByteArray name_;
    bool kept_ = false;
};

// Reads what follows the record up to the end of the file.
void readRest(int fd, QByteArray &rest)
{
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            return;
        rest.append(chunk, n);
    }
}

void writeBytes(int fd, const std::uint8_t *data, std::size_t size, off_t at)
{
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::pwrite(fd, data + written, size - written, at + off_t(written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            fail(ENOSPC);
        written += std::size_t(n);
    }
}

// Writes the record and, after it, the extension block (empty for a bare
// record).
void writeRecord(int fd, const ProjectRecord &record, const QByteArray &afterRecord)
{
    writeBytes(fd, record.bytes.data(), record.bytes.size(), 0);
    writeBytes(fd, reinterpret_cast<const std::uint8_t *>(afterRecord.constData()),
               std::size_t(afterRecord.size()), kProjectRecordSize);
}

// Writes over the file itself: for a device or pipe, and for a file in a
// folder where no other file may be created. A regular file is cut to the
// record's size after the record was written over its start.
void writeInPlace(const QByteArray &name, const ProjectRecord &record,
                  const QByteArray &afterRecord, bool regular)
{
    FileHandle file(::open(name.constData(), O_WRONLY | O_CLOEXEC));
    if (file.fd() < 0)
        fail(errno);
    writeRecord(file.fd(), record, afterRecord);
    if (regular) {
        if (::ftruncate(file.fd(), kProjectRecordSize + afterRecord.size()) != 0)
            fail(errno);
        if (::fsync(file.fd()) != 0)
            fail(errno);
    }
    file.close();
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

bool readProjectFile(const QString &path, ProjectRecord &record, QByteArray *afterRecord)
{
    const QByteArray name = nativeName(path);
    FileHandle file(::open(name.constData(), O_RDWR | O_CLOEXEC));
    if (file.fd() < 0) {
        if (errno == ENOENT)
            failNotFound(name);
        fail(errno);
    }
    ProjectRecord buffer;
    std::size_t got = 0;
    while (got < buffer.bytes.size()) {
        const ssize_t n = ::read(file.fd(), buffer.bytes.data() + got, buffer.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    if (afterRecord && got == buffer.bytes.size())
        readRest(file.fd(), *afterRecord);
    file.close();
    if (got == 0)
        return false;
    std::copy_n(buffer.bytes.begin(), got, record.bytes.begin());
    if (got < buffer.bytes.size())
        throw InOutError(kPastEnd);
    return true;
}

void writeProjectFile(const QString &path, const ProjectRecord &record,
                      const QByteArray &afterRecord)
{
    QByteArray name = nativeName(path);
    if (name.endsWith('/'))
        throw InOutError(kInvalidName);

    struct stat existing {};
    const bool exists = ::stat(name.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        fail(errno);
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            fail(EISDIR);
        if (!S_ISREG(existing.st_mode))
            return writeInPlace(name, record, afterRecord, false);
        // The file would be emptied and rewritten: the user must be allowed
        // to write it.
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            fail(errno);
        // Through a link, the file it points to is replaced, not the link.
        if (char *real = ::realpath(name.constData(), nullptr)) {
            name = QByteArray(real);
            std::free(real);
        } else {
            fail(errno);
        }
    }

    QByteArray temporary = folderOf(name) + "/.tarvik-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM))
            return writeInPlace(name, record, afterRecord, true);
        if (error == ENOENT)
            failNotFound(name);
        fail(error);
    }
    FileHandle file(fd);
    TemporaryName guard(temporary);
    const mode_t mode = exists ? (existing.st_mode & 07777) : newFileMode();
    if (::fchmod(file.fd(), mode) != 0)
        fail(errno);
    writeRecord(file.fd(), record, afterRecord);
    if (::fsync(file.fd()) != 0)
        fail(errno);
    file.close();
    if (::rename(guard.name(), name.constData()) != 0)
        fail(errno);
    guard.keep();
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
    FileHandle file(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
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

#endif // Q_OS_WIN

bool LoadProjectRecord(const QString &path, ProjectRecord &record, FieldStore &sheet)
{
    if (!readProjectFile(path, record))
        return false;
    ShowProjectRecord(record, sheet);
    return true;
}

} // namespace tarvik
