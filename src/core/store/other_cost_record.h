#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// One other cost or income, as stored in a monthly ".OVE" file (468 bytes).
// Text members and `storedBytes` behave as described for FuelRecord.
struct OtherCostRecord {
    static constexpr std::size_t kLength = 468;

    std::int16_t day = 0;
    float amount = 0.0f;         // expense positive, income negative
    std::string description;     // "<onbekend>" when none (320 bytes)
    std::string unusedBytes326;  // raw 120 bytes; NUL-filled when empty or short
    std::array<std::int16_t, 2> extensionWords0to1{};
    std::int16_t business = 0;   // extension word 2: 1 business, 0 private
    std::array<std::int16_t, 8> extensionWords3to10{};

    std::string storedBytes;

    static OtherCostRecord decode(std::string_view bytes);
    std::string encode() const;
};

}  // namespace odavo
