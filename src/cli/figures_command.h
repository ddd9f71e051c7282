#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli figures VEHICLE_FOLDER BEGIN END: prints the period figures of a
// vehicle for BEGIN..END (dd-mm-yyyy, both days included), one
// "Name(arguments): value" line each. Exit status 0; 1 when a record file
// could not be read; 2 for a usage error, a bad folder or a bad date.
int RunFigures(const std::vector<std::string>& args);

Command FiguresCommand();

}  // namespace odavo::cli
