#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli import FORMAT FILE VEHICLE_FOLDER [--dates dmy|mdy|ymd]
// [--columns MAP] [--skip-bad] [--dry-run]: reads the rows of FILE into the
// vehicle. Standard output: one line per record kind the file holds
// ("tankbeurten: 12 toegevoegd, 3 al aanwezig, 1 geweigerd"); standard error:
// "FILE:LINE: reason" per refused row and "FILE:LINE: let op: reason" per
// warning. Exit status 0 nothing refused (or --skip-bad and the rest
// written); 1 rows refused and nothing written, or the write failed; 2 usage
// or format error, nothing written.
int RunImport(const std::vector<std::string>& args);

Command ImportCommand();

}  // namespace odavo::cli
