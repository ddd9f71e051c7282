/*
 * Builds the recently-used vehicle entries of the Bestand menu and opens the vehicle of a chosen
 * entry. Captions come from the stored list, numbered and with "&" escaped. Opening resolves the
 * stored path component by component, matching case where needed, and checks that the result is a
 * vehicle folder. It then switches the data folder if the vehicle lies elsewhere, and activates
 * the vehicle by its folder name.
 */
#include "shell/recent_vehicles_menu.h"

#include "foundation/recent_list.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/file_names.h"
#include "store/active_vehicle.h"
#include "store/vehicle_list.h"
#include "vehicles/vehicle_manager.h"

#include <system_error>

namespace odavo {

namespace {

// The menu takes "&" as the access key mark; a path shows it as it is.
std::string EscapeAmpersands(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        // Each "&" is doubled, so "A&B" shows as "A&B" rather than marking "B" as the access key.
        if (c == '&')
            escaped += '&';
        escaped += c;
    }
    return escaped;
}

namespace fs = std::filesystem;

// `name` inside `folder`: as written when it is there, else the one entry
// whose name matches without regard to case.
std::optional<fs::path> FindEntryIgnoringCase(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    // The exact name is tried first; the directory is scanned only when it is absent. A scan error
    // ends the loop and gives nullopt, and the first case-insensitive match in iteration order is
    // taken.
    if (fs::exists(folder / name, ec))
        return folder / name;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (EqualsIgnoreCase(it->path().filename().string(), name))
            return it->path();
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> FindRecentVehicleFolder(const std::string& storedPath)
{
    const fs::path stored = fs::path(storedPath).lexically_normal();
    // After normalizing, a relative path or one ending in a separator (no filename) cannot name a
    // vehicle folder.
    if (!stored.is_absolute() || !stored.has_filename())
        return std::nullopt;
    fs::path found = stored.root_path();
    // Each step replaces the component with its name as found on disk, so `found` carries the
    // disk's spelling into the vehicle check and the data folder.
    for (const fs::path& part : stored.relative_path()) {
        std::optional<fs::path> next = FindEntryIgnoringCase(found, part.string());
        if (!next)
            return std::nullopt;
        found = *next;
    }
    if (!IsVehicleFolder(found.parent_path(), found.filename().string()))
        return std::nullopt;
    return found;
}

OpenVehicleOutcome OpenRecentVehicle(const std::string& storedPath)
{
    const std::optional<fs::path> folder = FindRecentVehicleFolder(storedPath);
    if (!folder) {
        ShowMessage(MissingVehicleFolderMessage(fs::path(storedPath).filename().string()), kButtonsOk,
                    kIconInformation);
        // A missing folder leaves the current vehicle untouched; the outcome only says whether one
        // is still open.
        return IsVehicleActive() ? OpenVehicleOutcome::Opened : OpenVehicleOutcome::NoVehicle;
    }
    const fs::path dataFolder = folder->parent_path();
    // The data folder changes only when the vehicle's parent differs from the active one.
    if (dataFolder != ActiveDataFolder())
        ApplyChangedDataFolder(dataFolder);
    return ActivateManagedVehicle(folder->filename().string());
}

std::vector<RecentMenuEntry> RecentVehicleMenuEntries(const std::vector<std::string>& recentList)
{
    std::vector<RecentMenuEntry> entries;
    for (const std::string& path : recentList) {
        // At most four entries are made. Empty paths are skipped without using a number, so ["",
        // "/a", "/b"] gives "&1 /a" and "&2 /b".
        if (entries.size() == kRecentMenuEntryCount)
            break;
        if (path.empty())
            continue;
        const std::string number = std::to_string(entries.size() + 1);
        entries.push_back({"&" + number + " " + EscapeAmpersands(path), path});
    }
    return entries;
}

std::vector<RecentMenuEntry> ReadRecentVehicleMenuEntries()
{
    return RecentVehicleMenuEntries(ReadRecentList(kRecentCarsSection));
}

}  // namespace odavo
