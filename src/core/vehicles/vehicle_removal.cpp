/*
 * Deletes one vehicle's folder and the settings and backup that belong to it, and builds the texts
 * shown around that. RemoveVehicle checks the data folder and the name, ends the use of the
 * vehicle when it is the open one, then hands the folder to DeleteFolderTree with the
 * configuration file held back until last. Only when the folder is really gone does it drop the
 * recent-vehicle entries and the slot section, and then the backup folder if that backup's own
 * backup.ini names this vehicle. Every single deletion passes through removeEntry, which first
 * asks the test fault hook kept in a function-local static.
 */
#include "vehicles/vehicle_removal.h"

#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/units.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_list.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace odavo {
namespace fs = std::filesystem;

namespace {

constexpr long kRemovalErrorNumber = 75;  // path/file access error
constexpr const char* kBackupIni = "backup.ini";
constexpr const char* kBackupSection = "Backup Data";

// A function-local static, so the hook exists before any caller uses it. An empty function means
// no injected faults.
std::function<bool(const fs::path&)>& faultHook()
{
    static std::function<bool(const fs::path&)> hook;
    return hook;
}

// Deletes one entry: a file, an empty folder or a link, removing the link itself and not what it
// points at. When the hook answers true, it reports a permission failure without touching the
// disk. Otherwise the error_code overload turns a system error into a DeleteFailure with the
// system's message instead of throwing.
std::optional<DeleteFailure> removeEntry(const fs::path& path)
{
    if (faultHook() && faultHook()(path))
        return DeleteFailure{path, "Permission denied"};
    std::error_code ec;
    fs::remove(path, ec);
    if (ec)
        return DeleteFailure{path, ec.message()};
    return std::nullopt;
}

// Expects a status taken with symlink_status, so a link to a folder counts as no real folder and
// is removed as one entry instead of being descended into.
bool isRealFolder(const fs::file_status& status)
{
    return fs::is_directory(status) && !fs::is_symlink(status);
}

// A dangling link also counts as present, because symlink_status looks at the link itself. An
// error while reading the status counts as absent.
bool pathIsThere(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// First asks the file system whether both paths name the same folder. When that fails or sets the
// error code, it falls back to comparing the normalised spellings, so "d/x/../y" still matches
// "d/y".
bool sameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    return a.lexically_normal() == b.lexically_normal();
}

// The backup subfolder belongs to this vehicle when the backup made there
// says so; a folder without backup.ini, or the backup of another vehicle that
// shares the number, is not ours to delete.
bool isBackupOf(const fs::path& backupFolder, const std::string& name)
{
    std::error_code ec;
    // A link standing at the backup path is not followed and does not count as the vehicle's
    // backup.
    if (!isRealFolder(fs::symlink_status(backupFolder, ec)))
        return false;
    const fs::path ini = backupFolder / kBackupIni;
    if (!fs::is_regular_file(fs::symlink_status(ini, ec)))
        return false;
    // A missing CarName key reads as empty and so matches no non-empty name. The comparison
    // ignores letter case, in line with how slot owners are compared.
    return EqualsIgnoreCase(ReadIni(kBackupSection, "CarName", "", ini), name);
}

// Any fields already filled in, such as the vehicle folder for a refusal made after it was set,
// stay in the returned result. Only the outcome changes, to Refused.
RemovalResult refuseRemoval(RemovalResult result, const std::string& name, const std::string& why)
{
    WriteLogEntry(kLogWarning, 0, "Voertuig niet verwijderd: [" + name + "] " + why);
    ShowMessage(RemovalRefusedMessage(name), kButtonsOk, kIconInformation);
    result.outcome = RemovalOutcome::Refused;
    return result;
}

}  // namespace

// Replaces the hook for every later deletion, including the ones in DeleteFolderTree's recursion.
void SetRemovalFaultHookForTesting(std::function<bool(const fs::path&)> hook)
{
    faultHook() = std::move(hook);
}

// A path that does not exist counts as already deleted. The whole listing is read before anything
// is deleted, so removing entries cannot disturb the iteration. Files go first, then subfolders
// recursively with nothing held back, then lastFile, then the emptied folder itself. Sorting makes
// that order, and so the entry reported on a failure, the same on every run.
std::optional<DeleteFailure> DeleteFolderTree(const fs::path& folder, const std::string& lastFile)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (!fs::exists(status))
        return std::nullopt;
    if (!isRealFolder(status))
        return removeEntry(folder);

    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    fs::path last;
    // An error while opening or advancing the listing ends the loop with ec set. It is reported
    // against the folder itself before anything is deleted.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const fs::path path = it->path();
        // Only the file name directly in this folder is matched. An entry whose type cannot be
        // read gets a status that is no real folder, so it is removed as a single entry.
        if (!lastFile.empty() && path.filename() == lastFile)
            last = path;
        else if (isRealFolder(it->symlink_status(typeEc)))
            folders.push_back(path);
        else
            files.push_back(path);
    }
    if (ec)
        return DeleteFailure{folder, ec.message()};

    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& file : files)
        if (auto failure = removeEntry(file))
            return failure;
    for (const fs::path& sub : folders)
        if (auto failure = DeleteFolderTree(sub))
            return failure;
    // The held-back file goes only after every other entry. A failure before this point leaves the
    // configuration file in place, so the vehicle stays listed.
    if (!last.empty())
        if (auto failure = removeEntry(last))
            return failure;
    return removeEntry(folder);
}

bool ConfirmVehicleRemoval(const std::string& displayName)
{
    return ShowMessage(RemoveVehicleQuestion(displayName), kButtonsYesNo, kIconQuestion) == kAnswerYes;
}

// Every refusal happens before anything on disk or in the settings is touched. A vehicle folder
// that is a link is accepted, but because it is no real folder, DeleteFolderTree removes only the
// link.
RemovalResult RemoveVehicle(const fs::path& dataFolder, const std::string& name)
{
    RemovalResult result;
    if (dataFolder.empty())
        return refuseRemoval(result, name, "(geen gegevensmap)");
    if (!IsPlainFileName(name) || !IsValidVehicleName(name))
        return refuseRemoval(result, name, "(ongeldige naam)");

    const fs::path vehicleFolder = dataFolder / name;
    result.vehicleFolder = vehicleFolder;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(vehicleFolder, ec);
    if (!IsVehicleFolder(dataFolder, name) || !(isRealFolder(status) || fs::is_symlink(status)))
        return refuseRemoval(result, name, "(geen voertuigmap)");

    const fs::path ini = VehicleIniPath(dataFolder, name);
    // The slot is read from the configuration file while that file still exists. It names both the
    // settings section and the backup subfolder: with BackupFolder "D:\Backup" and slot 2, the
    // backup folder is "D:\Backup\2".
    const int slot = VehicleSlot(ini);
    const std::string backupSetting = GetRegistryOdavoSetting("BackupFolder");
    if (!backupSetting.empty())
        result.backupFolder = fs::path(backupSetting) / std::to_string(slot);

    // The open vehicle ends its use first: that writes to its configuration.
    if (IsVehicleActive() && ActiveVehicle().name == name && sameFolder(ActiveDataFolder(), dataFolder))
        LeaveNoVehicle();

    // A vehicle folder that is a link to elsewhere: the link goes, what it
    // points at is left for the user to judge.
    fs::path linkTarget;
    if (fs::is_symlink(status))
        linkTarget = fs::read_symlink(vehicleFolder, ec);

    // A link has nothing to descend into, so nothing is held back for it.
    const std::string lastFile = fs::is_symlink(status) ? std::string() : ini.filename().string();
    if (std::optional<DeleteFailure> failure = DeleteFolderTree(vehicleFolder, lastFile)) {
        result.outcome = RemovalOutcome::Failed;
        result.failedPath = failure->path;
        result.failureReason = failure->reason;
        result.failureText = RemovalFailureText(dataFolder, name, result.backupFolder);
        WriteLogEntry(kLogError, kRemovalErrorNumber,
                      "BHR_ Verwijderen van [" + name + "] gestopt bij " + failure->path.string() + ": " +
                          failure->reason);
        return result;
    }
    // A path still present after a deletion that reported no failure is also treated as Failed,
    // and the settings are left untouched.
    if (pathIsThere(vehicleFolder)) {
        result.outcome = RemovalOutcome::Failed;
        result.failedPath = vehicleFolder;
        result.failureText = RemovalFailureText(dataFolder, name, result.backupFolder);
        WriteLogEntry(kLogError, kRemovalErrorNumber, "BHR_ Map van [" + name + "] bestaat nog.");
        return result;
    }

    // The folder is gone: now the settings that belonged to it.
    const std::string recentCars(kRecentCarsSection);
    // Both spellings of the entry are removed: the name formatted as a licence plate, and the
    // folder name as it is on disk.
    RemoveRecentItem(recentCars, (dataFolder / FormatLicencePlate(name)).string());
    RemoveRecentItem(recentCars, (dataFolder / name).string());
    if (slot >= 1) {
        // A slot that another vehicle has taken over keeps its lists.
        const std::string owner = GetSlotSetting(slot, "CarName");
        // An empty CarName counts as an unowned slot, so its section is deleted as well.
        if (owner.empty() || EqualsIgnoreCase(owner, name))
            DeleteOdavoSetting(SlotSectionName(slot));
    }

    // A failure here is only logged. The vehicle folder is already gone, so the outcome stays
    // Removed and the user is told which backup folder is left.
    if (slot >= 1 && !result.backupFolder.empty() && isBackupOf(result.backupFolder, name)) {
        if (std::optional<DeleteFailure> failure = DeleteFolderTree(result.backupFolder))
            WriteLogEntry(kLogWarning, kRemovalErrorNumber,
                          "BHR_ Back-up niet verwijderd: " + failure->path.string() + ": " + failure->reason);
        if (pathIsThere(result.backupFolder))
            ShowMessage(BackupFolderLeftMessage(result.backupFolder), kButtonsOk, kIconInformation);
    }
    // For a linked vehicle folder, the folder the link pointed at is reported with the same
    // "remove it yourself" message.
    if (!linkTarget.empty())
        ShowMessage(BackupFolderLeftMessage(linkTarget), kButtonsOk, kIconInformation);

    WriteLogEntry(kLogInformation, 0, "Voertuig verwijderd: [" + name + "] uit " + dataFolder.string());
    result.outcome = RemovalOutcome::Removed;
    return result;
}

std::string RemoveVehicleQuestion(const std::string& displayName)
{
    return std::string("Bij het verwijderen van dit voertuig zullen ook de back-up ") + "bestanden worden verwijderd." +
           kCrLf + kCrLf + "Weet u zeker dat u '" + displayName + "' wilt verwijderen?";
}

std::string BackupFolderLeftMessage(const fs::path& backupFolder)
{
    return "U dient de map: " + backupFolder.string() + kCrLf + "zelf te verwijderen.";
}

// Lists the vehicle folder and the backup folder. With no BackupFolder setting, the second line is
// indented but empty.
std::string RemovalFailureText(const fs::path& dataFolder, const std::string& name, const fs::path& backupFolder)
{
    return std::string("Niet alle bestanden konden worden verwijderd.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-U kunt de overgebleven mappen zelf verwijderen:" + kCrLf + "    " + (dataFolder / name).string() + kCrLf +
           "    " + backupFolder.string() + kCrLf + kCrLf +
           "Als u op de knop Map openen klikt kunt u de mappen direct verwijderen." + kCrLf;
}

std::string RemovalRefusedMessage(const std::string& name)
{
    return "Het voertuig '" + name + "' is niet gevonden in de huidige map en is niet verwijderd.";
}

}  // namespace odavo
