#pragma once
// The file steps shared by the project file and the text file (POSIX).
//
// Opening never waits: a file is opened without blocking and then examined;
// only a regular file or a device is read or written. A named pipe, a socket
// or anything else fails at once with EACCES, before a byte is read or
// written.
//
// Saving replaces a regular file as a whole: the bytes go to a temporary file
// beside the target (registered for removal should a signal end the program),
// which is synced and renamed over the target with the target's owner, group
// and mode. When that would change who owns the file (the owner cannot be
// given to the new file), split its hard links or lose its access control
// list, or when no file may be created in its folder, the target is written
// in place instead, after a synced backup copy of it was made (beside it, or
// in the system's temporary folder when its own folder takes no new file).
// The backup is removed after the save, and also after a failed in-place
// write that could put the old bytes back; it is kept, under the name
// "<file>.tarvik-backup-XXXXXX", only when neither the new nor the old bytes
// could be written (or the program ended during the in-place write). A device is written
// in place. A symbolic link is followed: the file it leads to is replaced.
//
// Failures are thrown as std::system_error with the system's error number.
// A temporary file that cannot be made in an existing folder (a folder of a
// file system that takes no new files) is reported as EACCES.

#include <QByteArray>

namespace tarvik::fileaccess {

// An open file descriptor, closed when it goes out of scope. close() reports
// the result of closing; the destructor closes only on a path that already
// failed.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor(Descriptor &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ~Descriptor();
    int fd() const { return fd_; }
    // Closes, throwing when closing fails.
    void close();

private:
    int fd_;
};

// Opens an existing file for reading (accessMode O_RDONLY or O_RDWR) without
// waiting; a device stays non-blocking, so a read that would wait fails with
// EAGAIN.
Descriptor openExisting(const QByteArray &name, int accessMode);

// Reads up to limit bytes (fewer at the end of the file).
QByteArray readUpTo(int fd, qint64 limit);

// Replaces the content of the file at name with bytes (see above).
void replaceContents(const QByteArray &name, const QByteArray &bytes);

} // namespace tarvik::fileaccess
