#pragma once

#include "vehicles/data_folder_choice.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The program's start and end as plain steps. Start-up talks to the user only
// through ShowMessage and to its windows through StartupUi, so the whole
// order of steps runs headless in tests with a fake.

// --- Command line --------------------------------------------------------------
enum class StartMode { Normal, CheckOnly, Uninstall };

struct CommandLine {
    std::string text;  // the whole argument text, trimmed
    StartMode mode = StartMode::Normal;
    bool loadCar = false;     // the text starts with "-loadcar="
    std::string loadCarRest;  // what follows "-loadcar="
};

// The arguments as one text, joined by blanks (the program sees them so).
std::string JoinArguments(const std::vector<std::string>& arguments);
// "-checkonly" and "-uninstall" only as the whole text.
CommandLine ParseCommandLine(std::string_view text);

// "-loadcar=" + data folder + "#" + vehicle: split at the first "#";
// nullopt without "#".
struct LoadCarTarget {
    std::string folder;
    std::string vehicle;
};
std::optional<LoadCarTarget> SplitLoadCar(std::string_view rest);

// Applies "-loadcar=": an existing data folder and a usable vehicle name set
// `CarFolder` and `ActiveCar` and log "-loadcar: [folder][vehicle]"; a
// missing folder only logs "-loadcar parameter niet gevonden: [rest]". A
// vehicle name that cannot be a folder of its own (a path, "..", empty,
// longer than 24 characters) is no vehicle: the folder is taken, `ActiveCar`
// is cleared and the same warning is logged. True when the folder was taken.
bool ApplyLoadCarArgument(const CommandLine& commandLine);

// --- Windows -------------------------------------------------------------------
// What start-up asks of its windows. Every member has a harmless default so a
// test fakes only what it looks at.
class StartupUi {
public:
    virtual ~StartupUi() = default;
    virtual void showStartWindow() {}
    // Step 4: the start window goes, the main window stays.
    virtual void hideStartWindow() {}
    virtual void showMainWindow() {}
    virtual void setCaption(const std::string& caption) { (void)caption; }
    // Marks the main window so outside tools can find the running program.
    virtual bool tagMainWindow() { return true; }
    virtual void setMenusEnabled(bool enabled) { (void)enabled; }
    // "-uninstall": the removal-options window, modal.
    virtual void showRemovalOptions() {}
    // Step 8: the main window at its stored place (designed limits), shown.
    virtual void placeAndShowMainWindow() {}
    virtual void setStatusBarShown(bool shown) { (void)shown; }
    virtual void setToolbarShown(bool shown) { (void)shown; }
    // The first-start choice of the data folder (`frmCarFolderScope`), modal.
    virtual void chooseFirstDataFolder() {}
    // The folder chooser (`DirDialog`) in `mode` with `description`, modal.
    virtual FolderChoice chooseDataFolder(FolderChooserMode mode, const std::string& description)
    {
        (void)mode;
        (void)description;
        return FolderChoice::Cancelled;
    }
    virtual void updateCaptionAndStatus() {}
    virtual void enableMenusForState() {}
    // The device name of the system default printer, "" without printers.
    virtual std::string defaultPrinterName() { return {}; }
    virtual void setBusy(bool busy) { (void)busy; }
    // Step 20: vehicle information in front; the automatic report.
    virtual void showVehicleInformation() {}
    virtual void openAutomaticReport(bool previousMonth) { (void)previousMonth; }
    // Step 21.
    virtual void hideCommercialHelpEntries() {}
    // The update check; start-up does not wait for it.
    virtual void checkForUpdate() {}
    // Work that the first sight of the main window need not wait for (the
    // automatic backup, the reminder check of all vehicles, the update
    // check): run once the window shows. Without windows it runs at once.
    virtual void whenWindowShown(std::function<void()> work) { work(); }
};

// --- Steps -----------------------------------------------------------------------
struct StartupResult {
    bool exit = false;           // the exit flag: the program ends without its main window
    bool savePlacementAtExit = true;  // not with "-uninstall" or in check-only mode
};

// Steps 1 to 4: the program's entry.
StartupResult RunStartWindow(const CommandLine& commandLine, StartupUi& ui);
// Steps 5 to 21, run while the main window loads; sets `exit` when the
// program must end (check-only mode, "-uninstall", a start-up error, the
// user ending it from the folder chooser, or the session ending it while it
// asks something: ProgramEndRequested).
void LoadMainWindow(const CommandLine& commandLine, StartupUi& ui, StartupResult& result);

// Steps 12a to 12k. False when the user chose to end the program, or the
// session did (ProgramEndRequested): no window is shown after that and no
// vehicle opened, and the settings name the same folder and vehicle. Not
// interactive (check-only mode, started at login without a window): no
// folder window is shown; without a usable data folder no vehicle is opened.
bool ApplyStartupSettings(StartupUi& ui, bool interactive = true);

// Deletes the settings older revisions kept (ShowBoekwaarden,
// RecordChangeWarning, WindowPositions) when `storedVersion` is longer than 3
// characters and names an older revision in its last 3 characters.
void RemoveObsoleteSettings(const std::string& storedVersion);

// The revision in the last 3 characters of a stored Version ("2.5.378" gives
// 378); text that is no number gives 0.
int StoredRevision(std::string_view storedVersion);

// Today as the start-up stores `VersionUpdate`: "dd/MM/yyyy".
std::string VersionUpdateText();
// Whether the version age reminder is due: `VersionUpdate` readable and more
// than 180 days before today, and not yet shown for this revision.
bool VersionAgeReminderDue();

// Step 14: drops blank entries and entries of folders that are gone from
// `CarFolderMRU`.
void PruneDataFolderList();

// Step 16: the automatic backup's schedule. A `NextBackup` that is not 8
// characters long is cleared; true when a backup is due today.
bool AutomaticBackupDue();

// Steps 16, 17 and the update check of step 21, in that order: what start-up
// leaves until the main window shows. A failure is logged and shown; the
// program goes on.
void RunStartupBackgroundWork(StartupUi& ui);

// Steps 15 and 17: the date reminders of every vehicle of every known data
// folder, for today.
void CheckRemindersOfAllVehicles();
// Step 16: the backup of the data folder, through the presenter the program
// installed for its progress and messages.
void RunAutomaticBackup();

// Step 11: a stored currency other than "EUR" becomes "EUR" and is kept as
// `OldCurrency`; with an old value the two euro messages are shown.
void ApplyEuroChangeover();

// Shutdown (`CloseMainWindow`): ends the use of the open vehicle. The window
// saves its placement itself unless told otherwise.
void CloseMainWindow();

// The messages and log lines of start-up (exact texts).
std::string NoDataFolderMessage();
std::string LastFolderInvalidMessage();
std::string VersionAgeMessage();
std::string EuroChangeoverMessage();
std::string EuroBackupFirstMessage();
std::string StartFailureMessage(long errorNumber, const std::string& description);
std::string LoadFailureMessage(long errorNumber, const std::string& description);
std::string OutputFolderErrorMessage();
std::string LoadCarLogText(const std::string& folder, const std::string& vehicle);
std::string LoadCarMissingLogText(const std::string& rest);

// Error numbers the start-up acts on.
inline constexpr long kErrorDiskNotReady = 71;
inline constexpr long kErrorBadFileName = 52;
inline constexpr long kErrorPathNotFound = 76;

}  // namespace odavo
