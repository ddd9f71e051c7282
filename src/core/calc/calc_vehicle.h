#pragma once

#include <filesystem>
#include <string>

namespace odavo {

// What the period calculations need to know about a vehicle, gathered once so
// that the calculations themselves read nothing but record files.
struct CalcVehicle {
    std::filesystem::path folder;       // the vehicle folder
    std::string fuelType = "Benzine";   // "Benzine", "Diesel" or "LPG"
    bool usesPrecedingEntry = false;    // `UsePrecedingEntry` is "yes"
    // The program-wide `VerifyKm` (1..12, 0 when off). The search for the
    // refuelling before a date looks back this many months, at least one.
    int verifyKm = 0;

    bool mainFuelIsLpg() const { return fuelType == "LPG"; }
    int lookBackMonths() const { return verifyKm < 1 ? 1 : verifyKm; }
};

// The vehicle in `folder` (configuration file named after the folder) with
// the program-wide `VerifyKm`. A missing configuration gives its defaults.
CalcVehicle LoadCalcVehicle(const std::filesystem::path& folder);

}  // namespace odavo
