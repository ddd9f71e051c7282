#include "store/active_vehicle.h"

#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/log.h"
#include "foundation/text.h"
#include "store/open_vehicle.h"

#include <algorithm>

namespace odavo {
namespace {

ActiveVehicleState& state()
{
    static ActiveVehicleState s;
    return s;
}

}  // namespace

const ActiveVehicleState& ActiveVehicle()
{
    return state();
}

ActiveVehicleState& MutableActiveVehicle()
{
    return state();
}

bool IsValidVehicleName(std::string_view name)
{
    // A backslash was the path separator where the data may come from; keep
    // it out of names too so a copied name never means a path there. Control
    // characters (a line break above all) cannot be stored in the settings
    // and log lines that carry the name, so such a folder is no vehicle.
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    return IsPlainFileName(name) && name.find('\\') == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), control) && Utf8Length(name) <= kMaxVehicleNameLength &&
           TrimmedView(name) == name;
}

bool IsNoVehicleName(std::string_view name)
{
    return name.empty() || EqualsIgnoreCase(name, kNoVehicleName);
}

bool IsVehicleActive()
{
    return !IsNoVehicleName(state().name);
}

void SetActiveDataFolder(const std::filesystem::path& folder)
{
    state().dataFolder = folder;
}

const std::filesystem::path& ActiveDataFolder()
{
    return state().dataFolder;
}

bool SetActiveVehicleName(const std::string& name)
{
    if (name.empty()) {
        LeaveNoVehicle();
        return false;
    }
    if (IsNoVehicleName(name)) {
        state().name = name;
        return true;
    }
    if (!IsValidVehicleName(name)) {
        WriteLogEntry(kLogWarning, 0, "Ongeldige voertuignaam genegeerd: [" + name + "]");
        LeaveNoVehicle();
        return false;
    }
    state().name = name;
    return true;
}

void ClearActiveVehicleFields()
{
    ActiveVehicleState& s = state();
    s.name = kNoVehicleName;
    s.description = kNoVehicleDescription;
    s.licencePlate = kUnknownText;
    s.owner = kUnknownText;
    s.tankVolume = 0;
    s.closeDate = DateRecord{};
}

std::string CapitalizeFirst(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace odavo
