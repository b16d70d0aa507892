/*
 * Turns file names from bytes into QString and back without losing bytes that are not UTF-8. Each
 * such byte travels as one lone low surrogate, U+DC80 to U+DCFF, and becomes the same byte again
 * on the way out. Decoding and the test for these units share one base value, so they must change
 * together. The display form does not convert back, so it cannot stand in for the name when a file
 * is opened.
 */
#include "core/filenames.h"

#include "core/cp932.h"

#include <QFile>
#include <algorithm>

#ifdef Q_OS_WIN
#include "core/winapi.h"
#include <shellapi.h>
#endif

namespace tarvik {

namespace {

constexpr char16_t kRawByteBase = 0xDC00;

// The length of the UTF-8 character at bytes[i], or 0 when none starts
// there (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
int characterLength(const QByteArray &bytes, qsizetype i)
{
    const auto byte = [&](qsizetype at) { return uchar(bytes.at(at)); };
    const uchar lead = byte(i);
    int length = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // A character cut off by the end of the name counts as none, so its lead byte is kept raw.
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    }
    const uchar second = byte(i + 1);
    // Rejecting surrogates here keeps the mapping reversible: if ED B2 80 were accepted as U+DC80,
    // it would look like the raw byte 80.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// A low surrogate after a high one belongs to a real character: U+1F480 is D83D DC80, and its
// second half is not the byte 80.
bool isRawByte(const QString &name, qsizetype i)
{
    const char16_t u = name.at(i).unicode();
    return u >= kRawByteBase + 0x80 && u <= kRawByteBase + 0xFF &&
           !(i > 0 && name.at(i - 1).isHighSurrogate());
}

} // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = characterLength(bytes, i);
        if (length == 0) {
            // Only one byte is consumed, so a valid character right after a stray byte is still
            // decoded.
            name += QChar(char16_t(kRawByteBase + uchar(bytes.at(i))));
            ++i;
        } else {
            name += QString::fromUtf8(bytes.constData() + i, length);
            i += length;
        }
    }
    return name;
}

bool hasRawBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isRawByte(name, i))
            return true;
    }
    return false;
}

QByteArray fileNameToBytes(const QString &name)
{
#ifdef Q_OS_WIN
    // Windows names are wide text; the file layer takes them as UTF-8 (the
    // ANSI code page of QFile::encodeName lacks most characters).
    if (!hasRawBytes(name))
        return name.toUtf8();
#else
    if (!hasRawBytes(name))
        return QFile::encodeName(name);
#endif
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isRawByte(name, i))
            continue;
        // Text between raw bytes is converted as a whole run, which keeps surrogate pairs
        // together. For "a", U+DC83, "b" this adds "a" and byte 83; the "b" follows after the
        // loop.
        bytes += QStringView(name).mid(start, i - start).toUtf8();
        bytes += char(name.at(i).unicode() & 0xFF);
        start = i + 1;
    }
    bytes += QStringView(name).mid(start).toUtf8();
    return bytes;
}

QString displayFileName(const QString &name)
{
    if (!hasRawBytes(name))
        return name;
    const QByteArray bytes = fileNameToBytes(name);
    const QString japanese = cp932::decode(bytes);
    // The cp932 reading counts only if no unit falls in the byte character range and encoding
    // gives back the same bytes; otherwise raw bytes appear as escapes such as \x83.
    const bool wholeText =
        std::none_of(japanese.begin(), japanese.end(), [](QChar c) {
            return c.unicode() >= cp932::kByteCharacterBase &&
                   c.unicode() <= cp932::kByteCharacterBase + 0xFF;
        }) &&
        cp932::encode(japanese) == bytes;
    if (wholeText)
        return japanese;
    QString shown;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isRawByte(name, i))
            shown += QLatin1String("\\x") + QString::number(name.at(i).unicode() & 0xFF, 16)
                                                .toUpper()
                                                .rightJustified(2, QLatin1Char('0'));
        else
            shown += name.at(i);
    }
    return shown;
}

QStringList commandLineArguments(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // The bytes of argv are the ANSI code page's, which may lack a character
    // of the name: the system's wide command line has them all.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    QStringList arguments;
    int count = 0;
    // The array is one block, freed by a single LocalFree; on failure the list stays empty.
    if (wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        ::LocalFree(wide);
    }
    return arguments;
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromBytes(QByteArray(argv[i]));
    return arguments;
#endif
}

} // namespace tarvik
