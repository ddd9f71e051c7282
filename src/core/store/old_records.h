#pragma once

#include "store/record_codec.h"

#include "foundation/dates.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// Layouts of older program revisions, read to be converted. Text members and
// `storedBytes` behave as described for FuelRecord; members ending in "Bytes"
// are raw Windows-1252 bytes, padded with NUL when shorter than the field.

// The trip log before conversion (536 bytes). Member names are those of the
// TripRecord fields they move to; note the other order of to/route/address.
struct OldTripRecord : TableRecord<OldTripRecord> {
    static constexpr std::size_t kLength = 536;

    DateRecord date;
    std::int16_t decimals = 0;
    std::string remark;             // (80 bytes)
    std::int32_t beginReading = -1;
    std::int32_t endReading = -1;
    std::int32_t distance = -1;
    std::string from;               // (80 bytes)
    std::string to;                 // (80 bytes)
    std::string route;              // (80 bytes)
    std::string address;            // (80 bytes)
    std::int16_t businessTravel = 0;
    float fixedAmount = 0.0f;
    float ratePerDistance = 0.0f;
    std::int16_t income = 0;
    std::array<std::int16_t, 11> extensionWords0to10{};  // words 0..9 are carried over
    std::int16_t unusedWord454 = 0;                      // not carried over
    std::string lastTextBytes;      // raw 80 bytes, carried into TripRecord::carriedBytes696

    std::string storedBytes;
};

template <>
struct RecordLayout<OldTripRecord> {
    static constexpr auto fields = std::tuple{
        Field(&OldTripRecord::date, "date", 0, "datum"),
        Field(&OldTripRecord::decimals, "decimals", 6, "decimalen"),
        TextField(&OldTripRecord::remark, "remark", 8, 80, "opmerking"),
        Field(&OldTripRecord::beginReading, "beginReading", 88, "beginstand"),
        Field(&OldTripRecord::endReading, "endReading", 92, "eindstand"),
        Field(&OldTripRecord::distance, "distance", 96, "afstand"),
        TextField(&OldTripRecord::from, "from", 100, 80, "van"),
        TextField(&OldTripRecord::to, "to", 180, 80, "naar"),
        TextField(&OldTripRecord::route, "route", 260, 80, "route"),
        TextField(&OldTripRecord::address, "address", 340, 80, "adres"),
        Field(&OldTripRecord::businessTravel, "businessTravel", 420, "zakelijke rit"),
        Field(&OldTripRecord::fixedAmount, "fixedAmount", 422, "vast bedrag"),
        Field(&OldTripRecord::ratePerDistance, "ratePerDistance", 426, "bedrag per afstand"),
        Field(&OldTripRecord::income, "income", 430, "inkomsten"),
        Field(&OldTripRecord::extensionWords0to10, "extensionWords0to10", 432,
              "uitbreidingswoorden 0 tot en met 10"),
        Field(&OldTripRecord::unusedWord454, "unusedWord454", 454, "ongebruikt woord"),
        RawField(&OldTripRecord::lastTextBytes, "lastTextBytes", 456, 80, "laatste tekst"),
    };
};

// The reminders file before conversion (94 bytes).
struct OldReminderRecord : TableRecord<OldReminderRecord> {
    static constexpr std::size_t kLength = 94;

    std::string text;          // may end in "#nn", a lead count (80 bytes)
    std::int16_t kind = 0;     // 0 odometer reading, any other value a date
    std::string value;         // reading in digits or storage date text (10 bytes)
    std::int16_t active = 0;   // -1 or 0

    std::string storedBytes;
};

template <>
struct RecordLayout<OldReminderRecord> {
    static constexpr auto fields = std::tuple{
        TextField(&OldReminderRecord::text, "text", 0, 80, "tekst"),
        Field(&OldReminderRecord::kind, "kind", 80, "soort herinnering"),
        TextField(&OldReminderRecord::value, "value", 82, 10, "waarde"),
        Field(&OldReminderRecord::active, "active", 92, "actief"),
    };
};

// The older binary vehicle configuration: a configuration file of exactly
// 177 bytes is one such record.
struct LegacyVehicleConfigRecord : TableRecord<LegacyVehicleConfigRecord> {
    static constexpr std::size_t kLength = 177;

    std::int16_t unusedWord0 = 0;
    std::string owner;          // (50 bytes)
    std::string licencePlate;   // (15 bytes)
    std::string description;    // (80 bytes)
    std::int16_t unusedWord147 = 0;
    DateRecord closeDate;       // day 0: not closed
    // The eleven words at offset 155.
    std::int16_t word0 = 0;
    std::int16_t mainFuel = 0;             // word 1: 1 LPG, 2 diesel, else petrol
    std::int16_t businessUse = 0;          // word 2: 1 yes
    std::int16_t usePrecedingEntry = 0;    // word 3: 1 yes
    std::int16_t distanceUnit = 0;         // word 4: 1 miles, else kilometres
    std::int16_t defaultPlaceEnabled = 0;  // word 5: 1 yes
    std::int16_t currentMonthInGraph = 0;  // word 6: 0 yes, else no
    std::array<std::int16_t, 4> words7to10{};

    std::string storedBytes;
};

template <>
struct RecordLayout<LegacyVehicleConfigRecord> {
    static constexpr auto fields = std::tuple{
        Field(&LegacyVehicleConfigRecord::unusedWord0, "unusedWord0", 0, "ongebruikt woord"),
        TextField(&LegacyVehicleConfigRecord::owner, "owner", 2, 50, "eigenaar"),
        TextField(&LegacyVehicleConfigRecord::licencePlate, "licencePlate", 52, 15, "kenteken"),
        TextField(&LegacyVehicleConfigRecord::description, "description", 67, 80, "omschrijving"),
        Field(&LegacyVehicleConfigRecord::unusedWord147, "unusedWord147", 147, "ongebruikt woord"),
        Field(&LegacyVehicleConfigRecord::closeDate, "closeDate", 149, "afsluitdatum"),
        Field(&LegacyVehicleConfigRecord::word0, "word0", 155, "woord 0"),
        Field(&LegacyVehicleConfigRecord::mainFuel, "mainFuel", 157, "brandstof"),
        Field(&LegacyVehicleConfigRecord::businessUse, "businessUse", 159, "zakelijk gebruik"),
        Field(&LegacyVehicleConfigRecord::usePrecedingEntry, "usePrecedingEntry", 161, "vorige invoer overnemen"),
        Field(&LegacyVehicleConfigRecord::distanceUnit, "distanceUnit", 163, "afstandseenheid"),
        Field(&LegacyVehicleConfigRecord::defaultPlaceEnabled, "defaultPlaceEnabled", 165, "standaardplaats"),
        Field(&LegacyVehicleConfigRecord::currentMonthInGraph, "currentMonthInGraph", 167,
              "huidige maand in grafiek"),
        Field(&LegacyVehicleConfigRecord::words7to10, "words7to10", 169, "woorden 7 tot en met 10"),
    };
};

}  // namespace odavo
