/*
 * Finds the vehicles stored in data folders and answers questions about them: which subfolders
 * count as vehicles, which are closed by their closing date, how many are still open, and which
 * data folders are known. VehiclesInFolder scans one folder through IsVehicleFolder and sorts the
 * names. CountVehicles, MayCreateVehicle and ListVehicles build on that scan, with IsVehicleClosed
 * deciding the open ones. KnownDataFolders and ListVehicles take their folders from the settings
 * values "a".."j". Nothing is cached, so each call reads the disk again.
 */
#include "store/vehicle_list.h"

#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_settings.h"

#include <algorithm>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// Counted by the file system on a drive's root, never a vehicle; its name is
// also longer than any vehicle name, so the length rule keeps it out too.
constexpr const char* kSystemFolder = "System Volume Information";

}  // namespace

bool IsVehicleFolder(const fs::path& dataFolder, const std::string& name)
{
    // The name rule runs before any disk access, so a name that can never be a vehicle costs no
    // file system call.
    if (!IsValidVehicleName(name) || EqualsIgnoreCase(name, kSystemFolder))
        return false;
    // Errors are reported through `ec` instead of thrown and count as "not a vehicle". The same
    // `ec` is reused below, which only happens after the folder test succeeded.
    std::error_code ec;
    if (!fs::is_directory(dataFolder / name, ec))
        return false;
    // A folder without its configuration file is not a vehicle.
    return fs::is_regular_file(VehicleIniPath(dataFolder, name), ec);
}

std::vector<std::string> VehiclesInFolder(const fs::path& dataFolder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The first error, whether on opening or on advancing, ends the scan, and the names found so
    // far are kept.
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code means that an entry whose type cannot be read is skipped without
        // ending the scan.
        std::error_code typeEc;
        if (!it->is_directory(typeEc))
            continue;
        std::string name = it->path().filename().string();
        if (IsVehicleFolder(dataFolder, name))
            names.push_back(name);
    }
    // Plain byte order: upper case sorts before lower case, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

bool IsVehicleClosed(const fs::path& dataFolder, const std::string& name)
{
    std::string text = ReadVehicleValue(VehicleIniPath(dataFolder, name), vehicle_key::kGeneral,
                                        vehicle_key::kCloseDate, "");
    // An empty value, a missing key or kNone means there is no closing date, so the vehicle is
    // open.
    if (text.empty() || text == kNone)
        return false;
    std::optional<DateRecord> date = ParseDateText(text, "/", true, {});
    // Day 0 is treated as unreadable, so the vehicle counts as closed.
    if (!date || date->day == 0)
        return true;
    date->year = ExpandYear(date->year);
    // Closed only when the date lies strictly before today; a vehicle closing today is still open.
    return CompareDates(*date, TodayRecord()) < 0;
}

int CountVehicles(const fs::path& dataFolder, bool all)
{
    int count = 0;
    for (const std::string& name : VehiclesInFolder(dataFolder))
        if (all || !IsVehicleClosed(dataFolder, name))
            ++count;
    return count;
}

bool MayCreateVehicle(const fs::path& dataFolder)
{
    // With kMaxOpenVehicles at 2, a folder with two open vehicles gives false. Closed vehicles do
    // not count.
    return CountVehicles(dataFolder, false) < kMaxOpenVehicles;
}

std::vector<fs::path> KnownDataFolders()
{
    // The active folder comes first, so it is the one kept when a later MRU entry names the same
    // folder.
    std::vector<fs::path> candidates{ActiveDataFolder()};
    for (char letter = 'a'; letter <= 'j'; ++letter)
        candidates.emplace_back(TrimmedView(GetOdavoValue(kCarFolderMruSection, std::string(1, letter))));
    std::vector<fs::path> folders;
    std::vector<fs::path> seen;
    for (const fs::path& folder : candidates) {
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec))
            continue;
        // The canonical form makes two spellings of one folder compare equal. If canonicalizing
        // fails, the lexical normal form is compared instead.
        fs::path key = fs::weakly_canonical(folder, ec);
        if (ec)
            key = folder.lexically_normal();
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        // The folder keeps its own spelling; only the comparison key is canonical.
        folders.push_back(folder);
    }
    return folders;
}

VehicleListing ListVehicles(bool skipClosed)
{
    VehicleListing listing;
    for (char letter = 'a'; letter <= 'j'; ++letter) {
        // This is a per-vehicle list, so without an active vehicle or slot every value is empty
        // and the listing stays empty.
        std::string value = GetListSetting(kCarFoldersList, std::string(1, letter));
        std::string_view trimmed = TrimmedView(value, " ");
        if (trimmed.empty())
            continue;
        fs::path folder = trimmed;
        std::error_code ec;
        // A folder that is missing or unreadable is passed over silently.
        if (!fs::is_directory(folder, ec))
            continue;
        for (const std::string& name : VehiclesInFolder(folder)) {
            if (skipClosed && IsVehicleClosed(folder, name))
                continue;
            listing.names.push_back(name);
            // Unlike KnownDataFolders, no folder is dropped as a duplicate, so a folder named
            // under two letters lists its vehicles twice.
            listing.folders.push_back(folder);
        }
    }
    return listing;
}

}  // namespace odavo
