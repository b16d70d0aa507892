#include "calc/calccommands.h"

namespace tarvik::calccommands {

void bindCalculations(Form2 &)
{
}
void K22Click(Form2 &)
{
}
void GAnsClick(Form2 &)
{
}
void A1Click(Form2 &)
{
}

} // namespace tarvik::calccommands
