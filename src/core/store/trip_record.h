#pragma once

#include "store/record_codec.h"

#include "foundation/dates.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// One trip of the trip log, as stored in a monthly ".KMR" file (856 bytes).
// Text members and `storedBytes` behave as described for FuelRecord. Members
// ending in "Bytes" are raw Windows-1252 bytes of fields this program does not
// interpret; shorter content is padded with NUL bytes (a new record's value).
struct TripRecord : TableRecord<TripRecord> {
    static constexpr std::size_t kLength = 856;

    DateRecord date;
    std::int16_t decimals = 0;      // 0 whole units, 1 readings are tenths
    std::string remark;             // "<onbekend>" when none (80 bytes)
    std::int32_t beginReading = -1; // x 10^decimals; -1 not given
    std::int32_t endReading = -1;
    std::int32_t distance = -1;
    std::string from;               // "<onbekend>" when none (80 bytes)
    std::string unusedBytes180;     // 80 bytes: blank in converted records, NUL in new ones
    std::string to;                 // (80 bytes)
    std::string address;            // (80 bytes)
    std::string route;              // (80 bytes), "<onbekend>" shown as "Standaard"
    std::int16_t businessTravel = 0;  // -1 business or commuting, 0 private
    float fixedAmount = 0.0f;       // > 0 when set; 0 or -1 when none
    float ratePerDistance = 0.0f;   // > 0 when set; 0 or -1 when none
    std::int16_t income = 0;        // -1 income, 0 expense
    std::array<std::int16_t, 2> extensionWords0to1{};
    std::int16_t tripKind = 0;      // extension word 2: 0 private, 1 business, 2 commuting
    std::array<std::int16_t, 7> extensionWords3to9{};
    std::int16_t layoutMark = 0;    // extension word 10: 422 when converted from 536 bytes
    std::int16_t unusedWord534 = 0;
    std::string unusedBytes536;     // 160 bytes: blank in converted records, NUL in new ones
    std::string carriedBytes696;    // 160 bytes: last text of the 536-byte layout

    std::string storedBytes;
};

template <>
struct RecordLayout<TripRecord> {
    static constexpr auto fields = std::tuple{
        Field(&TripRecord::date, "date", 0, "datum"),
        Field(&TripRecord::decimals, "decimals", 6, "decimalen"),
        TextField(&TripRecord::remark, "remark", 8, 80, "opmerking"),
        Field(&TripRecord::beginReading, "beginReading", 88, "beginstand"),
        Field(&TripRecord::endReading, "endReading", 92, "eindstand"),
        Field(&TripRecord::distance, "distance", 96, "afstand"),
        TextField(&TripRecord::from, "from", 100, 80, "van"),
        RawField(&TripRecord::unusedBytes180, "unusedBytes180", 180, 80, "ongebruikte bytes"),
        TextField(&TripRecord::to, "to", 260, 80, "naar"),
        TextField(&TripRecord::address, "address", 340, 80, "adres"),
        TextField(&TripRecord::route, "route", 420, 80, "route"),
        Field(&TripRecord::businessTravel, "businessTravel", 500, "zakelijke rit"),
        Field(&TripRecord::fixedAmount, "fixedAmount", 502, "vast bedrag"),
        Field(&TripRecord::ratePerDistance, "ratePerDistance", 506, "bedrag per afstand"),
        Field(&TripRecord::income, "income", 510, "inkomsten"),
        Field(&TripRecord::extensionWords0to1, "extensionWords0to1", 512, "uitbreidingswoorden 0 en 1"),
        Field(&TripRecord::tripKind, "tripKind", 516, "soort rit"),
        Field(&TripRecord::extensionWords3to9, "extensionWords3to9", 518, "uitbreidingswoorden 3 tot en met 9"),
        Field(&TripRecord::layoutMark, "layoutMark", 532, "indelingsmerk"),
        Field(&TripRecord::unusedWord534, "unusedWord534", 534, "ongebruikt woord"),
        RawField(&TripRecord::unusedBytes536, "unusedBytes536", 536, 160, "ongebruikte bytes"),
        RawField(&TripRecord::carriedBytes696, "carriedBytes696", 696, 160, "overgenomen tekst"),
    };
};

// The day and the three readings of a stored trip, read and written in place
// without decoding the rest of the record (the follow-up of a changed end
// reading touches nothing else).
struct TripReadings {
    std::int16_t day = 0;
    std::int16_t decimals = 0;
    std::int32_t beginReading = -1;
    std::int32_t endReading = -1;
    std::int32_t distance = -1;

    static TripReadings read(std::string_view record);
    // Writes decimals and the readings into a whole record of `record` at `offset`.
    void writeInto(std::string& bytes, std::size_t offset) const;
};

}  // namespace odavo
