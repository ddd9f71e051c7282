#include "store/open_vehicle.h"

#include "foundation/atomic_file.h"
#include "foundation/clock.h"
#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/program_end.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/units.h"
#include "foundation/version.h"
#include "store/vehicle_lock.h"
#include "store/old_records.h"
#include "store/vehicle_config.h"
#include "store/vehicle_energy.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;
namespace key = vehicle_key;

namespace {

VehicleOpenHooks& hooks()
{
    static VehicleOpenHooks h;
    return h;
}

// Where a failing step of the opening stops: the error report's number and text.
struct OpenFailure {
    long number = 0;
    std::string description;
};

// Error numbers the report shows, as the file errors were numbered before.
constexpr long kFileNotFoundError = 53;
constexpr long kFileAccessError = 75;
constexpr int kOpenVehicleLocation = 41;

std::string trimmedText(std::string_view text)
{
    return std::string(TrimmedView(text, std::string_view(" \t\0", 3)));
}

// "hh:mm:ss" to seconds of the day; nullopt for anything else.
std::optional<long> secondsOfDay(std::string_view text)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return std::nullopt;
    auto h = ParseConfigNumber(text.substr(0, 2), 0, 23);
    auto m = ParseConfigNumber(text.substr(3, 2), 0, 59);
    auto s = ParseConfigNumber(text.substr(6, 2), 0, 59);
    if (!h || !m || !s)
        return std::nullopt;
    return *h * 3600 + *m * 60 + *s;
}

// A real calendar date within the years the program handles (four-digit year).
bool isFullRealDate(const DateRecord& d)
{
    return d.year >= 1980 && d.year <= 2079 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.month, d.year);
}

// Step 6: the older binary configuration becomes the INI form. The new file
// replaces the old one in one atomic step, so a failure leaves the old one.
std::optional<OpenFailure> convertLegacyConfiguration(const fs::path& vehicleFolder, const std::string& name,
                                                      const fs::path& configPath, const std::string& bytes)
{
    LegacyVehicleConfigRecord legacy = LegacyVehicleConfigRecord::decode(bytes);
    ActiveVehicleState& active = MutableActiveVehicle();
    active.description = trimmedText(legacy.description);
    active.licencePlate = trimmedText(legacy.licencePlate);
    active.owner = trimmedText(legacy.owner);
    active.tankVolume = legacy.unusedWord0 > 0 ? legacy.unusedWord0 : kDefaultTankVolume;
    DateRecord closeDate = legacy.closeDate;
    closeDate.year = ExpandYear(closeDate.year);
    active.closeDate = (closeDate.day != 0 && isFullRealDate(closeDate)) ? closeDate : DateRecord{};

    IniFile ini;
    ini.setValue(key::kGeneral, key::kDescription, active.description);
    ini.setValue(key::kGeneral, key::kLicencePlate, active.licencePlate);
    ini.setValue(key::kGeneral, key::kOwner, active.owner);
    // The tank volume is read back from the new file, where it is not yet set.
    ini.setValue(key::kSettings, key::kTankVolume, std::to_string(kDefaultTankVolume));
    ini.setValue(key::kSettings, key::kFuelType,
                 FuelTypeText(legacy.mainFuel == 1   ? Energy::Lpg
                              : legacy.mainFuel == 2 ? Energy::Diesel
                                                     : Energy::Petrol));
    ini.setValue(key::kSettings, key::kBusiness, legacy.businessUse == 1 ? kYes : kNo);
    ini.setValue(key::kAdvanced, key::kUsePrecedingEntry, legacy.usePrecedingEntry == 1 ? kYes : kNo);
    ini.setValue(key::kSettings, key::kDistance, legacy.distanceUnit == 1 ? "Mile" : "Kilometer");

    std::optional<fs::path> keyFile;
    if (legacy.defaultPlaceEnabled == 1) {
        keyFile = FindFileIgnoreCase(vehicleFolder, name + ".key");
        std::string place;
        if (keyFile) {
            if (auto keyBytes = ReadFileBytes(*keyFile))
                place = trimmedText(Cp1252ToUtf8(keyBytes->substr(0, 20)));
        }
        ini.setValue(key::kAdvanced, key::kShortkeyEnabled, place.empty() ? kNo : kYes);
        ini.setValue(key::kAdvanced, key::kShortkeyString, place.empty() ? kNone : place);
    }
    ini.setValue(key::kAdvanced, key::kCurrentMonthInGraph, legacy.currentMonthInGraph == 0 ? kYes : kNo);
    // The closing date goes along; dropping it would reopen a closed vehicle.
    if (active.closeDate.day != 0)
        ini.setValue(key::kGeneral, key::kCloseDate, DateRecordToStorageText(active.closeDate));
    int slot = FindFreeVehicleSlot();
    ini.setValue(key::kGeneral, key::kIdent, std::to_string(slot > 0 ? slot : 0));

    std::string error;
    if (!ini.save(configPath, &error))
        return OpenFailure{kFileAccessError, error.empty() ? "Het configuratiebestand kan niet worden geschreven."
                                                           : error};
    WriteLogEntry(kLogInformation, 0, "Configuratie van voertuig omgezet naar INI: " + configPath.string());

    std::error_code ec;
    if (keyFile)
        fs::remove(*keyFile, ec);
    if (auto report = FindFileIgnoreCase(vehicleFolder, "report.dtb"))
        fs::remove(*report, ec);
    return std::nullopt;
}

}  // namespace

CloseDateCheck CheckCloseDateText(const std::string& text)
{
    CloseDateCheck check;
    if (text.empty() || text == kNone) {
        check.none = true;
        return check;
    }
    // Text that is no date at all is reported as it stands, never read as the
    // fall-back date (which would close the vehicle in 1980).
    check.shown = text;
    if (auto parsed = ParseDateText(text, "/", true, {})) {
        DateRecord date = *parsed;
        date.year = ExpandYear(date.year);
        DateRecord two = date;
        two.year = ShortYear(date.year);
        // Shown and checked in one field order, so a missing DateFormat
        // setting cannot make every closing date look invalid.
        std::string pattern = CurrentDateFormat();
        if (!IsKnownDateFormat(pattern))
            pattern = kDateFormats[0];
        check.shown = DateRecordToDisplayText(two, LocaleDateSeparator(), pattern);
        if (IsValidDateText(check.shown, LocaleDateSeparator(), pattern) && date.day != 0)
            check.date = date;
    }
    return check;
}

namespace {

// Step 7: identity and closing date from the INI form.
void readIniConfiguration(const fs::path& configPath)
{
    ActiveVehicleState& active = MutableActiveVehicle();
    auto orUnknown = [](std::string text) { return text.empty() ? std::string(kUnknownText) : text; };
    active.description = orUnknown(ReadVehicleValue(configPath, key::kGeneral, key::kDescription, kUnknownText));
    active.licencePlate = orUnknown(ReadVehicleValue(configPath, key::kGeneral, key::kLicencePlate, kUnknownText));
    active.owner = orUnknown(ReadVehicleValue(configPath, key::kGeneral, key::kOwner, ""));
    active.tankVolume = TankVolume(configPath);
    active.closeDate = DateRecord{};

    const std::string text = ReadVehicleValue(configPath, key::kGeneral, key::kCloseDate, kNone);
    const CloseDateCheck check = CheckCloseDateText(text);
    if (check.none)
        return;
    if (check.date) {
        active.closeDate = *check.date;
        return;
    }
    WriteVehicleValue(configPath, key::kGeneral, key::kCloseDate, kNone);
    ShowMessage(InvalidCloseDateMessage(check.shown), kButtonsOk, kIconInformation);
}

// Step 8: the vehicle's slot in the settings tree, claimed anew when its
// Ident is missing, damaged or names a slot of another vehicle.
void assignSlot(const fs::path& configPath, const std::string& name)
{
    std::string ident = ReadVehicleValue(configPath, key::kGeneral, key::kIdent, "0");
    int slot = SlotNumberFromText(ident);
    if (slot > 0 && EqualsIgnoreCase(GetSlotSetting(slot, "CarName"), name))
        return;
    int n = FindFreeVehicleSlot();
    if (n < 1) {
        WriteVehicleValue(configPath, key::kGeneral, key::kIdent, "0");
        return;
    }
    WriteVehicleValue(configPath, key::kGeneral, key::kIdent, std::to_string(n));
    SaveSlotSetting(n, "CarName", name);
}

// The mark that tells other processes this one has the active vehicle open.
struct UseMark {
    fs::path folder;
    FolderUseMark mark;
};

UseMark& useMark()
{
    static UseMark m;
    return m;
}

void releaseUseMark()
{
    useMark() = UseMark{};
}

// Marks the vehicle as open here; tells the user when another process has
// it open too. Opening goes on: every change is made under the vehicle's
// lock, so neither program loses the other's work.
void claimVehicleUse(const fs::path& vehicleFolder, const std::string& name)
{
    std::error_code ec;
    UseMark& current = useMark();
    if (current.mark.held() && fs::equivalent(current.folder, vehicleFolder, ec))
        return;
    releaseUseMark();
    FolderUseMark mark(vehicleFolder);
    if (mark.usedElsewhere()) {
        WriteLogEntry(kLogWarning, 0, "Voertuig is ook elders geopend: " + vehicleFolder.string());
        ShowMessage(VehicleOpenElsewhereMessage(name), kButtonsOk, kIconExclamation);
    }
    current = UseMark{vehicleFolder, std::move(mark)};
}

// Under the vehicle's lock: a change that a killed program left half-done is
// finished, and temporary files it left behind are removed.
void tidyVehicleFolder(const fs::path& vehicleFolder)
{
    VehicleLock lock(vehicleFolder);
    if (lock)
        RemoveStaleTemporaryFiles(vehicleFolder);
}

void forgetVehicleForNextStart()
{
    SaveRegistryOdavoSetting("ActiveCar", "");
    WriteOdavoIniBackup("CurrentVehicle", "");
}

std::optional<OpenFailure> openSteps(const std::string& name, bool& refused)
{
    const fs::path dataFolder = ActiveDataFolder();
    // Step 2.
    const fs::path vehicleFolder = VehicleFolder(dataFolder, name);
    const fs::path configPath = VehicleIniPath(dataFolder, name);

    // Step 3.
    std::error_code ec;
    if (dataFolder.empty() || !fs::is_directory(vehicleFolder, ec)) {
        ShowMessage(MissingVehicleFolderMessage(name), kButtonsOk, kIconInformation);
        refused = true;
        return std::nullopt;
    }
    // Step 4.
    if (!fs::exists(configPath, ec)) {
        ShowMessage(MissingConfigurationMessage(name, configPath.string()), kButtonsOk, kIconInformation);
        refused = true;
        return std::nullopt;
    }
    claimVehicleUse(vehicleFolder, name);
    tidyVehicleFolder(vehicleFolder);
    std::optional<std::string> bytes;
    if (fs::is_regular_file(configPath, ec))
        bytes = ReadFileBytes(configPath);
    if (!bytes)
        return OpenFailure{kFileAccessError, "Het configuratiebestand kan niet worden gelezen."};

    // Step 5.
    if (VehicleDataRevision(configPath) > kVersionRevision) {
        if (ShowMessage(NewerRevisionQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerNo) {
            refused = true;
            return std::nullopt;
        }
    }

    // The settings writes of opening go to disk once per file: steps 8 to 10
    // as one batch, step 12 as another, so the conversions of step 11 and
    // the euro conversion see the files as they stand.
    std::optional<IniWriteBatch> batch;
    const auto commitBatch = [&batch]() -> std::optional<OpenFailure> {
        const bool written = batch->commit();
        batch.reset();
        if (!written)
            return OpenFailure{kFileAccessError, "De instellingen van het voertuig konden niet worden opgeslagen."};
        return std::nullopt;
    };

    // Steps 6 and 7. A file of the old record length is only taken for the
    // binary form when it is not an INI file that happens to have that length.
    if (bytes->size() == LegacyVehicleConfigRecord::kLength &&
        !IniFile::FromBytes(*bytes).hasSection(key::kGeneral)) {
        if (auto failure = convertLegacyConfiguration(vehicleFolder, name, configPath, *bytes))
            return failure;
    } else {
        readIniConfiguration(configPath);
    }
    batch.emplace();

    // Step 8.
    assignSlot(configPath, name);

    // Step 9.
    std::string platform = ReadVehicleValue(configPath, key::kGeneral, key::kPlatform, "");
    if (platform != "2" && platform != "3")
        WriteVehicleValue(configPath, key::kGeneral, key::kPlatform, "2");

    // Step 10.
    MutableActiveVehicle().name = name;

    if (auto failure = commitBatch())
        return failure;

    // Step 11.
    const VehicleOpenHooks& h = hooks();
    bool goOn = h.convertTripLog ? h.convertTripLog() : true;
    if (goOn && h.convertReminders && !ProgramEndRequested())
        goOn = h.convertReminders(dataFolder, name);
    // The session ending the program while a conversion asked is no choice
    // against the vehicle: it stays named for the next start, which goes on
    // where this one stopped.
    if (!goOn || ProgramEndRequested()) {
        if (!ProgramEndRequested())
            forgetVehicleForNextStart();
        refused = true;
        return std::nullopt;
    }

    // Step 12.
    if (!fs::exists(configPath, ec))
        return OpenFailure{kFileNotFoundError, "Het configuratiebestand is verdwenen."};
    batch.emplace();
    if (ReadVehicleValue(configPath, key::kStatistics, key::kDateCreated).empty())
        WriteVehicleValue(configPath, key::kStatistics, key::kDateCreated, TodayStorageText());
    if (ReadVehicleValue(configPath, key::kStatistics, key::kTimeCreated).empty())
        WriteVehicleValue(configPath, key::kStatistics, key::kTimeCreated, TimeOfDayText(Now()));
    StartVehicleUse();
    WriteOdavoIniBackup("CarFolder", dataFolder.string());
    WriteOdavoIniBackup("CurrentVehicle", name);
    AddRecentItem(std::string(kRecentCarsSection), (dataFolder / FormatLicencePlate(name)).string());
    if (auto failure = commitBatch())
        return failure;
    if (!IsEuroVehicle(configPath) && h.convertToEuro)
        h.convertToEuro();
    return std::nullopt;
}

}  // namespace

void SetVehicleOpenHooks(VehicleOpenHooks newHooks)
{
    hooks() = std::move(newHooks);
}

const VehicleOpenHooks& CurrentVehicleOpenHooks()
{
    return hooks();
}

std::string MissingVehicleFolderMessage(const std::string& name)
{
    return "Er zijn geen gegevens gevonden van: " + name +
           "\r\n\r\nU dient een ander voertuig te selecteren of een nieuw voertuig aan te maken.";
}

std::string MissingConfigurationMessage(const std::string& name, const std::string& configPath)
{
    return "Het configuratiebestand van voertuig (" + name + ") in Odavo is niet gevonden: \r\n" + configPath +
           "\r\nU dient een ander voertuig te selecteren of een nieuwe aan te maken.\r\n"
           "Indien alleen het configuratiebestand mist kunt u een nieuw voertuig aanmaken en \r\n"
           "de bestanden van " +
           name + " naar de uitvoermap van het nieuwe voertuig kopi\xC3\xABren. ";
}

std::string NewerRevisionQuestion()
{
    return std::string("Waarschuwing!\r\n\r\n"
                       "Dit voertuig is gemaakt of bewerkt met een nieuwere Odavo versie. "
                       "Daarom is het mogelijk dat gegevens van dit voertuig niet volledig "
                       "of correct worden weergegeven met deze Odavo versie.\r\n\r\n"
                       "Wilt u de gegevens van dit voertuig toch laden?\r\n\r\n"
                       "U wordt aangeraden op Nee te klikken en eerst een nieuwere ") +
           kProductTitle + " versie op te halen via Help > Odavo op internet > Update informatie.";
}

std::string VehicleOpenElsewhereMessage(const std::string& name)
{
    return "Het voertuig " + name +
           " is al geopend in een ander venster van Odavo Lite (of in een ander programma).\r\n\r\n"
           "Wijzigingen worden na elkaar opgeslagen, zodat er niets verloren gaat; een overzicht toont "
           "wijzigingen uit het andere venster pas wanneer het opnieuw wordt opgebouwd.\r\n\r\n"
           "Oplossing:\r\n-Sluit het voertuig in het andere venster als u het daar niet meer gebruikt.";
}

std::string InvalidCloseDateMessage(const std::string& dateText)
{
    return "Er is een ongeldige afsluitdatum gevonden: " + dateText +
           "\r\nDe afsluiting van het voertuig is ongedaan gemaakt.\r\n\r\n"
           "Oplossing:\r\n-U kunt het voertuig opnieuw afsluiten.";
}

std::string OpenErrorText(const std::string& name, const std::string& configPath)
{
    return "Er is een fout opgetreden bij het inlezen van het voertuig.\r\nVoertuig: [" + name +
           "]\r\nPadnaam: " + configPath;
}

OpenVehicleOutcome OpenVehicle(const std::string& name)
{
    // Step 1.
    if (EqualsIgnoreCase(name, kNoVehicleName)) {
        LeaveNoVehicle();
        return OpenVehicleOutcome::NoVehicle;
    }
    // The name becomes a folder name inside the data folder.
    if (!IsValidVehicleName(name)) {
        WriteLogEntry(kLogWarning, 0, "Ongeldige voertuignaam genegeerd: [" + name + "]");
        LeaveNoVehicle();
        return OpenVehicleOutcome::NoVehicle;
    }
    // A caller that did not end the use of the previous vehicle gets it ended here.
    if (IsVehicleActive() && !EqualsIgnoreCase(ActiveVehicle().name, name))
        EndVehicleUse();
    MutableActiveVehicle().name = name;

    bool refused = false;
    std::optional<OpenFailure> failure;
    try {
        failure = openSteps(name, refused);
    } catch (const std::exception& e) {
        failure = OpenFailure{kFileAccessError, e.what()};
    }
    if (failure) {
        // No half-opened vehicle stays active: its older files could otherwise
        // be written in the new layouts.
        std::string configPath = VehicleIniPath(ActiveDataFolder(), name).string();
        WriteLogEntry(kLogError, failure->number,
                      "Fout bij inlezen van voertuig [" + name + "]: " + failure->description);
        ShowErrorReport(kIconInformation, OpenErrorText(name, configPath), kOpenVehicleLocation, failure->number,
                        failure->description, "OpenVehicle");
        LeaveNoVehicle();
        return OpenVehicleOutcome::Failed;
    }
    if (refused) {
        LeaveNoVehicle();
        return OpenVehicleOutcome::NoVehicle;
    }
    return OpenVehicleOutcome::Opened;
}

void LeaveNoVehicle()
{
    EndVehicleUse();
    releaseUseMark();
    ClearActiveVehicleFields();
    // A start the session ended keeps the vehicle named for the next one.
    if (!ProgramEndRequested())
        SaveVersionAndActiveVehicle(ActiveVehicle().name);
}

std::string OperatingSystemUserName()
{
    const char* user = std::getenv("USER");
    if (!user || !*user)
        user = std::getenv("LOGNAME");
    if (!user)
        return {};
    return Utf8Left(user, kMaxVehicleNameLength);
}

void StartVehicleUse()
{
    if (!IsVehicleActive())
        return;
    const fs::path ini = VehicleIniPath();
    WriteVehicleValue(ini, key::kStatistics, key::kDateModified, TodayStorageText());
    WriteVehicleValue(ini, key::kStatistics, key::kTimeModified, TimeOfDayText(Now()));
    WriteVehicleValue(ini, key::kStatistics, key::kLastUser, CapitalizeFirst(OperatingSystemUserName()));
}

void EndVehicleUse()
{
    if (!IsVehicleActive() || !IsValidVehicleName(ActiveVehicle().name))
        return;
    // The use time and the cleared start go to disk as one write.
    IniWriteBatch batch;
    const fs::path ini = VehicleIniPath();
    std::error_code ec;
    if (!fs::is_regular_file(ini, ec))
        return;
    std::string dateText = ReadVehicleValue(ini, key::kStatistics, key::kDateModified);
    std::string timeTextValue = ReadVehicleValue(ini, key::kStatistics, key::kTimeModified);
    if (dateText.empty() || timeTextValue.empty())
        return;
    std::optional<DateRecord> start = ParseDateText(dateText, "/", true, {});
    std::optional<long> startSeconds = secondsOfDay(timeTextValue);
    if (start && startSeconds && start->day != 0) {
        start->year = ExpandYear(start->year);
        LocalTime now = Now();
        DateRecord today{static_cast<std::int16_t>(now.day), static_cast<std::int16_t>(now.month),
                         static_cast<std::int16_t>(now.year)};
        long long elapsed = (static_cast<long long>(DayNumber(today)) - DayNumber(*start)) * 86400LL +
                            (now.hour * 3600L + now.minute * 60L + now.second) - *startSeconds;
        auto total = ParseConfigNumber(ReadVehicleValue(ini, key::kStatistics, key::kModificationTime, "0"), 0,
                                       2147483647L);
        long long sum = (total ? *total : 0) + (elapsed > 0 ? elapsed : 0);
        if (sum > 2147483647LL)
            sum = 2147483647LL;
        WriteVehicleValue(ini, key::kStatistics, key::kModificationTime, std::to_string(sum));
    }
    WriteVehicleValue(ini, key::kStatistics, key::kDateModified, "");
    WriteVehicleValue(ini, key::kStatistics, key::kTimeModified, "");
}

std::string VehicleCaption(const ActiveVehicleState& vehicle)
{
    if (IsNoVehicleName(vehicle.name))
        return kProductTitle;
    std::string caption = std::string(kProductTitle) + " - " + vehicle.description;
    if (vehicle.closeDate.day == 0)
        return caption + " [actief]";
    const DateRecord& d = vehicle.closeDate;
    return caption + " [afgesloten per " +
           DateRecordToString(d.day, d.month, d.year, LocaleDateSeparator(), true, false) + "]";
}

std::string VehicleCaption()
{
    return VehicleCaption(ActiveVehicle());
}

}  // namespace odavo
