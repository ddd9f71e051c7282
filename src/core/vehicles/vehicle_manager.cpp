/*
 * Supports the vehicle manager window: it builds one row per vehicle of a data folder, loads and
 * saves the widths of its four columns, and switches the active vehicle or data folder. Rows are
 * read straight from each vehicle's configuration, with empty values shown as the unknown text.
 * Switching ends the current vehicle's use, sets the new name and saves the active vehicle before
 * opening it.
 */
#include "vehicles/vehicle_manager.h"

#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/units.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_list.h"

#include <system_error>

namespace odavo {
namespace fs = std::filesystem;

namespace {


// Column switches in `Settings`, for the three optional columns.
constexpr const char* kShowShortName = "BeheerShortName";
constexpr const char* kShowLicencePlate = "BeheerLicencePlate";
constexpr const char* kShowOwner = "BeheerOwner";
constexpr const char* kShowDescription = "BeheerDescription";

// The name column is never narrower than kMinNameWidth. Optional columns fall back to
// kDefaultWidth, and the description to 3195 when read back or 3000 when defaults are first
// written.
constexpr int kMinNameWidth = 1000;
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultDescriptionWidth = 3195;
constexpr int kStandardDescriptionWidth = 3000;

std::string lowerAscii(std::string_view text)
{
    // Lowercases ASCII only; bytes outside A..Z, including those of multibyte characters, are left
    // as they are.
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string orUnknown(std::string value)
{
    // Empty values, including a key missing from the configuration, become the unknown text.
    return value.empty() ? std::string(kUnknownText) : value;
}

// A stored width: the whole number its text starts with, 0 when none (so
// "not above 0" covers missing and damaged values alike).
int storedWidth(const char* key)
{
    std::optional<long long> value = SettingWholeNumber(GetRegistryColumnSetting(key));
    // Negative values read as 0 and values above 100000 are capped, so "250000" gives 100000 and
    // "-5" gives 0.
    if (!value || *value < 0)
        return 0;
    return *value > 100000 ? 100000 : static_cast<int>(*value);
}

}  // namespace

std::string ManagerDisplayName(std::string_view folderName)
{
    // The folder name is lowercased before formatting, so "AB12CD" and "ab12cd" show the same.
    return FormatLicencePlate(lowerAscii(folderName));
}

ManagerRow MakeManagerRow(const fs::path& dataFolder, const std::string& name)
{
    const fs::path ini = VehicleIniPath(dataFolder, name);
    ManagerRow row;
    row.name = name;
    row.shortName = ManagerDisplayName(name);
    // The plate is formatted after the unknown substitution, so a missing plate is formatted as
    // the unknown text.
    row.licencePlate = FormatLicencePlate(
        orUnknown(ReadVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kLicencePlate, "")));
    row.owner = orUnknown(ReadVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kOwner, ""));
    row.description = orUnknown(ReadVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kDescription, ""));
    return row;
}

std::vector<ManagerRow> ManagerRows(const fs::path& dataFolder)
{
    std::vector<ManagerRow> rows;
    std::error_code ec;
    // A missing data folder is logged and gives an empty list rather than a failure.
    if (!fs::is_directory(dataFolder, ec)) {
        WriteLogEntry(kLogError, 76, "BHR_ Fout in GC.");
        return rows;
    }
    for (const std::string& name : VehiclesInFolder(dataFolder)) {
        // At most kManagerListLimit rows are built; further vehicles are not listed.
        if (rows.size() >= kManagerListLimit)
            break;
        rows.push_back(MakeManagerRow(dataFolder, name));
    }
    return rows;
}

ManagerColumns LoadManagerColumns()
{
    ManagerColumns columns;
    // Grid lines are on unless the setting is exactly No, so a missing setting shows them.
    columns.gridLines = GetRegistryOdavoSetting("ListViewGridLines") != kNo;

    const bool plate = GetRegistryOdavoSetting(kShowLicencePlate) == kYes;
    const bool owner = GetRegistryOdavoSetting(kShowOwner) == kYes;
    const bool description = GetRegistryOdavoSetting(kShowDescription) == kYes;
    // With no optional column switched on, the defaults are written and their widths returned
    // without reading stored widths; the owner column stays hidden with width 0.
    if (!plate && !owner && !description) {
        SaveOdavoValues({{kSettingsSection, kShowShortName, kYes},
                         {kSettingsSection, kShowLicencePlate, kYes},
                         {kSettingsSection, kShowOwner, kNo},
                         {kSettingsSection, kShowDescription, kYes}});
        columns.widths = {kDefaultWidth, kDefaultWidth, 0, kStandardDescriptionWidth};
        return columns;
    }

    const int name = storedWidth(kManagerColumnKeys[0]);
    // A stored name width of 0, missing or damaged, or of 500 becomes 1000.
    columns.widths[0] = name < kMinNameWidth ? kMinNameWidth : name;
    // Hidden columns get width 0; a shown one without a usable stored width gets its fallback.
    auto optional = [](bool shown, const char* key, int fallback) {
        if (!shown)
            return 0;
        const int width = storedWidth(key);
        return width > 0 ? width : fallback;
    };
    columns.widths[1] = optional(plate, kManagerColumnKeys[1], kDefaultWidth);
    columns.widths[2] = optional(owner, kManagerColumnKeys[2], kDefaultWidth);
    columns.widths[3] = optional(description, kManagerColumnKeys[3], kDefaultDescriptionWidth);
    return columns;
}

void SaveManagerColumns(const std::array<int, kManagerColumnCount>& widths)
{
    std::vector<OdavoValue> values;
    // Widths go in index order to the keys of kManagerColumnKeys, written in one batch.
    for (int i = 0; i < kManagerColumnCount; ++i)
        values.push_back({kColumnsSection, kManagerColumnKeys[static_cast<std::size_t>(i)],
                          std::to_string(widths[static_cast<std::size_t>(i)])});
    SaveOdavoValues(values);
}

OpenVehicleOutcome ActivateManagedVehicle(const std::string& name)
{
    // The previous vehicle's use ends before the name is checked; a rejected name returns
    // NoVehicle without opening anything.
    EndVehicleUse();
    if (!SetActiveVehicleName(name))
        return OpenVehicleOutcome::NoVehicle;
    // The saved name is taken from the active state after the switch, not from the argument.
    SaveVersionAndActiveVehicle(ActiveVehicle().name);
    return OpenVehicle(name);
}

bool ActivateFirstWhenNone(const std::vector<ManagerRow>& rows)
{
    bool opened = false;
    // The first row is only opened when no vehicle is active, but the active vehicle is saved
    // either way.
    if (!IsVehicleActive() && !rows.empty()) {
        if (SetActiveVehicleName(rows.front().name))
            opened = OpenVehicle(rows.front().name) == OpenVehicleOutcome::Opened;
    }
    SaveVersionAndActiveVehicle(ActiveVehicle().name);
    return opened;
}

void RecordDataFolderOnClose(const fs::path& dataFolder)
{
    // An empty folder is not recorded.
    if (!dataFolder.empty())
        AddRecentItem(std::string(kCarFolderMruSection), dataFolder.string());
}

bool MayChangeDataFolder(bool listHasRows)
{
    // An empty list allows the change; otherwise the message is shown and the folder stays.
    if (!listHasRows)
        return true;
    ShowMessage(DataFolderHasVehiclesMessage(), kButtonsOk, kIconInformation);
    return false;
}

void ApplyChangedDataFolder(const fs::path& folder)
{
    // The folder text is capitalised once and used for both the setting and the active data
    // folder, so the two always match.
    const std::string text = CapitalizeFirst(folder.string());
    SaveRegistryOdavoSetting("CarFolder", text);
    // The active vehicle is dropped before the folder switch, so the save below stores the state
    // left after that.
    LeaveNoVehicle();
    SetActiveDataFolder(fs::path(text));
    SaveRegistryOdavoSetting("CarFolder", text);
    SaveVersionAndActiveVehicle(ActiveVehicle().name);
}

std::string NoVehicleToActivateMessage()
{
    return std::string("Er is geen voertuig geselecteerd om te aktiveren.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Selecteer een voertuig door op de verkorte naam te klikken.";
}

std::string NoVehicleToRemoveMessage()
{
    return std::string("Er is geen voertuig geselecteerd om te verwijderen.") + kCrLf + kCrLf + "Oplossing:" +
           kCrLf + "-Selecteer een voertuig door op de naam te klikken.";
}

std::string DataFolderHasVehiclesMessage()
{
    return std::string("Er zijn auto's gevonden in de huidige map. ") + kCrLf + kCrLf +
           "U kunt de map niet meer wijzigen.";
}

}  // namespace odavo
