/*
 * Gathers the active vehicle's folder, name, distance unit, odometer-verification setting and
 * current date-check settings into one context when an entry window opens.
 */
#include "entry/entry_context.h"

#include "foundation/program_settings.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"

namespace odavo {

EntryVehicleContext LoadEntryVehicleContext()
{
    EntryVehicleContext c;
    c.vehicleFolder = VehicleFolder();
    c.vehicleName = ActiveVehicle().name;
    c.usesMiles = UsesMiles(VehicleIniPath());
    c.verifyKm = VerifyKmSetting();
    c.dates = CurrentEntryDateSettings();
    return c;
}

}  // namespace odavo
