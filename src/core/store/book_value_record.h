#pragma once

#include "foundation/dates.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// A book value with its depreciation, as stored in "BKW.DTB" (122 bytes).
// Text members and `storedBytes` behave as described for FuelRecord.
struct BookValueRecord {
    static constexpr std::size_t kLength = 122;

    std::string description;    // (80 bytes)
    DateRecord startDate;
    float startValue = 0.0f;
    DateRecord endDate;         // all 0 when no end is known
    float endValue = 0.0f;      // 0 when no end is known
    std::array<std::int16_t, 3> extensionWords0to2{};
    std::int16_t perCalendarMonth = 0;  // extension word 3
    std::array<std::int16_t, 7> extensionWords4to10{};

    std::string storedBytes;

    static BookValueRecord decode(std::string_view bytes);
    std::string encode() const;
};

}  // namespace odavo
