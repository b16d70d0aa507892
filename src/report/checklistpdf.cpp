#include "report/checklistpdf.h"

#include "core/errors.h"
#include "report/checklistpage.h"
#include "report/recordedpage.h"
#include "sheet/project.h"
#include "sheet/projectfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik {

namespace {

constexpr int kDpi = 300;
constexpr int kInvalidName = 3;
constexpr int kAccessDenied = 5;

} // namespace

QByteArray ChecklistPdf(const Project &project, const PdfInfo &info)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(info.title);
        writer.setCreator(info.creator.isEmpty() ? QCoreApplication::applicationName()
                                                 : info.creator);
        const QSize size(writer.width(), writer.height());
        RecordedPage page(size, kDpi);
        PageCanvas canvas(page);
        DrawChecklist(canvas, project);
        QPainter painter;
        if (!painter.begin(&writer))
            throw GeneralError(QStringLiteral("PDF を作成できません"));
        page.replay(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        if (!painter.end())
            throw GeneralError(QStringLiteral("PDF を作成できません"));
    }
    return bytes;
}

void WriteChecklistPdf(const QString &path, const Project &project, const PdfInfo &info)
{
    WriteFileAtomically(path, ChecklistPdf(project, info));
}

#ifndef Q_OS_WIN

namespace {

[[noreturn]] void fail(int osError)
{
    throw InOutError(ioErrorNumber(osError));
}

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return name.left(slash);
}

bool isFolder(const QByteArray &name)
{
    struct stat info {};
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An open file descriptor; close() reports the result of closing, the
// destructor closes only on a path that already failed.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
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

// A temporary file, removed unless it was kept.
class TemporaryFile {
public:
    explicit TemporaryFile(QByteArray name) : name_(std::move(name)) {}
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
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

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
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

// A device or pipe: written as it is. A pipe without a reader fails at once
// instead of waiting for one.
void writeInPlace(const QByteArray &name, const QByteArray &bytes)
{
    Descriptor file(::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0)
        fail(errno);
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail(errno);
    writeAll(file.fd(), bytes);
    file.close();
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || path.contains(QChar(0)) || path.endsWith(QLatin1Char('/')))
        throw InOutError(kInvalidName);
    QByteArray name = QFile::encodeName(path);

    struct stat existing {};
    const bool exists = ::stat(name.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        fail(errno);
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            fail(EISDIR);
        if (!S_ISREG(existing.st_mode))
            return writeInPlace(name, bytes);
        // A file the user may not write is not replaced either.
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            fail(errno);
        // Through a link, the file it points to is replaced, not the link.
        char *real = ::realpath(name.constData(), nullptr);
        if (!real)
            fail(errno);
        name = QByteArray(real);
        std::free(real);
    }

    QByteArray temporary = folderOf(name) + "/.tarvik-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // No file can be made in a folder that exists: the place is closed
        // to writing, not missing.
        if (error == ENOENT)
            throw InOutError(isFolder(folderOf(name)) ? kAccessDenied : kInvalidName);
        fail(error);
    }
    Descriptor file(fd);
    TemporaryFile guard(temporary);
    if (exists) {
        // The file stays its owner's where this user may give it back;
        // otherwise it becomes this user's, as any new file would.
        struct stat made {};
        if (::fstat(file.fd(), &made) == 0 &&
            (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid))
            (void)::fchown(file.fd(), existing.st_uid, existing.st_gid);
    }
    if (::fchmod(file.fd(), exists ? (existing.st_mode & 07777) : newFileMode()) != 0)
        fail(errno);
    writeAll(file.fd(), bytes);
    if (::fsync(file.fd()) != 0)
        fail(errno);
    file.close();
    if (::rename(guard.name(), name.constData()) != 0)
        fail(errno);
    guard.keep();
}

#else // Q_OS_WIN

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw InOutError(kInvalidName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw InOutError(kAccessDenied);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw InOutError(101);
}

#endif // Q_OS_WIN

} // namespace tarvik
