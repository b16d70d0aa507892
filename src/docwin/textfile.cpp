/*
 * Turns code page 932 file bytes into editable text and back while remembering characters whose
 * original codes the encoder would not pick itself. Loading normalises line breaks, decodes, and
 * yields an Original of text plus kept codes. Saving compares the new text with that Original,
 * moves the surviving codes to their new positions, and encodes with them. The Original returned
 * by a write describes what is now on disk, so it must be the one passed to the next write. File
 * system errors are turned into the GeneralError messages built at the top.
 */
#include "docwin/textfile.h"

#include "core/errors.h"
#include "core/filenames.h"

#include <QFile>
#include <QHash>
#include <algorithm>

#include "core/fileaccess.h"

#include <fcntl.h>
#include <system_error>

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

GeneralError tooLarge()
{
    return GeneralError(QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
}

// CR LF and lone CR become LF. Neither byte is ever the second byte of a
// double-byte character, so this may work on the bytes.
QByteArray withLineFeeds(const QByteArray &bytes)
{
    if (!bytes.contains('\r'))
        return bytes;
    QByteArray lines;
    lines.reserve(bytes.size());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] != '\r') {
            lines += bytes[i];
            continue;
        }
        lines += '\n';
        // Skips the LF of a CR LF pair so that it counts once: "\r\r\n" gives two line breaks, not
        // three.
        if (i + 1 < size && bytes[i + 1] == '\n')
            ++i;
    }
    return lines;
}

qsizetype lineStart(const QString &text, qsizetype position)
{
    // Position 0 needs its own answer, because a search from -1 would start at the last character
    // of the text. A position on a line break belongs to the line that break ends.
    if (position <= 0)
        return 0;
    return text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
}

qsizetype lineEnd(const QString &text, qsizetype position)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'), position);
    return end < 0 ? text.size() : end;
}

// Where the kept codes of the original stand in the new text.
std::vector<cp932::KeptCode> carryKept(const Original &original, const QString &text)
{
    const std::vector<cp932::KeptCode> &kept = original.kept;
    if (kept.empty())
        return {};
    const QString &before = original.text;
    const qsizetype common = std::min(before.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < common && before[prefix] == text[prefix])
        ++prefix;
    // The suffix may not overlap the prefix. For "aa" changed to "aaa" the prefix is 2, so the
    // suffix must stay 0, or the same characters would count twice.
    qsizetype suffix = 0;
    while (suffix < common - prefix &&
           before[before.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    // Example: "abcX" becomes "abZZcX". Prefix and suffix are both 2, the shift is 2 and
    // beforeEdited is 2, so a code at position 3 moves to 5.
    const qsizetype shift = text.size() - before.size();
    const qsizetype beforeEdited = before.size() - suffix;

    std::vector<cp932::KeptCode> carried;
    std::vector<cp932::KeptCode> edited;
    for (const cp932::KeptCode &code : kept) {
        if (code.position < prefix)
            carried.push_back(code);
        else if (code.position >= beforeEdited)
            carried.push_back({code.position + shift, code.code});
        else
            edited.push_back(code);
    }

    if (!edited.empty()) {
        // The whole lines of the edited stretch: an unchanged line found again
        // (in order) keeps its codes.
        QHash<QStringView, std::vector<qsizetype>> newLines;
        const qsizetype textEnd = lineEnd(text, text.size() - suffix);
        for (qsizetype start = lineStart(text, prefix); start <= textEnd;) {
            const qsizetype end = lineEnd(text, start);
            newLines[QStringView(text).mid(start, end - start)].push_back(start);
            start = end + 1;
        }
        // Start of the last new line matched. Looking only beyond it keeps matches in order and
        // uses no line twice: if equal lines start at 0 and 3, the first match takes 0 and the
        // next takes 3.
        qsizetype taken = -1;
        for (auto code = edited.begin(); code != edited.end();) {
            const qsizetype start = lineStart(before, code->position);
            const qsizetype end = lineEnd(before, code->position);
            // Gathers the codes of one old line, which then move together or are dropped together.
            // This relies on the codes being in ascending position.
            auto next = code;
            while (next != edited.end() && next->position < end)
                ++next;
            const auto found = newLines.constFind(QStringView(before).mid(start, end - start));
            if (found != newLines.cend()) {
                const auto place = std::upper_bound(found->begin(), found->end(), taken);
                if (place != found->end()) {
                    taken = *place;
                    for (auto in = code; in != next; ++in)
                        carried.push_back({taken + in->position - start, in->code});
                }
            }
            code = next;
        }
    }
    // Codes of matched lines were appended after those of the unchanged tail. The order is
    // restored because this list becomes the kept list of the next save, where the grouping by
    // line depends on it.
    std::sort(
        carried.begin(), carried.end(),
        [](const cp932::KeptCode &a, const cp932::KeptCode &b) { return a.position < b.position; });
    return carried;
}

} // namespace

Original decodeOriginal(const QByteArray &bytes)
{
    // Line breaks are converted before decoding, so the kept positions count in the same text the
    // page holds.
    cp932::Decoded decoded = cp932::decodeKeepingCodes(withLineFeeds(bytes));
    return {std::move(decoded.text), std::move(decoded.kept)};
}

QString decode(const QByteArray &bytes)
{
    return decodeOriginal(bytes).text;
}

QByteArray encode(const QString &text)
{
    return cp932::encode(text, {}, true);
}

Encoded encode(const QString &text, const Original &original)
{
    Encoded encoded;
    encoded.saved.text = text;
    encoded.saved.kept = carryKept(original, text);
    encoded.bytes = cp932::encode(text, encoded.saved.kept, true);
    return encoded;
}

Original load(const QString &path)
{
    QByteArray bytes;
    try {
        fileaccess::Descriptor file = fileaccess::openExisting(fileNameToBytes(path), O_RDONLY);
        // One byte beyond the capacity is enough to know the text does not
        // fit, which also bounds a device that never ends.
        bytes = fileaccess::readUpTo(file.fd(), kCapacity + 1);
        file.close();
    } catch (const std::system_error &) {
        throw cannotOpen(path);
    }
    // Measured on the raw bytes, before CR LF shrinks to LF; exactly 67,108,864 bytes still pass.
    if (bytes.size() > kCapacity)
        throw tooLarge();
    return decodeOriginal(bytes);
}

Original write(const QString &path, const QString &text, const Original &original)
{
    Encoded encoded = encode(text, original);
    try {
        fileaccess::replaceContents(fileNameToBytes(path), encoded.bytes);
    } catch (const std::system_error &) {
        throw cannotCreate(path);
    }
    // The move is spelled out because a member of a local object would otherwise be copied on
    // return.
    return std::move(encoded.saved);
}


QString read(const QString &path)
{
    return load(path).text;
}

void write(const QString &path, const QString &text)
{
    // With an empty Original there are no codes to carry, so each character gets the encoder's own
    // choice.
    write(path, text, Original{});
}

} // namespace tarvik::textfile
