#include "docwin/textfile.h"

#include "core/cp932.h"
#include "core/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tarvik::textfile {

namespace {

GeneralError cannotOpen(const QString &path)
{
    return GeneralError(QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path));
}

GeneralError cannotCreate(const QString &path)
{
    return GeneralError(QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path));
}

} // namespace

QString decode(const QByteArray &bytes)
{
    QString text = cp932::decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray encode(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return cp932::encode(lines);
}

QString read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen(path);
    if (file.size() > kCapacity)
        throw GeneralError(QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
    // Read in steps so a small file takes little memory; one byte beyond the
    // capacity is enough to know the text does not fit, which also bounds
    // files whose size is not known in advance.
    constexpr qint64 kStep = qint64(1) << 20;
    QByteArray bytes;
    while (bytes.size() <= kCapacity) {
        const QByteArray step = file.read(qMin(kStep, kCapacity + 1 - bytes.size()));
        if (step.isEmpty())
            break;
        bytes += step;
    }
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen(path);
    if (bytes.size() > kCapacity)
        throw GeneralError(QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
    return decode(bytes);
}

void write(const QString &path, const QString &text)
{
    const QByteArray bytes = encode(text);
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile() && !existing.isDir()) {
        // A device or pipe is written in place: replacing it would put a
        // plain file where the device was.
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            device.write(bytes) != bytes.size())
            throw cannotCreate(path);
        return;
    }
    QSaveFile file(path);
    // Unbuffered, so a write that stops part way (disk full) is seen here;
    // a buffered write would lose that on the final flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw cannotCreate(path);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw cannotCreate(path);
    }
    if (!file.commit())
        throw cannotCreate(path);
}

} // namespace tarvik::textfile
