#pragma once

#include "store/record_codec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// A cost or income covering a period, as stored in "PERIODK.DTB" (242 bytes).
// The dates are kept as their storage text "dd/mm/yy" (ParseStorageDate and
// FormatStorageDate in record_codec.h convert). Text members and
// `storedBytes` behave as described for FuelRecord.
struct PeriodicCostRecord : TableRecord<PeriodicCostRecord> {
    static constexpr std::size_t kLength = 242;

    std::string fromDate;        // first day, "dd/mm/yy" (8 bytes)
    std::string toDate;          // last day, included (8 bytes)
    float amount = 0.0f;         // expense positive, income negative
    std::string description;     // "<onbekend>" when none (80 bytes)
    std::string unusedBytes100;  // raw 120 bytes; NUL-filled when empty or short
    std::array<std::int16_t, 2> extensionWords0to1{};
    std::int16_t business = 0;          // extension word 2: 1 business, 0 private
    std::int16_t perCalendarMonth = 0;  // extension word 3: 1 per whole calendar month
    std::array<std::int16_t, 7> extensionWords4to10{};

    std::string storedBytes;
};

template <>
struct RecordLayout<PeriodicCostRecord> {
    static constexpr auto fields = std::tuple{
        DateTextField(&PeriodicCostRecord::fromDate, "fromDate", 0, "begindatum"),
        DateTextField(&PeriodicCostRecord::toDate, "toDate", 8, "einddatum"),
        Field(&PeriodicCostRecord::amount, "amount", 16, "bedrag"),
        TextField(&PeriodicCostRecord::description, "description", 20, 80, "omschrijving"),
        RawField(&PeriodicCostRecord::unusedBytes100, "unusedBytes100", 100, 120, "ongebruikte bytes"),
        Field(&PeriodicCostRecord::extensionWords0to1, "extensionWords0to1", 220, "uitbreidingswoorden 0 en 1"),
        Field(&PeriodicCostRecord::business, "business", 224, "zakelijk"),
        Field(&PeriodicCostRecord::perCalendarMonth, "perCalendarMonth", 226, "per kalendermaand"),
        Field(&PeriodicCostRecord::extensionWords4to10, "extensionWords4to10", 228,
              "uitbreidingswoorden 4 tot en met 10"),
    };
};

}  // namespace odavo
