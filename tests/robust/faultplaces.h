#pragma once
// Places where saving a file fails for real: a full file system, a read-only
// mount, an immutable file or folder, /dev/full. Mounts are tmpfs file
// systems made in the test's own mount namespace (root with CAP_SYS_ADMIN);
// the immutable flag needs CAP_LINUX_IMMUTABLE. Permission bits are not used:
// root ignores them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace tarvik::test {

class FaultPlaces {
public:
    FaultPlaces();
    ~FaultPlaces();
    FaultPlaces(const FaultPlaces &) = delete;
    FaultPlaces &operator=(const FaultPlaces &) = delete;

    // Why this kind of place cannot be made here, or empty when it can.
    QString whyNoMounts() const;
    QString whyNoImmutable() const;

    // A fresh tmpfs of 64 KiB; its path, or empty on failure.
    QString mountTmpfs(const QString &name);
    bool remountReadOnly(const QString &where);
    // Fills the file system holding folder until a write fails.
    bool fill(const QString &folder);
    // Sets the immutable flag; cleared again by the destructor.
    bool makeImmutable(const QString &path);
    // Makes a character device like /dev/full (every write fails: no space)
    // at path; false when this system does not allow it (needs CAP_MKNOD).
    bool makeFullDevice(const QString &path);
    // A plain folder in the temporary directory.
    QString folder(const QString &name);

private:
    std::unique_ptr<QTemporaryDir> root_;
    QStringList mounts_;
    QStringList immutable_;
    bool ownNamespace_ = false;
    int immutableError_ = 0;
};

QByteArray fileBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);
// The names in a folder, hidden ones too, so a temporary file left behind
// shows.
QStringList entries(const QString &folder);
// Sets or clears a file's immutable flag; returns errno on failure, 0 on
// success.
int setImmutable(const QString &path, bool on);

// Who may read a file, and which file it is.
struct Ownership {
    uid_t user = 0;
    gid_t group = 0;
    mode_t mode = 0; // permission bits
    nlink_t links = 0;
    ino_t inode = 0;
    friend bool operator==(const Ownership &, const Ownership &) = default;
};
Ownership ownershipOf(const QString &path);
QString describe(const Ownership &ownership);

// Runs step in a child process as user user, group group and the
// supplementary groups groups (the test must run as root). Returns what step
// returned, or -1 when the child could not change user or ended otherwise.
int asOtherUser(uid_t user, gid_t group, const QList<gid_t> &groups,
                const std::function<int()> &step);

} // namespace tarvik::test
