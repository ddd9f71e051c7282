#pragma once

#include "store/vehicle_energy.h"

#include <filesystem>
#include <string>

namespace odavo {

// What the period calculations need to know about a vehicle, gathered once so
// that the calculations themselves read nothing but record files.
struct CalcVehicle {
    std::filesystem::path folder;       // the vehicle folder
    std::string fuelType = "Benzine";   // the `Fueltype` as FuelType reads it
    bool usesPrecedingEntry = false;    // `UsePrecedingEntry` is "yes"
    bool miles = false;                 // `Distance` is "Mile": only the words of the units change
    // The program-wide `VerifyKm` (1..12, 0 when off). The search for the
    // refuelling before a date looks back this many months, at least one.
    int verifyKm = 0;

    // LPG or plug-in hybrid: petrol is fuel kind 1 beside the main energy.
    bool hasSecondFuel() const { return energy().hasSecondFuel(); }
    VehicleEnergy energy() const { return VehicleEnergy(fuelType, miles); }
    int lookBackMonths() const { return verifyKm < 1 ? 1 : verifyKm; }
};

// The vehicle in `folder` (configuration file named after the folder) with
// the program-wide `VerifyKm`. A missing configuration gives its defaults.
CalcVehicle LoadCalcVehicle(const std::filesystem::path& folder);

}  // namespace odavo
