/*
 * Keeps one process-wide StartupTrace and turns its steps into log lines. State() builds the trace
 * on its first call, and only when tracing is enabled. Its first step is the time the process ran
 * before that moment, taken from the kernel's start time in /proc/self/stat. TraceStartup and
 * TraceStartupSince add steps. Before WriteStartupTrace they only collect; after it each new step
 * is logged at once. `written` counts the steps already logged, so no line goes out twice.
 */
#include "foundation/startup_trace.h"

#include "foundation/log.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace odavo {

// The kernel's start time of the process against the boot clock, both since
// boot. Ticks are coarse (10 ms), which is fine for the loading of the
// program before main.
std::chrono::nanoseconds ProcessAge()
{
    // A missing or unreadable stat file gives empty text; rfind then finds no ")" and the age is
    // zero.
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold blanks; the fields count from after it.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // Fields count from 1 with the name as field 2; starttime is field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    // After skipping fields 3 to 21, the next number is the start time in clock ticks since boot;
    // a short or damaged line gives zero.
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks))
        return {};
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec boot{};
    if (ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return {};
    const auto now = std::chrono::seconds(boot.tv_sec) + std::chrono::nanoseconds(boot.tv_nsec);
    // Ticks become nanoseconds by multiplying before dividing, which keeps the fraction: 1234
    // ticks at 100 per second give 12,340,000,000 ns (12.34 s after boot).
    const auto started = std::chrono::nanoseconds(static_cast<long long>(startTicks * 1'000'000'000ULL /
                                                                         static_cast<unsigned long long>(ticksPerSecond)));
    // A start that is not before the boot clock's now gives zero rather than a negative age.
    return now > started ? std::chrono::duration_cast<std::chrono::nanoseconds>(now - started)
                         : std::chrono::nanoseconds{};
}

namespace {

// The trace's clock starts when this state is first built. `written` is the number of steps
// already sent to the log. `flushed` turns true once WriteStartupTrace has run.
struct TraceState {
    StartupTrace trace{std::chrono::steady_clock::now(), ProcessAge()};
    std::size_t written = 0;
    bool flushed = false;
};

TraceState* State()
{
    // Built once, on the first call; without tracing it stays null, and every public call below
    // returns at once.
    static std::unique_ptr<TraceState> state =
        StartupTraceEnabled() ? std::make_unique<TraceState>() : std::unique_ptr<TraceState>();
    return state.get();
}

void WriteLines(TraceState& state)
{
    // Only the steps from index `written` on are logged, then the count catches up with the step
    // list.
    for (const std::string& line : state.trace.lines(state.written))
        WriteLogEntry(kLogInformation, 0, line);
    state.written = state.trace.steps().size();
}

}  // namespace

// Going back by the age puts the start where the process began, so every later mark counts the
// loading before main too. The first step's time and share both equal that age.
StartupTrace::StartupTrace(std::chrono::steady_clock::time_point now, std::chrono::nanoseconds processAge)
    : m_processStart(now - processAge)
{
    m_steps.push_back({"programma en bibliotheken geladen",
                       std::chrono::duration<double, std::milli>(processAge).count(),
                       std::chrono::duration<double, std::milli>(processAge).count()});
}

void StartupTrace::mark(std::string_view step, std::chrono::steady_clock::time_point at)
{
    // A step's share is its time since the start minus the previous step's. Example: previous
    // 120.0 ms, this mark at 150.5 ms gives 150.5 and +30.5.
    const double since = std::chrono::duration<double, std::milli>(at - m_processStart).count();
    const double before = m_steps.empty() ? 0.0 : m_steps.back().sinceStartMs;
    m_steps.push_back({std::string(step), since, since - before});
}

void StartupTrace::mark(std::string_view step, std::chrono::steady_clock::time_point begun,
                        std::chrono::steady_clock::time_point at)
{
    // The share is measured from `begun`, so idle time between the previous step and this one is
    // left out of it.
    m_steps.push_back({std::string(step), std::chrono::duration<double, std::milli>(at - m_processStart).count(),
                       std::chrono::duration<double, std::milli>(at - begun).count()});
}

std::vector<std::string> StartupTrace::lines(std::size_t first) const
{
    std::vector<std::string> result;
    for (std::size_t i = first; i < m_steps.size(); ++i) {
        char times[64];
        // Example line: "   150.5 ms    +30.5 ms  " followed by the step name; the share always
        // shows its sign.
        std::snprintf(times, sizeof times, "%8.1f ms %+8.1f ms  ", m_steps[i].sinceStartMs, m_steps[i].ownMs);
        result.push_back("Opstarten: " + std::string(times) + m_steps[i].step);
    }
    return result;
}

bool StartupTraceEnabled()
{
    // Read once; only the exact text "1" enables tracing, and any other value or none disables it.
    static const bool enabled = [] {
        const char* value = std::getenv("ODAVO_TRACE_STARTUP");
        return value && std::string_view(value) == "1";
    }();
    return enabled;
}

void TraceStartup(std::string_view step)
{
    TraceState* state = State();
    if (!state)
        return;
    state->trace.mark(step, std::chrono::steady_clock::now());
    // Once the table has been written, a late step is logged at once instead of waiting.
    if (state->flushed)
        WriteLines(*state);
}

void TraceStartupSince(std::string_view step, std::chrono::steady_clock::time_point begun)
{
    TraceState* state = State();
    if (!state)
        return;
    state->trace.mark(step, begun, std::chrono::steady_clock::now());
    if (state->flushed)
        WriteLines(*state);
}

void WriteStartupTrace()
{
    TraceState* state = State();
    if (!state)
        return;
    // Writing comes before setting the flag, so steps noted later are logged from `written` on and
    // none is repeated.
    WriteLines(*state);
    state->flushed = true;
}

}  // namespace odavo
