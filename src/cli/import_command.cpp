/*
 * Turns the import arguments into ImportOptions plus a dry-run flag and checks the format name and
 * the vehicle folder. It then runs the import, which returns a plan and a write error. The plan is
 * reported as one count line per kind on stdout, with refusals and warnings per row on stderr. The
 * exit status follows what the plan and the write reported.
 */
#include "import_command.h"

#include "cli_args.h"

#include "exchange/vehicle_import.h"

#include <iostream>
#include <optional>

namespace odavo::cli {

namespace {

constexpr const char* kImportPrefix = "odavo-cli import: ";
constexpr const char* kImportUsage = "import FORMAAT BESTAND VOERTUIGMAP [--dates dmy|mdy|ymd] [--columns INDELING] "
                               "[--skip-bad] [--dry-run]";

int importUsage(const std::string& problem)
{
    std::string usage = "gebruik: ";
    usage += kImportUsage;
    return RefuseArguments(kImportPrefix, problem, usage);
}

}  // namespace

int RunImport(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    ImportOptions options;
    bool dryRun = false;
    // Options may stand anywhere among the three positional words. Any other word starting with
    // '-' is refused by name.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--skip-bad") {
            options.skipBad = true;
        } else if (a == "--dry-run") {
            dryRun = true;
        } else if (a == "--dates" || a == "--columns") {
            if (i + 1 >= args.size())
                return importUsage(a + " verwacht een waarde");
            const std::string& value = args[++i];
            if (a == "--dates") {
                const std::optional<DateOrder> order = DateOrderFromText(value);
                if (!order)
                    return importUsage("--dates moet dmy, mdy of ymd zijn");
                options.dates = *order;
            } else {
                // The column layout is kept as typed. Here it is only checked against the format,
                // below.
                options.columns = value;
            }
        } else if (!a.empty() && a[0] == '-') {
            return importUsage("onbekende optie '" + a + "'");
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 3)
        return importUsage("verkeerd aantal argumenten");
    const std::optional<ImportFormat> format = ImportFormatFromName(positional[0]);
    if (!format)
        return importUsage("onbekende indeling '" + positional[0] + "' (fuelio, lubelogger, odavo, csv of auto)");
    options.format = *format;
    // --columns is accepted only when the format is csv or auto.
    if (!options.columns.empty() && options.format != ImportFormat::Csv && options.format != ImportFormat::Auto)
        return importUsage("--columns hoort bij de indeling csv");
    const std::string& file = positional[1];
    const std::optional<std::filesystem::path> vehicle = VehicleFolderArgument(positional[2]);
    if (!vehicle)
        return importUsage("geen voertuigmap: " + positional[2]);

    // The odavo:: qualification is needed. Inside odavo::cli, an unqualified RunImport would find
    // only this function, and name lookup would stop there.
    const ImportOutcome outcome = odavo::RunImport(file, *vehicle, options, dryRun);
    const ImportPlan& plan = outcome.plan;
    // A plan that failed as a whole gives exit 2 before any count line is printed.
    if (!plan.ok) {
        std::cerr << kImportPrefix << file << ": " << plan.error << "\n";
        return 2;
    }
    // Count lines appear in kImportKinds order and only for kinds the file holds.
    for (ImportKind kind : kImportKinds)
        if (plan.holds(kind))
            std::cout << ImportCountLine(plan, kind) << "\n";
    for (const ImportRowPlan& row : plan.rows) {
        if (row.action == ImportAction::Refused) {
            std::cerr << file << ":" << row.line << ": " << row.reason << "\n";
            continue;
        }
        // A row that is there already was warned about when it came in.
        if (row.action == ImportAction::Add)
            for (const std::string& warning : row.warnings)
                std::cerr << file << ":" << row.line << ": let op: " << warning << "\n";
    }
    // A write error is reported after the full plan report and gives exit 1.
    if (!outcome.error.empty()) {
        std::cerr << kImportPrefix << outcome.error << "\n";
        return 1;
    }
    // Refused rows give 1 unless --skip-bad was given, in which case they are only listed and the
    // status is 0.
    return plan.anyRefused() && !options.skipBad ? 1 : 0;
}

Command ImportCommand()
{
    return Command{"import", kImportUsage,
                   "lees tankbeurten, onderhoud, overige kosten en ritten in uit Fuelio, LubeLogger, een export-csv "
                   "of een CSV met kolomindeling; alles of niets (tenzij --skip-bad)",
                   RunImport};
}

}  // namespace odavo::cli
