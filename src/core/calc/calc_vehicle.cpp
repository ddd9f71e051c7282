#include "calc/calc_vehicle.h"

#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "store/vehicle_config.h"

namespace odavo {

int VerifyKmSetting()
{
    const std::string text = GetRegistryOdavoSetting("VerifyKm");
    if (text.empty())
        return 0;
    const std::optional<std::int32_t> value = ReadInt32(text);
    if (!value || *value < 1 || *value > 12)
        return 0;
    return static_cast<int>(*value);
}

CalcVehicle LoadCalcVehicle(const std::filesystem::path& folder)
{
    std::filesystem::path clean = folder.lexically_normal();
    if (!clean.has_filename())
        clean = clean.parent_path();
    CalcVehicle vehicle;
    vehicle.folder = clean;
    const std::filesystem::path ini = VehicleIniPath(clean.parent_path(), clean.filename().string());
    vehicle.fuelType = FuelType(ini);
    vehicle.usesPrecedingEntry = UsesPrecedingEntry(ini);
    vehicle.verifyKm = VerifyKmSetting();
    return vehicle;
}

}  // namespace odavo
