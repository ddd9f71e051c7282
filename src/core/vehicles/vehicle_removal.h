#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace odavo {

// Removing a vehicle with all its data, its settings and its backup: the one
// place where the program deletes the user's data on purpose.
//
// Everything deleted lies inside the vehicle's own folder (or its own backup
// folder): a symbolic link met on the way is removed as a link and never
// followed, the data folder itself is never removed, and a name that is not
// one plain folder name of a vehicle in the data folder is refused. The
// configuration file goes last, so a removal that stops half-way leaves a
// vehicle that is still listed and can be removed again; the vehicle's
// settings (its slot and its entry among the recent vehicles) are removed only
// once its folder is gone.

// `Verwijderen`, step 2: asks whether to remove `displayName` (and its backup);
// true only for "Ja".
bool ConfirmVehicleRemoval(const std::string& displayName);

enum class RemovalOutcome {
    Removed,  // the vehicle folder is gone
    Failed,   // something could not be deleted: the vehicle is still there
    Refused,  // not a vehicle of the data folder: nothing was touched
};

struct RemovalResult {
    RemovalOutcome outcome = RemovalOutcome::Refused;
    std::filesystem::path vehicleFolder;
    // The backup folder of the vehicle's slot (setting `BackupFolder` + slot).
    std::filesystem::path backupFolder;
    // The first entry that could not be deleted, and why (Failed only).
    std::filesystem::path failedPath;
    std::string failureReason;
    // Text of the removal-failure window (Failed only).
    std::string failureText;
};

// Steps 3 to 9 of `Verwijderen` for vehicle `name` (its folder name as on
// disk) of `dataFolder`: closes it when it is the open vehicle, deletes its
// folder, then its settings slot and recent-vehicles entry, then its backup.
// Messages that need no window (a backup folder left behind, a refused name)
// are shown here; the caller shows the removal-failure window for Failed and
// refreshes its list in every case.
RemovalResult RemoveVehicle(const std::filesystem::path& dataFolder, const std::string& name);

// Removes `folder` with everything in it, never following a symbolic link and
// deleting `lastFile` (a file directly in `folder`) after everything else.
// Stops at the first entry that cannot be deleted and says which and why.
// A `folder` that is itself a symbolic link is removed as a link.
struct DeleteFailure {
    std::filesystem::path path;
    std::string reason;
};
std::optional<DeleteFailure> DeleteFolderTree(const std::filesystem::path& folder,
                                              const std::string& lastFile = {});

// Makes the deletion of the paths the hook says yes to fail, as a full disk,
// a read-only medium or a file in use would. For tests; empty removes it.
void SetRemovalFaultHookForTesting(std::function<bool(const std::filesystem::path&)> hook);

// The messages (exact texts).
std::string RemoveVehicleQuestion(const std::string& displayName);
std::string BackupFolderLeftMessage(const std::filesystem::path& backupFolder);
std::string RemovalFailureText(const std::filesystem::path& dataFolder, const std::string& name,
                               const std::filesystem::path& backupFolder);
std::string RemovalRefusedMessage(const std::string& name);

}  // namespace odavo
