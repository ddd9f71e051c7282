#pragma once

#include <cstdint>

namespace odavo {

// A calendar date as the program keeps it: day 0 means "no date"; the year is
// two-digit (below 80 is 20xx, 80..99 is 19xx) or four-digit.
struct DateRecord {
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;

    friend bool operator==(const DateRecord&, const DateRecord&) = default;
};

}  // namespace odavo
