/*
 * Gives the text of the TARVIK_VERSION macro as a QString.
 */
#include "core/version.h"

namespace tarvik {

QString ProgramVersion()
{
    return QStringLiteral(TARVIK_VERSION);
}

} // namespace tarvik
