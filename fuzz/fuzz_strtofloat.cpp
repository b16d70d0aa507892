// Number texts of any bytes: StrToFloat either reads a value or throws the
// conversion or overflow error; a value read is written back as a text that
// reads as the same number, and the truncation either works or throws the
// invalid-operation error.

#include "fuzzsupport.h"

#include "calc/numbers.h"
#include "core/cp932.h"
#include "core/errors.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace tarvik;

// The value of a text the program wrote itself; such a text always reads.
Extended reread(const QString &text)
{
    try {
        return StrToFloat(text);
    } catch (const OverflowError &) {
        // 15 digits round the largest doubles up past the double range.
        return std::copysign(Extended(INFINITY), text.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
}

void check(const QString &text)
{
    Extended value;
    try {
        value = StrToFloat(text);
    } catch (const ConvertError &) {
        return;
    } catch (const OverflowError &) {
        return;
    }
    if (std::isnan(value) || std::isinf(value))
        std::abort();
    const double d = double(value);
    const QString shown = FloatToStr(d);
    const Extended again = reread(shown);
    if (!std::isinf(again)) {
        if (FloatToStr(double(again)) != shown)
            std::abort(); // the written text is not a fixed point
        if (reread(NumberText(d)) != again)
            std::abort(); // padding changed the number
    }
    try {
        const double truncated = MulTrunc2(d, 1);
        if (std::fabs(truncated) > std::fabs(d) + 0.01)
            std::abort(); // truncation moved away from zero
    } catch (const InvalidOpError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(QString::fromUtf8(bytes));
    check(cp932::decode(bytes));
    return 0;
}
