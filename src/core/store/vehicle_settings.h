#pragma once

#include <string>

namespace odavo {

// Per-vehicle values and lists of the active vehicle in the settings tree:
// "MRU\<n>" and "MRU\<n>\<list>", where n is the slot kept as Ident in the
// vehicle's configuration.

// The list of data folders that the listing of vehicles across folders reads.
inline constexpr const char* kCarFoldersList = "CarFolders";

// A value of the active vehicle's slot; "" when it has no slot.
std::string GetRegistryReportSetting(const std::string& key);

// Stores a value in the active vehicle's slot, giving the vehicle a slot
// first when it has none. False when nothing could be stored (no vehicle, no
// free slot, or the store failed).
bool SaveRegistryReportSetting(const std::string& key, const std::string& value);

// Recently-used list values. "RecentCars" and "CarFolderMRU" are program-wide
// ("Settings\<list>"); every other list belongs to the active vehicle
// ("MRU\<n>\<list>"), which is given a slot first when it has none (reading
// then gives "", deleting does nothing).
std::string GetListSetting(const std::string& list, const std::string& key);
bool SaveListSetting(const std::string& list, const std::string& key, const std::string& value);
bool DeleteListSetting(const std::string& list, const std::string& key);

// Gives the active vehicle the first free slot: writes Ident = n into its
// configuration and CarName = its name into "MRU\<n>"; with no free slot
// Ident becomes "0". Returns the slot, 0 when none (or no vehicle is active).
int RegisterVehicleSlot();

// The active vehicle's slot, 0 when it has none.
int ActiveVehicleSlot();

}  // namespace odavo
