#pragma once
// The N値計算 of a project: its columns (the block's "nValue") checked with
// the storey heights of the building data (the block's
// "building"). A project that has not used the building data has no storey
// heights, and no column is refused for its height.

#include "calc/buildingload.h"
#include "calc/nvalue.h"

#include <optional>

namespace tarvik {

struct ProjectExtension;

// The storey heights of a building data (none: unknown).
StoreyHeights StoreyHeightsOf(const std::optional<Building> &building);
StoreyHeights ProjectStoreyHeights(const ProjectExtension &extension);

// CalcNValues(extension.nValue.columns, ProjectStoreyHeights(extension)).
QList<NValueResult> CalcProjectNValues(const ProjectExtension &extension);

// The columns of a CSV file (calc/nvaluecsv.h). A file that cannot be read
// throws InOutError; a wrong line NValueCsvError.
QList<NColumn> ReadNValueCsvFile(const QString &path);
// Writes the columns as CSV, replacing the file as a whole; throws
// InOutError.
void WriteNValueCsvFile(const QString &path, const QList<NColumn> &columns);

} // namespace tarvik
