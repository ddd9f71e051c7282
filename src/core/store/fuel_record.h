#pragma once

#include "store/record_codec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// One refuelling, as stored in a monthly ".OVF" file (238 bytes).
//
// Text members hold trimmed UTF-8; encode() writes them in Windows-1252,
// padded with spaces and cut to the field. `storedBytes` is the record as it
// was read: a text whose value still equals what its stored bytes read as is
// written back with those very bytes, so an untouched record is rewritten
// byte for byte. A record made from scratch leaves it empty.
struct FuelRecord : TableRecord<FuelRecord> {
    static constexpr std::size_t kLength = 238;

    std::int16_t day = 0;        // day of the month, 1..31
    float litres = 0.0f;
    float amount = 0.0f;
    float odometer = 0.0f;       // whole distance units
    std::string place;           // "<onbekend>" when none (80 bytes)
    std::int16_t fullTank = 0;   // -1 full tank, 0 not
    std::string remark;          // blank when none; "NONE" also means none (120 bytes)
    std::int16_t fuelKind = 0;   // extension word 0: 0 main fuel, 1 petrol in an LPG vehicle
    std::int16_t petrolDistance = 0;  // extension word 1: LPG vehicles, distance on petrol
    // Extension word 2: -1 marks a record whose remark names a companion file
    // in the vehicle's "Data" folder (never written as -1 by this program).
    std::int16_t companionFileMark = 0;
    std::array<std::int16_t, 8> extensionWords3to10{};

    std::string storedBytes;
};

template <>
struct RecordLayout<FuelRecord> {
    static constexpr auto fields = std::tuple{
        Field(&FuelRecord::day, "day", 0, "dag"),
        Field(&FuelRecord::litres, "litres", 2, "liters"),
        Field(&FuelRecord::amount, "amount", 6, "bedrag"),
        Field(&FuelRecord::odometer, "odometer", 10, "kilometerstand"),
        TextField(&FuelRecord::place, "place", 14, 80, "plaats"),
        Field(&FuelRecord::fullTank, "fullTank", 94, "volle tank"),
        TextField(&FuelRecord::remark, "remark", 96, 120, "opmerking"),
        Field(&FuelRecord::fuelKind, "fuelKind", 216, "brandstofsoort"),
        Field(&FuelRecord::petrolDistance, "petrolDistance", 218, "afstand op benzine"),
        Field(&FuelRecord::companionFileMark, "companionFileMark", 220, "verwijzing naar bijlage"),
        Field(&FuelRecord::extensionWords3to10, "extensionWords3to10", 222, "uitbreidingswoorden 3 tot en met 10"),
    };
};

// A companion record in the vehicle's "Data" folder named by a refuelling's
// remark (42 bytes): one word and a 40-byte text. Read only to be shown.
struct RefuellingDetailRecord : TableRecord<RefuellingDetailRecord> {
    static constexpr std::size_t kLength = 42;

    std::int16_t value = 0;
    std::string text;  // 40 bytes

    std::string storedBytes;
};

template <>
struct RecordLayout<RefuellingDetailRecord> {
    static constexpr auto fields = std::tuple{
        Field(&RefuellingDetailRecord::value, "value", 0, "waarde"),
        TextField(&RefuellingDetailRecord::text, "text", 2, 40, "tekst"),
    };
};

}  // namespace odavo
