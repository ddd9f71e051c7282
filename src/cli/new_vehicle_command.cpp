/*
 * Turns the new-vehicle arguments into a VehicleSetup and checks that the data folder exists and
 * that the short name is valid. It fills in the new vehicle's euro amounts and passes the setup to
 * CreateVehicle. Each creation failure is mapped to an exit code: an existing name gives 2, and
 * folders or a configuration that cannot be written give 1. On success the new vehicle's folder is
 * printed.
 */
#include "new_vehicle_command.h"

#include "cli_args.h"
#include "foundation/text.h"
#include "store/vehicle_energy.h"
#include "vehicles/new_vehicle.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

namespace odavo::cli {

namespace {

constexpr const char* kNewVehiclePrefix = "odavo-cli new-vehicle: ";
constexpr const char* kNewVehicleUsage =
    "new-vehicle GEGEVENSMAP NAAM [--fuel Benzine|Diesel|LPG|Elektrisch|\"Plug-in hybride\"] [--tank N] "
    "[--business yes|no] [--miles]";

// This prints the problem without a usage line. newVehicleUsage passes the usage itself as the
// problem text.
int refuse(const std::string& problem)
{
    return RefuseArguments(kNewVehiclePrefix, problem);
}

int newVehicleUsage()
{
    std::string usage = "gebruik: ";
    usage += kNewVehicleUsage;
    return refuse(usage);
}

}  // namespace

int RunNewVehicle(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    VehicleSetup setup;
    // Positional words and options may be mixed. Any other word starting with '-' and an empty
    // argument both lead to the usage line.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--miles") {
            setup.miles = true;
        } else if (a == "--fuel" || a == "--tank" || a == "--business") {
            if (i + 1 >= args.size())
                return newVehicleUsage();
            const std::string& value = args[++i];
            if (a == "--fuel") {
                if (!IsFuelTypeText(value))
                    return refuse("onbekende brandstof '" + value +
                                  "' (Benzine, Diesel, LPG, Elektrisch of Plug-in hybride)");
                // The fuel is kept as the text typed, once IsFuelTypeText has accepted it.
                setup.fuelType = value;
            } else if (a == "--tank") {
                const TankVolumeCheck tank = CheckTankVolumeText(value);
                // On top of CheckTankVolumeText's verdict, an empty value and a value starting
                // with a space are refused here.
                if (tank.problem != TankVolumeCheck::Problem::None || value.empty() || value[0] == ' ')
                    return refuse("ongeldige tankinhoud '" + value + "' (een geheel aantal liters van 0 tot en met " +
                                  std::to_string(kMaxTankVolume) + ")");
                setup.tankVolume = tank.litres;
            } else {
                if (value != "yes" && value != "no")
                    return refuse("--business moet yes of no zijn");
                // Only exactly "yes" or "no" is accepted, so "Yes" is refused.
                setup.business = value == "yes";
            }
        } else if (!a.empty() && a[0] != '-') {
            positional.push_back(a);
        } else {
            return newVehicleUsage();
        }
    }
    if (positional.size() != 2)
        return newVehicleUsage();
    // Normalising turns a path such as "data/../data" into "data" before it is checked and used in
    // messages.
    const std::filesystem::path dataFolder = std::filesystem::path(positional[0]).lexically_normal();
    std::error_code ec;
    if (!std::filesystem::is_directory(dataFolder, ec))
        return refuse("geen gegevensmap: " + positional[0]);
    // The wizard's rules for the short name; it is kept in lower case. A
    // longer name is refused rather than cut, which nobody would see here.
    const std::string& typed = positional[1];
    if (typed.size() > kShortNameLength || !IsValidShortName(typed))
        return refuse("ongeldige naam '" + typed + "': alleen letters, cijfers en '-', hoogstens " +
                      std::to_string(kShortNameLength) + " tekens");
    // The name is stored in lower case and the description keeps the typed case. "MyCar" gives the
    // name "mycar" and the description "MyCar".
    setup.name = AsciiLowerCase(typed);
    setup.description = typed;
    setup.euro = NewVehicleAmountsInEuro();

    const VehicleCreation made = CreateVehicle(dataFolder, setup);
    // An existing vehicle is treated as an argument problem with exit 2. A folder or configuration
    // that cannot be written is a write failure with exit 1.
    switch (made.failure) {
    case VehicleCreation::Failure::None:
        break;
    case VehicleCreation::Failure::Exists:
        return refuse("er bestaat al een voertuig met de naam '" + setup.name + "' in " + dataFolder.string());
    case VehicleCreation::Failure::Folders:
        std::cerr << kNewVehiclePrefix << "de map " << made.folder.string() << " kan niet worden gemaakt\n";
        return 1;
    case VehicleCreation::Failure::Configuration:
        std::cerr << kNewVehiclePrefix << made.configPath.string() << " kan niet worden geschreven: " << made.error << "\n";
        return 1;
    }
    std::cout << made.folder.string() << "\n";
    return 0;
}

Command NewVehicleCommand()
{
    return Command{"new-vehicle", kNewVehicleUsage,
                   "maak een nieuw voertuig zoals de wizard Nieuw voertuig dat doet", RunNewVehicle};
}

}  // namespace odavo::cli
