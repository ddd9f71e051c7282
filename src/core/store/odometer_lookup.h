#pragma once

#include "foundation/dates.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace odavo {

// The odometer readings nearest before and after a date, looked up in the
// monthly fuel ("OVF") or maintenance ("OVO") files of a vehicle folder. Each
// lookup comes in two forms: one taking the date as display text and reading
// the program-wide `VerifyKm`, and one taking the date and the number of
// months to search explicitly. Months to search below 1 count as 1.
// The lookups never fail outward: a file that cannot be read gives no answer.

// Fuel kind asked for: 0 main fuel, 1 petrol of an LPG vehicle, 2 any kind.
inline constexpr int kAnyFuelKind = 2;

// The entry before `date`, records of the same day not counted. `what` is
// "KMSTAND" (the odometer reading, shortest form) or "DATE" (fuel only: the
// date as display text + "#" + its record number, when that refuelling is a
// full tank of `fuelKind`). "-1" when there is no such entry.
std::string FindPreviousEntry(const std::filesystem::path& vehicleFolder, std::string_view date,
                              std::string_view kind, std::string_view what, int fuelKind);
std::string FindPreviousEntry(const std::filesystem::path& vehicleFolder, const DateRecord& date,
                              std::string_view kind, std::string_view what, int fuelKind, int monthsToSearch);

// The odometer reading of the first entry after `date` (same day not
// counted), rounded to a whole number; -1 when there is none.
std::int32_t FindNextOdometer(const std::filesystem::path& vehicleFolder, std::string_view date,
                              std::string_view kind, std::string_view what = "KMSTAND");
std::int32_t FindNextOdometer(const std::filesystem::path& vehicleFolder, const DateRecord& date,
                              std::string_view kind, int monthsToSearch);

// False when a previous reading exists and `reading` lies below it, or a next
// reading exists and lies below `reading`.
bool OdometerFits(const std::filesystem::path& vehicleFolder, std::string_view date, double reading,
                  std::string_view kind);
bool OdometerFits(const std::filesystem::path& vehicleFolder, const DateRecord& date, double reading,
                  std::string_view kind, int monthsToSearch);

// A record the lookups pass over: the one being changed, whose old reading
// is no neighbour of its new one.
struct LeftOutRecord {
    std::filesystem::path file;
    std::int32_t number = 0;
};
bool OdometerFits(const std::filesystem::path& vehicleFolder, const DateRecord& date, double reading,
                  std::string_view kind, int monthsToSearch, const LeftOutRecord& leftOut);

} // namespace odavo
