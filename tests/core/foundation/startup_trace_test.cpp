#include "foundation/startup_trace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace odavo {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// When this test program got to its static initialisers: after it was loaded.
const Clock::time_point g_traceTestLoaded = Clock::now();

TEST(StartupTrace, StepsTakeTheTimeSinceTheOneBeforeAndLaterWorkItsOwnLength)
{
    const Clock::time_point t0{};
    // Main began 50 ms after the process was started.
    StartupTrace trace(t0 + milliseconds(50), milliseconds(50));
    trace.mark("main begonnen", t0 + milliseconds(52));
    trace.mark("gebeurtenislus loopt, venster zichtbaar", t0 + milliseconds(90));
    // Work on a timer: 10 ms of its own after a wait of 1.5 s.
    trace.mark("standaardprinter opgevraagd", t0 + milliseconds(1590), t0 + milliseconds(1600));
    trace.mark("volgende stap", t0 + milliseconds(1603));

    struct Expected {
        const char* step;
        double since;
        double own;
    };
    const Expected expected[] = {
        {"programma en bibliotheken geladen", 50.0, 50.0},
        {"main begonnen", 52.0, 2.0},
        {"gebeurtenislus loopt, venster zichtbaar", 90.0, 38.0},
        {"standaardprinter opgevraagd", 1600.0, 10.0},
        {"volgende stap", 1603.0, 3.0},
    };
    ASSERT_EQ(trace.steps().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(trace.steps()[i].step, expected[i].step);
        EXPECT_DOUBLE_EQ(trace.steps()[i].sinceStartMs, expected[i].since) << expected[i].step;
        EXPECT_DOUBLE_EQ(trace.steps()[i].ownMs, expected[i].own) << expected[i].step;
    }
    EXPECT_EQ(trace.lines(3), (std::vector<std::string>{
                                  "Opstarten:   1600.0 ms    +10.0 ms  standaardprinter opgevraagd",
                                  "Opstarten:   1603.0 ms     +3.0 ms  volgende stap",
                              }));
}

// The age comes from the start time in /proc/self/stat: a field read off by
// one gives nonsense (zero, the boot time, a size) instead.
TEST(StartupTrace, ProcessAgeCoversTheRunSoFarAndGrowsWithTheClock)
{
    const Clock::time_point before = Clock::now();
    const auto first = ProcessAge();
    EXPECT_GE(first, std::chrono::duration_cast<std::chrono::nanoseconds>(before - g_traceTestLoaded));
    // Loading this program took less than a minute.
    EXPECT_LT(first, std::chrono::duration_cast<std::chrono::nanoseconds>(before - g_traceTestLoaded) +
                         std::chrono::seconds(60));
    std::this_thread::sleep_for(milliseconds(30));
    const auto grown = ProcessAge() - first;
    EXPECT_GE(grown, milliseconds(29));
    EXPECT_LT(grown, milliseconds(30) + std::chrono::seconds(5));
}

}  // namespace
}  // namespace odavo
