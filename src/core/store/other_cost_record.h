#pragma once

#include "store/record_codec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// One other cost or income, as stored in a monthly ".OVE" file (468 bytes).
// Text members and `storedBytes` behave as described for FuelRecord.
struct OtherCostRecord : TableRecord<OtherCostRecord> {
    static constexpr std::size_t kLength = 468;

    std::int16_t day = 0;
    float amount = 0.0f;         // expense positive, income negative
    std::string description;     // "<onbekend>" when none (320 bytes)
    std::string unusedBytes326;  // raw 120 bytes; NUL-filled when empty or short
    std::array<std::int16_t, 2> extensionWords0to1{};
    std::int16_t business = 0;   // extension word 2: 1 business, 0 private
    std::array<std::int16_t, 8> extensionWords3to10{};

    std::string storedBytes;
};

template <>
struct RecordLayout<OtherCostRecord> {
    static constexpr auto fields = std::tuple{
        Field(&OtherCostRecord::day, "day", 0, "dag"),
        Field(&OtherCostRecord::amount, "amount", 2, "bedrag"),
        TextField(&OtherCostRecord::description, "description", 6, 320, "omschrijving"),
        RawField(&OtherCostRecord::unusedBytes326, "unusedBytes326", 326, 120, "ongebruikte bytes"),
        Field(&OtherCostRecord::extensionWords0to1, "extensionWords0to1", 446, "uitbreidingswoorden 0 en 1"),
        Field(&OtherCostRecord::business, "business", 450, "zakelijk"),
        Field(&OtherCostRecord::extensionWords3to10, "extensionWords3to10", 452,
              "uitbreidingswoorden 3 tot en met 10"),
    };
};

}  // namespace odavo
