#include "report/checklistpage.h"

namespace tarvik {

void DrawChecklist(PageCanvas &, const FieldStore &) {}

} // namespace tarvik
