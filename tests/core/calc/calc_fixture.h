#pragma once

#include "calc/calc_vehicle.h"
#include "foundation/dates.h"
#include "test_env.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace odavo::test {

// A vehicle folder built record by record in a test. Records are appended to
// their files in the order the test gives them (tests give them in the
// order the entry windows keep).
class FixtureVehicle {
public:
    explicit FixtureVehicle(std::string fuelType = "Benzine", bool usesPrecedingEntry = false, int verifyKm = 2);

    const CalcVehicle& vehicle() const { return m_vehicle; }
    CalcVehicle& vehicle() { return m_vehicle; }
    const std::filesystem::path& folder() const { return m_vehicle.folder; }

    void fuel(int day, int month, int year, float litres, float amount, float odometer, bool fullTank,
              std::int16_t fuelKind = 0, std::int16_t petrolDistance = 0);
    void maintenance(int day, int month, int year, float amount, std::int16_t business);
    void otherCost(int day, int month, int year, float amount, std::int16_t business);

    struct Trip {
        int day = 1, month = 1, year = 2004;
        std::int32_t beginReading = -1, endReading = -1, distance = -1;
        std::int16_t decimals = 0;
        std::int16_t tripKind = 1;  // businessTravel follows: -1 for 1 and 2, 0 for 0
        float fixedAmount = 0.0f, ratePerDistance = 0.0f;
        std::int16_t income = 0;
        // Unless given, as tripKind has it; given, as a record of another
        // program may hold it. Last, so that the positional fields above keep
        // their places.
        std::optional<std::int16_t> businessTravel{};
    };
    void trip(const Trip& t);

    // Dates as storage text "dd/mm/yy".
    void periodicCost(const std::string& from, const std::string& to, float amount, std::int16_t business,
                      std::int16_t perCalendarMonth);
    void interest(int fromDay, int fromMonth, int fromYear, int toDay, int toMonth, int toYear, float rate,
                  float amount, std::int16_t perCalendarMonth);
    // endDay 0: no end known.
    void bookValue(int startDay, int startMonth, int startYear, float startValue, int endDay, int endMonth,
                   int endYear, float endValue, std::int16_t perCalendarMonth = 0);

    // Writes N.ini with the fuel type and preceding-entry flag.
    void writeConfiguration() const;

private:
    void append(const std::string& name, const std::string& record) const;

    TempDir m_dir;
    CalcVehicle m_vehicle;
};

DateRecord D(int day, int month, int year);

}  // namespace odavo::test
