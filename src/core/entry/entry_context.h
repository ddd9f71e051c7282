#pragma once

#include "entry/entry_date_check.h"

#include <filesystem>
#include <string>

namespace odavo {

// What every entry window reads of the active vehicle and the program
// settings when it opens, so that its checks read nothing themselves.
struct EntryVehicleContext {
    std::filesystem::path vehicleFolder;
    std::string vehicleName;  // the short name (for the reminder check)
    bool usesMiles = false;
    int verifyKm = 0;         // 1..12, 0 off
    EntryDateSettings dates;
};

// The context of the active vehicle with the program settings of now.
EntryVehicleContext LoadEntryVehicleContext();

}  // namespace odavo
