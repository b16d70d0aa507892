#include "report/reportcommands.h"

namespace tarvik::reportcommands {

void TextMuClick(Form2 &) {}

} // namespace tarvik::reportcommands
