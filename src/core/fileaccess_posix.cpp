#include "core/fileaccess.h"

#include "core/tempfiles.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>

namespace tarvik::fileaccess {

namespace {

constexpr qint64 kStep = qint64(1) << 20; // copying a file

[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

bool isFileOrDevice(mode_t mode)
{
    return S_ISREG(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

QByteArray baseOf(const QByteArray &name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

// The file a name leads to through symbolic links, without making the path
// absolute (so a path of any length that the system takes still works).
QByteArray followLinks(QByteArray name)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return name;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            fail(errno);
        if (length >= target.size())
            fail(ENAMETOOLONG);
        target.truncate(length);
        name = target.startsWith('/') ? target : folderOf(name) + '/' + target;
    }
    fail(ELOOP);
}

void writeAll(int fd, const char *data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size_t(size - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            fail(ENOSPC);
        written += n;
    }
}

void syncAndClose(Descriptor &file)
{
    if (::fsync(file.fd()) != 0)
        fail(errno);
    file.close();
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
            ::unlink(name_.constData());
    }
    const QByteArray &name() const { return name_; }
    // A signal no longer removes the file (it now holds what must not be
    // lost); it is still removed when this goes out of scope.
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

// Makes a file from a mkostemp pattern; returns -1 with errno set on failure.
int makeFile(QByteArray &pattern)
{
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

void copyAll(int from, int to)
{
    QByteArray buffer(kStep, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            return;
        writeAll(to, buffer.constData(), n);
    }
}

void rewind(int fd)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        fail(errno);
}

// Writes bytes as the whole content of the open file.
void overwrite(Descriptor &file, const char *data, qint64 size)
{
    rewind(file.fd());
    writeAll(file.fd(), data, size);
    if (::ftruncate(file.fd(), off_t(size)) != 0)
        fail(errno);
    syncAndClose(file);
}

// The backup copy of a file about to be written in place, beside it or, when
// its folder takes no new file, in the system's temporary folder.
Descriptor makeBackup(const QByteArray &name, QByteArray &backupName)
{
    const QByteArray pattern = baseOf(name).left(200) + ".tarvik-backup-XXXXXX";
    backupName = folderOf(name) + '/' + pattern;
    int fd = makeFile(backupName);
    if (fd < 0) {
        const int error = errno;
        QByteArray folder = qgetenv("TMPDIR");
        if (folder.isEmpty())
            folder = QByteArrayLiteral("/tmp");
        backupName = folder + '/' + pattern;
        fd = makeFile(backupName);
        if (fd < 0)
            fail(error);
    }
    return Descriptor(fd);
}

// Writes a regular file in place after a synced backup copy of it was made.
void writeInPlace(const QByteArray &name, const QByteArray &bytes)
{
    Descriptor target(::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (target.fd() < 0)
        fail(errno);
    struct stat info {};
    if (::fstat(target.fd(), &info) != 0)
        fail(errno);
    if (!S_ISREG(info.st_mode))
        fail(EACCES);

    QByteArray backupName;
    Descriptor backupFile = makeBackup(name, backupName);
    MadeFile backup(backupName);
    copyAll(target.fd(), backupFile.fd());
    syncAndClose(backupFile);
    // From here the backup may be the only whole copy of the file.
    backup.unregister();

    try {
        overwrite(target, bytes.constData(), bytes.size());
    } catch (const std::system_error &) {
        // Put the old bytes back; keep the backup when that fails too.
        try {
            Descriptor again(::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
            Descriptor copy(::open(backup.name().constData(), O_RDONLY | O_CLOEXEC));
            if (again.fd() < 0 || copy.fd() < 0)
                fail(errno);
            copyAll(copy.fd(), again.fd());
            if (::ftruncate(again.fd(), info.st_size) != 0)
                fail(errno);
            syncAndClose(again);
        } catch (const std::system_error &) {
            backup.keep();
        }
        throw;
    }
}

void writeDevice(const QByteArray &name, const QByteArray &bytes)
{
    Descriptor device(::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (device.fd() < 0)
        fail(errno == ENXIO ? EACCES : errno);
    struct stat info {};
    if (::fstat(device.fd(), &info) != 0)
        fail(errno);
    if (!S_ISCHR(info.st_mode) && !S_ISBLK(info.st_mode))
        fail(EACCES);
    writeAll(device.fd(), bytes.constData(), bytes.size());
    device.close();
}

// Writes the bytes to a new file beside the target and renames it over the
// target. Returns false, having changed nothing, when the target must be
// written in place instead: no file may be made in its folder, or the new
// file could not be given the target's owner and group.
bool replaceThroughTemporary(const QByteArray &name, const struct stat *existing,
                             const QByteArray &bytes)
{
    const QByteArray folder = folderOf(name);
    QByteArray temporaryName = folder + "/.tarvik-XXXXXX";
    const int fd = makeFile(temporaryName);
    if (fd < 0) {
        const int error = errno;
        if (existing && (error == EACCES || error == EPERM))
            return false;
        struct stat folderInfo {};
        if (error == ENOENT && ::stat(folder.constData(), &folderInfo) == 0 &&
            S_ISDIR(folderInfo.st_mode))
            fail(EACCES);
        fail(error);
    }
    Descriptor file(fd);
    MadeFile temporary(temporaryName);
    if (existing) {
        struct stat made {};
        if (::fstat(file.fd(), &made) != 0)
            fail(errno);
        if ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
            ::fchown(file.fd(), existing->st_uid, existing->st_gid) != 0) {
            if (errno != EPERM)
                fail(errno);
            return false;
        }
    }
    if (::fchmod(file.fd(), existing ? existing->st_mode & 07777 : newFileMode()) != 0)
        fail(errno);
    writeAll(file.fd(), bytes.constData(), bytes.size());
    syncAndClose(file);
    if (::rename(temporary.name().constData(), name.constData()) != 0)
        fail(errno);
    temporary.keep();
    return true;
}

} // namespace

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return name.left(slash);
}

Kind kindOf(const QByteArray &name)
{
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return Kind::Device;
    if (S_ISFIFO(info.st_mode))
        return Kind::Pipe;
    if (S_ISSOCK(info.st_mode))
        return Kind::Socket;
    return Kind::Other;
}

void prepareStandardStreams()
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

QByteArray standardOutputName()
{
    return QByteArrayLiteral("/dev/stdout");
}

std::optional<bool> sameFile(const QByteArray &a, const QByteArray &b)
{
    struct stat first {};
    struct stat second {};
    if (::stat(a.constData(), &first) != 0 || ::stat(b.constData(), &second) != 0)
        return std::nullopt;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

Descriptor openExisting(const QByteArray &name, int accessMode)
{
    Descriptor file(::open(name.constData(), accessMode | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0) {
        const int error = errno;
        struct stat info {};
        // A socket cannot be opened at all; it is no file either.
        if (error == ENXIO && ::stat(name.constData(), &info) == 0 && !isFileOrDevice(info.st_mode))
            fail(EACCES);
        fail(error);
    }
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        fail(errno);
    if (S_ISDIR(info.st_mode))
        fail(EISDIR);
    if (!isFileOrDevice(info.st_mode))
        fail(EACCES);
    return file;
}

void replaceContents(const QByteArray &given, const QByteArray &bytes)
{
    const QByteArray name = followLinks(given);
    struct stat existing {};
    const bool exists = ::stat(name.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        fail(errno);
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            fail(EISDIR);
        if (S_ISCHR(existing.st_mode) || S_ISBLK(existing.st_mode))
            return writeDevice(name, bytes);
        if (!S_ISREG(existing.st_mode))
            fail(EACCES);
        // The file's content will be replaced: the user must be allowed to
        // write it.
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            fail(errno);
        // Replacing the file would split its links, or lose the access list
        // that says who else may read or write it.
        if (existing.st_nlink > 1 ||
            ::getxattr(name.constData(), "system.posix_acl_access", nullptr, 0) > 0)
            return writeInPlace(name, bytes);
    }

    if (!replaceThroughTemporary(name, exists ? &existing : nullptr, bytes))
        writeInPlace(name, bytes);
}

} // namespace tarvik::fileaccess

#endif // Q_OS_WIN
