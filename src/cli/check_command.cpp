/*
 * Runs the read-only check subcommand: it validates that exactly one existing folder is given,
 * lists the problems CheckDataFolder finds, and exits 1 if there are any.
 */
#include "check_command.h"

#include "cli_args.h"
#include "store/data_folder_check.h"
#include "store/record_kind.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace odavo::cli {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCheckPrefix = "odavo-cli check: ";

}  // namespace

int RunCheck(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        // A missing argument and extra arguments get different messages; both exit with status 2.
        return RefuseArguments(kCheckPrefix, args.empty() ? "geen map opgegeven (gebruik: check MAP)"
                                                          : "te veel argumenten (gebruik: check MAP)");
    }
    const fs::path folder(args[0]);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return RefuseArguments(kCheckPrefix, "map niet gevonden: " + args[0]);
    }
    const std::vector<FolderProblem> problems = CheckDataFolder(folder);
    // One line per problem, even for a file name with a line break in it.
    for (const FolderProblem& p : problems)
        std::cout << EscapeControlCharacters(p.path.string()) << ": " << p.problem << "\n";
    // Output is flushed before the exit status is returned.
    std::cout.flush();
    return problems.empty() ? 0 : 1;
}

Command CheckCommand()
{
    return Command{"check", "check MAP",
                   "controleer een gegevensmap of voertuigmap: recordlengtes, datums, volgorde, configuratie "
                   "(alleen lezen)",
                   RunCheck};
}

}  // namespace odavo::cli
