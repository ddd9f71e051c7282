#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace odavo {

// One thing wrong with a file of a vehicle.
struct FolderProblem {
    std::filesystem::path path;
    std::string problem;  // Dutch, one line
};

// Read-only inspection of vehicle data: it never writes, renames or asks.
// Checked per vehicle: the configuration file can be read as the INI form
// (or is the older 177-byte form) and its closing date and slot are sound;
// every record file has a whole number of records; every date in it is a
// real date; the records of a monthly file lie in the month of its name and
// stand in date order.
std::vector<FolderProblem> CheckVehicleFolder(const std::filesystem::path& vehicleFolder);

// True when `folder` is a vehicle folder (it holds its own name + ".ini").
bool LooksLikeVehicleFolder(const std::filesystem::path& folder);

// A vehicle folder, or a data folder: then every vehicle in it. Problems in
// the order of vehicles and file names.
std::vector<FolderProblem> CheckDataFolder(const std::filesystem::path& folder);

}  // namespace odavo
