#pragma once

#include "foundation/dates.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace odavo {

// A made-up vehicle with years of realistic records, for trying the program,
// for tests and for benchmarks. The same options always give the same bytes.
struct DemoOptions {
    int years = 3;            // 1..26; the last year is 2005
    std::uint64_t seed = 1;
    // 20 years with 12 refuellings and 150 trips a month (other records in
    // proportion); `years` is ignored.
    bool heavy = false;
};

inline constexpr const char* kDemoVehicleName = "Demoauto";
inline constexpr int kDemoLastYear = 2005;
inline constexpr int kDemoMaxYears = 26;
inline constexpr int kHeavyDemoYears = 20;

struct DemoResult {
    bool ok = false;
    std::string error;
    std::filesystem::path vehicleFolder;
    DateRecord firstDay;  // 1 January of the first year (four-digit year)
    DateRecord lastDay;   // 31 December 2005
};

// Writes the vehicle "Demoauto" into `dataFolder` (created when missing). An
// existing vehicle of that name is never overwritten: that is an error.
DemoResult WriteDemoVehicle(const std::filesystem::path& dataFolder, const DemoOptions& options);

}  // namespace odavo
