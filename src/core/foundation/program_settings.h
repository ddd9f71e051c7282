#pragma once

#include "foundation/settings.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The program-wide settings: their keys, the values the first start writes,
// and the readers that turn stored texts into what the program acts on.

// How a key gets its value on the first start.
enum class FirstRunValue {
    None,            // not written
    Fixed,           // the text in the table
    ProgramVersion,  // VersionText()
    Currency,        // FirstRunCurrency(this year)
    BackupFolder,    // the program folder + "Backup"
    ByStartUp,       // written by the start-up itself after the defaults step (VersionUpdate)
};

struct ProgramSettingKey {
    std::string_view section;  // "Settings" or "Graph"
    std::string_view key;
    FirstRunValue firstRun = FirstRunValue::None;
    std::string_view fixedValue;  // for FirstRunValue::Fixed
};

// Every named key of the sections "Settings" and "Graph", in a fixed order.
std::span<const ProgramSettingKey> ProgramSettingKeys();

// "Msg_" + revision + "_update": the age reminder was shown for it.
std::string VersionReminderKey(int revision);

// --- Readers ---------------------------------------------------------------
// Each comes as a pure function of the stored text and as a reader of the
// stored setting. Numbers are read as SettingWholeNumber reads them.

// VerifyKm: months the odometer check searches, 1..12; 0 (off) otherwise.
int VerifyKmFromText(std::string_view text);
int VerifyKmSetting();
// VerifyFuelUse: consumption tolerance in percent, 1..50; 0 (off) otherwise.
int VerifyFuelUseFromText(std::string_view text);
int VerifyFuelUseSetting();
// VerifyOldData: months after which a date is too old, 0..12; 0 (off) when
// absent or not a number; 2 when below 0 or above 12. The same reading as
// VerifyOldDataLimit (foundation/dates.h), which the entry-date check uses.
int VerifyOldDataFromText(std::string_view text);
int VerifyOldDataSetting();

// Yes/no settings are compared exactly: "yes" is yes, "no" is no.
bool SettingIsYes(const std::string& key);  // only "yes" (Toolbar)
bool SettingIsNo(const std::string& key);   // only "no" (VerifyDate, SplashScreen, StatusBar ...)

// --- First start -----------------------------------------------------------

// No Version value: the program has not run for this user yet.
bool IsFirstRun();

// "EUR" from 2002 on, "NLG" before.
std::string FirstRunCurrency(int year);

// The values the defaults step writes, in table order, for today (clock)
// and the program folder.
std::vector<OdavoValue> FirstRunDefaults();

// Writes FirstRunDefaults() in one replacement of the settings file.
bool WriteFirstRunDefaults();

// Writes Version = major.minor.revision and ActiveCar = the trimmed name of
// the active vehicle, or "" when none is active ("Onbekend"/"ONBEKEND").
bool SaveVersionAndActiveVehicle(const std::string& activeVehicleName);

// --- Odavo.ini in the program folder ---------------------------------------
// Section "Backup": CarFolder and CurrentVehicle, the start-up fall-back.
inline constexpr const char* kOdavoIniSection = "Backup";
std::string ReadOdavoIniBackup(const std::string& key);
bool WriteOdavoIniBackup(const std::string& key, const std::string& value);

}  // namespace odavo
