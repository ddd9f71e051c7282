/*
 * Works out the graph values of a vehicle for one domain on a given day. It checks the domain, the
 * --today date and the vehicle folder in that order. It then loads the vehicle, sets verifyKm as
 * the program would use it, and scans the graph files by month. Next it computes the domain,
 * splits it into month or week intervals and computes the values. Domain notices go to stderr and
 * do not change the exit status. A failure in computing the values gives exit 1.
 */
#include "graph_command.h"

#include "cli_args.h"

#include "foundation/program_settings.h"
#include "graphs/graph_domain.h"
#include "graphs/graph_series.h"
#include "graphs/graph_values.h"

#include <iostream>
#include <optional>

namespace odavo::cli {

namespace {

constexpr const char* kGraphPrefix = "odavo-cli graph: ";
constexpr const char* kGraphUsage = "gebruik: graph VOERTUIGMAP year|calendar-year=JJJJ|history --today DD-MM-JJJJ [--week]";

// The year is filled in only for CalendarYear. The other choices carry 0.
struct DomainArgument {
    DomainChoice choice = DomainChoice::Year;
    int year = 0;
};

std::optional<DomainArgument> parseDomain(const std::string& text)
{
    if (text == "year")
        return DomainArgument{DomainChoice::Year, 0};
    if (text == "history")
        return DomainArgument{DomainChoice::History, 0};
    const std::string prefix = "calendar-year=";
    // The year must be exactly four characters after "calendar-year=". "calendar-year=202" and
    // "calendar-year=20245" are refused. "calendar-year=2024" builds 2024 digit by digit and then
    // passes the range check.
    if (text.size() != prefix.size() + 4 || text.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    int year = 0;
    for (char c : text.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return std::nullopt;
        year = year * 10 + (c - '0');
    }
    if (year < 1980 || year > 2079)
        return std::nullopt;
    return DomainArgument{DomainChoice::CalendarYear, year};
}

// The program writes its first-run defaults before any calculation, so a
// profile that never ran counts with the value those defaults would give.
int verifyKmAsTheProgramSeesIt()
{
    if (!IsFirstRun())
        return VerifyKmSetting();
    for (const ProgramSettingKey& key : ProgramSettingKeys())
        if (key.key == "VerifyKm")
            return VerifyKmFromText(key.fixedValue);
    // If no VerifyKm key exists, 0 is used.
    return 0;
}

int graphUsage(const std::string& problem)
{
    return RefuseArguments(kGraphPrefix, problem, kGraphUsage);
}

}  // namespace

int RunGraph(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::optional<std::string> todayText;
    bool week = false;
    // Options may stand anywhere. Only words starting with "--" are treated as options, so "-x" or
    // "-" counts as a positional argument.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--week") {
            week = true;
        } else if (args[i] == "--today") {
            if (i + 1 >= args.size())
                return graphUsage("--today zonder datum");
            todayText = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-' && args[i][1] == '-') {
            return graphUsage("onbekende optie '" + args[i] + "'");
        } else {
            positional.push_back(args[i]);
        }
    }
    // --today is required. The graph never uses the current date on its own.
    if (positional.size() != 2 || !todayText)
        return graphUsage("verkeerd aantal argumenten");
    const std::optional<DomainArgument> domain = parseDomain(positional[1]);
    if (!domain)
        return graphUsage("ongeldig domein '" + positional[1] + "'");
    const std::optional<DateRecord> today = ParseDashedDate(*todayText);
    if (!today)
        return graphUsage("ongeldige datum '" + *todayText + "' (verwacht dd-mm-jjjj)");
    const std::optional<std::filesystem::path> folder = VehicleFolderArgument(positional[0]);
    if (!folder)
        return graphUsage(positional[0] + " is geen voertuigmap");

    GraphVehicle vehicle = LoadGraphVehicle(*folder);
    // This replaces the verifyKm value that LoadGraphVehicle gave.
    vehicle.calc.verifyKm = verifyKmAsTheProgramSeesIt();
    const GraphFileMonths files = ScanGraphFiles(vehicle.calc.folder);
    const DomainResult result = ComputeGraphDomain(domain->choice, domain->year, *today, vehicle, files);
    for (const DomainNotice& notice : result.notices)
        std::cerr << notice.text << "\n";
    const GraphValues values =
        ComputeGraphValues(vehicle, MakeIntervals(result.domain, week ? IntervalKind::Week : IntervalKind::Month));
    if (!values.ok) {
        std::cerr << kGraphPrefix << values.error << "\n";
        return 1;
    }
    std::cout << FormatGraphValues(GraphCaption(result.domain), values, vehicle);
    return 0;
}

Command GraphCommand()
{
    return Command{"graph", "graph VOERTUIGMAP year|calendar-year=JJJJ|history --today DD-MM-JJJJ [--week]",
                   "toon de grafiekreeksen van een voertuig per maand (of week) zoals het grafiekvenster ze tekent",
                   RunGraph};
}

}  // namespace odavo::cli
