/*
 * Supplies the process-wide local time: a system clock that reads the operating system's local
 * time, which SetClock can replace with any other clock until nullptr is passed again.
 */
#include "foundation/clock.h"

#include <cstdio>

#include <ctime>

namespace odavo {
namespace {

class SystemClock : public Clock {
public:
    LocalTime now() const override
    {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        LocalTime lt;
        lt.year = tm.tm_year + 1900;
        lt.month = tm.tm_mon + 1;
        lt.day = tm.tm_mday;
        lt.hour = tm.tm_hour;
        lt.minute = tm.tm_min;
        lt.second = tm.tm_sec;
        // C counts Sunday as 0; LocalTime wants Monday 1 through Sunday 7.
        lt.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
        return lt;
    }
};

const SystemClock kSystemClock;
const Clock* g_clock = nullptr;

}  // namespace

const Clock& CurrentClock()
{
    return g_clock ? *g_clock : kSystemClock;
}

LocalTime Now()
{
    return CurrentClock().now();
}

void SetClock(const Clock* clock)
{
    g_clock = clock;
}

std::string TimeOfDayText(const LocalTime& time)
{
    char text[16];
    // The % 100 keeps each field to at most three characters, so the text fits the 16-byte buffer.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour % 100, time.minute % 100, time.second % 100);
    return text;
}

}  // namespace odavo
