/*
 * Keeps one process-wide end-request flag. While the flag is clear, ProgramEndRequested first runs
 * the installed probe, so long work can notice the end between its steps.
 */
#include "foundation/program_end.h"

#include <utility>

namespace odavo {

namespace {
bool g_programEndRequested = false;

std::function<void()>& programEndProbe()
{
    static std::function<void()> probe;
    return probe;
}
}  // namespace

void RequestProgramEnd()
{
    g_programEndRequested = true;
}

bool ProgramEndRequested()
{
    // The probe runs only while the flag is clear; once the end is requested it is no longer
    // called.
    if (!g_programEndRequested && programEndProbe())
        programEndProbe()();
    return g_programEndRequested;
}

void ClearProgramEndRequest()
{
    g_programEndRequested = false;
}

void SetProgramEndProbe(std::function<void()> probe)
{
    programEndProbe() = std::move(probe);
}

}  // namespace odavo
