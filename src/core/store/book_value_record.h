#pragma once

#include "store/record_codec.h"

#include "foundation/dates.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// A book value with its depreciation, as stored in "BKW.DTB" (122 bytes).
// Text members and `storedBytes` behave as described for FuelRecord.
struct BookValueRecord : TableRecord<BookValueRecord> {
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
};

template <>
struct RecordLayout<BookValueRecord> {
    static constexpr auto fields = std::tuple{
        TextField(&BookValueRecord::description, "description", 0, 80, "omschrijving"),
        Field(&BookValueRecord::startDate, "startDate", 80, "begindatum"),
        Field(&BookValueRecord::startValue, "startValue", 86, "beginwaarde"),
        Field(&BookValueRecord::endDate, "endDate", 90, "einddatum"),
        Field(&BookValueRecord::endValue, "endValue", 96, "eindwaarde"),
        Field(&BookValueRecord::extensionWords0to2, "extensionWords0to2", 100, "uitbreidingswoorden 0 tot en met 2"),
        Field(&BookValueRecord::perCalendarMonth, "perCalendarMonth", 106, "per kalendermaand"),
        Field(&BookValueRecord::extensionWords4to10, "extensionWords4to10", 108,
              "uitbreidingswoorden 4 tot en met 10"),
    };
};

}  // namespace odavo
