/*
 * Helpers that the layout conversions share: reading a stored revision number, reading and writing
 * a vehicle's Version value, and a reminders marker in the trip backup's convert.ini. The function
 * at the end connects the conversions to the opening of a vehicle. Each of the three marker
 * functions works on the same kmr.422/convert.ini path that progressFile builds from the vehicle
 * folder.
 */
#include "store/conversions.h"

#include "foundation/ini_file.h"
#include "foundation/version.h"
#include "store/open_vehicle.h"
#include "store/reminder_conversion.h"
#include "store/trip_conversion.h"
#include "store/vehicle_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace odavo {
namespace fs = std::filesystem;

namespace {

fs::path progressFile(const fs::path& vehicleFolder)
{
    return vehicleFolder / kTripBackupFolder / kTripProgressFile;
}

}  // namespace

// Only spaces are skipped, not tabs. Example: "  -12.5kg" skips the blanks, takes the sign, builds
// 12, adds 0.5 and returns -12.5. "-", "+" or " ." on its own has no digit and gives nullopt,
// while ".5" gives 0.5.
std::optional<double> LeadingNumber(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+')
        negative = text[i++] == '-';
    double value = 0.0;
    bool digit = false;
    // The loop's increment sets digit, so it turns true only once a digit has been consumed; the
    // fraction loop below does the same.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digit = true)
        value = value * 10.0 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10.0, digit = true)
            value += (text[i] - '0') * scale;
    }
    if (!digit)
        return std::nullopt;
    return negative ? -value : value;
}

// The value cannot be NaN, because LeadingNumber only adds to or multiplies what it builds, and an
// infinite value stays infinite.
std::int16_t RevisionNumberFromText(std::string_view text)
{
    std::optional<double> value = LeadingNumber(text);
    if (!value)
        return 0;
    // An infinite value clamps like any other out-of-range one.
    double rounded = std::nearbyint(*value);
    constexpr double kMax = std::numeric_limits<std::int16_t>::max();
    constexpr double kMin = std::numeric_limits<std::int16_t>::min();
    // The clamp happens in double before the cast, so 40000 becomes 32767 and -1e300 becomes
    // -32768 instead of overflowing the conversion.
    return static_cast<std::int16_t>(std::clamp(rounded, kMin, kMax));
}

std::string ProgramRevisionText()
{
    return std::to_string(kVersionRevision);
}

std::string StoredVehicleVersion(const fs::path& dataFolder, const std::string& name)
{
    return ReadVehicleValue(VehicleIniPath(dataFolder, name), vehicle_key::kGeneral, vehicle_key::kVersion, "");
}

bool WriteProgramRevision(const fs::path& dataFolder, const std::string& name)
{
    return WriteVehicleValue(VehicleIniPath(dataFolder, name), vehicle_key::kGeneral, vehicle_key::kVersion,
                             ProgramRevisionText());
}

// The marker counts as pending only when it reads exactly "fail"; a missing file or key gives the
// empty default and so is not pending.
bool RemindersConversionPending(const fs::path& vehicleFolder)
{
    return ReadIni(kProgressConversion, kProgressReminders, "", progressFile(vehicleFolder)) == kProgressFail;
}

bool MarkRemindersConversionPending(const fs::path& vehicleFolder)
{
    return WriteIni(kProgressConversion, kProgressReminders, kProgressFail, progressFile(vehicleFolder));
}

// "success" is written only over an existing "fail", so a folder that never had the marker gets no
// entry in convert.ini.
void MarkRemindersConversionDone(const fs::path& vehicleFolder)
{
    if (RemindersConversionPending(vehicleFolder))
        WriteIni(kProgressConversion, kProgressReminders, kProgressSuccess, progressFile(vehicleFolder));
}

// The hooks start from the current set, so hooks installed elsewhere survive; only the two
// conversion members are replaced by lambdas that call the conversion functions.
void InstallConversionHooks()
{
    VehicleOpenHooks hooks = CurrentVehicleOpenHooks();
    hooks.convertTripLog = [] { return ConvertTripLog(); };
    hooks.convertReminders = [](const fs::path& dataFolder, const std::string& name) {
        return ConvertReminders(dataFolder, name);
    };
    SetVehicleOpenHooks(std::move(hooks));
}

}  // namespace odavo
