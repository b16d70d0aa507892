#include "sheet/inputpages.h"

#include "sheet/form2.h"

namespace tarvik {

void setupInputPages(Form2 &)
{
}

} // namespace tarvik
