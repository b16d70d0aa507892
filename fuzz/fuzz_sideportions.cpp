// The bytes after a project record, as the extension block: the reader either
// refuses them with its own error or gives an extension that is written and
// read back unchanged; its side-portion grid then goes through the check and
// into Table 3, whose lines keep their width of 101 columns.

#include "fuzzsupport.h"

#include "calc/sideportion.h"
#include "core/cp932.h"
#include "report/checklisttext.h"
#include "report/sideportiontable.h"
#include "sheet/projectextension.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::fuzz::initGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvik;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ProjectExtension extension;
    try {
        extension = ReadProjectExtension(bytes);
    } catch (const ProjectExtensionError &) {
        return 0;
    }
    // Written and read back: the same entries and the same unknown keys. A
    // project without entries or unknown keys writes no block.
    const QByteArray written = WriteProjectExtension(extension);
    if (written.isEmpty() != extension.isEmpty())
        std::abort();
    if (!extension.isEmpty()) {
        const ProjectExtension again = ReadProjectExtension(written);
        if (!(again.sidePortions == extension.sidePortions) ||
            again.unknown.keys() != extension.unknown.keys() ||
            again.sidePortionsUnknown.keys() != extension.sidePortionsUnknown.keys())
            std::abort();
    }

    SidePortionResult result;
    try {
        result = CheckSidePortions(extension.sidePortions, QStringLiteral("0.29"),
                                   QStringLiteral("0.15"));
    } catch (const SidePortionError &) {
        result = StoredSidePortions(extension.sidePortions);
    }
    for (int row = 0; row < kSidePortionRows; ++row) {
        if (cp932::columns(SidePortionTextLine(QStringLiteral("|  |"), &result, row)) !=
            kChecklistWidth)
            std::abort();
    }
    return 0;
}
