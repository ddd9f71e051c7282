// odavo-cli: the program's core for scripts and inspection.
#include "backup_command.h"
#include "check_command.h"
#include "cli_commands.h"
#include "demo_command.h"
#include "dump_command.h"
#include "export_csv_command.h"
#include "figures_command.h"
#include "graph_command.h"
#include "import_command.h"
#include "new_vehicle_command.h"
#include "foundation/memory.h"
#include "foundation/version.h"
#include "report_command.h"
#include "tax_year_command.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using odavo::cli::Command;

// One row per command; each command's code lives in its own file.
const std::vector<Command>& commands()
{
    // The table is built once, on the first call. Its order is the order --help lists the commands
    // in, and lookup takes the first row whose name matches.
    static const std::vector<Command> table = {
        odavo::cli::DumpCommand(),
        odavo::cli::CheckCommand(),
        odavo::cli::FiguresCommand(),
        odavo::cli::GraphCommand(),
        odavo::cli::DemoCommand(),
        odavo::cli::NewVehicleCommand(),
        odavo::cli::BackupCommand(),
        odavo::cli::RestoreCommand(),
        odavo::cli::ReportCommand(),
        odavo::cli::ExportCsvCommand(),
        odavo::cli::TaxYearCommand(),
        odavo::cli::ImportCommand(),
    };
    return table;
}

void printHelp(std::ostream& out)
{
    out << "Gebruik: odavo-cli COMMANDO [ARGUMENTEN]\n\n"
           "  --version   toon de programmaversie\n"
           "  --help      toon deze hulp\n";
    for (const Command& c : commands())
        out << "  " << c.usage << "\n      " << c.summary << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    // This runs before any command does work.
    odavo::KeepFreedBuffersForReuse();
    // argv[0], the program name, is dropped.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Without arguments the help goes to stderr and the exit code is 2, as for any usage error.
    if (args.empty()) {
        printHelp(std::cerr);
        return 2;
    }
    // --version and --help are recognised only as the first argument, so "dump --help" reaches the
    // dump command.
    if (args[0] == "--version") {
        std::cout << odavo::VersionText() << "\n";
        return 0;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        printHelp(std::cout);
        return 0;
    }
    for (const Command& c : commands())
        if (args[0] == c.name)
            return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
    std::cerr << "odavo-cli: onbekend commando '" << args[0] << "' (zie --help)\n";
    return 2;
}
