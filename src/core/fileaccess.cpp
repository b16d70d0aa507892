#include "core/fileaccess.h"

#include <QtGlobal>

#include <cerrno>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

// What both systems do alike with an open descriptor: the C run-time of
// mingw-w64 has read and close as POSIX has them.
namespace tarvik::fileaccess {

namespace {

[[noreturn]] void failWithErrno()
{
    throw std::system_error(errno, std::generic_category());
}

} // namespace

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void Descriptor::close()
{
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        failWithErrno();
}

QByteArray readUpTo(int fd, qint64 limit)
{
    // Read through a small buffer, so a small file takes little memory and
    // no large buffer is set up for each read.
    constexpr qint64 kBuffer = qint64(64) * 1024;
    char buffer[kBuffer];
    QByteArray bytes;
    while (bytes.size() < limit) {
        const auto n = ::read(fd, buffer, unsigned(qMin(kBuffer, limit - bytes.size())));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failWithErrno();
        }
        if (n == 0)
            break;
        bytes.append(buffer, qsizetype(n));
    }
    return bytes;
}

} // namespace tarvik::fileaccess
