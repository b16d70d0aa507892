#include "docwin/docwindow.h"

namespace tarvik::docwin {

void setupDocumentWindow(Form2 &)
{
}

} // namespace tarvik::docwin
