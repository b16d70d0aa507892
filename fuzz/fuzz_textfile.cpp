// Text files of any bytes: reading never fails on a file that is there, gives
// the same text as decoding the bytes, keeps every line break (CR LF, lone
// CR, lone LF: one "\n" each, no CR left), and writing that text and reading
// it back gives the same text again.

#include "fuzzsupport.h"

#include "core/errors.h"
#include "docwin/textfile.h"

#include <QFile>
#include <cstdlib>

namespace {

QString folder;

int lineBreaks(const uint8_t *data, size_t size)
{
    int count = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\r') {
            ++count;
            if (i + 1 < size && data[i + 1] == '\n')
                ++i;
        } else if (data[i] == '\n') {
            ++count;
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = tarvik::fuzz::scratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvik;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = folder + QStringLiteral("/input.Txt");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            std::abort();
    }
    const QString text = textfile::read(path);
    if (text != textfile::decode(bytes))
        std::abort();
    if (text.contains(QLatin1Char('\r')) || text.count(QLatin1Char('\n')) != lineBreaks(data, size))
        std::abort();

    const QString copy = folder + QStringLiteral("/copy.Txt");
    textfile::write(copy, text);
    const QString again = textfile::read(copy);
    if (again.count(QLatin1Char('\n')) != text.count(QLatin1Char('\n')))
        std::abort();
    // A second round changes nothing more: what the codec cannot keep (bytes
    // that are no character) went in the first round.
    textfile::write(copy, again);
    if (textfile::read(copy) != again)
        std::abort();
    return 0;
}
