/*
 * Carries output bytes to a file descriptor and turns a failure into an exception.
 * OutputChannel::write() hands its bytes to the device; a DescriptorDevice loops in writeData()
 * until the system has taken them all, or stores an error text that the channel then throws.
 */
#include "cli/outputchannel.h"

#include "sheet/projectfile.h"

#include <cerrno>
#include <unistd.h>

namespace tarvik::cli {

DescriptorDevice::DescriptorDevice(int fd) : fd_(fd)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 DescriptorDevice::writeData(const char *data, qint64 size)
{
    qint64 written = 0;
    // The system may take only part, say 3000 of 8192 bytes; the next round resumes at data +
    // 3000.
    while (written < size) {
        const ssize_t n = ::write(fd_, data + written, size_t(size - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            setSystemError(errno);
            return -1;
        }
        if (n == 0) {
            setSystemError(ENOSPC);
            return -1;
        }
        written += n;
    }
    return written;
}

bool DescriptorDevice::closeDescriptor()
{
    const int fd = fd_;
    // Cleared before closing, so a second call finds -1 and cannot close a number reused since.
    fd_ = -1;
    close();
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        setSystemError(errno);
        return false;
    }
    return true;
}

void DescriptorDevice::setSystemError(int osError)
{
    failed_ = true;
    setErrorString(InOutError::textFor(ioErrorNumber(osError)));
}

OutputError::OutputError(QString where, const QString &message)
    : Error(message), where_(std::move(where))
{
}

void OutputChannel::write(const QByteArray &bytes)
{
    if (device_.write(bytes) != bytes.size())
        throw OutputError(name_, device_.errorString());
}

} // namespace tarvik::cli
