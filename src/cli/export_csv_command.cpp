/*
 * Checks the vehicle folder, the output folder and an optional pair of dates, then passes them to
 * ExportCsv. On success it prints each written file path, one per line. Argument problems go to
 * RefuseArguments with the usage line and exit 2. A failed export gives exit 1.
 */
#include "export_csv_command.h"

#include "cli_args.h"

#include "exchange/csv_export.h"

#include <iostream>

namespace odavo::cli {

namespace {

constexpr const char* kExportCsvPrefix = "odavo-cli export-csv: ";
constexpr const char* kExportCsvUsage = "gebruik: export-csv VOERTUIGMAP UITVOERMAP [BEGIN EIND]";

int exportCsvUsage(const std::string& problem)
{
    return RefuseArguments(kExportCsvPrefix, problem, kExportCsvUsage);
}

}  // namespace

int RunExportCsv(const std::vector<std::string>& args)
{
    // Exactly two arguments export everything, and four add a period. Three or five or more are
    // refused.
    if (args.size() != 2 && args.size() != 4)
        return exportCsvUsage("verkeerd aantal argumenten");
    const std::optional<std::filesystem::path> vehicle = VehicleFolderArgument(args[0]);
    if (!vehicle)
        return exportCsvUsage("geen voertuigmap: " + args[0]);
    if (args[1].empty())
        return exportCsvUsage("geen uitvoermap");
    std::optional<CsvPeriod> period;
    if (args.size() == 4) {
        // Both dates are parsed before either is checked, and a bad begin date is reported ahead
        // of a bad end date.
        const std::optional<DateRecord> begin = ParseDashedDate(args[2]);
        const std::optional<DateRecord> end = ParseDashedDate(args[3]);
        if (!begin)
            return exportCsvUsage("ongeldige begindatum '" + args[2] + "' (dd-mm-jjjj)");
        if (!end)
            return exportCsvUsage("ongeldige einddatum '" + args[3] + "' (dd-mm-jjjj)");
        // Equal dates are allowed and give a one-day period.
        if (CompareDates(*end, *begin) < 0)
            return exportCsvUsage("de einddatum ligt voor de begindatum");
        period = CsvPeriod{*begin, *end};
    }
    // An empty period stands for all data.
    const CsvExportResult result = ExportCsv(*vehicle, args[1], period);
    if (!result.ok) {
        std::cerr << kExportCsvPrefix << result.error << "\n";
        return 1;
    }
    for (const std::filesystem::path& file : result.files)
        std::cout << file.string() << "\n";
    return 0;
}

Command ExportCsvCommand()
{
    return Command{"export-csv", "export-csv VOERTUIGMAP UITVOERMAP [BEGIN EIND]",
                   "schrijf de gegevens per soort naar CSV-bestanden (\";\", decimale komma, datums dd-mm-jjjj) "
                   "voor een periode (datums dd-mm-jjjj, beide inbegrepen) of alles",
                   RunExportCsv};
}

}  // namespace odavo::cli
