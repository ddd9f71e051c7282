#pragma once

#include "store/record_codec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// One maintenance cost, as stored in a monthly ".OVO" file (392 bytes).
// Text members and `storedBytes` behave as described for FuelRecord.
struct MaintenanceRecord : TableRecord<MaintenanceRecord> {
    static constexpr std::size_t kLength = 392;

    std::int16_t day = 0;
    float odometer = 0.0f;       // whole distance units
    float amount = 0.0f;
    std::string description;     // "<onbekend>" when none (240 bytes)
    std::string unusedBytes250;  // raw 120 bytes; NUL-filled when empty or short
    std::array<std::int16_t, 2> extensionWords0to1{};
    std::int16_t business = 0;   // extension word 2: 1 business, 0 private
    std::array<std::int16_t, 8> extensionWords3to10{};

    std::string storedBytes;
};

template <>
struct RecordLayout<MaintenanceRecord> {
    static constexpr auto fields = std::tuple{
        Field(&MaintenanceRecord::day, "day", 0, "dag"),
        Field(&MaintenanceRecord::odometer, "odometer", 2, "kilometerstand"),
        Field(&MaintenanceRecord::amount, "amount", 6, "bedrag"),
        TextField(&MaintenanceRecord::description, "description", 10, 240, "omschrijving"),
        RawField(&MaintenanceRecord::unusedBytes250, "unusedBytes250", 250, 120, "ongebruikte bytes"),
        Field(&MaintenanceRecord::extensionWords0to1, "extensionWords0to1", 370, "uitbreidingswoorden 0 en 1"),
        Field(&MaintenanceRecord::business, "business", 374, "zakelijk"),
        Field(&MaintenanceRecord::extensionWords3to10, "extensionWords3to10", 376,
              "uitbreidingswoorden 3 tot en met 10"),
    };
};

}  // namespace odavo
