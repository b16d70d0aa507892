// Text files of any bytes (up to 16 KiB: the codec works line by line and
// byte by byte, so longer inputs find nothing new and only slow the run):
// reading never fails on a file that is there and gives the same text as
// decoding the bytes; every line break (CR LF, lone CR, lone LF) becomes one
// "\n" and no CR is left; and encoding what was read, with the codes it was
// read from, gives back every byte, each line break as CR LF.

#include "fuzzsupport.h"

#include "core/errors.h"
#include "docwin/textfile.h"

#include <QFile>
#include <cstdlib>

namespace {

constexpr size_t kLargestInput = 16 * 1024;

QString inputPath;
QFile *input = nullptr;

// The bytes with each line break written as CR LF.
QByteArray withCrLf(const uint8_t *data, size_t size)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(size * 2));
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' || data[i] == '\n') {
            bytes += "\r\n";
            if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
        } else {
            bytes += char(data[i]);
        }
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    inputPath = tarvik::fuzz::scratchFolder() + QStringLiteral("/input.Txt");
    // One file, opened once, rewritten for each input.
    input = new QFile(inputPath);
    if (!input->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvik;
    if (size > kLargestInput)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!input->resize(0) || !input->seek(0) || input->write(bytes) != bytes.size())
        std::abort();

    const textfile::Original original = textfile::load(inputPath);
    if (original.text != textfile::decode(bytes))
        std::abort();
    const QByteArray crlf = withCrLf(data, size);
    if (original.text.contains(QLatin1Char('\r')) ||
        original.text.count(QLatin1Char('\n')) != crlf.count("\r\n"))
        std::abort();

    // Nothing lost: written as read, every byte comes back.
    if (textfile::encode(original.text, original).bytes != crlf)
        std::abort();
    // Written afresh (preferred codes), it reads as the same text again.
    if (textfile::decode(textfile::encode(original.text)) != original.text)
        std::abort();
    return 0;
}
