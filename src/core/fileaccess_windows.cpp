#include "core/fileaccess.h"

#include "core/tempfiles.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <system_error>

#include "core/winapi.h"

namespace tarvik::fileaccess {

namespace {

constexpr DWORD kStep = DWORD(1) << 20; // copying a file
constexpr int kTemporaryTries = 100;

// The POSIX number of a Windows error, so that the callers see one set of
// numbers on both systems; an error with no counterpart keeps its own.
int posixError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY: return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return EIO;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    default: return int(error);
    }
}

[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

[[noreturn]] void failLast()
{
    fail(posixError(::GetLastError()));
}

// The wide name the system takes: with its own separators, and made full,
// since not every implementation of ReplaceFileW takes a relative name.
std::wstring wide(const QByteArray &name)
{
    QString text = QString::fromUtf8(name);
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const std::wstring given = text.toStdWString();
    if (given.empty())
        return given;
    const DWORD size = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return given;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return given;
    full.resize(length);
    return full;
}

qsizetype lastSeparator(const QByteArray &name)
{
    return qMax(name.lastIndexOf('/'), name.lastIndexOf('\\'));
}

QByteArray baseOf(const QByteArray &name)
{
    return name.mid(lastSeparator(name) + 1);
}

// An open handle, closed when it goes out of scope unless it was given to a
// descriptor.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    Handle(Handle &&other) noexcept : handle_(other.release()) {}
    Handle &operator=(Handle &&other) noexcept
    {
        if (this != &other) {
            if (valid())
                ::CloseHandle(handle_);
            handle_ = other.release();
        }
        return *this;
    }
    ~Handle()
    {
        if (valid())
            ::CloseHandle(handle_);
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    HANDLE release()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    void close()
    {
        const HANDLE handle = release();
        if (!::CloseHandle(handle))
            failLast();
    }

private:
    HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Handle openHandle(const QByteArray &name, DWORD access, DWORD disposition)
{
    Handle handle(::CreateFileW(wide(name).c_str(), access, kShareAll, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        const DWORD error = ::GetLastError();
        // A folder cannot be opened as a file; say what it is.
        const DWORD attributes = ::GetFileAttributesW(wide(name).c_str());
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY))
            fail(EISDIR);
        fail(posixError(error));
    }
    return handle;
}

void writeAll(HANDLE file, const char *data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const DWORD chunk = DWORD(qMin<qint64>(size - written, kStep));
        DWORD n = 0;
        if (!::WriteFile(file, data + written, chunk, &n, nullptr))
            failLast();
        if (n == 0)
            fail(ENOSPC);
        written += n;
    }
}

void flushAndClose(Handle &file)
{
    if (!::FlushFileBuffers(file.get()))
        failLast();
    file.close();
}

// A file made here that goes again unless it was kept.
class MadeFile {
public:
    explicit MadeFile(QByteArray name) : name_(std::move(name)), registration_(name_) {}
    MadeFile(const MadeFile &) = delete;
    MadeFile &operator=(const MadeFile &) = delete;
    ~MadeFile()
    {
        if (!kept_)
            ::DeleteFileW(wide(name_).c_str());
    }
    const QByteArray &name() const { return name_; }
    void unregister() { registration_.release(); }
    void keep()
    {
        kept_ = true;
        registration_.release();
    }

private:
    QByteArray name_;
    tempfiles::Registration registration_;
    bool kept_ = false;
};

// Makes a new file named prefix + a number not yet taken; sets name.
Handle makeFile(const QByteArray &prefix, QByteArray &name)
{
    static unsigned counter = 0;
    const unsigned seed = unsigned(::GetCurrentProcessId()) * 7919u + unsigned(::GetTickCount());
    for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
        name = prefix + QByteArray::number(seed + ++counter, 36);
        Handle file(::CreateFileW(wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid())
            return file;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            fail(posixError(error));
    }
    fail(EEXIST);
}

void copyAll(HANDLE from, HANDLE to)
{
    QByteArray buffer(kStep, Qt::Uninitialized);
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(from, buffer.data(), kStep, &n, nullptr))
            failLast();
        if (n == 0)
            return;
        writeAll(to, buffer.constData(), n);
    }
}

void rewind(HANDLE file)
{
    LARGE_INTEGER zero{};
    if (!::SetFilePointerEx(file, zero, nullptr, FILE_BEGIN))
        failLast();
}

// Writes bytes as the whole content of the open file.
void overwrite(Handle &file, const char *data, qint64 size)
{
    rewind(file.get());
    writeAll(file.get(), data, size);
    if (!::SetEndOfFile(file.get()))
        failLast();
    flushAndClose(file);
}

QByteArray systemTemporaryFolder()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH)
        return QByteArrayLiteral(".");
    QByteArray folder = QString::fromWCharArray(buffer, int(length)).toUtf8();
    while (folder.endsWith('\\') || folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

// The backup copy of a file about to be written in place, beside it or, when
// its folder takes no new file, in the system's temporary folder.
Handle makeBackup(const QByteArray &name, QByteArray &backupName)
{
    const QByteArray pattern = baseOf(name).left(200) + ".tarvik-backup-";
    try {
        return makeFile(folderOf(name) + '\\' + pattern, backupName);
    } catch (const std::system_error &besideIt) {
        try {
            return makeFile(systemTemporaryFolder() + '\\' + pattern, backupName);
        } catch (const std::system_error &) {
            throw besideIt;
        }
    }
}

// Writes a disk file in place after a flushed backup copy of it was made.
void writeInPlace(const QByteArray &name, const QByteArray &bytes)
{
    Handle target = openHandle(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(target.get(), &size))
        failLast();

    QByteArray backupName;
    Handle backupFile = makeBackup(name, backupName);
    MadeFile backup(backupName);
    copyAll(target.get(), backupFile.get());
    flushAndClose(backupFile);
    // From here the backup may be the only whole copy of the file.
    backup.unregister();

    try {
        overwrite(target, bytes.constData(), bytes.size());
    } catch (const std::system_error &) {
        // Put the old bytes back; keep the backup when that fails too.
        try {
            Handle again = openHandle(name, GENERIC_WRITE, OPEN_EXISTING);
            Handle copy = openHandle(backup.name(), GENERIC_READ, OPEN_EXISTING);
            copyAll(copy.get(), again.get());
            if (!::SetFilePointerEx(again.get(), size, nullptr, FILE_BEGIN) ||
                !::SetEndOfFile(again.get()))
                failLast();
            flushAndClose(again);
        } catch (const std::system_error &) {
            backup.keep();
        }
        throw;
    }
}

void writeDevice(Handle &device, const QByteArray &bytes)
{
    writeAll(device.get(), bytes.constData(), bytes.size());
    device.close();
}

// Writes the bytes to a new file beside the target and puts it in the
// target's place. Returns false, having changed nothing, when the target
// exists and no file may be made in its folder, or the new file cannot take
// its place (it is then written in place).
bool replaceThroughTemporary(const QByteArray &name, bool exists, const QByteArray &bytes)
{
    const QByteArray folder = folderOf(name);
    QByteArray temporaryName;
    Handle file(INVALID_HANDLE_VALUE);
    try {
        file = makeFile(folder + "\\.tarvik-", temporaryName);
    } catch (const std::system_error &error) {
        if (exists && error.code().value() == EACCES)
            return false;
        if (error.code().value() == ENOENT && kindOf(folder) == Kind::Folder)
            fail(EACCES);
        throw;
    }
    MadeFile temporary(temporaryName);
    writeAll(file.get(), bytes.constData(), bytes.size());
    flushAndClose(file);
    const std::wstring target = wide(name);
    const std::wstring made = wide(temporary.name());
    if (exists) {
        // Keeps the target's attributes, access list and creation time.
        if (!::ReplaceFileW(target.c_str(), made.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                            nullptr, nullptr)) {
            const DWORD error = ::GetLastError();
            switch (error) {
            case ERROR_UNABLE_TO_REMOVE_REPLACED:
            case ERROR_SHARING_VIOLATION:
            case ERROR_LOCK_VIOLATION:
            case ERROR_ACCESS_DENIED:
                // Another program holds the target open without letting it
                // be replaced, or the folder lets no file be renamed: the
                // target is written in place.
                return false;
            case ERROR_INVALID_PARAMETER:
            case ERROR_NOT_SUPPORTED:
                // A file system that cannot replace a file as a whole: the
                // new file is moved over it.
                if (!::MoveFileExW(made.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                    failLast();
                break;
            default: fail(posixError(error));
            }
        }
    } else if (!::MoveFileExW(made.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        failLast();
    }
    temporary.keep();
    return true;
}

} // namespace

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = lastSeparator(name);
    if (slash < 0)
        return QByteArrayLiteral(".");
    // "C:\" and "\" are folders of their own.
    if (slash == 0 || (slash == 2 && name.at(1) == ':'))
        return name.left(slash + 1);
    return name.left(slash);
}

Kind kindOf(const QByteArray &name)
{
    const DWORD attributes = ::GetFileAttributesW(wide(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Devices such as NUL have no attributes; they can still be opened.
        Handle device(::CreateFileW(wide(name).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (device.valid() && ::GetFileType(device.get()) == FILE_TYPE_CHAR)
            return Kind::Device;
        if (device.valid() && ::GetFileType(device.get()) == FILE_TYPE_PIPE)
            return Kind::Pipe;
        return Kind::Missing;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Kind::Folder;
    return Kind::File;
}

void prepareStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::_get_osfhandle(fd) == -1) {
            const int standIn = ::_open("NUL", _O_RDONLY | _O_BINARY);
            if (standIn >= 0 && standIn != fd) {
                ::_dup2(standIn, fd);
                ::_close(standIn);
            }
        }
        ::_setmode(fd, _O_BINARY);
    }
    if (::_isatty(1))
        ::SetConsoleOutputCP(CP_UTF8);
}

QByteArray standardOutputName()
{
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == INVALID_HANDLE_VALUE || output == nullptr ||
        ::GetFileType(output) != FILE_TYPE_DISK)
        return {};
    std::wstring path(32768, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(output, path.data(), DWORD(path.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= DWORD(path.size()))
        return {};
    QString name = QString::fromWCharArray(path.data(), int(length));
    if (name.startsWith(QLatin1String("\\\\?\\")))
        name.remove(0, 4);
    return name.toUtf8();
}

std::optional<bool> sameFile(const QByteArray &a, const QByteArray &b)
{
    const auto identity = [](const QByteArray &name) -> std::optional<BY_HANDLE_FILE_INFORMATION> {
        // No access asked: a file another program holds open still answers.
        Handle file(::CreateFileW(wide(name).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info))
            return std::nullopt;
        return info;
    };
    const auto first = identity(a);
    const auto second = identity(b);
    if (!first || !second)
        return std::nullopt;
    return first->dwVolumeSerialNumber == second->dwVolumeSerialNumber &&
           first->nFileIndexHigh == second->nFileIndexHigh &&
           first->nFileIndexLow == second->nFileIndexLow;
}

Descriptor openExisting(const QByteArray &name, int accessMode)
{
    const DWORD access = accessMode == O_RDWR ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    Handle file = openHandle(name, access, OPEN_EXISTING);
    const DWORD type = ::GetFileType(file.get());
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_CHAR)
        fail(EACCES);
    const int fd = ::_open_osfhandle(intptr_t(file.get()), accessMode | _O_BINARY);
    if (fd < 0)
        fail(EMFILE);
    file.release();
    return Descriptor(fd);
}

void replaceContents(const QByteArray &name, const QByteArray &bytes)
{
    const DWORD attributes = ::GetFileAttributesW(wide(name).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        const DWORD error = ::GetLastError();
        if (kindOf(name) == Kind::Device) {
            Handle device = openHandle(name, GENERIC_WRITE, OPEN_EXISTING);
            return writeDevice(device, bytes);
        }
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            fail(posixError(error));
    } else {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            fail(EISDIR);
        // The file's content will be replaced: it must not be read-only.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            fail(EACCES);
        Handle target = openHandle(name, GENERIC_READ, OPEN_EXISTING);
        if (::GetFileType(target.get()) != FILE_TYPE_DISK)
            fail(EACCES);
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(target.get(), &info))
            failLast();
        target.close();
        // Replacing the file would split its links.
        if (info.nNumberOfLinks > 1)
            return writeInPlace(name, bytes);
    }

    if (!replaceThroughTemporary(name, exists, bytes))
        writeInPlace(name, bytes);
}

} // namespace tarvik::fileaccess

#endif // Q_OS_WIN
