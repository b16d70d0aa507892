// The bytes after a project record, as the extension block: the reader either
// refuses them with its own error or gives an extension that is written and
// read back unchanged; its side-portion grid then goes through the check and
// into Table 3, whose lines keep their width of 101 columns.
// Bytes that are no block build a deep expression instead: the first byte
// counts the repeats (up to 255 x 160), the rest is the repeated head, and
// every "(" of the head is closed after a "1". The reader must give a value
// or its own error, never run out of stack.

#include "fuzzsupport.h"

#include "calc/expression.h"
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

namespace {

void readDeepExpression(const QByteArray &bytes)
{
    using namespace tarvik;
    if (bytes.size() < 2)
        return;
    const int repeats = (uchar(bytes.at(0)) * 160);
    const QString head = QString::fromLatin1(bytes.mid(1, 16));
    QString tail;
    for (QChar c : head)
        if (c == QLatin1Char('('))
            tail += QLatin1Char(')');
    const QString text = head.repeated(repeats) + QLatin1Char('1') + tail.repeated(repeats);
    try {
        ReadExpression(text);
    } catch (const ExpressionError &error) {
        if (error.text().isEmpty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvik;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.startsWith("TVX1")) {
        readDeepExpression(bytes);
        return 0;
    }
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
