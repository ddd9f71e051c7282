#include "shell/startup.h"

#include "backup/backup.h"
#include "foundation/clock.h"
#include "foundation/dates.h"
#include "foundation/log.h"
#include "foundation/machine_settings.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "foundation/startup_trace.h"
#include "foundation/text.h"
#include "foundation/version.h"
#include "reminders/reminders.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLoadCarPrefix = "-loadcar=";
constexpr int kVersionAgeDays = 180;
// An error without a number of its own (an internal error).
constexpr long kErrorInternal = 51;
constexpr long kErrorFileAccess = 75;

std::string logFileText()
{
    return LogFile().string();
}

// A failure while starting, with the number the messages and log show.
struct StartupFailure {
    long number = 0;
    std::string description;
    std::string source;
};

StartupFailure failureOf(const std::exception& e)
{
    StartupFailure f{kErrorInternal, e.what(), "Odavo"};
    if (const auto* fsError = dynamic_cast<const fs::filesystem_error*>(&e)) {
        f.source = "filesystem";
        switch (fsError->code().value()) {
        case ENOENT:
        case ENOTDIR:
            f.number = kErrorPathNotFound;
            break;
        case EINVAL:
        case ENAMETOOLONG:
        case EILSEQ:
            f.number = kErrorBadFileName;
            break;
        case EIO:
        case ENXIO:
        case ENODEV:
            f.number = kErrorDiskNotReady;
            break;
        default:
            f.number = kErrorFileAccess;
            break;
        }
    }
    return f;
}

LocalTime today()
{
    return Now();
}

DateRecord todayRecord()
{
    LocalTime t = today();
    return DateRecord{static_cast<std::int16_t>(t.day), static_cast<std::int16_t>(t.month),
                      static_cast<std::int16_t>(t.year)};
}

bool folderExists(const fs::path& folder)
{
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

// Step 12g and the folder errors of 12k: ask for a data folder. False when
// the user chose to end the program.
bool askForDataFolder(StartupUi& ui, const std::string& message)
{
    ShowMessage(message, kButtonsOk, kIconInformation);
    // A chooser shown once the program is to end would wait for nobody.
    if (ProgramEndRequested())
        return false;
    FolderChoice choice = ui.chooseDataFolder(FolderChooserMode::Existing, kExistingFolderDescription);
    if (choice == FolderChoice::QuitProgram)
        return false;
    SaveVersionAndActiveVehicle(ActiveVehicle().name);
    return true;
}

// Steps 12a to 12j; throws what goes wrong. `depth` keeps a profile whose
// settings cannot be stored from asking for the first start forever.
bool applySettingsSteps(StartupUi& ui, bool interactive, int depth)
{
    const std::string version = Trimmed(GetRegistryOdavoSetting("Version"), kWhiteSpace);

    // a. First run.
    if (version.empty() && depth == 0) {
        // A data folder and vehicle named on the command line ("-loadcar=")
        // survive the defaults, and then there is nothing to choose.
        const std::string givenFolder = GetRegistryOdavoSetting("CarFolder");
        const std::string givenVehicle = GetRegistryOdavoSetting("ActiveCar");
        WriteFirstRunDefaults();
        if (folderExists(Trimmed(givenFolder, kWhiteSpace))) {
            SaveOdavoValues({{kSettingsSection, "CarFolder", givenFolder}, {kSettingsSection, "ActiveCar", givenVehicle}});
        } else if (interactive && !ProgramEndRequested()) {
            ui.chooseFirstDataFolder();
        }
        // Ended before a folder was chosen: the next start is a first start
        // again and asks the same.
        if (ProgramEndRequested()) {
            DeleteOdavoValue(kSettingsSection, "Version");
            return false;
        }
        if (!applySettingsSteps(ui, interactive, depth + 1))
            return false;
        SaveRegistryOdavoSetting("VersionUpdate", VersionUpdateText());
        return true;
    }

    // b. A newer revision than the one that last ran.
    if (!version.empty()) {
        const bool newer = version.size() <= 2 || kVersionRevision > StoredRevision(version);
        if (newer && GetRegistryOdavoSetting("InterpretFuelCostsAs") == "Both")
            SaveRegistryOdavoSetting("InterpretFuelCostsAs", "Prive");
        if (version.size() < 4 || (version.size() > 2 && kVersionRevision > StoredRevision(version)))
            SaveRegistryOdavoSetting("VersionUpdate", VersionUpdateText());
    }

    // c. Version age reminder, once per revision.
    if (VersionAgeReminderDue()) {
        ShowMessage(VersionAgeMessage(), kButtonsOk, kIconInformation);
        // Not read to the end: it comes again at the next start.
        if (ProgramEndRequested())
            return false;
        SaveRegistryOdavoSetting(VersionReminderKey(kVersionRevision), "yes");
    }

    // d. Data folder.
    std::string folder = Trimmed(GetRegistryOdavoSetting("CarFolder"), kWhiteSpace);
    if (folder.empty())
        folder = Trimmed(ReadOdavoIniBackup("CarFolder"), kWhiteSpace);
    SetActiveDataFolder(CapitalizeFirst(folder));

    // e. Active vehicle. A name that cannot be a folder of its own is refused
    // (with its log line) and leaves no vehicle.
    std::string vehicle = Trimmed(GetRegistryOdavoSetting("ActiveCar"), kWhiteSpace);
    if (IsNoVehicleName(vehicle))
        vehicle = Trimmed(ReadOdavoIniBackup("CurrentVehicle"), kWhiteSpace);
    if (!IsNoVehicleName(vehicle)) {
        SetActiveVehicleName(vehicle);
    } else {
        EndVehicleUse();
        ClearActiveVehicleFields();
    }

    // f.
    ui.setToolbarShown(SettingIsYes("Toolbar"));
    RemoveObsoleteSettings(version);

    // g. A check without windows does not ask; it has no vehicle to open then.
    if (!folderExists(ActiveDataFolder())) {
        if (!interactive) {
            EndVehicleUse();
            ClearActiveVehicleFields();
        } else if (!askForDataFolder(ui, NoDataFolderMessage())) {
            return false;
        }
    }

    // A program that is to end opens nothing; one that came to its end
    // while opening keeps the vehicle named for the next start.
    if (ProgramEndRequested())
        return false;

    // h. A check at login shows nothing but a reminder that is due: it does
    // not open the vehicle, whose conversions and notices (such as the
    // user's own program having it open) would ask for a window.
    if (IsVehicleActive() && interactive) {
        OpenVehicle(ActiveVehicle().name);
        TraceStartup("voertuig geopend");
        if (ProgramEndRequested())
            return false;
    }

    // i. The vehicle that is now active (or none) is what the next start opens.
    SaveVersionAndActiveVehicle(ActiveVehicle().name);
    ui.updateCaptionAndStatus();

    // j.
    SaveRegistryOdavoSetting("WinDefPrinter", ui.defaultPrinterName());
    return true;
}

}  // namespace

// --- Command line --------------------------------------------------------------

std::string JoinArguments(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty())
            text += ' ';
        text += argument;
    }
    return text;
}

CommandLine ParseCommandLine(std::string_view text)
{
    CommandLine cl;
    cl.text = Trimmed(text, kWhiteSpace);
    if (cl.text == "-checkonly")
        cl.mode = StartMode::CheckOnly;
    else if (cl.text == "-uninstall")
        cl.mode = StartMode::Uninstall;
    else if (cl.text.starts_with(kLoadCarPrefix)) {
        cl.loadCar = true;
        cl.loadCarRest = cl.text.substr(kLoadCarPrefix.size());
    }
    return cl;
}

std::optional<LoadCarTarget> SplitLoadCar(std::string_view rest)
{
    std::size_t hash = rest.find('#');
    if (hash == std::string_view::npos)
        return std::nullopt;
    return LoadCarTarget{std::string(rest.substr(0, hash)), std::string(rest.substr(hash + 1))};
}

bool ApplyLoadCarArgument(const CommandLine& commandLine)
{
    if (!commandLine.loadCar)
        return false;
    std::optional<LoadCarTarget> target = SplitLoadCar(commandLine.loadCarRest);
    if (!target)
        return false;
    if (!folderExists(target->folder)) {
        WriteLogEntry(kLogWarning, 0, LoadCarMissingLogText(commandLine.loadCarRest));
        return false;
    }
    if (!IsValidVehicleName(target->vehicle)) {
        SaveOdavoValues({{kSettingsSection, "CarFolder", target->folder}, {kSettingsSection, "ActiveCar", ""}});
        WriteLogEntry(kLogWarning, 0, LoadCarMissingLogText(commandLine.loadCarRest));
        return true;
    }
    SaveOdavoValues(
        {{kSettingsSection, "CarFolder", target->folder}, {kSettingsSection, "ActiveCar", target->vehicle}});
    WriteLogEntry(kLogInformation, 0, LoadCarLogText(target->folder, target->vehicle));
    return true;
}

// --- Steps -----------------------------------------------------------------------

StartupResult RunStartWindow(const CommandLine& commandLine, StartupUi& ui)
{
    StartupResult result;
    try {
        // 1, 2.
        if (commandLine.mode == StartMode::Normal && !SettingIsNo("SplashScreen"))
            ui.showStartWindow();
        // 3.
        LoadMainWindow(commandLine, ui, result);
        // 4.
        ui.hideStartWindow();
        if (!result.exit)
            ui.showMainWindow();
    } catch (const std::exception& e) {
        StartupFailure f = failureOf(e);
        WriteLogEntry(kLogError, f.number, "Opstartfout [" + f.source + "].");
        ShowMessage(StartFailureMessage(f.number, f.description), kButtonsOk, kIconCritical, kProductTitle);
        ui.hideStartWindow();
        result.exit = true;
    }
    if (commandLine.mode != StartMode::Normal)
        result.savePlacementAtExit = false;
    return result;
}

void LoadMainWindow(const CommandLine& commandLine, StartupUi& ui, StartupResult& result)
{
    int step = 5;
    const bool checkOnly = commandLine.mode == StartMode::CheckOnly;

    // 5.
    ui.setCaption(kProductTitle);
    if (!ui.tagMainWindow())
        WriteLogEntry(kLogWarning, 0,
                      "Fout bij opgestarten van onderdeel " + std::to_string(step) + ". [Failed to tag].");
    try {
        // 6.
        step = 6;
        ui.setMenusEnabled(false);
        // 7.
        step = 7;
        if (commandLine.mode == StartMode::Uninstall) {
            ui.showRemovalOptions();
            result.exit = true;
            result.savePlacementAtExit = false;
            return;
        }
        ApplyLoadCarArgument(commandLine);
        // 8.
        step = 8;
        if (!checkOnly) {
            ui.placeAndShowMainWindow();
            TraceStartup("hoofdvenster op zijn plaats getoond");
        }
        // 9.
        step = 9;
        InitRegionalSettings();
        // 10.
        step = 10;
        ui.setStatusBarShown(!SettingIsNo("StatusBar"));
        // 11.
        step = 11;
        ApplyEuroChangeover();
        // 12.
        step = 12;
        if (!ApplyStartupSettings(ui, !checkOnly)) {
            result.exit = true;
            return;
        }
        TraceStartup("instellingen toegepast");
        // 13.
        step = 13;
        ui.setMenusEnabled(true);
        // 14.
        step = 14;
        PruneDataFolderList();
        // 15.
        step = 15;
        if (checkOnly) {
            CheckRemindersOfAllVehicles();
            result.exit = true;
            result.savePlacementAtExit = false;
            return;
        }
        // 16 and 17, and the update check of 21, once the window shows.
        ui.whenWindowShown([&ui] { RunStartupBackgroundWork(ui); });
        // 18.
        step = 18;
        if (IsVehicleActive())
            ui.enableMenusForState();
        // 19: the help is looked up each time it is asked for, so a help
        // file put in place later is found without a restart.
        step = 19;
        // 20.
        step = 20;
        ui.showVehicleInformation();
        if (SettingIsYes("AutoReport"))
            ui.openAutomaticReport(GetRegistryOdavoSetting("AutoReportType") == "prevmonth");
        // 21.
        step = 21;
        ui.hideCommercialHelpEntries();
        TraceStartup("hoofdvenster geladen");
    } catch (const std::exception& e) {
        StartupFailure f = failureOf(e);
        ui.hideStartWindow();
        WriteLogEntry(kLogError, f.number, "Algemene fout bij opstarten van onderdeel " + std::to_string(step) + ".");
        if (f.number == kErrorBadFileName) {
            DeleteOdavoSetting(kCarFolderMruSection);
            DeleteOdavoValue(kSettingsSection, "CarFolder");
            ShowMessage(OutputFolderErrorMessage(), kButtonsOk, kIconInformation);
        } else {
            ShowMessage(LoadFailureMessage(f.number, f.description), kButtonsOk, kIconCritical);
        }
        result.exit = true;
    }
}

void RunStartupBackgroundWork(StartupUi& ui)
{
    int step = 16;
    // This runs once the window shows: each step's share in the start-up
    // trace is its own length, not the wait for the window.
    using Clock = std::chrono::steady_clock;
    try {
        Clock::time_point begun = Clock::now();
        if (AutomaticBackupDue()) {
            ui.hideStartWindow();
            ui.setMenusEnabled(false);
            ui.setBusy(true);
            RunAutomaticBackup();
            ui.enableMenusForState();
            ui.setMenusEnabled(true);
            ui.setBusy(false);
            TraceStartupSince("automatische back-up", begun);
        }
        step = 17;
        begun = Clock::now();
        CheckRemindersOfAllVehicles();
        TraceStartupSince("herinneringen van alle voertuigen", begun);
        step = 21;
        begun = Clock::now();
        std::optional<std::int32_t> autoCheck =
            ReadMachineNumber(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate");
        if (!autoCheck || *autoCheck == 0) {
            ui.checkForUpdate();
            TraceStartupSince("updatecontrole gestart", begun);
        }
    } catch (const std::exception& e) {
        // The window is there and the vehicle open: the program goes on.
        StartupFailure f = failureOf(e);
        ui.setBusy(false);
        ui.setMenusEnabled(true);
        WriteLogEntry(kLogError, f.number, "Algemene fout bij opstarten van onderdeel " + std::to_string(step) + ".");
        ShowMessage(LoadFailureMessage(f.number, f.description), kButtonsOk, kIconCritical);
    }
}

bool ApplyStartupSettings(StartupUi& ui, bool interactive)
{
    for (int attempt = 0;; ++attempt) {
        try {
            return applySettingsSteps(ui, interactive, 0);
        } catch (const std::exception& e) {
            // k. No half-opened vehicle stays behind.
            StartupFailure f = failureOf(e);
            WriteLogEntry(kLogError, f.number, "Fout bij het lezen van de instellingen: " + f.description);
            LeaveNoVehicle();
            ui.updateCaptionAndStatus();
            const bool folderError =
                f.number == kErrorDiskNotReady || f.number == kErrorBadFileName || f.number == kErrorPathNotFound;
            if (folderError && !interactive)
                return true;
            if (folderError)
                return askForDataFolder(ui, LastFolderInvalidMessage());
            // Once more from the defaults; a second failure ends the start.
            if (attempt > 0)
                throw;
            WriteFirstRunDefaults();
        }
    }
}

void RemoveObsoleteSettings(const std::string& storedVersion)
{
    if (storedVersion.size() <= 3 || kVersionRevision <= StoredRevision(storedVersion))
        return;
    for (const char* key : {"ShowBoekwaarden", "RecordChangeWarning", "WindowPositions"})
        DeleteOdavoValue(kSettingsSection, key);
}

int StoredRevision(std::string_view storedVersion)
{
    std::string_view tail = storedVersion.size() > 3 ? storedVersion.substr(storedVersion.size() - 3) : storedVersion;
    std::optional<long long> n = SettingWholeNumber(tail);
    return n ? static_cast<int>(*n) : 0;
}

std::string VersionUpdateText()
{
    LocalTime t = today();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.day % 100, t.month % 100, t.year % 10000);
    return buf;
}

bool VersionAgeReminderDue()
{
    const std::string stored = Trimmed(GetRegistryOdavoSetting("VersionUpdate"), kWhiteSpace);
    if (stored.empty())
        return false;
    if (GetRegistryOdavoSetting(VersionReminderKey(kVersionRevision)) == "yes")
        return false;
    const std::optional<DateRecord> date = StoredSettingsDate(stored);
    if (!date)
        return false;
    return DayNumber(todayRecord()) - DayNumber(*date) > kVersionAgeDays;
}

void PruneDataFolderList()
{
    const std::string section = kCarFolderMruSection;
    // Removing one entry leaves the others' letters and values alone, so the
    // entries to go can be gathered first.
    std::vector<std::string> gone;
    for (const auto& [key, value] : OdavoSectionValues(section)) {
        if (key.size() != 1 || key[0] < 'a' || key[0] > 'j')
            continue;
        if (Trimmed(value, kWhiteSpace).empty() || !folderExists(Trimmed(value, kWhiteSpace)))
            gone.push_back(value);
    }
    for (const std::string& value : gone)
        RemoveRecentItem(section, value);
}

bool AutomaticBackupDue()
{
    if (!SettingIsYes("AutoBackup"))
        return false;
    const std::string next = GetRegistryOdavoSetting("NextBackup");
    if (next.size() != 8) {
        if (!next.empty())
            SaveRegistryOdavoSetting("NextBackup", "");
        return false;
    }
    std::optional<DateRecord> date = ParseDateText(next, "/", true, {});
    if (!date || date->day < 1)
        return false;
    date->year = ExpandYear(date->year);
    return CompareDates(*date, todayRecord()) <= 0;
}

void CheckRemindersOfAllVehicles()
{
    CheckAllVehicles(std::optional<DateRecord>(todayRecord()));
}

void RunAutomaticBackup()
{
    MakeBackup(true, AutomaticBackupProgress());
}

void ApplyEuroChangeover()
{
    // A fresh profile has no amounts in an old currency; its defaults set the
    // currency, and a vehicle named on its command line must stay named.
    if (IsFirstRun())
        return;
    const std::string currency = Trimmed(GetRegistryOdavoSetting("Currency"), kWhiteSpace);
    if (currency == "EUR")
        return;
    SaveOdavoValues({{kSettingsSection, "OldCurrency", currency},
                     {kSettingsSection, "Currency", "EUR"},
                     {kSettingsSection, "ActiveCar", ""}});
    if (currency.empty())
        return;
    ShowMessage(EuroChangeoverMessage(), kButtonsOk, kIconExclamation);
    ShowMessage(EuroBackupFirstMessage(), kButtonsOk, kIconInformation);
}

void CloseMainWindow()
{
    EndVehicleUse();
}

// --- Texts -------------------------------------------------------------------------

std::string NoDataFolderMessage()
{
    return "Odavo heeft geen map gevonden om de gegevens in te plaatsen. U dient deze nu te selecteren.";
}

std::string LastFolderInvalidMessage()
{
    return "De laatst gebruikte map is niet gevonden of is niet meer geldig. Klik op OK om een map te selecteren.";
}

std::string VersionAgeMessage()
{
    return "Uw huidige Odavo versie is meer dan 180 dagen oud. \r\n\r\n"
           "Omdat er geregeld nieuwe updates worden uitgebracht waarin mogelijke fouten zijn opgelost of nieuwe "
           "functies zijn toegevoegd, wordt u aangeraden te controleren of er een nieuwere versie beschikbaar "
           "is.\r\n\r\nKlik daarvoor op Help > Odavo op internet > Update informatie.";
}

std::string EuroChangeoverMessage()
{
    return "In verband met de Euro zal uw administratie nu worden geconverteerd. \r\n\r\n"
           "Voordat Odavo de conversie zal uitvoeren wordt u aangeraden eerst een back-up te maken. Daarom wordt "
           "nu geen voertuig geladen.\r\n\r\n"
           "Maak nu eerst een back-up van alle voertuigen (via Bestand > Beheer > Back-up). Als u vervolgens "
           "weer een voertuig activeert, zullen de gegevens van het voertuig automatisch worden geconverteerd.";
}

std::string EuroBackupFirstMessage()
{
    return "Maak nu eerst een back-up via Bestand > Beheer > Back-up, voordat u een voertuig activeert.";
}

std::string StartFailureMessage(long errorNumber, const std::string& description)
{
    std::string text = std::string("Er is een fout opgetreden bij het starten van ") + kProductTitle +
                       " die niet intern afgehandeld kan worden. Het programma wordt afgesloten.";
    if (errorNumber != 0)
        text += "\r\n\r\nFout: " + description + " (nr. " + std::to_string(errorNumber) + ").";
    return text + "\r\n\r\nEr is een foutenlogboek bewaard in:\r\n" + logFileText();
}

std::string LoadFailureMessage(long errorNumber, const std::string& description)
{
    std::string text = std::string("Er is een fout opgetreden bij het starten van ") + kProductTitle +
                       ". Het programma wordt afgesloten.\r\n\r\n";
    if (errorNumber > 0)
        text += "Fout: " + description + " (nr. " + std::to_string(errorNumber) + ").\r\n\r\n";
    return text + "Er is een foutenlogboek bewaard in:\r\n" + logFileText();
}

std::string OutputFolderErrorMessage()
{
    return "Er is een fout opgetreden bij het zoeken naar de uitvoermap.\r\n\r\n"
           "Odavo heeft de onjuiste informatie verwijderd. U kunt Odavo opnieuw starten.";
}

std::string LoadCarLogText(const std::string& folder, const std::string& vehicle)
{
    return "-loadcar: [" + folder + "][" + vehicle + "]";
}

std::string LoadCarMissingLogText(const std::string& rest)
{
    return "-loadcar parameter niet gevonden: [" + rest + "]";
}

}  // namespace odavo
