#pragma once

#include "foundation/dates.h"
#include "reports/report_lists.h"
#include "test_env.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace odavo::test {

// A vehicle in the test environment's data folder, written record by record
// through the store (records go into their month file in date order).
class ReportVehicle {
public:
    explicit ReportVehicle(const std::filesystem::path& dataFolder, std::string name = "Testauto",
                           std::string fuelType = "Benzine", bool business = false);

    const std::filesystem::path& folder() const { return m_folder; }
    ListVehicle listVehicle() const { return LoadListVehicle(m_folder); }
    // Makes it the active vehicle (per-vehicle settings need one).
    void activate() const;

    void fuel(int day, int month, int year, float litres, float amount, float odometer, bool fullTank,
              const std::string& place = "Shell", const std::string& remark = "", std::int16_t fuelKind = 0,
              std::int16_t petrolDistance = 0);
    void maintenance(int day, int month, int year, float amount, float odometer, const std::string& description,
                     std::int16_t business = 0);
    void otherCost(int day, int month, int year, float amount, const std::string& description,
                   std::int16_t business = 0);
    struct Trip {
        int day = 1, month = 1, year = 2004;
        std::int32_t beginReading = -1, endReading = -1, distance = -1;
        std::int16_t decimals = 0;
        std::int16_t tripKind = 1;  // 0 private, 1 business, 2 commuting
        float fixedAmount = 0.0f, ratePerDistance = 0.0f;
        std::int16_t income = 0;
        std::string from = "<onbekend>", to = "<onbekend>", route = "<onbekend>", address = "<onbekend>",
                    remark = "<onbekend>";
    };
    void trip(const Trip& t);
    // Dates as storage text "dd/mm/yy".
    void periodicCost(const std::string& from, const std::string& to, float amount, const std::string& description,
                      std::int16_t perCalendarMonth, std::int16_t business = 0);
    void bookValue(const DateRecord& start, float startValue, const DateRecord& end, float endValue,
                   const std::string& description);
    void interest(const DateRecord& from, const DateRecord& to, float rate, float amount,
                  std::int16_t perCalendarMonth);

private:
    std::filesystem::path m_dataFolder;
    std::string m_name;
    std::filesystem::path m_folder;
};

// A row as one line: text | cell 1 | ... | #icon.
std::string RowLine(const ReportRow& row);
std::vector<std::string> RowLines(const ReportRows& rows);

ReportPeriod Month(int month, int year);
ReportPeriod Quarter(int index, int year);
ReportPeriod Year(int year);

}  // namespace odavo::test
