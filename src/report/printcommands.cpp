#include "report/reportcommands.h"

namespace tarvik::reportcommands {

void setupPreviewPage(Form2 &)
{
}
void PrintSetup1Click(QWidget *)
{
}
void Print1Click(QWidget *, Form2 &)
{
}
void N4Click(Form2 &)
{
}

} // namespace tarvik::reportcommands
