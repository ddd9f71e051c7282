/*
 * Implements the read-only tax-year subcommand. It checks a vehicle folder and a four-digit year,
 * passes them to ComputeTaxYear, and prints each line from TaxYearLines to standard output.
 * Argument problems go through RefuseArguments; otherwise the exit status is always 0.
 */
#include "tax_year_command.h"

#include "cli_args.h"

#include "reports/tax_year.h"

#include <iostream>

namespace odavo::cli {

namespace {

constexpr const char* kTaxYearPrefix = "odavo-cli tax-year: ";

// Four digits within the years a record file can name.
std::optional<int> yearArgument(const std::string& text)
{
    // Exactly four ASCII digits, so signs, spaces and five-digit years are refused before any
    // number is formed.
    if (text.size() != 4)
        return std::nullopt;
    int year = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        year = year * 10 + (c - '0');
    }
    // A year that parses can still be out of range; for example "1979" is refused and "2079" is
    // accepted.
    if (year < 1980 || year > 2079)
        return std::nullopt;
    return year;
}

int RunTaxYear(const std::vector<std::string>& args)
{
    // Exactly two arguments; an extra argument is refused as well.
    if (args.size() != 2) {
        return RefuseArguments(kTaxYearPrefix, "gebruik: tax-year VOERTUIGMAP JAAR");
    }
    const std::optional<std::filesystem::path> folder = VehicleFolderArgument(args[0]);
    if (!folder) {
        return RefuseArguments(kTaxYearPrefix, args[0] + " is geen voertuigmap");
    }
    const std::optional<int> year = yearArgument(args[1]);
    if (!year) {
        return RefuseArguments(kTaxYearPrefix, "ongeldig jaar '" + args[1] + "' (verwacht 1980 t/m 2079)");
    }
    // Whatever the computation finds is reported in the printed lines; nothing here turns it into
    // a non-zero exit status.
    for (const std::string& line : TaxYearLines(ComputeTaxYear(*folder, *year)))
        std::cout << line << '\n';
    std::cout.flush();
    return 0;
}

}  // namespace

Command TaxYearCommand()
{
    return Command{"tax-year", "tax-year VOERTUIGMAP JAAR",
                   "toon het fiscale jaaroverzicht van een voertuig: afstanden, grens, onderbrekingen en "
                   "bijtelling of vergoeding (alleen lezen)",
                   RunTaxYear};
}

}  // namespace odavo::cli
