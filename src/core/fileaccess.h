#pragma once
// The file steps shared by the project file and the text file, and the one
// place where they meet the system: POSIX in fileaccess_posix.cpp, Windows in
// fileaccess_windows.cpp, what both do alike in fileaccess.cpp. Names are
// bytes: on POSIX the system's own, on Windows UTF-8 (what fileNameToBytes
// gives there).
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
// On Windows the same steps use the system's own: a file is opened shared
// and examined by its type (a disk file or a character device such as NUL;
// a pipe is refused), the new file is flushed (FlushFileBuffers) and put in
// place by ReplaceFileW, which keeps the target's attributes and access
// list, or by MoveFileExW for a new file. A read-only file is refused; a file
// with several hard links is written in place after a backup, as above.
//
// Failures are thrown as std::system_error with the POSIX error number
// (Windows errors are translated; one with no counterpart keeps the
// system's number). A temporary file that cannot be made in an existing
// folder (a folder of a file system that takes no new files) is reported as
// EACCES.

#include <QByteArray>

#include <optional>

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

// A standard stream (0, 1, 2) the program was started without gets a
// stand-in that can be read but not written (/dev/null, NUL), so that no file
// opened later takes its number and writing to it fails as it should. On
// Windows the streams are also set to carry bytes unchanged (no LF to CR LF),
// and a console shows UTF-8.
void prepareStandardStreams();

// A name that leads to the file standard output writes into, to compare with
// other names: "/dev/stdout" on POSIX; on Windows the file's full path, or
// nothing when standard output is no file on a disk (a console, a pipe).
QByteArray standardOutputName();

// What a name stands for, without following it further than the system does
// when opening it.
enum class Kind { Missing, Folder, File, Device, Pipe, Socket, Other };
Kind kindOf(const QByteArray &name);

// Whether two names lead to one file (the same device and inode; on Windows
// the same volume serial number and file index); nothing when either cannot
// be examined.
std::optional<bool> sameFile(const QByteArray &a, const QByteArray &b);

// The folder part of a path ("." when it has none; either separator on
// Windows).
QByteArray folderOf(const QByteArray &name);

} // namespace tarvik::fileaccess
