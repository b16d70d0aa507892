/*
 * Reads the sheet, rule and page inputs out of the form into one Project value, and adds the
 * side-portion results and details handed in by the caller.
 */
#include "report/windowproject.h"

#include "docwin/nvaluepage.h"
#include "docwin/wallratio.h"
#include "sheet/buildingpage.h"
#include "sheet/columnpage.h"
#include "sheet/form2.h"
#include "sheet/project.h"
#include "sheet/rulepanel.h"

namespace tarvik::reportcommands {

Project windowProject(Form2 &form, const SidePortionResult &sidePortions,
                      const ProjectDetails *details)
{
    Project project;
    project.sheet = MemorySheet::copyOf(form.sheet());
    project.rule = projectRule(form);
    // The grid is read now while the results were made earlier, so the entries must not change
    // between the two.
    project.sidePortionGrid = docwin::wallRatioGrid(form);
    project.sidePortions = sidePortions;
    if (details)
        project.details = *details;
    // The same pages the Save command stores in the block.
    project.building = buildingInputs(form);
    project.lwAssistant = lwAssistantInputs(form);
    project.columns = columnInputs(form);
    project.nValue = docwin::nValueColumns(form);
    return project;
}

} // namespace tarvik::reportcommands
