#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Backups of every vehicle of a data folder, one numbered folder per vehicle
// (its `Ident`) in the backup folder, with "backup.ini" saying where it came
// from; and restoring them.
//
// The user's data is what these exist to protect, so:
//  - a backup is made under a hidden staging folder and replaces the previous
//    generation only after every vehicle was copied and flushed to disk; a
//    failed or cancelled run keeps the previous backup and the dates;
//  - only the program's own backup folders (numbered, with its own
//    "backup.ini" header) are replaced, and only the files it wrote there;
//  - a restore copies into a staging folder next to the target, checks it,
//    and then swaps it in; the target is touched only when it is a vehicle
//    folder of the name the backup gives, and the name and place from
//    "backup.ini" must be one plain folder name and an absolute path;
//  - symbolic links are copied as links and never followed.

inline constexpr const char* kBackupIniName = "backup.ini";
inline constexpr const char* kBackupHeaderWarning =
    "This is an Odavo Backup Configuration File. !!!DO NOT MODIFY!!!";

// Reports progress and asks whether to go on; the window's progress dialog or
// the status window. `step` is called with the files done so far and returns
// false when the user cancelled (honoured between vehicles).
class BackupProgress {
public:
    virtual ~BackupProgress() = default;
    virtual void start(int totalFiles) { (void)totalFiles; }
    virtual bool step(int filesDone, const std::string& vehicle)
    {
        (void)filesDone;
        (void)vehicle;
        return true;
    }
    virtual void finish() {}
};

// The outcome of one vehicle of a backup or restore run.
struct VehicleOutcome {
    enum class Status { Done, Skipped, Failed };
    std::string name;
    std::string ident;
    Status status = Status::Done;
    std::string reason; // why it was skipped or failed
};

struct BackupRun {
    bool ok = false; // the new generation is in place (possibly incomplete)
    bool cancelled = false;
    bool datesMoved = false; // LastBackup / NextBackup were written
    std::vector<VehicleOutcome> vehicles;
    // Files in the program's backup folders that it did not write (the
    // user's own): left where they were.
    std::vector<std::filesystem::path> keptFiles;
    bool complete() const; // ok and nothing skipped
};

// What the backup window says about files it kept in its backup folders
// (the user's own, which the program did not write).
std::string BackupKeptFilesMessage(const std::vector<std::filesystem::path>& files);

// `BackupFolder`; when empty, the program folder + "Backup", stored.
std::filesystem::path BackupFolderSetting();

// The files a backup of the data folder copies (progress total).
int CountBackupFiles(const std::filesystem::path& dataFolder);

// Backs up every vehicle of `dataFolder` into `backupFolder`. Messages as
// designed for each skipped vehicle and for a failure; the dates move only
// when `moveDates` and the run was not failed or cancelled.
BackupRun BackupVehicles(const std::filesystem::path& dataFolder, const std::filesystem::path& backupFolder,
                         std::string_view interval, bool moveDates, BackupProgress* progress = nullptr);

// The backup of the active data folder into the `BackupFolder` setting
// (created when missing), with the interval: `BackupInterval`, and for a
// backup made by hand "maand" when it is empty. True when it succeeded; the
// progress is finished on every way out. Files of the user's own that were
// kept in the backup folders are then named (BackupKeptFilesMessage).
bool MakeBackup(bool automatic, BackupProgress* progress = nullptr);
std::string BackupIntervalFor(bool automatic);

// The progress the automatic backup at start-up shows (the program installs
// its status window; nullptr: none).
void SetAutomaticBackupProgress(BackupProgress* progress);
BackupProgress* AutomaticBackupProgress();

// --- The list of backups ------------------------------------------------------------------

struct BackupRow {
    std::string name;             // "Voertuignaam": CarName in lower case, a licence plate in upper case
    std::string carName;          // CarName as stored
    std::string location;         // "Oorspronkelijke lokatie": CarFolder, trimmed
    std::string created;          // "Gemaakt op": date in display form or "Onbekend", two spaces, time
    std::string ident;            // "ID"
    std::filesystem::path source; // the folder the row was listed from
};

// `LoadCars`: the backups in the folder, sorted by name. A missing or empty
// folder logs "BCK_ Fout in LC." and shows the designed message (unless
// `quiet`), giving no rows.
std::vector<BackupRow> ListBackups(const std::filesystem::path& backupFolder, bool quiet = false);

// True when the folder is one of the program's own backups: a numbered
// folder (not a link) whose "backup.ini" carries the program's header.
bool IsOwnBackupFolder(const std::filesystem::path& folder);

// --- Restoring ----------------------------------------------------------------------------

struct RestoreOutcome {
    bool restored = false;
    bool refused = false; // a check refused the row (told) or the user said no
    std::filesystem::path target;
    bool conversionNeeded = false; // target had Version 351, the backup less
    std::string reason;            // why not, for a summary line
};

// Restores one row (`ask`: ask before overwriting an existing vehicle).
// `currentDataFolder` is where a vehicle goes when its own place is gone and
// the user agrees. Tells the user of every refusal and failure; the designed
// closing message is the caller's (it knows whether more rows follow).
RestoreOutcome RestoreBackupRow(const BackupRow& row, bool ask,
                                const std::filesystem::path& currentDataFolder);

// True when the row is the open vehicle (same data folder and name, letter
// case ignored).
bool RowIsOpenVehicle(const BackupRow& row);

// "Herstel &voertuig..." (`ask` true) with the selected rows, or the rows of
// "Herstel &alles..." (`ask` false): the open vehicle is closed before its
// backup is restored; with `ask` each restored row is confirmed with the
// designed message; at the end, when the open vehicle was closed, the user is
// told to open it again. `progress` (may be null) steps once per row and can
// cancel between rows.
struct RestoreRun {
    int restored = 0;
    int notRestored = 0;
    bool closedOpenVehicle = false;
    bool cancelled = false;
};
RestoreRun RestoreRows(const std::vector<BackupRow>& rows, bool ask,
                       const std::filesystem::path& currentDataFolder, BackupProgress* progress = nullptr);

// "Herstel &alles...": asks first; logs and restores every row. Nothing when
// the user says no or `BackupFolder` is empty (logged).
RestoreRun RestoreAllAsked(const std::vector<BackupRow>& rows, const std::filesystem::path& currentDataFolder,
                           BackupProgress* progress = nullptr);

// Test hook: called before each file is copied by a backup or restore;
// returning false makes that copy fail as a full disk would.
using BackupCopyFaultHook = std::function<bool(const std::filesystem::path& source)>;
void SetBackupCopyFaultHookForTesting(BackupCopyFaultHook hook);

// --- Messages (exact texts) ------------------------------------------------------------------
std::string BackupFolderNotCreatedMessage();
std::string BackupFolderNotOpenedMessage(const std::string& folder);
std::string VehicleWithoutConfigMessage(const std::string& name);
std::string VehicleWithoutIdentMessage(const std::string& name, const std::string& dataFolder);
std::string BackupAbortedMessage(long errorNumber, const std::string& description);
std::string BackupFoldersNestedMessage(const std::string& backupFolder, const std::string& dataFolder);
std::string BackupListFolderMessage(const std::string& folder);
std::string BackupFolderMissingMessage();
std::string RestoreDriveMissingQuestion(const std::string& dataFolder, const std::string& name);
std::string RestoreOverwriteQuestion(const std::string& name);
std::string RestoreDoneMessage(bool conversionNeeded);
std::string RestoreFailedMessage(const std::string& name, const std::string& source,
                                 const std::string& target);
std::string RestoreRefusedMessage(const std::string& name, const std::string& source,
                                  const std::string& reason);
std::string RestoreNoSelectionMessage();
std::string RestoreAllQuestion();
std::string ReopenVehicleMessage();

} // namespace odavo
