/*
 * Builds a CalcVehicle from a vehicle folder by reading that vehicle's configuration file once,
 * together with the program-wide VerifyKm setting.
 */
#include "calc/calc_vehicle.h"

#include "foundation/program_settings.h"
#include "store/vehicle_config.h"

namespace odavo {

CalcVehicle LoadCalcVehicle(const std::filesystem::path& folder)
{
    std::filesystem::path clean = folder.lexically_normal();
    // A trailing separator, as in "data/Car/", leaves an empty filename; its parent "data/Car"
    // then names the vehicle.
    if (!clean.has_filename())
        clean = clean.parent_path();
    CalcVehicle vehicle;
    vehicle.folder = clean;
    const std::filesystem::path ini = VehicleIniPath(clean.parent_path(), clean.filename().string());
    vehicle.fuelType = FuelType(ini);
    vehicle.usesPrecedingEntry = UsesPrecedingEntry(ini);
    vehicle.miles = UsesMiles(ini);
    vehicle.verifyKm = VerifyKmSetting();
    return vehicle;
}

}  // namespace odavo
