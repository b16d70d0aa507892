/*
 * Runs CalcNValues over the columns held in the project's extension block and returns its results
 * unchanged.
 */
#include "sheet/projectnvalue.h"

#include "sheet/projectextension.h"

namespace tarvik {

StoreyHeights ProjectStoreyHeights(const ProjectExtension &)
{
    return {};
}

QList<NValueResult> CalcProjectNValues(const ProjectExtension &extension)
{
    return CalcNValues(extension.nValue.columns, ProjectStoreyHeights(extension));
}

} // namespace tarvik
