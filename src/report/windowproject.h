#pragma once
// The project as the windows hold it, taken as one value for a report: the
// sheet copied from the document window's widgets, the rule from its pages,
// the side-portion entries with their check, and the details.

namespace tarvik {
class Form2;
struct Project;
struct ProjectDetails;
struct SidePortionResult;
} // namespace tarvik

namespace tarvik::reportcommands {

// sidePortions: the check of the window's entries (docwin::wallRatioResults),
// made before the command asks anything, as an entry the check cannot read
// stops a report first. details: nullptr for none.
Project windowProject(Form2 &form, const SidePortionResult &sidePortions,
                      const ProjectDetails *details);

} // namespace tarvik::reportcommands
