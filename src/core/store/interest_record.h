#pragma once

#include "store/record_codec.h"

#include "foundation/dates.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// Interest lost on the money tied up in the vehicle, as stored in
// "rente.dtb" (42 bytes). No text fields: encode() needs nothing stored.
struct InterestRecord : TableRecord<InterestRecord> {
    static constexpr std::size_t kLength = 42;

    DateRecord fromDate;
    DateRecord toDate;                  // included
    float rate = 0.0f;                  // yearly percentage; unused per calendar month
    float amount = 0.0f;                // the capital, or the cost per calendar month
    std::array<std::int16_t, 3> extensionWords0to2{};
    std::int16_t perCalendarMonth = 0;  // extension word 3: 1 or 0
    std::array<std::int16_t, 7> extensionWords4to10{};

};

template <>
struct RecordLayout<InterestRecord> {
    static constexpr auto fields = std::tuple{
        Field(&InterestRecord::fromDate, "fromDate", 0, "begindatum"),
        Field(&InterestRecord::toDate, "toDate", 6, "einddatum"),
        Field(&InterestRecord::rate, "rate", 12, "rentepercentage"),
        Field(&InterestRecord::amount, "amount", 16, "bedrag"),
        Field(&InterestRecord::extensionWords0to2, "extensionWords0to2", 20, "uitbreidingswoorden 0 tot en met 2"),
        Field(&InterestRecord::perCalendarMonth, "perCalendarMonth", 26, "per kalendermaand"),
        Field(&InterestRecord::extensionWords4to10, "extensionWords4to10", 28, "uitbreidingswoorden 4 tot en met 10"),
    };
};

}  // namespace odavo
