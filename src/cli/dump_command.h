#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli dump [--kind TYPE] FILE: prints every record of a vehicle file
// as "fieldName: value" lines, each record after a line "# record N". Never
// writes. Exit status 0; 1 when the file ends in a part of a record (the
// whole records are printed, the stray bytes reported on stderr); 2 for a
// usage error, a missing file or a file that is not a record file.
int RunDump(const std::vector<std::string>& args);

Command DumpCommand();

}  // namespace odavo::cli
