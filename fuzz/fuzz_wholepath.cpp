// The core's whole path on a record of any bytes: show it on an in-memory
// sheet, run the full calculation (required, then existing length), make the
// 62-line checklist and draw the checklist page. A calculation may stop with
// one of the program's errors; nothing may crash.

#include "fuzzsupport.h"

#include "calc/existinglength.h"
#include "calc/requiredlength.h"
#include "core/errors.h"
#include "report/checklistpage.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "sheet/memorysheet.h"
#include "sheet/project.h"
#include "sheet/projectrecord.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::fuzz::initGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvik;
    ProjectRecord record;
    std::copy_n(data, std::min(size, record.bytes.size()), record.bytes.begin());
    MemorySheet sheet;
    sheet.setRoofChoice(size > record.bytes.size() && data[record.bytes.size()] % 2
                            ? RoofChoice::Heavy
                            : RoofChoice::Light);
    ShowProjectRecord(record, sheet);

    int messages = 0;
    try {
        CalcRequiredLength(sheet);
        CalcExistingLength(sheet, [&](const QString &) { ++messages; });
        if (messages != 4)
            std::abort(); // a finished calculation gives one verdict per column
    } catch (const ConvertError &) {
    } catch (const InvalidOpError &) {
    } catch (const OverflowError &) {
    }

    if (ChecklistLines(Project{.sheet = sheet}).size() != kChecklistLineCount)
        std::abort();
    RecordedPage page(QSize(2480, 3508), 300);
    PageCanvas canvas(page);
    DrawChecklist(canvas, Project{.sheet = sheet});
    return 0;
}
