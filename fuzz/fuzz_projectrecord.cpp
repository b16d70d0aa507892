// Project files of any bytes and any length: the reader reads nothing from an
// empty file, fails with "read past the end" (100) below 486 bytes and takes
// the first 486 bytes of a longer one; any record shows on the sheet and is
// stored again without a crash.

#include "fuzzsupport.h"

#include "core/errors.h"
#include "sheet/memorysheet.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QFile>
#include <cstdlib>
#include <cstring>

namespace {
QString folder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::fuzz::initGuiApplication();
    folder = tarvik::fuzz::scratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvik;
    const QString path = folder + QStringLiteral("/input.TVD");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }

    ProjectRecord record;
    bool read = false;
    try {
        read = readProjectFile(path, record);
    } catch (const InOutError &error) {
        if (error.number() != 100 || size == 0 || size >= std::size_t(kProjectRecordSize))
            std::abort();
        return 0;
    }
    if (read != (size > 0) || (read && size < std::size_t(kProjectRecordSize)))
        std::abort();
    if (!read)
        return 0;
    if (std::memcmp(record.bytes.data(), data, kProjectRecordSize) != 0)
        std::abort();

    MemorySheet sheet;
    ShowProjectRecord(record, sheet);
    ProjectRecord stored = record;
    StoreProjectRecord(sheet, stored);
    // Storing what was shown gives back a record that shows the same sheet.
    MemorySheet again;
    ShowProjectRecord(stored, again);
    ProjectRecord storedAgain = stored;
    StoreProjectRecord(again, storedAgain);
    if (storedAgain.bytes != stored.bytes)
        std::abort();
    return 0;
}
