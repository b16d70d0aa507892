/*
 * Sets up files and folders on which a save fails for real, with small helpers to look at what a
 * save left behind. The constructor tries to get a private mount namespace and probes on a scratch
 * file whether the immutable flag works; a test asks for the reason before it relies on either.
 * Mounts and flags that were made go into lists, and the destructor undoes them before the
 * temporary directory is removed.
 */
#include "faultplaces.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::test {

FaultPlaces::FaultPlaces() : root_(std::make_unique<QTemporaryDir>())
{
    // Mounts made here stay in this process's own mount namespace.
    static const bool ownNamespace =
        ::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // The static is set once per process, so a second FaultPlaces uses the namespace the first one
    // made.
    ownNamespace_ = ownNamespace;
    const QString probe = root_->filePath(QStringLiteral("probe"));
    writeBytes(probe, "p");
    // The errno is kept for whyNoImmutable(). The flag must be off again before remove(), since an
    // immutable file cannot be deleted.
    immutableError_ = setImmutable(probe, true);
    setImmutable(probe, false);
    QFile::remove(probe);
}

FaultPlaces::~FaultPlaces()
{
    // Flags are cleared here because root_ is deleted after this body, and it could not remove an
    // immutable file.
    for (const QString &path : std::as_const(immutable_))
        setImmutable(path, false);
    // mountTmpfs() prepends, so the newest mount goes first; MNT_DETACH also takes off a mount
    // that is still busy.
    for (const QString &where : std::as_const(mounts_))
        ::umount2(QFile::encodeName(where).constData(), MNT_DETACH);
}

QString FaultPlaces::whyNoMounts() const
{
    return ownNamespace_ ? QString()
                         : QStringLiteral("no mount namespace of its own (needs CAP_SYS_ADMIN)");
}

QString FaultPlaces::whyNoImmutable() const
{
    return immutableError_ == 0 ? QString()
                                : QStringLiteral("the immutable flag cannot be set here: %1")
                                      .arg(QString::fromLocal8Bit(strerror(immutableError_)));
}

QString FaultPlaces::folder(const QString &name)
{
    QDir(root_->path()).mkdir(name);
    return root_->filePath(name);
}

QString FaultPlaces::mountTmpfs(const QString &name)
{
    const QString where = folder(name);
    if (::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, "size=64k") != 0)
        return {};
    mounts_.prepend(where);
    return where;
}

bool FaultPlaces::remountReadOnly(const QString &where)
{
    return ::mount(nullptr, QFile::encodeName(where).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

bool FaultPlaces::fill(const QString &folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    // Unbuffered, so a write that does not fit fails in the loop and not at a later flush.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray chunk(4096, 'f');
    for (int i = 0; i < 1024; ++i) {
        // A short write counts as full; 64 KiB holds at most 16 of these chunks.
        if (filler.write(chunk) != chunk.size())
            return true;
    }
    return false; // 4 MiB went in: not the small file system
}

bool FaultPlaces::makeImmutable(const QString &path)
{
    if (setImmutable(path, true) != 0)
        return false;
    immutable_ << path;
    return true;
}

bool FaultPlaces::makeFullDevice(const QString &path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // The marker keeps an unreadable file from passing for an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

int setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    int flags = 0;
    // The present flags are read first so that the file's other flags are kept.
    int result = ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    if (result == 0) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        result = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    // Taken before close(), which may change errno.
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

Ownership ownershipOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_nlink, info.st_ino};
}

QString describe(const Ownership &ownership)
{
    return QStringLiteral("%1:%2 mode %3, %4 links, inode %5")
        .arg(ownership.user)
        .arg(ownership.group)
        .arg(ownership.mode, 4, 8, QLatin1Char('0'))
        .arg(ownership.links)
        .arg(ownership.inode);
}

int asOtherUser(uid_t user, gid_t group, const QList<gid_t> &groups,
                const std::function<int()> &step)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const std::vector<gid_t> list(groups.begin(), groups.end());
        // Groups first and user last: after setuid() to an ordinary user the process may no longer
        // change its groups.
        if (::setgroups(list.size(), list.data()) != 0 || ::setgid(group) != 0 ||
            ::setuid(user) != 0)
            ::_exit(255);
        int result = 254;
        try {
            result = step();
        } catch (...) {
            result = 253;
        }
        ::_exit(result);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // 253 to 255 mark the child's own failures, so step must return 0 to 252.
    if (!WIFEXITED(status) || WEXITSTATUS(status) >= 253)
        return -1;
    return WEXITSTATUS(status);
}

} // namespace tarvik::test
