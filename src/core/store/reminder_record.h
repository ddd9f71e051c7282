#pragma once

#include "store/record_codec.h"

#include "foundation/dates.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// One reminder, as stored in "WARNINGS.DTB" (394 bytes).
// Text members and `storedBytes` behave as described for FuelRecord.
struct ReminderRecord : TableRecord<ReminderRecord> {
    static constexpr std::size_t kLength = 394;

    std::string text;                  // (240 bytes)
    std::int16_t triggerKind = 0;      // 0 odometer reading, 1 and 2 date
    std::int32_t triggerReading = 0;   // kind 0 only; 0 otherwise
    DateRecord triggerDate;            // kinds 1 and 2; all 0 for kind 0
    std::int32_t unusedLong252 = 0;
    std::int16_t active = 0;           // -1 still reported, 0 no longer
    std::string weekday;               // Dutch weekday of triggerDate; blank for kind 0 (10 bytes)
    std::int16_t leadCount = 0;        // carried over from the 94-byte layout
    std::int16_t unusedWord270 = 0;
    std::string soundFile;             // carried over by the conversion (120 bytes)
    std::int16_t playSound = 0;        // -1 play soundFile, 0 not

    std::string storedBytes;
};

template <>
struct RecordLayout<ReminderRecord> {
    static constexpr auto fields = std::tuple{
        TextField(&ReminderRecord::text, "text", 0, 240, "tekst"),
        Field(&ReminderRecord::triggerKind, "triggerKind", 240, "soort herinnering"),
        Field(&ReminderRecord::triggerReading, "triggerReading", 242, "kilometerstand"),
        Field(&ReminderRecord::triggerDate, "triggerDate", 246, "herinneringsdatum"),
        Field(&ReminderRecord::unusedLong252, "unusedLong252", 252, "ongebruikt getal"),
        Field(&ReminderRecord::active, "active", 256, "actief"),
        TextField(&ReminderRecord::weekday, "weekday", 258, 10, "weekdag"),
        Field(&ReminderRecord::leadCount, "leadCount", 268, "aantal vooraf"),
        Field(&ReminderRecord::unusedWord270, "unusedWord270", 270, "ongebruikt woord"),
        TextField(&ReminderRecord::soundFile, "soundFile", 272, 120, "geluidsbestand"),
        Field(&ReminderRecord::playSound, "playSound", 392, "geluid afspelen"),
    };
};

}  // namespace odavo
