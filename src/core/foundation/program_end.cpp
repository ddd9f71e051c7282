#include "foundation/program_end.h"

namespace odavo {

namespace {
bool g_programEndRequested = false;
}  // namespace

void RequestProgramEnd()
{
    g_programEndRequested = true;
}

bool ProgramEndRequested()
{
    return g_programEndRequested;
}

void ClearProgramEndRequest()
{
    g_programEndRequested = false;
}

}  // namespace odavo
