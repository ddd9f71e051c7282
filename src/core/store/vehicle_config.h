#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The vehicle configuration file N.ini: sections and keys as stored.
namespace vehicle_key {
inline constexpr const char* kGeneral = "general";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kAdvanced = "advanced";
inline constexpr const char* kStatistics = "statistics";

// general
inline constexpr const char* kVersion = "Version";
inline constexpr const char* kIdent = "Ident";
inline constexpr const char* kDescription = "Description";
inline constexpr const char* kLicencePlate = "Licenceplate";
inline constexpr const char* kOwner = "Owner";
inline constexpr const char* kCommonDriver = "CommonDriver";
inline constexpr const char* kCloseDate = "CloseDate";
inline constexpr const char* kPlatform = "Platform";
inline constexpr const char* kEuro = "Euro";
// settings
inline constexpr const char* kTankVolume = "Tankvolume";
inline constexpr const char* kFuelType = "Fueltype";
inline constexpr const char* kBusiness = "Business";
inline constexpr const char* kDistance = "Distance";
inline constexpr const char* kRemoteAdministration = "RemoteAdministration";
inline constexpr const char* kHomeTariff = "Thuistarief";  // EUR per kWh charged at home
// advanced
inline constexpr const char* kUsePrecedingEntry = "UsePrecedingEntry";
inline constexpr const char* kCurrentMonthInGraph = "CurrentMonthInGraph";
inline constexpr const char* kShortkeyEnabled = "ShortkeyEnabled";
inline constexpr const char* kShortkeyString = "ShortkeyString";
inline constexpr const char* kBrand = "Brand";
inline constexpr const char* kType = "Type";
inline constexpr const char* kColor = "Color";
inline constexpr const char* kDoors = "Doors";
inline constexpr const char* kWheels = "Wheels";
inline constexpr const char* kCylinders = "Cylinders";
inline constexpr const char* kWheelbase = "Wheelbase";
inline constexpr const char* kEmptyMass = "EmptyMass";
inline constexpr const char* kBpm = "BPM";
inline constexpr const char* kIdNumber = "IDNumber";
inline constexpr const char* kIdNumberPos = "IDNumberPos";
inline constexpr const char* kCarReleaseDate = "CarReleaseDate";
inline constexpr const char* kInfoReleaseDate = "InfoReleaseDate";
inline constexpr const char* kInfoType = "InfoType";
inline constexpr const char* kInfoFile = "InfoFile";
inline constexpr const char* kCatalogueValue = "Cataloguswaarde";
// statistics
inline constexpr const char* kDateCreated = "DateCreated";
inline constexpr const char* kTimeCreated = "TimeCreated";
inline constexpr const char* kDateModified = "DateModified";
inline constexpr const char* kTimeModified = "TimeModified";
inline constexpr const char* kLastUser = "LastUser";
inline constexpr const char* kModificationTime = "ModificationTime";
}  // namespace vehicle_key

inline constexpr const char* kYes = "yes";
inline constexpr const char* kNo = "no";
inline constexpr const char* kNone = "none";
inline constexpr std::int16_t kDefaultTankVolume = 99;

// Paths. The data folder's vehicle folder N holds N.ini; a configuration whose
// name differs only in letter case (data copied from another system) is found
// too. The no-argument forms use the active vehicle.
std::filesystem::path VehicleFolder(const std::filesystem::path& dataFolder, const std::string& name);
std::filesystem::path VehicleIniPath(const std::filesystem::path& dataFolder, const std::string& name);
std::filesystem::path VehicleFolder();
std::filesystem::path VehicleIniPath();

// Raw access to one key of a configuration file (value trimmed; `def` when the
// file or key is missing). WriteVehicleValue returns false when it failed.
std::string ReadVehicleValue(const std::filesystem::path& iniFile, const std::string& section,
                             const std::string& key, const std::string& def = {});
bool WriteVehicleValue(const std::filesystem::path& iniFile, const std::string& section,
                       const std::string& key, const std::string& value);

// A whole number read from configuration text: leading blanks ignored, then
// digits (an optional "-" first); trailing text ignored as the old reader
// did. nullopt when there are no digits or the value lies outside min..max,
// so a damaged value can never overflow.
std::optional<long> ParseConfigNumber(std::string_view text, long min, long max);

// Accessors, each on a configuration file; a missing file or key gives the
// read default. The no-argument forms use the active vehicle.
std::int16_t TankVolume(const std::filesystem::path& iniFile);
// "Benzine", "Diesel", "LPG", "Elektrisch" or "Plug-in hybride" (vehicle_energy.h).
std::string FuelType(const std::filesystem::path& iniFile);
// The `Fueltype` text as stored ("Benzine" when missing), also one that this
// program does not know and FuelType reads as petrol: for files that give
// the vehicle's energy back as the configuration names it.
std::string StoredFuelType(const std::filesystem::path& iniFile);
bool IsBusinessVehicle(const std::filesystem::path& iniFile);
bool UsesMiles(const std::filesystem::path& iniFile);
bool UsesPrecedingEntry(const std::filesystem::path& iniFile);
bool ShowsCurrentMonthInGraph(const std::filesystem::path& iniFile);
bool IsRemoteAdministration(const std::filesystem::path& iniFile);
bool IsEuroVehicle(const std::filesystem::path& iniFile);
// `Ident` as slot number: 1..31999, else 0 (no slot).
std::int16_t VehicleSlot(const std::filesystem::path& iniFile);
// `Version`: the revision that wrote the data; 0 when absent or not a number.
long VehicleDataRevision(const std::filesystem::path& iniFile);
// `Thuistarief` ("." as decimal point); 0 when missing, not a number or not above 0.
float HomeTariff(const std::filesystem::path& iniFile);
// A typed home tariff as it is stored: "," taken as the decimal point and
// blanks trimmed; "" when nothing was typed; nullopt when it is no amount
// (the caller shows InvalidHomeTariffMessage).
std::optional<std::string> HomeTariffText(std::string_view typed);
std::string InvalidHomeTariffMessage();
// The standard place for refuellings, empty when none is set.
std::string StandardPlace(const std::filesystem::path& iniFile);

std::int16_t TankVolume();
std::string FuelType();
bool IsBusinessVehicle();
bool UsesMiles();
bool UsesPrecedingEntry();
bool ShowsCurrentMonthInGraph();

// Writes Description, Licenceplate and Owner of the active vehicle into its
// configuration file (created when missing).
bool WriteVehicleIdentity();
// The same into a given configuration file.
bool WriteVehicleIdentity(const std::filesystem::path& iniFile, const std::string& description,
                          const std::string& licencePlate, const std::string& owner);

}  // namespace odavo
