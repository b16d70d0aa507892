#pragma once
// Where the tool's output goes, every write checked. Standard output and
// standard error are written straight to their file descriptors (no buffer
// that could fail unseen at exit); a failed or short write ends the output
// with the system's error as the user's text ("ﾃﾞｨｽｸがいっぱいです" for a full
// disk or /dev/full), and closing standard output is checked too.

#include "core/errors.h"

#include <QIODevice>
#include <QString>

namespace tarvik::cli {

// An open file descriptor as a write-only, unbuffered device. A failed write
// returns -1 and leaves the program's text for the system error in
// errorString().
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int fd);
    // Closes the descriptor; false (with errorString() set) when the system
    // reports that data could not be written after all.
    bool closeDescriptor();
    // Whether a write or the close has failed.
    bool hasFailed() const { return failed_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    void setSystemError(int osError);
    int fd_;
    bool failed_ = false;
};

// A write that did not go through: where (for example "standard output") and
// the device's error text.
class OutputError : public Error {
public:
    OutputError(QString where, const QString &message);
    const QString &where() const { return where_; }

private:
    QString where_;
};

// A device that must take every byte: write() throws OutputError naming the
// channel when the device takes less.
class OutputChannel {
public:
    OutputChannel(QIODevice &device, QString name) : device_(device), name_(std::move(name)) {}
    void write(const QByteArray &bytes);
    void write(const char *bytes) { write(QByteArray(bytes)); }
    const QString &name() const { return name_; }

private:
    QIODevice &device_;
    QString name_;
};

} // namespace tarvik::cli
