#include "figures_command.h"

#include "calc/calc_vehicle.h"
#include "calc/period_figures.h"
#include "calc/period_snapshot.h"
#include "foundation/dates.h"
#include "store/vehicle_config.h"

#include <iostream>
#include <optional>
#include <system_error>

namespace odavo::cli {

namespace {

constexpr const char* kPrefix = "odavo-cli figures: ";

// "dd-mm-yyyy" exactly, a real day between 1980 and 2079.
std::optional<DateRecord> parseDate(const std::string& text)
{
    if (text.size() != 10 || text[2] != '-' || text[5] != '-')
        return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 3, 6}, lengths[3] = {2, 2, 4};
    for (int f = 0; f < 3; ++f)
        for (std::size_t i = 0; i < lengths[f]; ++i) {
            const char c = text[starts[f] + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    const int day = fields[0], month = fields[1], year = fields[2];
    if (year < 1980 || year > 2079 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
        return std::nullopt;
    return DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

}  // namespace

int RunFigures(const std::vector<std::string>& args)
{
    if (args.size() != 3) {
        std::cerr << kPrefix << "gebruik: figures VOERTUIGMAP BEGIN EIND (datums als dd-mm-jjjj)\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(args[0]).lexically_normal();
    const std::filesystem::path clean = folder.has_filename() ? folder : folder.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(clean, ec) || !clean.has_filename() ||
        !std::filesystem::exists(VehicleIniPath(clean.parent_path(), clean.filename().string()), ec)) {
        std::cerr << kPrefix << args[0] << " is geen voertuigmap\n";
        return 2;
    }
    const std::optional<DateRecord> begin = parseDate(args[1]);
    const std::optional<DateRecord> end = parseDate(args[2]);
    if (!begin || !end) {
        std::cerr << kPrefix << "ongeldige datum '" << (begin ? args[2] : args[1]) << "' (verwacht dd-mm-jjjj)\n";
        return 2;
    }
    if (CompareDates(*begin, *end) > 0) {
        std::cerr << kPrefix << "de begindatum ligt na de einddatum\n";
        return 2;
    }
    const CalcVehicle vehicle = LoadCalcVehicle(clean);
    PeriodSnapshot snapshot(vehicle, *begin, *end);
    const PeriodFigures figures = ComputePeriodFigures(snapshot);
    if (!figures.ok) {
        std::cerr << kPrefix << figures.error << "\n";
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
