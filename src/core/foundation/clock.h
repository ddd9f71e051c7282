#pragma once

#include <string>

namespace odavo {

// A moment of local time, as the program reads it from the clock.
struct LocalTime {
    int year = 1980;  // four digits
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 1;  // 1 Monday .. 7 Sunday
};

// "hh:mm:ss", as settings files store a time of day.
std::string TimeOfDayText(const LocalTime& time);

// Today's date and the time come from here, so tests can fix them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

// The process-wide clock; the system clock unless a test installed another.
const Clock& CurrentClock();
LocalTime Now();

// Installs a clock (not owned; nullptr restores the system clock).
void SetClock(const Clock* clock);

// A clock that always answers the same moment.
class FixedClock : public Clock {
public:
    explicit FixedClock(LocalTime time) : m_time(time) {}
    LocalTime now() const override { return m_time; }
    void set(LocalTime time) { m_time = time; }

private:
    LocalTime m_time;
};

}  // namespace odavo
