#pragma once

#include "foundation/dates.h"

#include <cstdint>
#include <string_view>

namespace odavo {

// The numeric fields of the monthly records that the period calculations use,
// read straight from the stored bytes. A year of trips holds tens of
// thousands of records; decoding their text fields only to drop them would
// cost more than reading the files. Offsets follow the record layouts (a test
// checks each view against the full record codec).

struct FuelFigures {
    std::int16_t day = 0;
    float litres = 0.0f;
    float amount = 0.0f;
    float odometer = 0.0f;
    std::int16_t fullTank = 0;        // -1 full
    std::int16_t fuelKind = 0;        // 0 main fuel, 1 petrol of an LPG vehicle
    std::int16_t petrolDistance = 0;

    static FuelFigures read(std::string_view record);  // FuelRecord::kLength bytes
};

struct MaintenanceFigures {
    std::int16_t day = 0;
    float amount = 0.0f;
    std::int16_t business = 0;

    static MaintenanceFigures read(std::string_view record);
};

struct OtherCostFigures {
    std::int16_t day = 0;
    float amount = 0.0f;              // income negative
    std::int16_t business = 0;

    static OtherCostFigures read(std::string_view record);
};

struct TripFigures {
    DateRecord date;
    std::int16_t decimals = 0;
    std::int32_t beginReading = -1;
    std::int32_t endReading = -1;
    std::int32_t distance = -1;
    std::int16_t businessTravel = 0;  // -1 business or commuting, 0 private
    float fixedAmount = 0.0f;
    float ratePerDistance = 0.0f;
    std::int16_t income = 0;          // -1 income, 0 expense
    std::int16_t tripKind = 0;        // 0 private, 1 business, 2 commuting

    static TripFigures read(std::string_view record);
};

}  // namespace odavo
