#pragma once
// The N値計算 of a project: its columns (the block's "nValue") checked with
// the storey heights the project knows.
//
// The project file holds no storey height yet, so every height is unknown
// and no column is refused for its height; once the building's data carry
// the heights of the 2F and the 1F, ProjectStoreyHeights is the one place
// that reads them for the page, the tool and the reports.

#include "calc/nvalue.h"

namespace tarvik {

struct ProjectExtension;

StoreyHeights ProjectStoreyHeights(const ProjectExtension &extension);

// CalcNValues(extension.nValue.columns, ProjectStoreyHeights(extension)).
QList<NValueResult> CalcProjectNValues(const ProjectExtension &extension);

} // namespace tarvik
