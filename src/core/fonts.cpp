#include "core/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <mutex>

namespace tarvik::fonts {

namespace {

const QString kPGothicStandIn = QStringLiteral("IPAPGothic");
constexpr int kPGothicStandInStretch = 90;

// The fonts shipped in the folder "fonts" beside the program: the Windows
// build carries the stand-ins there for a system that has neither the
// original faces nor the IPA fonts. Fonts can only be added to a GUI
// application.
void addShippedFonts()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    const QStringList files =
        folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(folder.filePath(file));
}

} // namespace

void installSubstitutions()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        addShippedFonts();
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
