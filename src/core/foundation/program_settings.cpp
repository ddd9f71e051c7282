/*
 * Describes every program setting key in one table and builds from it the values a first start
 * writes. The remaining functions read single settings through GetRegistryOdavoSetting and turn
 * their texts into numbers or yes/no answers. FirstRunDefaults walks the table in order and fills
 * each key by its FirstRunValue, leaving out keys the first start does not write.
 * WriteFirstRunDefaults stores that list in one SaveOdavoValues call. The Odavo.ini helpers use
 * the Backup section of the INI file in the program folder, not the settings tree.
 */
#include "foundation/program_settings.h"

#include "foundation/clock.h"
#include "foundation/dates.h"
#include "foundation/ini_file.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "foundation/version.h"

#include <array>
#include <optional>

namespace odavo {
namespace {

using F = FirstRunValue;

// Table order is both the order ProgramSettingKeys exposes and the order FirstRunDefaults writes
// in; fixedValue is read only for Fixed rows, so the other rows leave it empty.
constexpr std::array kKeys = {
    ProgramSettingKey{"Settings", "Version", F::ProgramVersion, ""},
    ProgramSettingKey{"Settings", "VersionUpdate", F::ByStartUp, ""},
    ProgramSettingKey{"Settings", "ActiveCar", F::Fixed, ""},
    ProgramSettingKey{"Settings", "CarFolder", F::None, ""},
    ProgramSettingKey{"Settings", "Toolbar", F::Fixed, "yes"},
    ProgramSettingKey{"Settings", "StatusBar", F::None, ""},
    ProgramSettingKey{"Settings", "SplashScreen", F::Fixed, "yes"},
    ProgramSettingKey{"Settings", "DateFormat", F::Fixed, "dd/MM/yy"},
    ProgramSettingKey{"Settings", "VerifyFuelUse", F::Fixed, "20"},
    ProgramSettingKey{"Settings", "VerifyKm", F::Fixed, "2"},
    ProgramSettingKey{"Settings", "VerifyMaxFuelQuantity", F::Fixed, "yes"},
    ProgramSettingKey{"Settings", "VerifyDate", F::Fixed, "yes"},
    ProgramSettingKey{"Settings", "VerifyOldData", F::None, ""},
    ProgramSettingKey{"Settings", "Currency", F::Currency, ""},
    ProgramSettingKey{"Settings", "OldCurrency", F::None, ""},
    ProgramSettingKey{"Settings", "InterpretFuelCostsAs", F::None, ""},
    ProgramSettingKey{"Settings", "BackupFolder", F::BackupFolder, ""},
    ProgramSettingKey{"Settings", "Backup", F::None, ""},
    ProgramSettingKey{"Settings", "AutoBackup", F::None, ""},
    ProgramSettingKey{"Settings", "BackupInterval", F::None, ""},
    ProgramSettingKey{"Settings", "NextBackup", F::None, ""},
    ProgramSettingKey{"Settings", "LastBackup", F::None, ""},
    ProgramSettingKey{"Settings", "RecordChangeWarning", F::Fixed, "yes"},
    ProgramSettingKey{"Settings", "ShowBoekwaarden", F::None, ""},
    ProgramSettingKey{"Settings", "WindowPositions", F::None, ""},
    ProgramSettingKey{"Settings", "AutoReport", F::None, ""},
    ProgramSettingKey{"Settings", "AutoReportType", F::None, ""},
    ProgramSettingKey{"Settings", "ListViewGridLines", F::None, ""},
    ProgramSettingKey{"Settings", "ReportTotalTrailer", F::None, ""},
    ProgramSettingKey{"Settings", "ReportType", F::None, ""},
    ProgramSettingKey{"Settings", "KmRegDisplayMode", F::None, ""},
    ProgramSettingKey{"Settings", "PeriodicDisplayMode", F::None, ""},
    ProgramSettingKey{"Settings", "PrintDialog", F::None, ""},
    ProgramSettingKey{"Settings", "PrintToFile", F::None, ""},
    ProgramSettingKey{"Settings", "Printer", F::None, ""},
    ProgramSettingKey{"Settings", "UseWinDefPrinter", F::None, ""},
    ProgramSettingKey{"Settings", "WinDefPrinter", F::None, ""},
    ProgramSettingKey{"Settings", "LeftMarginPortrait", F::None, ""},
    ProgramSettingKey{"Settings", "LeftMarginLandscape", F::None, ""},
    ProgramSettingKey{"Settings", "LeftMarginFile", F::None, ""},
    ProgramSettingKey{"Settings", "CharsPerLinePortrait", F::None, ""},
    ProgramSettingKey{"Settings", "CharsPerLineLandscape", F::None, ""},
    ProgramSettingKey{"Settings", "CharsPerLineFile", F::None, ""},
    ProgramSettingKey{"Settings", "LinesPerPagePortrait", F::None, ""},
    ProgramSettingKey{"Settings", "LinesPerPageLandscape", F::None, ""},
    ProgramSettingKey{"Settings", "NoAutoModifyMsg", F::None, ""},
    ProgramSettingKey{"Settings", "AutoKMStand", F::None, ""},
    ProgramSettingKey{"Settings", "UpdateMRUs", F::None, ""},
    ProgramSettingKey{"Settings", "FuelUseDagTeller", F::None, ""},
    ProgramSettingKey{"Settings", "AutoReminders", F::None, ""},
    ProgramSettingKey{"Settings", "RemoveExportData", F::None, ""},
    ProgramSettingKey{"Settings", "BeheerShortName", F::None, ""},
    ProgramSettingKey{"Settings", "BeheerDescription", F::None, ""},
    ProgramSettingKey{"Settings", "BeheerLicencePlate", F::None, ""},
    ProgramSettingKey{"Settings", "BeheerOwner", F::None, ""},
    ProgramSettingKey{"Graph", "Colour", F::Fixed, "yes"},
    ProgramSettingKey{"Graph", "Range", F::Fixed, "auto"},
    ProgramSettingKey{"Graph", "Round", F::Fixed, "yes"},
    ProgramSettingKey{"Graph", "HGrid", F::Fixed, "yes"},
    ProgramSettingKey{"Graph", "VGrid", F::None, ""},
    ProgramSettingKey{"Graph", "GraphInterval", F::None, ""},
    ProgramSettingKey{"Graph", "GraphMaxYAxis", F::None, ""},
    ProgramSettingKey{"Graph", "GraphProgressBar", F::None, ""},
};

// Returns 0 for text SettingWholeNumber does not accept, the number when it lies in low..high, and
// `outside` otherwise. With 1, 12 and 0, "3" gives 3, "15" gives 0 and "x" gives 0. That reader
// ignores trailing text, so "5 km" gives 5.
int inRangeOr(std::string_view text, long long low, long long high, int outside)
{
    std::optional<long long> n = SettingWholeNumber(text);
    if (!n)
        return 0;
    return (*n >= low && *n <= high) ? static_cast<int>(*n) : outside;
}

}  // namespace

std::span<const ProgramSettingKey> ProgramSettingKeys()
{
    return kKeys;
}

std::string VersionReminderKey(int revision)
{
    return "Msg_" + std::to_string(revision) + "_update";
}

int VerifyKmFromText(std::string_view text)
{
    // An out-of-range value such as "13" and an unreadable one both come out as 0, the check
    // switched off.
    return inRangeOr(text, 1, 12, 0);
}

int VerifyKmSetting()
{
    return VerifyKmFromText(GetRegistryOdavoSetting("VerifyKm"));
}

int VerifyFuelUseFromText(std::string_view text)
{
    // Same rule with the range 1..50: "20" gives 20 and "60" gives 0.
    return inRangeOr(text, 1, 50, 0);
}

int VerifyFuelUseSetting()
{
    return VerifyFuelUseFromText(GetRegistryOdavoSetting("VerifyFuelUse"));
}

int VerifyOldDataFromText(std::string_view text)
{
    // The entry-date check reads the setting through this same reader, so
    // the options window never shows another limit than the one applied.
    return VerifyOldDataLimit(text);
}

int VerifyOldDataSetting()
{
    return VerifyOldDataFromText(GetRegistryOdavoSetting("VerifyOldData"));
}

// The comparison is exact and case-sensitive, so "Yes" or " yes" is not yes, and an absent value
// reads as "".
bool SettingIsYes(const std::string& key)
{
    return GetRegistryOdavoSetting(key) == "yes";
}

// An absent or empty value is neither yes nor no, so a setting tested this way counts as not "no"
// until it is written.
bool SettingIsNo(const std::string& key)
{
    return GetRegistryOdavoSetting(key) == "no";
}

// An absent key and an empty stored value both read as "", so either one counts as a first run.
bool IsFirstRun()
{
    return GetRegistryOdavoSetting("Version").empty();
}

std::string FirstRunCurrency(int year)
{
    // 2002 gives "EUR" and 2001 gives "NLG".
    return year >= 2002 ? "EUR" : "NLG";
}

std::vector<OdavoValue> FirstRunDefaults()
{
    std::vector<OdavoValue> values;
    for (const ProgramSettingKey& k : kKeys) {
        std::string value;
        // None and ByStartUp rows are skipped entirely, so they add no entry at all rather than an
        // empty value.
        switch (k.firstRun) {
        case F::None:
        case F::ByStartUp:
            continue;
        case F::Fixed:
            value = k.fixedValue;
            break;
        case F::ProgramVersion:
            value = VersionText();
            break;
        case F::Currency:
            // The year comes from the clock at the moment of the call, so the default fits the day
            // the defaults are built.
            value = FirstRunCurrency(Now().year);
            break;
        case F::BackupFolder:
            // The program folder joined with "Backup", converted with string() to the native
            // narrow path form.
            value = (ProgramFolder() / "Backup").string();
            break;
        }
        // Each value keeps its table position, so the write order follows kKeys.
        values.push_back({std::string(k.section), std::string(k.key), std::move(value)});
    }
    return values;
}

bool WriteFirstRunDefaults()
{
    return SaveOdavoValues(FirstRunDefaults());
}

bool SaveVersionAndActiveVehicle(const std::string& activeVehicleName)
{
    // Only surrounding blanks are removed. The two placeholder spellings are matched exactly after
    // trimming, so "onbekend" would be stored as a name.
    std::string name(TrimmedView(activeVehicleName));
    if (name == "Onbekend" || name == "ONBEKEND")
        name.clear();
    // Both values go through one SaveOdavoValues edit, which skips a value already stored and
    // rewrites the file only when one of them differs.
    return SaveOdavoValues({{kSettingsSection, "Version", VersionText()}, {kSettingsSection, "ActiveCar", name}});
}

std::string ReadOdavoIniBackup(const std::string& key)
{
    // An absent key or section yields the "" default passed to ReadIni.
    return ReadIni(kOdavoIniSection, key, "", ProgramIniFile());
}

bool WriteOdavoIniBackup(const std::string& key, const std::string& value)
{
    return WriteIni(kOdavoIniSection, key, value, ProgramIniFile());
}

}  // namespace odavo
