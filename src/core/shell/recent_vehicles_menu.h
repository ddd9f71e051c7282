#pragma once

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

}  // namespace odavo
