#pragma once

#include "foundation/dates.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// Interest lost on the money tied up in the vehicle, as stored in
// "rente.dtb" (42 bytes). No text fields: encode() needs nothing stored.
struct InterestRecord {
    static constexpr std::size_t kLength = 42;

    DateRecord fromDate;
    DateRecord toDate;                  // included
    float rate = 0.0f;                  // yearly percentage; unused per calendar month
    float amount = 0.0f;                // the capital, or the cost per calendar month
    std::array<std::int16_t, 3> extensionWords0to2{};
    std::int16_t perCalendarMonth = 0;  // extension word 3: 1 or 0
    std::array<std::int16_t, 7> extensionWords4to10{};

    static InterestRecord decode(std::string_view bytes);
    std::string encode() const;
};

}  // namespace odavo
