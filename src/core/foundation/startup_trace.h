#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// With ODAVO_TRACE_STARTUP=1 in the environment the program notes when each
// step of its start ended and writes the table to the log: one line per
// step with the time since the process was started (the loading of the
// program and its libraries included) and the step's own share. Without
// the variable every call does nothing.

struct StartupTraceStep {
    std::string step;
    double sinceStartMs = 0.0;  // since the process was started
    double ownMs = 0.0;         // since the step before
};

class StartupTrace {
public:
    // `processAge`: how long the process had been running at `now`.
    StartupTrace(std::chrono::steady_clock::time_point now, std::chrono::nanoseconds processAge);

    void mark(std::string_view step, std::chrono::steady_clock::time_point at);
    // A step that began at `begun` rather than where the one before ended:
    // work left until the window shows or put on a timer. Its share is its
    // own length, not the idle wait before it.
    void mark(std::string_view step, std::chrono::steady_clock::time_point begun,
              std::chrono::steady_clock::time_point at);
    const std::vector<StartupTraceStep>& steps() const { return m_steps; }
    // The log lines of the steps from `first` on.
    std::vector<std::string> lines(std::size_t first = 0) const;

private:
    std::chrono::steady_clock::time_point m_processStart;
    std::vector<StartupTraceStep> m_steps;
};

// How long this process has been running, the loading of the program and
// its libraries before main included; zero when the system does not say.
std::chrono::nanoseconds ProcessAge();

// Whether the start is traced (read once).
bool StartupTraceEnabled();
// Notes the end of a step of the program's own start.
void TraceStartup(std::string_view step);
// Notes the end of a step that began at `begun` (see StartupTrace::mark).
void TraceStartupSince(std::string_view step, std::chrono::steady_clock::time_point begun);
// Writes the steps noted so far to the log; steps noted after this are
// written as they come (work that runs later, such as the printer lookup).
void WriteStartupTrace();

}  // namespace odavo
