/*
 * Locates a vehicle's configuration file and turns its stored keys into typed settings. Each
 * accessor reads one key through ReadVehicleValue, then either compares the text exactly or
 * validates and range-checks it, falling back to a fixed default on anything unexpected. The
 * no-argument forms resolve the path from the active vehicle on every call, so the file is read
 * again each time.
 */
#include "store/vehicle_config.h"

#include "store/vehicle_energy.h"

#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "store/active_vehicle.h"

#include <charconv>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;
namespace key = vehicle_key;

fs::path VehicleFolder(const fs::path& dataFolder, const std::string& name)
{
    return dataFolder / name;
}

fs::path VehicleIniPath(const fs::path& dataFolder, const std::string& name)
{
    fs::path folder = VehicleFolder(dataFolder, name);
    fs::path exact = folder / (name + ".ini");
    // The exact name is tried first, then a case-insensitive search. When both fail, the exact
    // path is returned so a later write creates the file under that name. The error_code overload
    // turns a failing check into a plain miss.
    std::error_code ec;
    if (fs::exists(exact, ec))
        return exact;
    if (auto found = FindFileIgnoreCase(folder, name + ".ini"))
        return *found;
    return exact;
}

fs::path VehicleFolder()
{
    const ActiveVehicleState& v = ActiveVehicle();
    return VehicleFolder(v.dataFolder, v.name);
}

fs::path VehicleIniPath()
{
    const ActiveVehicleState& v = ActiveVehicle();
    return VehicleIniPath(v.dataFolder, v.name);
}

std::string ReadVehicleValue(const fs::path& iniFile, const std::string& section, const std::string& key,
                             const std::string& def)
{
    return ReadIni(section, key, def, iniFile);
}

bool WriteVehicleValue(const fs::path& iniFile, const std::string& section, const std::string& key,
                       const std::string& value)
{
    return WriteIni(section, key, value, iniFile);
}

std::optional<long> ParseConfigNumber(std::string_view text, long min, long max)
{
    // Only spaces and tabs are skipped. from_chars takes a leading "-" but not "+", stops at the
    // first non-digit and reports a value too large for long as an error. Example: " 42abc" with
    // 0..100 gives 42, and "-5" gives nullopt.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    text.remove_prefix(i);
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data())
        return std::nullopt;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::int16_t TankVolume(const fs::path& iniFile)
{
    std::string text = ReadVehicleValue(iniFile, key::kSettings, key::kTankVolume, "99");
    // All digits and above 0; anything else (45.5, 0, abc, empty) is the default.
    if (text.empty() || !IsDigitsText(text))
        return kDefaultTankVolume;
    // The 1..32767 range keeps the cast to int16 from wrapping: "70000" passes IsDigitsText but
    // gives nullopt and so 99.
    auto value = ParseConfigNumber(text, 1, 32767);
    return value ? static_cast<std::int16_t>(*value) : kDefaultTankVolume;
}

std::string FuelType(const fs::path& iniFile)
{
    // Routing through the Energy mapping turns any unknown stored text into "Benzine".
    return FuelTypeText(EnergyOfFuelType(StoredFuelType(iniFile)));
}

std::string StoredFuelType(const fs::path& iniFile)
{
    return ReadVehicleValue(iniFile, key::kSettings, key::kFuelType, kFuelTypePetrol);
}

float HomeTariff(const fs::path& iniFile)
{
    const std::string text = ReadVehicleValue(iniFile, key::kSettings, key::kHomeTariff);
    if (text.empty() || !IsDecimalText(text))
        return 0.0f;
    const float tariff = ReadNumber(text);
    // Both bounds are exclusive: "0.30" gives 0.30, while "0" and "1000" both give 0.
    return tariff > 0.0f && tariff < 1000.0f ? tariff : 0.0f;
}

std::optional<std::string> HomeTariffText(std::string_view typed)
{
    std::string text = NormalizeDecimalComma(typed);
    const std::size_t b = text.find_first_not_of(" \t");
    // An all-blank entry gives an empty string, meaning no tariff, rather than nullopt.
    if (b == std::string::npos)
        return std::string();
    text = text.substr(b, text.find_last_not_of(" \t") - b + 1);
    // Only the upper bound is checked here, so "0" is stored as typed and HomeTariff later reads
    // it as 0. Example: " 0,30 " becomes "0.30".
    if (!IsDecimalText(text) || !(ReadNumber(text) < 1000.0f))
        return std::nullopt;
    return text;
}

std::string InvalidHomeTariffMessage()
{
    return "Het ingevoerde thuistarief is ongeldig.\r\n\r\nOplossing:\r\n-Voer het bedrag per kWh in, "
           "bijvoorbeeld 0,30.";
}

bool IsBusinessVehicle(const fs::path& iniFile)
{
    // Flags are exact, case-sensitive matches: only "yes" counts, so "Yes" or a missing key reads
    // as false.
    return ReadVehicleValue(iniFile, key::kSettings, key::kBusiness, kNo) == kYes;
}

bool UsesMiles(const fs::path& iniFile)
{
    return ReadVehicleValue(iniFile, key::kSettings, key::kDistance, "Kilometer") == "Mile";
}

bool UsesPrecedingEntry(const fs::path& iniFile)
{
    return ReadVehicleValue(iniFile, key::kAdvanced, key::kUsePrecedingEntry, kNo) == kYes;
}

bool ShowsCurrentMonthInGraph(const fs::path& iniFile)
{
    return ReadVehicleValue(iniFile, key::kAdvanced, key::kCurrentMonthInGraph, kNo) == kYes;
}

bool IsRemoteAdministration(const fs::path& iniFile)
{
    // Unlike the other flags, this one compares with "true", not "yes".
    return ReadVehicleValue(iniFile, key::kSettings, key::kRemoteAdministration) == "true";
}

bool IsEuroVehicle(const fs::path& iniFile)
{
    return ReadVehicleValue(iniFile, key::kGeneral, key::kEuro) == kYes;
}

std::int16_t VehicleSlot(const fs::path& iniFile)
{
    return static_cast<std::int16_t>(SlotNumberFromText(ReadVehicleValue(iniFile, key::kGeneral, key::kIdent, "0")));
}

long VehicleDataRevision(const fs::path& iniFile)
{
    // A negative, damaged or missing Version reads as 0, the lowest revision.
    auto value = ParseConfigNumber(ReadVehicleValue(iniFile, key::kGeneral, key::kVersion, "0"), 0, 2147483647L);
    return value ? *value : 0;
}

std::string StandardPlace(const fs::path& iniFile)
{
    // A place is returned only when ShortkeyEnabled is "yes"; a stored "none" and a missing key
    // both give an empty string.
    if (ReadVehicleValue(iniFile, key::kAdvanced, key::kShortkeyEnabled, kNo) != kYes)
        return {};
    std::string place = ReadVehicleValue(iniFile, key::kAdvanced, key::kShortkeyString, kNone);
    return place == kNone ? std::string() : place;
}

std::int16_t TankVolume() { return TankVolume(VehicleIniPath()); }
std::string FuelType() { return FuelType(VehicleIniPath()); }
bool IsBusinessVehicle() { return IsBusinessVehicle(VehicleIniPath()); }
bool UsesMiles() { return UsesMiles(VehicleIniPath()); }
bool UsesPrecedingEntry() { return UsesPrecedingEntry(VehicleIniPath()); }
bool ShowsCurrentMonthInGraph() { return ShowsCurrentMonthInGraph(VehicleIniPath()); }

bool WriteVehicleIdentity(const fs::path& iniFile, const std::string& description,
                          const std::string& licencePlate, const std::string& owner)
{
    // Each write runs even when an earlier one failed, because the call stands before && ok; the
    // result is true only when all three succeeded.
    bool ok = WriteVehicleValue(iniFile, key::kGeneral, key::kDescription, description);
    ok = WriteVehicleValue(iniFile, key::kGeneral, key::kLicencePlate, licencePlate) && ok;
    ok = WriteVehicleValue(iniFile, key::kGeneral, key::kOwner, owner) && ok;
    return ok;
}

bool WriteVehicleIdentity()
{
    const ActiveVehicleState& v = ActiveVehicle();
    // Without an active vehicle nothing is written and false is returned.
    if (!IsVehicleActive())
        return false;
    return WriteVehicleIdentity(VehicleIniPath(), v.description, v.licencePlate, v.owner);
}

}  // namespace odavo
