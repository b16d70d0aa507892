#include "core/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <mutex>

namespace tarvik::fonts {

namespace {

const QString kPGothicStandIn = QStringLiteral("IPAPGothic");
constexpr int kPGothicStandInStretch = 90;

} // namespace

void installSubstitutions()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        // The original faces first, where a system has them.
        QFont::insertSubstitutions(kGothic,
                                   {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")});
        QFont::insertSubstitutions(kPGothic, {QStringLiteral("MS PGothic"), kPGothicStandIn});
    });
}

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    installSubstitutions();
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont pageFont(const QString &family, int pixels)
{
    QFont font = pixelFont(family, pixels);
    // QFont keeps the family that was asked for; QFontInfo tells which one was matched, so another
    // face is not condensed.
    if (QFontInfo(font).family() == kPGothicStandIn)
        font.setStretch(kPGothicStandInStretch);
    return font;
}

} // namespace tarvik::fonts
