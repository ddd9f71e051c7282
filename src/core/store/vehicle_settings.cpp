/*
 * Maps the values and lists that the program reads and writes onto the settings tree. The lists
 * "RecentCars" and "CarFolderMRU" go to the program-wide section; everything else goes to the slot
 * number kept as Ident in the active vehicle's configuration. Reading a report value never assigns
 * a slot. Reading or deleting a vehicle list does assign one as a side effect but still returns
 * empty. Writes go through slotForWriting, which assigns a slot first when needed.
 */
#include "store/vehicle_settings.h"

#include "foundation/file_names.h"
#include "foundation/settings.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"

namespace odavo {
namespace {

bool isProgramWideList(const std::string& list)
{
    // Compared case-insensitively, so "carfoldermru" is also program-wide.
    return EqualsIgnoreCase(list, "RecentCars") || EqualsIgnoreCase(list, "CarFolderMRU");
}

// The active vehicle's slot, given one now when it has none; 0 without an
// active vehicle or a free slot.
int slotForWriting()
{
    if (!IsVehicleActive())
        return 0;
    int slot = ActiveVehicleSlot();
    // Any Ident below 1, including the "0" written when no slot was free, leads to a new
    // registration attempt.
    return slot < 1 ? RegisterVehicleSlot() : slot;
}

}  // namespace

int ActiveVehicleSlot()
{
    if (!IsVehicleActive())
        return 0;
    return VehicleSlot(VehicleIniPath());
}

int RegisterVehicleSlot()
{
    if (!IsVehicleActive())
        return 0;
    const std::filesystem::path ini = VehicleIniPath();
    int slot = FindFreeVehicleSlot();
    // With no free slot, "0" is written as Ident, so the configuration shows that the vehicle has
    // no slot.
    if (slot < 1) {
        WriteVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kIdent, "0");
        return 0;
    }
    // The slot is claimed in the tree first: a configuration pointing at a
    // slot without CarName would only be given a new one at the next opening.
    if (!SaveSlotSetting(slot, "CarName", ActiveVehicle().name))
        return 0;
    // If this write fails, the slot already holds CarName but the configuration does not point at
    // it, and 0 is returned.
    if (!WriteVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kIdent, std::to_string(slot)))
        return 0;
    return slot;
}

std::string GetRegistryReportSetting(const std::string& key)
{
    int slot = ActiveVehicleSlot();
    return slot > 0 ? GetSlotSetting(slot, key) : std::string();
}

bool SaveRegistryReportSetting(const std::string& key, const std::string& value)
{
    int slot = slotForWriting();
    if (slot < 1)
        return false;
    return SaveSlotSetting(slot, key, value);
}

std::string GetListSetting(const std::string& list, const std::string& key)
{
    if (isProgramWideList(list))
        return GetOdavoValue(ListSectionName(0, list), key);
    if (!IsVehicleActive())
        return {};
    int slot = ActiveVehicleSlot();
    // A new slot holds no list yet, so after registering there is nothing to read and "" is
    // returned directly.
    if (slot < 1) {
        RegisterVehicleSlot();
        return {};
    }
    return GetSlotListSetting(slot, list, key);
}

bool SaveListSetting(const std::string& list, const std::string& key, const std::string& value)
{
    if (isProgramWideList(list))
        return SaveOdavoValue(ListSectionName(0, list), key, value);
    int slot = slotForWriting();
    if (slot < 1)
        return false;
    return SaveSlotListSetting(slot, list, key, value);
}

bool DeleteListSetting(const std::string& list, const std::string& key)
{
    if (isProgramWideList(list))
        return DeleteOdavoValue(ListSectionName(0, list), key);
    if (!IsVehicleActive())
        return false;
    int slot = ActiveVehicleSlot();
    if (slot < 1) {
        RegisterVehicleSlot();
        return false;
    }
    return DeleteSlotListSetting(slot, list, key);
}

}  // namespace odavo
