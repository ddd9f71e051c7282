/*
 * Checks the vehicle folder and the two dates, then loads the vehicle for calculation. It builds a
 * PeriodSnapshot for the inclusive period and computes the figures from it. The result is printed
 * in FormatPeriodFigures's layout. A failed computation is reported with exit 1.
 */
#include "figures_command.h"

#include "cli_args.h"

#include "calc/calc_vehicle.h"
#include "calc/period_figures.h"
#include "calc/period_snapshot.h"
#include "foundation/dates.h"

#include <iostream>

namespace odavo::cli {

namespace {

constexpr const char* kFiguresPrefix = "odavo-cli figures: ";

}  // namespace

int RunFigures(const std::vector<std::string>& args)
{
    if (args.size() != 3) {
        return RefuseArguments(kFiguresPrefix, "gebruik: figures VOERTUIGMAP BEGIN EIND (datums als dd-mm-jjjj)");
    }
    const std::optional<std::filesystem::path> folder = VehicleFolderArgument(args[0]);
    if (!folder) {
        return RefuseArguments(kFiguresPrefix, args[0] + " is geen voertuigmap");
    }
    const std::optional<DateRecord> begin = ParseDashedDate(args[1]);
    const std::optional<DateRecord> end = ParseDashedDate(args[2]);
    if (!begin || !end) {
        // When both dates are bad, begin is empty, so args[1] is the one named.
        return RefuseArguments(kFiguresPrefix, "ongeldige datum '" + (begin ? args[2] : args[1]) + "' (verwacht dd-mm-jjjj)");
    }
    // A begin date equal to the end date passes and covers a single day.
    if (CompareDates(*begin, *end) > 0) {
        return RefuseArguments(kFiguresPrefix, "de begindatum ligt na de einddatum");
    }
    // Loading is not checked here. A record file that cannot be read shows up as figures.ok being
    // false, which gives exit 1.
    const CalcVehicle vehicle = LoadCalcVehicle(*folder);
    PeriodSnapshot snapshot(vehicle, *begin, *end);
    const PeriodFigures figures = ComputePeriodFigures(snapshot);
    if (!figures.ok) {
        std::cerr << kFiguresPrefix << figures.error << "\n";
        return 1;
    }
    std::cout << FormatPeriodFigures(figures);
    return 0;
}

Command FiguresCommand()
{
    return Command{"figures", "figures VOERTUIGMAP BEGIN EIND",
                   "toon de periodecijfers van een voertuig (datums dd-mm-jjjj, beide inbegrepen)", RunFigures};
}

}  // namespace odavo::cli
