#include "core/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tarvik::cp932 {

namespace {

constexpr const char *kCodec = "windows-31j";

// Opening the converter costs far more than converting one field's text, so
// each thread keeps one of each and starts it afresh for every text.
QStringEncoder &encoder()
{
    thread_local QStringEncoder converter(kCodec);
    converter.resetState();
    return converter;
}

QStringDecoder &decoder()
{
    thread_local QStringDecoder converter(kCodec);
    converter.resetState();
    return converter;
}

} // namespace

QByteArray encode(const QString &text)
{
    return encoder().encode(text);
}

QString decode(const QByteArray &bytes)
{
    return decoder().decode(bytes);
}

int columns(const QString &text)
{
    return int(encode(text).size());
}

} // namespace tarvik::cp932
