#include "core/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tarvik::cp932 {

namespace {
constexpr const char *kCodec = "windows-31j";
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(kCodec);
    return encoder.encode(text);
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodec);
    return decoder.decode(bytes);
}

int columns(const QString &text)
{
    return int(encode(text).size());
}

} // namespace tarvik::cp932
