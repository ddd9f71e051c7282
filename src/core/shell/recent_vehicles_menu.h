#pragma once

#include "store/open_vehicle.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace odavo {

// One of the four recently-used vehicle entries of the Bestand menu.
struct RecentMenuEntry {
    std::string caption;  // "&1 " + path, with any "&" of the path doubled
    std::string path;     // the full vehicle folder path as stored

    friend bool operator==(const RecentMenuEntry&, const RecentMenuEntry&) = default;
};

inline constexpr std::size_t kRecentMenuEntryCount = 4;

// The menu entries for a recently-used list given most recent first: the
// first four non-empty entries, numbered from 1.
std::vector<RecentMenuEntry> RecentVehicleMenuEntries(const std::vector<std::string>& recentList);

// The same, read from the list `Settings\RecentCars`.
std::vector<RecentMenuEntry> ReadRecentVehicleMenuEntries();

// The vehicle folder an entry names. Entries hold the vehicle's name in its
// upper-case plate form, so each part of the path that is not there as
// written is looked up without regard to case; nullopt when no vehicle
// folder (one holding its own name + ".ini") is found.
std::optional<std::filesystem::path> FindRecentVehicleFolder(const std::string& storedPath);

// Opens the vehicle of an entry as the vehicle manager's selection does,
// making its folder the data folder when it lies in another one. A vehicle
// that is no longer there is reported and the open vehicle stays open.
OpenVehicleOutcome OpenRecentVehicle(const std::string& storedPath);

}  // namespace odavo
