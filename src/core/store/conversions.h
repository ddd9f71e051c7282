#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// What the layout conversions share: the revision thresholds, the way they
// read a vehicle's `Version`, the backup names they leave behind, and the
// connection to the opening of a vehicle.

// The trip log is in the 856-byte layout from this revision on.
inline constexpr int kTripLayoutRevision = 422;
// The reminders are in the 394-byte layout from this revision on.
inline constexpr int kReminderLayoutRevision = 377;

// Names in the vehicle folder.
inline constexpr const char* kTripBackupFolder = "kmr.422";
inline constexpr const char* kTripProgressFile = "convert.ini";
inline constexpr const char* kRemindersFileName = "warnings.dtb";
inline constexpr const char* kRemindersBackupName = "WARNINGS.001";

// convert.ini: sections, keys and values.
inline constexpr const char* kProgressConversion = "conversion";
inline constexpr const char* kProgressFiles = "files";
inline constexpr const char* kProgressBackup = "backup";
inline constexpr const char* kProgressResult = "result";
// Set to "fail" by a trip-log conversion that found the reminders still in
// the 94-byte layout, and to "success" once they are converted: the trip
// conversion raises `Version` past the reminder threshold, so without it the
// reminders would never be converted.
inline constexpr const char* kProgressReminders = "reminders";
inline constexpr const char* kProgressFail = "fail";
inline constexpr const char* kProgressSuccess = "success";

// A number as the older revisions read one from a file: leading blanks, an
// optional sign, digits with an optional "." fraction, the rest ignored.
// nullopt without a digit; many digits give an infinite value.
std::optional<double> LeadingNumber(std::string_view text);

// LeadingNumber of the configuration's revision, rounded half to even and
// kept within 16 bits (a damaged value cannot overflow). 0 when there is no
// digit.
std::int16_t RevisionNumberFromText(std::string_view text);

// The running program's revision as it is written into `Version`.
std::string ProgramRevisionText();

// `Version` of vehicle folder/name's configuration: empty when absent.
std::string StoredVehicleVersion(const std::filesystem::path& dataFolder, const std::string& name);
bool WriteProgramRevision(const std::filesystem::path& dataFolder, const std::string& name);

// The marker above, in the vehicle folder's kmr.422/convert.ini.
bool RemindersConversionPending(const std::filesystem::path& vehicleFolder);
bool MarkRemindersConversionPending(const std::filesystem::path& vehicleFolder);
void MarkRemindersConversionDone(const std::filesystem::path& vehicleFolder);

// Connects ConvertTripLog and ConvertReminders to the opening of a vehicle
// (keeping the other opening hooks as they are). Called once at start-up.
void InstallConversionHooks();

}  // namespace odavo
