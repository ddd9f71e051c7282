#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli check FOLDER: inspects a data folder (every vehicle in it) or one
// vehicle folder without changing anything, and prints one line
// "path: problem" per problem on stdout. Exit status 0 when all is sound, 1
// when problems were found, 2 for a usage error or a missing folder.
int RunCheck(const std::vector<std::string>& args);

Command CheckCommand();

}  // namespace odavo::cli
