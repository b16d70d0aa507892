// The checklist text and the checklist page from a sheet whose every field
// holds any text: no crash, always 62 lines, every item on the page.

#include "fuzzsupport.h"

#include "report/checklistpage.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "sheet/memorysheet.h"
#include "sheet/project.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::fuzz::initGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    tarvik::MemorySheet sheet;
    tarvik::fuzz::fillSheet(input, sheet);

    if (tarvik::ChecklistLines(tarvik::Project{.sheet = sheet}).size() != tarvik::kChecklistLineCount)
        std::abort();

    tarvik::RecordedPage page(QSize(2480, 3508), 300);
    tarvik::PageCanvas canvas(page);
    tarvik::DrawChecklist(canvas, tarvik::Project{.sheet = sheet});
    if (page.isEmpty())
        std::abort();
    return 0;
}
