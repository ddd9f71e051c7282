#pragma once

#include "foundation/dates.h"
#include "store/vehicle_energy.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace odavo {

inline constexpr int kDemoLastYear = 2005;

// A made-up vehicle with years of realistic records, for trying the program,
// for tests and for benchmarks. The same options always give the same bytes.
struct DemoOptions {
    int years = 3;            // 1..26, ending with lastYear
    std::uint64_t seed = 1;
    // 20 years with 12 refuellings and 150 trips a month (other records in
    // proportion); `years` is ignored.
    bool heavy = false;
    // The first year must not lie before 1980, the last not after 2079.
    int lastYear = kDemoLastYear;
    // The last day with records (four-digit year); day 0: 31 December of
    // lastYear. When set, its year is the last year.
    DateRecord until = {};
    // What the vehicle runs on. Electric vehicles charge at home and on the
    // road; a plug-in hybrid and an LPG vehicle also tank petrol and record
    // the distance driven on it.
    Energy energy = Energy::Petrol;
};

inline constexpr const char* kDemoVehicleName = "Demoauto";
inline constexpr int kDemoMaxYears = 26;
inline constexpr int kHeavyDemoYears = 20;

struct DemoResult {
    bool ok = false;
    std::string error;
    std::filesystem::path vehicleFolder;
    DateRecord firstDay;  // 1 January of the first year (four-digit year)
    DateRecord lastDay;   // the last day with records (four-digit year)
};

// Writes the vehicle "Demoauto" into `dataFolder` (created when missing). An
// existing vehicle of that name is never overwritten: that is an error.
DemoResult WriteDemoVehicle(const std::filesystem::path& dataFolder, const DemoOptions& options);

}  // namespace odavo
