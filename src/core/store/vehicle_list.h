#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace odavo {

// True when `dataFolder`/`name` is a vehicle: a folder whose name has at most
// 24 characters and which holds its configuration file name + ".ini".
bool IsVehicleFolder(const std::filesystem::path& dataFolder, const std::string& name);

// The vehicles of a data folder, sorted by name. An unreadable folder gives
// the vehicles found before the error.
std::vector<std::string> VehiclesInFolder(const std::filesystem::path& dataFolder);

// True when the vehicle's closing date is set and lies before today. A
// closing date that cannot be read as a date counts as closed.
bool IsVehicleClosed(const std::filesystem::path& dataFolder, const std::string& name);

// The vehicles of a folder; only the open ones unless `all`.
int CountVehicles(const std::filesystem::path& dataFolder, bool all);

// New vehicles may be made only while fewer than this many are open.
inline constexpr int kMaxOpenVehicles = 2;
bool MayCreateVehicle(const std::filesystem::path& dataFolder);

// The data folders whose vehicles are looked after as a whole (reminders at
// start-up, converting all vehicles): the active data folder first, so the
// vehicle that was opened by name or chosen by hand is never left out, then
// the folders of `CarFolderMRU` ("a".."j"). Only existing folders, each once
// (another spelling of the same folder counts once).
std::vector<std::filesystem::path> KnownDataFolders();

// Vehicles across the data folders of the active vehicle's list "CarFolders"
// (values "a".."j"): parallel lists of names and their data folders.
struct VehicleListing {
    std::vector<std::string> names;
    std::vector<std::filesystem::path> folders;
};
VehicleListing ListVehicles(bool skipClosed);

}  // namespace odavo
