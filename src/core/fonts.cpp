#include "core/fonts.h"

#include <QFont>
#include <QStringList>

namespace tarvik::fonts {

void installSubstitutions()
{
    QFont::insertSubstitutions(kGothic, {QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic")});
    QFont::insertSubstitutions(kPGothic,
                               {QStringLiteral("IPAPGothic"), QStringLiteral("MS PGothic")});
}

} // namespace tarvik::fonts
