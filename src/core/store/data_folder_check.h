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
// every record file has a whole number of records and is not beyond
// kMaxRecordFileSize (then it is not read); every date in it is a real date,
// every amount a finite number; the records of a monthly file lie in the
// month of its name and stand in date order. Left-overs of interrupted writes
// are problems too: a change journal (finished at the next opening), a
// journal put aside, the store's temporary files (also in "Data").
// The lock file of the folder is no problem.
std::vector<FolderProblem> CheckVehicleFolder(const std::filesystem::path& vehicleFolder);

// True when `folder` is a vehicle folder (it holds its own name + ".ini").
bool LooksLikeVehicleFolder(const std::filesystem::path& folder);

// A vehicle folder, or a data folder: then every vehicle in it. Problems in
// the order of vehicles and file names. A folder holding its own name +
// ".ini" whose name has a control character is reported as skipped (the
// program can never open it).
std::vector<FolderProblem> CheckDataFolder(const std::filesystem::path& folder);

}  // namespace odavo
