#include "sheet/projectcommands.h"

namespace tarvik::projectcommands {

void New1Click(Form1 &, Form2 &)
{
}
void Open1Click(Form1 &, Form2 &)
{
}
void Save1Click(Form1 &, Form2 &)
{
}
void K41Click(Form2 &)
{
}

} // namespace tarvik::projectcommands
